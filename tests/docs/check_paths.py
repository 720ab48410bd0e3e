#!/usr/bin/env python3
"""Checks that every repository path the README and docs/ name exists.

Usage: check_paths.py ROOT [DOCUMENT...]   (by default ROOT/README.md and ROOT/docs/*.md)

What counts as a path, so that the rule is the same for every document:
  * the target of a Markdown link or picture, [text](target) or ![text](target), unless it is a
    web address (it has a scheme, such as https:). It is read relative to the document's own
    folder, as a reader's viewer reads it. An #anchor, alone or after a Markdown document, must
    name one of that document's headings, as GitHub makes them: lower case, punctuation other
    than - and _ dropped, spaces as - (## The close rule is #the-close-rule).
  * any word, in backticks, in a code block or in plain text, that starts with one of the
    repository's top-level folders and a slash: `src/match/rules.hpp`, scripts/test,
    docs/screens/frmGame.png, `.ci/run`. It is read from the repository's root. A trailing
    full stop, colon or comma ends the word; a word with * or ? is a pattern that must match
    at least one path.
The top-level folders are those in ROOT except .git and the build trees (build and build-*, which
.gitignore leaves out), so `build-test/`, `build-release/korvanne_1.06_amd64.deb` and
`build/cli/korvanne-sim` are outputs, not paths to check. Words that do not start at the root
are not checked either: `~/Documents/Korvanne`, `/usr/games`, `C:\\Program Files\\Korvanne`,
`%LOCALAPPDATA%\\korvanne`, `$XDG_RUNTIME_DIR`, and names inside a built folder such as
`translations/qtbase_ja.qm` or `fonts/`.

Prints each missing path or anchor with the document and line that name it, and exits 1 if
there is any.
"""
import glob
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def top_level_folders(root):
    names = []
    for name in os.listdir(root):
        if name == ".git" or name == "build" or name.startswith("build-"):
            continue
        if os.path.isdir(os.path.join(root, name)):
            names.append(name)
    return names


def word_pattern(folders):
    # A word starts after a space, a quote, a bracket or a backtick, never inside another path
    # (…/src/…) or a longer name (xsrc/).
    alternatives = "|".join(re.escape(name) for name in sorted(folders, key=len, reverse=True))
    return re.compile(r"(?<![\w./~$%\\:-])(?:" + alternatives + r")/[^\s`'\"()\[\]<>,;|]*")


def anchors(document):
    """The anchors of a Markdown document's headings, as GitHub makes them."""
    found = set()
    in_code = False
    with open(document, encoding="utf-8") as f:
        for line in f:
            if line.startswith("```"):
                in_code = not in_code
            elif not in_code and re.match(r"#{1,6} ", line):
                text = line.lstrip("#").strip().lower()
                found.add(re.sub(r"[^\w\- ]", "", text).replace(" ", "-"))
    return found


def exists(path):
    if any(c in path for c in "*?"):
        return bool(glob.glob(path))
    return os.path.exists(path)


def missing_paths(root, documents):
    """Yields (document, line number, "path" or "heading", as named) for each missing one."""
    words = word_pattern(top_level_folders(root))
    for document in documents:
        folder_doc = os.path.abspath(document)
        folder = os.path.dirname(folder_doc)
        shown = os.path.relpath(document, root)
        with open(document, encoding="utf-8") as f:
            lines = f.read().splitlines()
        for number, line in enumerate(lines, 1):
            named = {}  # absolute path -> as the document names it, once a line
            for match in LINK.finditer(line):
                target = match.group(1)
                if SCHEME.match(target):
                    continue
                target, _, anchor = target.partition("#")
                linked = os.path.normpath(os.path.join(folder, target)) if target else folder_doc
                if target:
                    named.setdefault(linked, target)
                if anchor and linked.endswith(".md") and os.path.isfile(linked):
                    if anchor not in anchors(linked):
                        yield shown, number, "heading", match.group(1)
            for match in words.finditer(line):
                path = match.group(0).split("#", 1)[0].rstrip(".:")
                named.setdefault(os.path.normpath(os.path.join(root, path)), path)
            for absolute, path in named.items():
                if not exists(absolute):
                    yield shown, number, "path", path

def main(argv):
    if len(argv) < 2:
        print(__doc__.splitlines()[2], file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    documents = argv[2:] or [os.path.join(root, "README.md")] + sorted(
        glob.glob(os.path.join(root, "docs", "*.md")))
    found = 0
    for document, number, kind, named in missing_paths(root, documents):
        print(f"{document}:{number}: no such {kind}: {named}")
        found += 1
    if found:
        print(f"{found} named path(s) or heading(s) do not exist", file=sys.stderr)
        return 1
    print(f"every path named in {len(documents)} document(s) exists")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
