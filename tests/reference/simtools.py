"""Shared pieces of the checks that run korvanne-sim: the roster it prints and the test teams."""

from __future__ import annotations

import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import korvanne_ref as ref  # noqa: E402


def run_sim(sim: str, args: list[str], timeout: float = 120) -> subprocess.CompletedProcess:
    done = subprocess.run([sim, *args], capture_output=True, timeout=timeout)
    under_wine = os.path.basename(sim) == "korvanne-sim-run"
    if under_wine and (done.returncode, done.stdout, done.stderr) == (1, b"", b""):
        # korvanne-sim never fails without saying why. Wine 8 ends a process it could not set up
        # (its shared page not mapped, say) with status 1 and, its own messages silenced, no word:
        # now and then on a loaded machine. Once is Wine's; a second time fails the check.
        print(f"Wine ended {args} with status 1 and no word; once more", file=sys.stderr)
        done = subprocess.run([sim, *args], capture_output=True, timeout=timeout)
    return done


def load_roster(sim: str) -> ref.Roster:
    """The roster as `korvanne-sim roster` prints it, checked against the built-in heads."""
    res = run_sim(sim, ["roster"])
    if res.returncode != 0:
        raise SystemExit(f"korvanne-sim roster failed ({res.returncode}): {res.stderr!r}")
    text = res.stdout.decode("utf-8")
    if not text.strip():
        raise SystemExit("korvanne-sim roster printed nothing")
    roster = ref.Roster.from_lines(text.split("\n"))
    problems = roster.problems()
    if problems:
        shown = problems[:8] + (["..."] if len(problems) > 8 else [])
        raise SystemExit("roster differs from the built-in records:\n  " + "\n  ".join(shown))
    return roster


def lineup(ids: str) -> str:
    """Ten space-separated IDs, batting order 1 to 9 and then the pitcher, as slot fields."""
    fields = ids.split()
    assert len(fields) == 10
    return "".join(fields)


# Team lines. Costs are kept within 48 so that the match checks let every one of them play.
LINES = {
    # The worked team line: the editor's default initial.
    "mt": lineup("0017 0018 0019 0020 0021 0023 0024 0026 0027 0031") + "マイチーム/Mt",
    # The best hitters that 47 cost points buy, with the cheapest pitcher: big innings.
    "strong": lineup("0005 0012 0077 0098 0021 0049 0045 0097 0091 0032") + "コルヴァンヌ強打線/SSS",
    # The weakest hitters and the weakest pitcher.
    "weak": lineup("0103 0050 0033 0043 0100 0063 0013 0037 0042 0031") + "ヘロヘロズ/W",
    "mid": lineup("0021 0049 0045 0097 0039 0034 0027 0048 0019 0082") + "中堅ナイン/B",
    # A control-10 pitcher behind cheap hitters: low scores and many draws.
    "ace": lineup("0024 0033 0038 0044 0091 0100 0064 0065 0029 0053") + "投手王国/AcE",
    # A name holding "/": the name stops there and the initial starts after it.
    "slash": lineup("0025 0026 0034 0039 0048 0057 0058 0066 0068 0022") + "東/西/Tz",
    # U+FF5E, which CP932 and plain Shift-JIS read differently; a Japanese initial.
    "wave": lineup("0010 0018 0052 0060 0061 0067 0089 0090 0092 0016") + "ナニワ～ズ/ナニ",
    # More than three characters after "/": only three count.
    "longini": lineup("0035 0046 0044 0041 0030 0029 0064 0065 0069 0095")
    + "カンガルーズ・オブ・ザ・サザンクロス/Kangaroo",
    # A comma in the initial ends the field that the file gives.
    "commaini": lineup("0036 0033 0038 0044 0024 0091 0100 0065 0064 0106") + "クイーンズ/Q,z",
    # One-character initial, stored quoted with a comma inside the quotes.
    "quoted": lineup("0054 0033 0038 0044 0024 0091 0100 0065 0064 0105") + "北,南リーグ/K",
}

def team_files() -> dict[str, tuple[str, bytes]]:
    """(file name, bytes) of each team: most in the editor's own form, a few in other shapes
    that the reading rule still takes whole (quoted, leading spaces and a bare LF, no line end
    at all, a second line after the first)."""
    files = {key: (key + ".tdt", ref.make_team_file(line)) for key, line in LINES.items()}
    files["quoted"] = ("quoted.tdt", ('"' + LINES["quoted"] + '",9999\r\n').encode("cp932"))
    files["slash"] = ("slash.TDT", ("   " + LINES["slash"] + "\n").encode("cp932"))
    files["wave"] = ("wave.tdt", LINES["wave"].encode("cp932"))
    files["mid"] = ("mid.tdt", (LINES["mid"] + "\r\nとなりの行,x\r\n").encode("cp932"))
    return files


def write_teams(folder: str, roster: ref.Roster) -> dict[str, tuple[str, str]]:
    """Writes every team file; gives key -> (path, team line as the file reads)."""
    os.makedirs(folder, exist_ok=True)
    out = {}
    for key, (fname, data) in team_files().items():
        path = os.path.join(folder, fname)
        with open(path, "wb") as f:
            f.write(data)
        line = ref.read_team_field(data)
        problems = ref.check_card(roster, line)
        if problems:
            raise SystemExit(f"test team {key} would be refused: {problems}")
        out[key] = (path, line)
    return out
