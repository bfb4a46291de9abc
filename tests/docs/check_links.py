#!/usr/bin/env python3
"""Checks the relative links and images of README.md and docs/*.md.

Every target must be an existing file or folder of the source tree, and a #anchor into a
markdown file must name one of its headings (GitHub's slug rule). Links to web addresses
and mail are not followed. Prints each broken link and exits 1 when there is one.
"""
import pathlib
import re
import sys

# [text](target) and ![alt](target); the target ends at whitespace or ')'.
LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$")
EXTERNAL = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")


def prose_lines(path):
    """The lines of a markdown file outside fenced code blocks, with their numbers."""
    in_fence = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        if not in_fence:
            yield number, line


def slug(heading):
    """GitHub's anchor of a heading: markup dropped, lowercase, punctuation removed,
    spaces turned into hyphens."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # links keep their text
    text = re.sub(r"<[^>]+>", "", text)                          # inline HTML
    text = text.replace("`", "").replace("*", "").lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    """The anchors of a markdown file's headings, numbered -1, -2 ... when repeated."""
    seen = {}
    result = set()
    for _, line in prose_lines(path):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(1))
        count = seen.get(base, 0)
        seen[base] = count + 1
        result.add(base if count == 0 else f"{base}-{count}")
    return result


def broken_links(root, page):
    """(line, target, reason) for each link of a page that points nowhere."""
    for number, line in prose_lines(page):
        # Inline code is no link, even when it looks like one.
        for match in LINK.finditer(re.sub(r"`[^`]*`", "", line)):
            target = match.group(1)
            if EXTERNAL.match(target):
                continue
            file_part, _, anchor = target.partition("#")
            destination = (page.parent / file_part).resolve() if file_part else page
            if not destination.exists():
                yield number, target, "no such file"
            elif root not in destination.parents and destination != root:
                yield number, target, "outside the source tree"
            elif anchor and destination.suffix == ".md" and anchor not in anchors(destination):
                yield number, target, "no such heading"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    pages = [root / "README.md"] + sorted((root / "docs").glob("*.md"))
    failures = 0
    for page in pages:
        for number, target, reason in broken_links(root, page):
            print(f"{page.relative_to(root)}:{number}: {target}: {reason}")
            failures += 1
    print(f"{len(pages)} pages checked, {failures} broken links")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
