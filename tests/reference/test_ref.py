"""Checks of the reference model itself: generator, report layout, match rules and exact odds.

Run as a plain script; exits 1 on the first failed check.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import korvanne_ref as ref  # noqa: E402

CRLF = "\r\n"
failures = 0


def check(ok: bool, what: str) -> None:
    global failures
    if not ok:
        failures += 1
        print("FAILED:", what)


def close(a: float, b: float, what: str, tol: float = 1e-12) -> None:
    check(abs(a - b) <= tol, f"{what}: {a!r} != {b!r}")


def placeholder_roster() -> ref.Roster:
    return ref.Roster([h + "選手" + str(i + 1) for i, h in enumerate(ref.ROSTER_HEADS)])


# --- generator ---------------------------------------------------------------------------------


def test_generator() -> None:
    g = ref.MT19937(5489)
    for _ in range(9999):
        g.next()
    check(g.next() == 4123659995, "10000th output of the default-seeded mt19937")
    g = ref.MT19937(5489)
    check(g.next() == 3499211612, "first output of the default-seeded mt19937")
    # The uniform value takes a first, then b; both ends of [0, 1) stay inside.
    u = ref.Uniform(5489)
    first = (3499211612 >> 5) * 67108864 + (581869302 >> 6)
    check(u.rnd() == first / 2**53 and u.draws == 1, "first uniform value from seed 5489")
    u = ref.Uniform(4294967295)
    vals = [u.rnd() for _ in range(2000)]
    check(all(0.0 <= v < 1.0 for v in vals) and u.draws == 2000, "uniform values lie in [0, 1)")


# --- roster, team files -----------------------------------------------------------------------


def test_roster_and_team_line() -> None:
    r = placeholder_roster()
    check(r.problems() == [], "placeholder roster matches the built-in heads")
    check(r.find("0001") == 0 and r.find("0110") == 109, "FindPlayer ends of the roster")
    for bad in ("0000", "0111", "----", "", "001", "00010"):
        check(r.find(bad) == -1, f"FindPlayer({bad!r}) is -1")
    check(sum(h[4] == "F" for h in ref.ROSTER_HEADS) == 88, "88 fielders")
    check(ref.rating2(r.record(r.find("0106"))) == 0, "stuff 00 reads as 0")

    line = "0017001800190020002100230024002600270031マイチーム/Mt"
    check(len(line) == 48, "example line has 48 characters")
    check(ref.team_name_ini(line) == ("マイチーム", "Mt"), "example line name and initial")
    check(ref.check_card(r, line) == [] and ref.team_cost(r, line) == 42, "example line plays")
    check(ref.slot_id(line, 9) == "0031", "slot 9 is the pitcher")
    check(ref.team_name_ini(line[:40] + "/X") == ("", "X"), "slash at 41 gives an empty name")
    check(ref.team_name_ini(line[:39] + "/X") is None, "slash before 41 is malformed")
    check(ref.team_name_ini(line[:40] + "A/B/CDE") == ("A", "B/C"), "first slash cuts the name")
    check(ref.team_name_ini(line[:40] + "AB/") == ("AB", ""), "nothing after the slash")

    read = ref.read_team_field
    check(read(ref.make_team_file(line)) == line, "written team file reads back whole")
    check(read(line.encode("cp932")) == line, "no final line end")
    check(read(("  " + line + "\nnext").encode("cp932")) == line, "leading spaces, LF end")
    check(read(('"' + line + ',x",tail\r\n').encode("cp932")) == line + ",x", "quoted field")
    check(read((line + ",rest").encode("cp932")) == line, "comma ends the field")
    check(read("ナニワ～ズ".encode("cp932")) == "ナニワ～ズ", "CP932 wave dash is U+FF5E")
    check(read(b"") == "", "empty file gives an empty field")


# --- running bases ----------------------------------------------------------------------------


def test_run_bases() -> None:
    cases = [
        (0, 1, 1, 0),
        (7, 1, 7, 1),
        (1, 2, 6, 0),
        (6, 2, 2, 2),
        (7, 3, 4, 3),
        (7, 4, 0, 4),
        (0, 4, 0, 1),
        (5, 1, 3, 1),
    ]
    for before, bases, after, runs in cases:
        check(ref.run_bases(before, bases) == (after, runs), f"run_bases({before}, {bases})")


# --- the worked report example ----------------------------------------------------------------

# The worked report, which the C++ report test reads too: "⇥" stands for the tab, each line ends
# in CR LF.
WORKED_REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "common",
                             "worked_report.txt")


def as_crlf(block: str) -> str:
    return block.replace("⇥", "\t").replace("\n", CRLF)


def test_worked_report() -> None:
    digits = "一二三四五六七八九"
    records = []
    for s, (kanji, tag) in enumerate((("白", "W"), ("赤", "R"))):
        for j in range(9):
            records.append(f"{9001 + 10 * s + j:04d}F303005{'0' * 3}{kanji}{digits[j]}")
        records.append(f"{9010 + 10 * s:04d}P050505{'0' * 3}{kanji}投")
    roster = ref.Roster(records)
    lines = tuple(
        "".join(f"{9001 + 10 * s + j:04d}" for j in range(10)) + name + "/" + ini
        for s, (name, ini) in enumerate((("白組", "Wht"), ("赤組", "Rd")))
    )
    m = ref.Match(roster, lines, "ユニヴァーススタジアム", 25000)
    m.init_game()
    visitors = [0, 1, 0, 0, 2, 0, 0, 0, 0]
    home = [0, 0, 1, 0, 0, 3, 0, 1, -1]
    m.InningScore = [[v, h] for v, h in zip(visitors, home)]
    m.TeamScore = [3, 5]
    m.TeamHit = [8, 11]
    m.HomerList = [" 白四(5回)", " 赤三(3回)／ 赤五(6回)"]
    with open(WORKED_REPORT, encoding="utf-8", newline="") as f:
        worked = f.read()
    # The histories and the play-by-play as the report prints them: it copies both whole.
    body = worked.split("【打席結果】\n")[1].split("\n\n\n")[0].split("\n")
    for s in (0, 1):
        block = body[1 + 11 * s : 10 + 11 * s]
        for j, row in enumerate(block):
            m.DasekiResult[j][s] = row.split("⇥")[1]
    log = worked.split("【試合経過】\n")[1]
    m.GameLog = as_crlf(log[: -len("\n\n")])
    m.GameOver = 1
    text = ref.build_report(m)
    check(text == as_crlf(worked), "worked example: the whole report")
    rows = text.split(CRLF)
    check(all(len(rows[k]) == 37 for k in range(4, 9)), "line-score lines are 37 characters")

    # A draw names no pitcher; the visitors' win names theirs first.
    m.TeamScore = [4, 4]
    check(CRLF + "勝：" + CRLF + "負：" + CRLF + CRLF + "【本塁打】" in ref.build_report(m), "draw")
    m.TeamScore = [6, 5]
    check("勝：白投（先攻：白組）" + CRLF + "負：赤投（後攻：赤組）" in ref.build_report(m), "visitors")
    for n, cell in ((0, " 0"), (7, " 7"), (10, "10"), (99, "99"), (100, "00"), (-1, "-1")):
        check(ref.cell2(n) == cell, f"two-character cell of {n}")


# --- whole matches ----------------------------------------------------------------------------


def test_matches() -> None:
    r = placeholder_roster()
    strong = "0005001200770098002100490045009700910032強打/SSS"
    weak = "0103005000330043010000630013003700420031弱小/W"
    seen = {"walk_off": 0, "skipped": 0, "draw": 0, "visitors": 0, "big": 0}
    for pair in ((strong, weak), (weak, strong), (weak, weak)):
        for seed in range(60):
            m, draws = ref.play_match(r, pair, seed, "P", 1)
            text = ref.build_report(m)
            for s in (0, 1):
                played = [x for x in (row[s] for row in m.InningScore) if x >= 0]
                check(sum(played) == m.TeamScore[s], f"runs add up, seed {seed}")
                pas = sum(len(m.DasekiResult[j][s]) // 4 for j in range(9))
                hits = sum(
                    m.DasekiResult[j][s].count(x)
                    for j in range(9)
                    for x in ("ヒット", "二塁打", "三塁打", "本塁打")
                )
                check(hits == m.TeamHit[s], f"hits add up, seed {seed}")
                check(text.count(CRLF + "0アウト ") > 0 and pas > 0, "plate appearances")
            lines = m.GameLog.split(CRLF)
            check(lines[-1] == "試合終了", "log ends with 試合終了")
            if m.walk_off:
                seen["walk_off"] += 1
                check(lines[-2] == "" and lines[-3] != "", "walk-off: one empty line")
                check(m.TeamScore[1] > m.TeamScore[0] and m.InningScore[8][1] > 0, "walk-off")
            else:
                check(lines[-2] == "" and lines[-3] == "", "third out: two empty lines")
            if m.InningScore[8][1] == -1:
                seen["skipped"] += 1
                check("9回ウラ" not in m.GameLog and "| X|" in text, "skipped ninth")
            seen["draw"] += m.verdict == 2
            seen["visitors"] += m.verdict == 0
            seen["big"] += m.max_inning_runs >= 10
            # Draw count: one, two or three per plate appearance.
            pas = m.GameLog.count("\t")
            hits = m.TeamHit[0] + m.TeamHit[1]
            xbh = sum(
                m.GameLog.count("\t" + x) for x in ("２ベースヒット", "３ベースヒット", "ホームラン")
            )
            check(draws == pas + hits + xbh, f"draws per plate appearance, seed {seed}")
    check(all(seen.values()), f"matches cover every ending: {seen}")


# --- exact odds -------------------------------------------------------------------------------


def test_exact_odds_closed_form() -> None:
    # Visitors can never hit; home batters hit singles half the time. A half-inning of singles
    # stays scoreless with at most three hits: P0 = (1 + 3/2 + 6/4 + 10/8) / 8 = 21/32.
    records = [f"{9001 + j:04d}F000000000X{j}" for j in range(9)] + ["9010P000000000XP"]
    records += [f"{9011 + j:04d}F500000000Y{j}" for j in range(9)] + ["9020P010000000YP"]
    roster = ref.Roster(records)
    lines = (
        "".join(f"{9001 + j:04d}" for j in range(10)) + "X/X",
        "".join(f"{9011 + j:04d}" for j in range(10)) + "Y/Y",
    )
    o = ref.Odds(roster, lines)
    p0 = 21 / 32
    close(o.draw, p0**9, "draw: nine scoreless bottoms")
    close(o.home_win, 1 - p0**9, "home win")
    close(o.visitor_win, 0.0, "visitors cannot win")
    close(o.runs[0] + o.hits[0] + o.home_runs[0], 0.0, "visitors get nothing")
    # Unstopped half: 3 hits and 15/16 runs expected; a played ninth stops at the first run:
    # 77/32 hits and 11/32 runs expected.
    close(o.hits[1], 24 + p0**8 * 77 / 32, "home hits")
    close(o.runs[1], 8 * 15 / 16 + p0**8 * 11 / 32, "home runs")
    close(o.home_runs[1], 0.0, "no home runs without extra-base hits")


def test_exact_odds_against_matches() -> None:
    # The reference's own matches against its exact figures (a loose bound: gross faults only).
    r = placeholder_roster()
    mine = "0017001800190020002100230024002600270031マイチーム/Mt"
    pair = (mine, "0011002500260036005900840101010200870082中堅/B")
    o = ref.Odds(r, pair)
    check(o.dropped < 1e-12, f"truncated mass {o.dropped}")
    close(o.visitor_win + o.home_win + o.draw, 1.0, "probabilities sum to 1", 1e-11)
    same = ref.Odds(r, (mine, mine))
    close(same.visitor_win, same.home_win, "a team against itself wins either way alike", 1e-12)
    n = 1500
    wins = [0, 0, 0]
    runs = [0, 0]
    for seed in range(n):
        m, _ = ref.play_match(r, pair, seed)
        wins[m.verdict] += 1
        runs[0] += m.TeamScore[0]
        runs[1] += m.TeamScore[1]
    for count, p, what in zip(wins, (o.visitor_win, o.home_win, o.draw), ("v", "h", "d")):
        bound = 4.5 * math.sqrt(n * p * (1 - p)) + 1
        check(abs(count - n * p) <= bound, f"{what}: {count} of {n} against p = {p}")
    for s in (0, 1):
        check(abs(runs[s] / n - o.runs[s]) <= 4.5 * 4 / math.sqrt(n), f"mean runs side {s}")


def main() -> int:
    for test in (
        test_generator,
        test_roster_and_team_line,
        test_run_bases,
        test_worked_report,
        test_matches,
        test_exact_odds_closed_form,
        test_exact_odds_against_matches,
    ):
        before = failures
        test()
        print(("ok     " if failures == before else "FAILED ") + test.__name__)
    print(f"{failures} failed check(s)" if failures else "all reference checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
