"""Replays fuzzing corpora through the coverage build of a fuzz target and checks that every
"too long" refusal of the team file reader ran.
    check_coverage.py REPLAY LLVM_PROFDATA LLVM_COV SOURCE WORK_CORPUS SEEDS"""
import os
import subprocess
import sys
import tempfile


def main(replay, profdata, cov, source, work, seeds):
    with tempfile.TemporaryDirectory() as scratch:
        raw = os.path.join(scratch, "replay.profraw")
        merged = os.path.join(scratch, "replay.profdata")
        subprocess.run([replay, "-runs=0", work, seeds], check=True, capture_output=True,
                       env=dict(os.environ, LLVM_PROFILE_FILE=raw))
        subprocess.run([profdata, "merge", "-sparse", raw, "-o", merged], check=True)
        shown = subprocess.run([cov, "show", replay, "-instr-profile=" + merged, source],
                               check=True, capture_output=True, text=True).stdout
    # llvm-cov show: "  LINE|  COUNT|code".
    refusals = [(int(number), count.strip()) for number, count, code in
                (line.split("|", 2) for line in shown.splitlines() if line.count("|") >= 2)
                if "return fail(TeamFileProblem::TooLong)" in code]
    kept = sorted(os.path.getsize(os.path.join(work, f)) for f in os.listdir(work))
    print("inputs the fuzzer kept: %d, longest %d bytes, %d past 4096 bytes"
          % (len(kept), kept[-1] if kept else 0, sum(1 for n in kept if n > 4096)))
    for number, count in refusals:
        print("team_file.cpp:%d TooLong reached %s times" % (number, count or "0"))
    missed = [n for n, count in refusals if count in ("", "0")]
    if len(refusals) != 4 or missed:
        print("FAILED: %d refusals found, not reached: %s" % (len(refusals), missed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
