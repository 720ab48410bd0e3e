"""Reference model of Korvanne's match rules, written out in plain Python.

It replays a match draw for draw from a seed and rebuilds the match report, so that the engine's
output can be compared byte for byte; and it computes the exact outcome probabilities and
expectations of a pairing, against which the engine's Monte Carlo counts are judged.
Standard library only.
"""

from __future__ import annotations

CRLF = "\r\n"

# ---------------------------------------------------------------------------------------------
# Random generator: std::mt19937 with a 32-bit seed, and the uniform value built from two outputs.
# ---------------------------------------------------------------------------------------------

_N = 624
_M = 397
_MASK32 = 0xFFFFFFFF


class MT19937:
    def __init__(self, seed: int) -> None:
        mt = [0] * _N
        mt[0] = seed & _MASK32
        for i in range(1, _N):
            prev = mt[i - 1]
            mt[i] = (1812433253 * (prev ^ (prev >> 30)) + i) & _MASK32
        self.mt = mt
        self.index = _N

    def _twist(self) -> None:
        mt = self.mt
        for i in range(_N):
            y = (mt[i] & 0x80000000) | (mt[(i + 1) % _N] & 0x7FFFFFFF)
            v = mt[(i + _M) % _N] ^ (y >> 1)
            if y & 1:
                v ^= 0x9908B0DF
            mt[i] = v
        self.index = 0

    def next(self) -> int:
        if self.index >= _N:
            self._twist()
        y = self.mt[self.index]
        self.index += 1
        y ^= y >> 11
        y ^= (y << 7) & 0x9D2C5680
        y ^= (y << 15) & 0xEFC60000
        y ^= y >> 18
        return y & _MASK32


class Uniform:
    """Uniform values in [0, 1): (a * 2^26 + b) / 2^53, a = next >> 5 first, then b = next >> 6."""

    def __init__(self, seed: int) -> None:
        self.gen = MT19937(seed & _MASK32)
        self.draws = 0

    def rnd(self) -> float:
        self.draws += 1
        a = self.gen.next() >> 5
        b = self.gen.next() >> 6
        return (a * 67108864 + b) / 9007199254740992


# ---------------------------------------------------------------------------------------------
# Roster
# ---------------------------------------------------------------------------------------------

# Characters 1 to 14 of the 110 built-in records, in entry order; the names come from the program.
ROSTER_HEADS = """
0001F484409AA0 0002P080809AAS 0003F563609SB0 0004P080617ABA 0005F552307SD0 0006F225607DS0
0007F254606DA0 0008F295608CS0 0009P040846CAD 0010F304106CB0 0011F463908AB0 0012F533208SC0
0013F183203EC0 0014P061028BSB 0015F365609BS0 0016P041024DBB 0017F252503DD0 0018F253905DB0
0019F253204DC0 0020F214305EA0 0021F461805AE0 0022P060435BCC 0023F244706DA0 0024F221501DE0
0025F413707BB0 0026F393206BC0 0027F323205CC0 0028F294907CA0 0029F222102DE0 0030F251802DE0
0031P010222EDB 0032P020131DEC 0033F152101ED0 0034F322504CD0 0035F464609AA0 0036F364908BA0
0037F182502ED0 0038F231601DE0 0039F321803CE0 0040P040133CEC 0041F202302ED0 0042F183904EB0
0043F153503EC0 0044F241301DE0 0045F391804BE0 0046F203003EC0 0047P030213DDA 0048F302003CE0
0049F451404??0 0050F145004??0 0051F554209SB0 0052F274406DA0 0053P100448SCA 0054F425509BS0
0055F404008BB0 0056P050827CAB 0057F353505CC0 0058F342404CD0 0059F373807BB0 0060F334306CA0
0061F294805CA0 0062P020703DBA 0063F173403EC0 0064F192201ED0 0065F212001EE0 0066F252502DD0
0067F292003CE0 0068F243404DC0 0069F251602DE0 0070P060114BEB 0071F402805??0 0072F373705??0
0073P010935??? 0074F252505??0 0075P030345??? 0076F336007CS0 0077F552207SD0 0078F261602DE0
0079F425008BA0 0080F222603DD0 0081F494809AA0 0082P070717BBA 0083F381604BE0 0084F403506BC0
0085P020925DAC 0086F283905DB0 0087F332804CD0 0088P030534DCC 0089F242403DD0 0090F262203DD0
0091F261801DE0 0092F233204DC0 0093F194204EB0 0094F282202DD0 0095P070105BES 0096F303505CC0
0097F371003BE0 0098F543608SB0 0099F292503CD0 0100F152701ED0 0101F404808BA0 0102F332905CC0
0103F124104EB0 0104F272203DD0 0105P100206SD0 0106P050004CE0 0107F292503??0 0108F243205DC0
0109F384207BB0 0110F234707DA0
""".split()

ROSTER_SIZE = 201


class Roster:
    def __init__(self, records: list[str]) -> None:
        self.entries = list(records)[:ROSTER_SIZE]
        self.entries += [""] * (ROSTER_SIZE - len(self.entries))

    @classmethod
    def from_lines(cls, lines) -> "Roster":
        """Records as printed one per line by `korvanne-sim roster` (line ends removed)."""
        records = [ln.rstrip("\r\n") for ln in lines]
        while records and records[-1] == "":
            records.pop()
        return cls(records)

    def find(self, pid: str) -> int:
        for i, rec in enumerate(self.entries):
            if rec == "":
                return -1
            if rec[0:4] == pid:
                return i
        return -1

    def record(self, index: int) -> str:
        return self.entries[index]

    def name(self, index: int) -> str:
        return self.entries[index][14:]

    def problems(self) -> list[str]:
        """Differences between the records and the built-in heads (empty list when sound)."""
        out = []
        filled = [r for r in self.entries if r]
        if len(filled) != len(ROSTER_HEADS):
            out.append(f"{len(filled)} records, expected {len(ROSTER_HEADS)}")
        for i, head in enumerate(ROSTER_HEADS):
            rec = self.entries[i]
            if rec[:14] != head:
                out.append(f"entry {i}: {rec[:14]!r} expected {head!r}")
            elif not 2 <= len(rec) - 14 <= 7:
                out.append(f"entry {i}: name {rec[14:]!r} is not 2 to 7 characters")
        return out


def rating1(record: str) -> int:
    return int(record[5:7])


def rating2(record: str) -> int:
    return int(record[7:9])


# ---------------------------------------------------------------------------------------------
# Team line and team file
# ---------------------------------------------------------------------------------------------


def read_team_field(data: bytes) -> str:
    """First comma-delimited field of a team file, decoded from CP932."""
    text = data.decode("cp932")
    i = 0
    while i < len(text) and text[i] == " ":
        i += 1
    if i < len(text) and text[i] == '"':
        end = text.find('"', i + 1)
        return text[i + 1 :] if end < 0 else text[i + 1 : end]
    j = i
    while j < len(text) and text[j] not in ",\r\n":
        j += 1
    return text[i:j]


def make_team_file(line: str) -> bytes:
    return (line + CRLF).encode("cp932")


def slot_id(line: str, slot: int) -> str:
    return line[4 * slot : 4 * slot + 4]


def team_name_ini(line: str):
    """(name, initial), or None for a malformed line."""
    p = line.find("/") + 1  # 1-based, 0 when absent
    if p == 0 or p < 41:
        return None
    return line[40 : p - 1], line[p : p + 3]


def check_card(roster: Roster, line: str) -> list[str]:
    """Reasons a team line may not play (empty when it may); the match checks' rules."""
    cut = team_name_ini(line)
    if cut is None or cut[0] == "" or cut[1] == "":
        return ["name or initial missing"]
    cost = 0
    for i in range(10):
        pid = slot_id(line, i)
        if pid == "----":
            return [f"slot {i} empty"]
        idx = roster.find(pid)
        if idx < 0:
            return [f"slot {i}: {pid!r} not in roster"]
        kind = roster.record(idx)[4]
        if i < 9 and kind != "F":
            return [f"slot {i}: pitcher in a batting slot"]
        if i == 9 and kind != "P":
            return [f"slot {i}: fielder as pitcher"]
        cost += int(roster.record(idx)[10])
    out = []
    for j in range(9):
        for k in range(j + 1, 10):
            if slot_id(line, j) == slot_id(line, k):
                out.append(f"slot {j} repeated")
                break
    if cost > 48:
        out.append(f"cost {cost}")
    return out


def team_cost(roster: Roster, line: str) -> int:
    return sum(int(roster.record(roster.find(slot_id(line, i)))[10]) for i in range(10))


# ---------------------------------------------------------------------------------------------
# Fixed texts
# ---------------------------------------------------------------------------------------------

RESULT_NAME = ["アウト", "ヒット", "２ベースヒット", "３ベースヒット", "ホームラン"]
RESULT_MARK = ["アウト／", "ヒット／", "二塁打／", "三塁打／", "本塁打／"]
BASE_TEXT = [
    "[-][-][-]",
    "[-][-][1]",
    "[-][2][-]",
    "[-][2][1]",
    "[3][-][-]",
    "[3][-][1]",
    "[3][2][-]",
    "[3][2][1]",
]


def half_title(half: int) -> str:
    return str(half // 2 + 1) + "回" + "表　ウラ"[(half % 2) * 2 : (half % 2) * 2 + 2]


# ---------------------------------------------------------------------------------------------
# Plate appearance
# ---------------------------------------------------------------------------------------------


def judge_daseki(batter: str, pitcher: str, rng: Uniform) -> int:
    hit = rating1(batter) - rating1(pitcher)
    extra = rating2(batter) - rating2(pitcher)
    if int(rng.rnd() * 100) >= hit:
        return 0
    if int(rng.rnd() * 100) >= extra:
        return 1
    k = int(rng.rnd() * 7)
    if k <= 3:
        return 2
    if k == 4:
        return 3
    return 4


def run_bases(runners: int, bases: int):
    """(runners after, runs scored) for a hit of `bases` bases."""
    runs = 0
    for i in range(1, bases + 1):
        runners = runners * 2 + (1 if i == 1 else 0)
        if runners >= 8:
            runners -= 8
            runs += 1
    return runners, runs


# ---------------------------------------------------------------------------------------------
# A whole match
# ---------------------------------------------------------------------------------------------


class Match:
    """The final state of one match, in the engine's own tables."""

    def __init__(self, roster: Roster, lines: tuple[str, str], park: str, attendance: int):
        self.roster = roster
        self.TeamData = list(lines)
        self.ParkName = park
        self.NyujouSu = attendance
        self.Lineup = [[-1, -1] for _ in range(10)]
        self.DasekiResult = [["", ""] for _ in range(10)]
        self.InningScore = [[0, 0] for _ in range(9)]
        self.TeamName = ["", ""]
        self.TeamIni = ["", ""]
        self.TeamScore = [0, 0]
        self.TeamHit = [0, 0]
        self.Dajun = [0, 0]
        self.HomerList = ["", ""]
        self.HalfInning = 0
        self.GameOver = 0
        self.GameLog = ""
        self.AttackSide = 0
        self.OutCount = 0
        self.RunnerBits = 0
        # Figures beyond the engine's tables, for the checks.
        self.verdict = -1
        self.homers = [0, 0]
        self.max_inning_runs = 0
        self.walk_off = False

    # InitGame
    def init_game(self) -> None:
        for s in (0, 1):
            for j in range(10):
                self.Lineup[j][s] = self.roster.find(slot_id(self.TeamData[s], j))
                self.DasekiResult[j][s] = ""
            for i in range(9):
                self.InningScore[i][s] = 0
            cut = team_name_ini(self.TeamData[s])
            if cut is None:
                raise ValueError(f"malformed team line {self.TeamData[s]!r}")
            self.TeamName[s], self.TeamIni[s] = cut
            self.TeamHit[s] = 0
            self.TeamScore[s] = 0
            self.Dajun[s] = 0
            self.HomerList[s] = ""
        self.HalfInning = 0
        self.GameOver = 0
        self.GameLog = ""

    def batter_label(self) -> str:
        s = self.AttackSide
        return " " + self.roster.name(self.Lineup[self.Dajun[s]][s])

    def start_half_inning(self) -> None:
        self.AttackSide = self.HalfInning % 2
        self.OutCount = 0
        self.RunnerBits = 0
        self.GameLog += (
            half_title(self.HalfInning) + "  " + self.TeamName[self.AttackSide] + "の攻撃" + CRLF
        )

    def advance_runners(self, bases: int) -> None:
        s = self.AttackSide
        for i in range(1, bases + 1):
            self.RunnerBits = self.RunnerBits * 2 + (1 if i == 1 else 0)
            if self.RunnerBits >= 8:
                self.RunnerBits -= 8
                self.TeamScore[s] += 1
                self.InningScore[self.HalfInning // 2][s] += 1
        self.TeamHit[s] += 1

    def judge_game_end(self) -> int:
        if self.HalfInning == 16 and self.TeamScore[0] < self.TeamScore[1]:
            self.InningScore[8][1] = -1
            return 1
        if self.HalfInning == 17:
            if self.TeamScore[0] == self.TeamScore[1]:
                return 2
            return 0 if self.TeamScore[0] > self.TeamScore[1] else 1
        return 3

    def end_match(self) -> None:
        self.GameLog += CRLF + "試合終了"
        self.GameOver = 1
        for s in (0, 1):
            if self.HomerList[s]:
                self.HomerList[s] = self.HomerList[s][:-1]

    def next_step(self, rng: Uniform) -> None:
        s = self.AttackSide
        slot = self.Dajun[s]
        label = self.batter_label()
        self.GameLog += (
            str(self.OutCount) + "アウト " + BASE_TEXT[self.RunnerBits] + " " + str(slot + 1) + "番"
        )
        self.GameLog += label + "\t"
        batter = self.roster.record(self.Lineup[slot][s])
        pitcher = self.roster.record(self.Lineup[9][1 - s])
        r = judge_daseki(batter, pitcher, rng)
        self.GameLog += RESULT_NAME[r] + CRLF
        self.DasekiResult[slot][s] += RESULT_MARK[r]
        if r == 0:
            self.OutCount += 1
        else:
            if r == 4:
                self.HomerList[s] += label + "(" + str(self.HalfInning // 2 + 1) + "回)／"
                self.homers[s] += 1
            self.advance_runners(r)
            inning_runs = self.InningScore[self.HalfInning // 2][s]
            self.max_inning_runs = max(self.max_inning_runs, inning_runs)
            if self.HalfInning == 17 and self.TeamScore[0] < self.TeamScore[1]:
                self.verdict = 1
                self.walk_off = True
                self.end_match()
                return
        self.Dajun[s] = (self.Dajun[s] + 1) % 9
        if self.OutCount == 3:
            self.GameLog += CRLF
            v = self.judge_game_end()
            if v != 3:
                self.verdict = v
                self.end_match()
                return
            self.HalfInning += 1
            self.start_half_inning()


def play_match(roster: Roster, lines, seed: int, park: str = "", attendance: int = 0):
    """Plays one match from a fresh generator; returns (final state, uniform values drawn)."""
    rng = Uniform(seed)
    m = Match(roster, lines, park, attendance)
    m.init_game()
    m.start_half_inning()
    while not m.GameOver:
        m.next_step(rng)
    return m, rng.draws


# ---------------------------------------------------------------------------------------------
# Match report
# ---------------------------------------------------------------------------------------------


def cell2(n: int) -> str:
    text = (" " + str(n)) if n >= 0 else str(n)
    return text[-2:]


def build_report(m: Match) -> str:
    name = m.roster.name
    out = []
    # Header
    out.append(m.TeamName[0] + " 対 " + m.TeamName[1] + CRLF)
    out.append("球場：" + m.ParkName + CRLF)
    out.append("入場客数：" + str(m.NyujouSu) + "人" + CRLF)
    out.append(CRLF)
    # Line score
    rule = "---+" + "--+" * 11
    out.append("   |" + "".join(" " + h + "|" for h in "123456789RH") + CRLF)
    out.append(rule + CRLF)
    for s in (0, 1):
        row = (m.TeamIni[s] + "   ")[:3] + "|"
        for i in range(9):
            if s == 1 and i == 8 and m.InningScore[8][1] == -1:
                row += " X|"
            else:
                row += cell2(m.InningScore[i][s]) + "|"
        row += cell2(m.TeamScore[s]) + "|" + cell2(m.TeamHit[s]) + "|"
        out.append(row + CRLF)
        if s == 0:
            out.append(rule + CRLF)
    out.append(CRLF)
    # Winning and losing pitchers
    if m.TeamScore[0] != m.TeamScore[1]:
        w = 0 if m.TeamScore[0] > m.TeamScore[1] else 1
        lo = 1 - w
        mark = ["（先攻：", "（後攻："]
        out.append("勝：" + name(m.Lineup[9][w]) + mark[w] + m.TeamName[w] + "）" + CRLF)
        out.append("負：" + name(m.Lineup[9][lo]) + mark[lo] + m.TeamName[lo] + "）" + CRLF)
    else:
        out.append("勝：" + CRLF + "負：" + CRLF)
    out.append(CRLF)
    # Home runs
    out.append("【本塁打】" + CRLF)
    for s in (0, 1):
        out.append(m.TeamName[s] + "：" + CRLF + m.HomerList[s] + CRLF + CRLF)
    # Each batter's results
    out.append("【打席結果】" + CRLF)
    for s in (0, 1):
        out.append(m.TeamName[s] + "：" + CRLF)
        for j in range(9):
            out.append(
                str(j + 1) + "番 " + name(m.Lineup[j][s]) + "\t" + m.DasekiResult[j][s] + CRLF
            )
        out.append(CRLF)
    out.append(CRLF)
    # Play-by-play
    out.append("【試合経過】" + CRLF + m.GameLog + CRLF + CRLF)
    return "".join(out)


# ---------------------------------------------------------------------------------------------
# Exact outcome probabilities and expectations
# ---------------------------------------------------------------------------------------------

TINY = 1e-20  # states lighter than this are dropped; their total is tracked


def batter_outcomes(batter: str, pitcher: str):
    """[(probability, bases)] of one plate appearance; bases 0 is an out."""
    h = min(max(rating1(batter) - rating1(pitcher), 0), 100) / 100
    e = min(max(rating2(batter) - rating2(pitcher), 0), 100) / 100
    out = [(1 - h, 0), (h * (1 - e), 1), (h * e * 4 / 7, 2), (h * e / 7, 3), (h * e * 2 / 7, 4)]
    return [(p, b) for p, b in out if p > 0]


def _moves(outcomes):
    """Per batter and runner state: [(probability, bases, runners after, runs)]."""
    table = []
    for oc in outcomes:
        per = []
        for ru in range(8):
            moves = []
            for p, b in oc:
                if b == 0:
                    moves.append((p, 0, ru, 0))
                else:
                    nru, runs = run_bases(ru, b)
                    moves.append((p, b, nru, runs))
            per.append(moves)
        table.append(per)
    return table


class HalfKernel:
    """One side's half-innings against the other side's pitcher, without the walk-off stop.

    kernel[j][R][j2]: probability that a half-inning led off by slot j scores R runs and leaves
    slot j2 due up next; expect[j]: expected (runs, hits, home runs) of that half-inning.
    """

    def __init__(self, outcomes) -> None:
        self.moves = _moves(outcomes)
        self.kernel = []
        self.expect = []
        self.dropped = 0.0
        for j in range(9):
            k, e = self._from(j)
            self.kernel.append(k)
            self.expect.append(e)

    def _from(self, start: int):
        moves = self.moves
        end: dict[int, list[float]] = {}
        runs_e = hits_e = hr_e = 0.0
        # levels[outs][R][runners][slot]; a hit without a run always moves runners up, so
        # (outs, R, runners) in increasing order visits every state after all its sources.
        levels: list[dict[int, list[list[float]]]] = [{}, {}, {}]

        def cell(o, r):
            lv = levels[o].get(r)
            if lv is None:
                lv = [[0.0] * 9 for _ in range(8)]
                levels[o][r] = lv
            return lv

        cell(0, 0)[0][start] = 1.0
        for o in range(3):
            r = 0
            while levels[o] and r <= max(levels[o]):
                lv = levels[o].get(r)
                if lv is None:
                    r += 1
                    continue
                for ru in range(8):
                    row = lv[ru]
                    for j in range(9):
                        mass = row[j]
                        if mass == 0.0:
                            continue
                        if mass < TINY:
                            self.dropped += mass
                            continue
                        nj = (j + 1) % 9
                        for p, b, nru, runs in moves[j][ru]:
                            q = mass * p
                            if b == 0:
                                if o == 2:
                                    end.setdefault(r, [0.0] * 9)[nj] += q
                                else:
                                    cell(o + 1, r)[ru][nj] += q
                            else:
                                hits_e += q
                                runs_e += q * runs
                                if b == 4:
                                    hr_e += q
                                cell(o, r + runs)[nru][nj] += q
                del levels[o][r]
                r += 1
        top = max(end) if end else 0
        kernel = [end.get(r, [0.0] * 9) for r in range(top + 1)]
        return kernel, (runs_e, hits_e, hr_e)

    def runs_at_least(self, j: int) -> list[float]:
        """tail[g] = P(R >= g) for a half-inning led off by slot j."""
        k = self.kernel[j]
        tail = [0.0] * (len(k) + 1)
        for r in range(len(k) - 1, -1, -1):
            tail[r] = tail[r + 1] + sum(k[r])
        return tail


def _advance_totals(dist, hk: HalfKernel):
    """dist[j] = list over total runs; one more half-inning of the side."""
    new = [[] for _ in range(9)]
    for j in range(9):
        base = dist[j]
        if not base:
            continue
        n = len(base)
        for r, row in enumerate(hk.kernel[j]):
            for j2 in range(9):
                c = row[j2]
                if c < TINY:
                    continue
                acc = new[j2]
                if len(acc) < r + n:
                    acc.extend([0.0] * (r + n - len(acc)))
                acc[r : r + n] = [a + c * v for a, v in zip(acc[r : r + n], base)]
    return new


def _trim(dist):
    dropped = 0.0
    for j in range(9):
        d = dist[j]
        while d and d[-1] < TINY:
            dropped += d.pop()
    return dropped


class Odds:
    """Exact results of a pairing: win, loss and draw probabilities and expected figures."""

    def __init__(self, roster: Roster, lines) -> None:
        rec = lambda s, j: roster.record(roster.find(slot_id(lines[s], j)))
        kernels = []
        for s in (0, 1):
            pitcher = rec(1 - s, 9)
            kernels.append(HalfKernel([batter_outcomes(rec(s, j), pitcher) for j in range(9)]))
        self.kernels = kernels
        dropped = 0.0
        exp = [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0]]

        def play_halves(s, count):
            nonlocal dropped
            dist = [[1.0] if j == 0 else [] for j in range(9)]
            for _ in range(count):
                for j in range(9):
                    pj = sum(dist[j])
                    for x in range(3):
                        exp[s][x] += pj * kernels[s].expect[j][x]
                dist = _advance_totals(dist, kernels[s])
                dropped += _trim(dist)
            return dist

        vis = play_halves(0, 9)
        home8 = play_halves(1, 8)
        vtot = [0.0] * max(len(d) for d in vis)
        for d in vis:
            for i, v in enumerate(d):
                vtot[i] += v

        # Home deficit g = V - H8 before the bottom of the ninth, by the home slot due up.
        p_v = p_h = p_d = 0.0
        gap = []  # gap[j1] = {g: prob} for g >= 0
        for j1 in range(9):
            h8 = home8[j1]
            gj: dict[int, float] = {}
            for h, ph in enumerate(h8):
                if ph == 0.0:
                    continue
                for v, pv in enumerate(vtot):
                    q = ph * pv
                    if h > v:
                        p_h += q
                    else:
                        gj[v - h] = gj.get(v - h, 0.0) + q
            gap.append(gj)
        for j1 in range(9):
            tail = kernels[1].runs_at_least(j1)
            for g, q in gap[j1].items():
                win = tail[g + 1] if g + 1 < len(tail) else 0.0
                level = (tail[g] - win) if g < len(tail) else 0.0
                p_h += q * win
                p_d += q * level
                p_v += q * (1.0 - win - level)
        self.visitor_win = p_v
        self.home_win = p_h
        self.draw = p_d

        # Bottom of the ninth, played only when the home side does not lead, and stopped as
        # soon as a hit puts it ahead.
        gmax = max((max(g) for g in gap if g), default=0)
        stop = _stopped_expectations(kernels[1].moves, gmax + 1)
        for j1 in range(9):
            for g, q in gap[j1].items():
                e = stop[g + 1][0][0][j1]
                for x in range(3):
                    exp[1][x] += q * e[x]
        for kern in kernels:
            dropped += kern.dropped
        self.dropped = dropped
        self.runs = (exp[0][0], exp[1][0])
        self.hits = (exp[0][1], exp[1][1])
        self.home_runs = (exp[0][2], exp[1][2])


def _stopped_expectations(moves, mmax: int):
    """val[m][outs][runners][slot] = expected (runs, hits, home runs) of the rest of a
    half-inning in which the batting side needs m more runs to go ahead and stops there."""
    zero = (0.0, 0.0, 0.0)
    val = [None]
    for m in range(1, mmax + 1):
        vm = [[[zero] * 9 for _ in range(8)] for _ in range(3)]
        for o in range(2, -1, -1):
            for ru in range(7, -1, -1):
                for j in range(9):
                    nj = (j + 1) % 9
                    a = b_ = c = 0.0
                    for p, b, nru, runs in moves[j][ru]:
                        if b == 0:
                            if o < 2:
                                x = vm[o + 1][ru][nj]
                                a += p * x[0]
                                b_ += p * x[1]
                                c += p * x[2]
                            continue
                        hr = 1.0 if b == 4 else 0.0
                        if runs >= m:
                            rest = zero
                        elif runs == 0:
                            rest = vm[o][nru][nj]
                        else:
                            rest = val[m - runs][o][nru][nj]
                        a += p * (runs + rest[0])
                        b_ += p * (1.0 + rest[1])
                        c += p * (hr + rest[2])
                    vm[o][ru][j] = (a, b_, c)
        val.append(vm)
    return val
