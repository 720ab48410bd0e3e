#!/usr/bin/env python3
"""The path rule of check_paths.py on a small tree: what it must report, and what it must leave."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_paths  # noqa: E402

README = """# Game

```sh
scripts/start   # builds into build/ and starts
build/cli/korvanne-sim play assets/teams/a.tdt assets/teams/*.tdt
```

The rules live in `src/match/rules.hpp`, the engine in `src/match/engine.hpp`.
A wrong name: `src/match/rulez.hpp`; a bare one: scripts/tset, and src/macth.
![splash](docs/screens/frmInit.png) ![gone](docs/screens/frmGone.png)
See [the manual](docs/manual.md#saving) and [the web](https://example.org/src/nothing).
Not paths: `~/Documents/Korvanne`, `C:\\Program Files\\Korvanne`, `%LOCALAPPDATA%\\korvanne`,
`/usr/games`, `$XDG_RUNTIME_DIR`, `build-test/`, `build-release/korvanne_1.06_amd64.deb`,
`translations/qtbase_ja.qm`, `fonts/`, "48/48", [up](#game), /usr/share/korvanne/teams,
~/src/elsewhere, and a pattern that matches: `src/screens/frm*.cpp`.
A pattern that matches nothing: `src/screens/dlg*.cpp`. At the end of a sentence: src/match.
Anchors: [a heading](#the-game-its-rules), [no heading](#the-rules), [in a block](#not-one).

## The game, its `rules`

```sh
# not-one
```
"""

MANUAL = """# Manual

[Naming](naming.md), [the close rule](screens.md#the-close-rule), [a picture](screens/frmInit.png),
[from the root](../scripts/start), [lost](screens/frmLost.png), and `.ci/run`, `.ci/walk`.
[Renamed](screens.md#the-close-rules), [a picture has none](screens/frmInit.png#top).

## Saving
"""

SCREENS = "# The windows\n\n## The close rule\n"

FILES = [
    "scripts/start", "src/match/rules.hpp", "src/match/engine.hpp", "src/screens/frmGame.cpp",
    "assets/teams/a.tdt", "docs/screens/frmInit.png", "docs/naming.md", "docs/screens.md",
    ".ci/run", "build-test/korvanne", "build/cli/korvanne-sim",
]


class PathRule(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        for name in FILES:
            path = os.path.join(self.root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            open(path, "w").close()
        os.makedirs(os.path.join(self.root, ".git"))
        with open(os.path.join(self.root, "README.md"), "w", encoding="utf-8") as f:
            f.write(README)
        with open(os.path.join(self.root, "docs", "manual.md"), "w", encoding="utf-8") as f:
            f.write(MANUAL)
        with open(os.path.join(self.root, "docs", "screens.md"), "w", encoding="utf-8") as f:
            f.write(SCREENS)

    def tearDown(self):
        self.tmp.cleanup()

    def test_reports_exactly_the_missing_paths(self):
        documents = [os.path.join(self.root, "README.md"),
                     os.path.join(self.root, "docs", "manual.md")]
        found = list(check_paths.missing_paths(self.root, documents))
        self.assertEqual(found, [
            ("README.md", 9, "path", "src/match/rulez.hpp"),
            ("README.md", 9, "path", "scripts/tset"),
            ("README.md", 9, "path", "src/macth"),
            ("README.md", 10, "path", "docs/screens/frmGone.png"),
            ("README.md", 16, "path", "src/screens/dlg*.cpp"),
            ("README.md", 17, "heading", "#the-rules"),
            ("README.md", 17, "heading", "#not-one"),
            ("docs/manual.md", 4, "path", "screens/frmLost.png"),
            ("docs/manual.md", 4, "path", ".ci/walk"),
            ("docs/manual.md", 5, "heading", "screens.md#the-close-rules"),
        ])

    def test_command_names_each_missing_path_and_fails(self):
        run = subprocess.run([sys.executable, os.path.join(HERE, "check_paths.py"), self.root],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout.splitlines(), [
            "README.md:9: no such path: src/match/rulez.hpp",
            "README.md:9: no such path: scripts/tset",
            "README.md:9: no such path: src/macth",
            "README.md:10: no such path: docs/screens/frmGone.png",
            "README.md:16: no such path: src/screens/dlg*.cpp",
            "README.md:17: no such heading: #the-rules",
            "README.md:17: no such heading: #not-one",
            "docs/manual.md:4: no such path: screens/frmLost.png",
            "docs/manual.md:4: no such path: .ci/walk",
            "docs/manual.md:5: no such heading: screens.md#the-close-rules",
        ])
        self.assertEqual(run.stderr, "10 named path(s) or heading(s) do not exist\n")

    def test_passes_once_every_path_exists(self):
        for name in ["src/match/rulez.hpp", "scripts/tset", "src/macth/x", "src/screens/dlgA.cpp",
                     "docs/screens/frmGone.png", "docs/screens/frmLost.png", ".ci/walk"]:
            path = os.path.join(self.root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            open(path, "w").close()
        with open(os.path.join(self.root, "README.md"), "a", encoding="utf-8") as f:
            f.write("## The rules\n\n### Not one\n")
        with open(os.path.join(self.root, "docs", "screens.md"), "a", encoding="utf-8") as f:
            f.write("## The close rules\n")
        run = subprocess.run([sys.executable, os.path.join(HERE, "check_paths.py"), self.root],
                             capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout),
                         (0, "every path named in 4 document(s) exists\n"))


if __name__ == "__main__":
    unittest.main()
