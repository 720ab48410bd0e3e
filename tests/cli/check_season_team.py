"""korvanne-sim season team: a team's page on a real season file, checked against the season's
schedule and leaders as the same program prints them."""
import json
import os
import unittest

import check_cli  # takes the simulator's path off the command line
from check_cli import AOZORA, KURENAI, VALID, YAMANEKO, SimTest, run

TEAMS = [AOZORA, KURENAI, YAMANEKO, VALID]
NAMES = ["青空クラブ", "紅ツバメ", "山猫団", "マイチーム"]
REGULAR = ("regular", "interleague")


def json_of(*args):
    rc, out, err = run(*args)
    assert rc == 0, (args, rc, err)
    return json.loads(out)


class Team(SimTest):
    def season(self, days):
        files = [self.team(line, "t%d.tdt" % i) for i, line in enumerate(TEAMS)]
        path = os.path.join(self.dir.name, "s")
        rc, _, err = run("season", "new", path, *files, "--games", "2", "--seed", "20260505")
        self.assertEqual((rc, err), (0, ""))
        rc, _, err = run("season", "play", path,
                         *(["--days", str(days)] if days else ["--to-end"]))
        self.assertEqual((rc, err), (0, ""))
        return path + ".kvs"

    def test_the_page_agrees_with_the_schedule_and_the_leaders(self):
        """Played to its end, the postseason's matches on the pages of its teams but not in
        their records."""
        path = self.season(days=None)
        schedule = json_of("season", "schedule", path, "--json")["matches"]
        leaders = json_of("season", "leaders", path, "--json")
        for team in range(4):
            page = json_of("season", "team", path, str(team), "--json")
            self.assertEqual((page["team"], page["name"]), (team, NAMES[team]))
            mine = [m for m in schedule if team in (m["visitors"], m["home"])]
            self.assertEqual([m["number"] for m in page["matches"]],
                             [m["number"] for m in mine])
            records = {"home": [0, 0, 0], "away": [0, 0, 0]}
            against = {t: [0, 0, 0] for t in range(4) if t != team}
            for line, match in zip(page["matches"], mine):
                home = match["home"] == team
                self.assertEqual((line["day"], line["seed"], line["stage"], line["home"],
                                  line["opponent"]),
                                 (match["day"], match["seed"], match["stage"], home,
                                  match["visitors"] if home else match["home"]))
                if not match["played"]:
                    self.assertEqual((line["runs_for"], line["runs_against"], line["result"]),
                                     (None, None, None))
                    continue
                runs = match["runs"][::-1] if home else match["runs"]  # its own first
                self.assertEqual([line["runs_for"], line["runs_against"]], runs)
                outcome = 0 if runs[0] > runs[1] else 1 if runs[0] < runs[1] else 2
                self.assertEqual(line["result"], "○●△"[outcome])
                if line["stage"] in REGULAR:
                    records["home" if home else "away"][outcome] += 1
                    against[line["opponent"]][outcome] += 1
            for side in ("home", "away"):
                r = page[side + "_record"]
                self.assertEqual([r["wins"], r["losses"], r["draws"]], records[side])
            self.assertEqual({a["team"]: [a["wins"], a["losses"], a["draws"]]
                              for a in page["against"]}, against)
            self.assertEqual([a["name"] for a in page["against"]],
                             [n for t, n in enumerate(NAMES) if t != team])
            batting = [{k: v for k, v in b.items() if k not in ("team", "team_index")}
                       for b in leaders["batting"] if b["team_index"] == team]
            self.assertEqual(page["batting"], batting)
            pitching = [{k: v for k, v in p.items() if k not in ("team", "team_index")}
                        for p in leaders["pitching"] if p["team_index"] == team]
            self.assertEqual([page["pitching"]], pitching)
        self.assertTrue(all(m["played"] for m in schedule))
        stages = {m["stage"] for m in schedule}
        self.assertEqual(stages, {"regular", "first", "final"})

    def test_a_team_by_its_name_and_the_table(self):
        path = self.season(days=1)
        self.assertEqual(json_of("season", "team", path, "紅ツバメ", "--json"),
                         json_of("season", "team", path, "1", "--json"))
        rc, out, err = run("season", "team", path, "山猫団")
        self.assertEqual((rc, err), (0, ""))
        lines = out.split("\n")
        self.assertEqual(lines[0], "山猫団 (team 2)")
        self.assertTrue(lines[1].startswith("ホーム "), lines[1])
        self.assertEqual(lines[3].split(), ["試合", "日", "区分", "相手", "スコア", "結果", "キー"])
        self.assertIn("対戦成績", lines)
        self.assertIn("【打撃】", lines)
        self.assertIn("【投手】", lines)

    def test_refusals(self):
        path = self.season(days=1)
        for given in ("4", "赤組", "", "007"):
            rc, out, err = run("season", "team", path, given, "--json")
            self.assertEqual((rc, out), (2, ""), given)
            self.assertIn("TEAM must be a team's number from 0 to 3 or its name", err)
        rc, out, err = run("season", "team", os.path.join(self.dir.name, "none"), "0")
        self.assertEqual((rc, out), (2, ""))
        self.assertIn("none", err)


if __name__ == "__main__":
    unittest.main(verbosity=2)
