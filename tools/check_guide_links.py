#!/usr/bin/env python3
"""Checks the built user guide: every link and picture of every page points to a file of the guide,
and every "#anchor" to an id on its page. Web addresses are not followed (the guide is read
offline) and count as errors, so that nothing in it leads to a dead address.

    check_guide_links.py GUIDE_DIR [APP_SOURCE_DIR]

With the application's sources it also checks the chapters the program opens: every
GuideHelp::addShortcut(this, UserGuide::kPage, QStringLiteral("anchor")) of a dialog and every
chapter of the web pages' table (core/WebPages.cpp) must be a page of the guide with that anchor.
"""
import html.parser
import pathlib
import re
import sys
import urllib.parse


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids = set()
        self.links = []

    def handle_starttag(self, tag, attrs):
        values = dict(attrs)
        if values.get("id"):
            self.ids.add(values["id"])
        for name in ("href", "src"):
            if values.get(name) is not None:
                self.links.append((tag, values[name]))


def parse(path: pathlib.Path) -> Page:
    page = Page()
    page.feed(path.read_text(encoding="utf-8"))
    return page


def opened_chapters(sources: pathlib.Path):
    """(where, page, anchor) of every chapter the program's code opens."""
    pages = dict(re.findall(r'inline const QString (k\w+) = QStringLiteral\("([^"]+)"\);',
                            (sources / 'core/UserGuide.h').read_text(encoding='utf-8')))
    shortcut = re.compile(r'GuideHelp::addShortcut\(\s*this,\s*UserGuide::(k\w+)(?:,\s*QStringLiteral\("([^"]*)"\))?\)')
    table = re.compile(r'\{Page::\w+,\s*[^,]+,\s*UserGuide::(k\w+),\s*"([^"]*)"\}')
    for path in sorted(sources.rglob('*.cpp')):
        text = path.read_text(encoding='utf-8')
        for pattern in (shortcut, table):
            for constant, anchor in pattern.findall(text):
                yield path.relative_to(sources).as_posix(), pages.get(constant, constant), anchor


def main() -> int:
    guide = pathlib.Path(sys.argv[1]).resolve()
    pages = {path: parse(path) for path in sorted(guide.rglob("*.html"))}
    if not pages:
        print(f"no pages in {guide}")
        return 1
    errors = []
    for path, page in pages.items():
        for tag, link in page.links:
            parts = urllib.parse.urlsplit(link)
            where = f"{path.relative_to(guide)}: <{tag}> {link}"
            if parts.scheme or parts.netloc:
                errors.append(f"{where}: not a page of the guide")
                continue
            target = (path.parent / urllib.parse.unquote(parts.path)).resolve() if parts.path else path
            if not target.is_file() or guide not in target.parents:
                errors.append(f"{where}: no such file")
            elif parts.fragment:
                if target not in pages or parts.fragment not in pages[target].ids:
                    errors.append(f"{where}: no such anchor")
    if len(sys.argv) > 2:
        opened = list(opened_chapters(pathlib.Path(sys.argv[2])))
        if not opened:
            errors.append("the program opens no chapter of the guide")
        for where, page, anchor in opened:
            target = (guide / page).resolve()
            if target not in pages:
                errors.append(f"{where}: opens {page}, which the guide lacks")
            elif anchor and anchor not in pages[target].ids:
                errors.append(f"{where}: opens {page}#{anchor}, which the guide lacks")
        print(f"{len(opened)} chapters opened by the program")
    for error in errors:
        print(error)
    print(f"{len(pages)} pages, {sum(len(p.links) for p in pages.values())} links, {len(errors)} broken")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
