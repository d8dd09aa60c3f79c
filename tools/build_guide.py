#!/usr/bin/env python3
"""Builds the user guide: every docs/guide/<language>/*.md page becomes an HTML page of its own.

    build_guide.py SOURCE_DIR OUTPUT_DIR

A page's first "# " heading is its title. Headings take explicit anchors ("## Печать {#print}"),
which the program's F1 keys and the other pages link to. Pictures are named "images/<name>.png";
the build copies the screenshots there, so the guide shows the ones the tests renewed last.
"""
import html
import pathlib
import sys

import markdown

TEMPLATE = """<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title} — Morvane</title>
<link rel="stylesheet" href="{root}guide.css">
</head>
<body>
<nav><a href="index.html">{contents}</a></nav>
<main>
{body}
</main>
</body>
</html>
"""

CONTENTS = {"ru": "Содержание", "en": "Contents"}


def build_page(source: pathlib.Path, target: pathlib.Path, lang: str, root: str) -> None:
    text = source.read_text(encoding="utf-8")
    title = next((line[2:].split("{#")[0].strip() for line in text.splitlines() if line.startswith("# ")),
                 source.stem)
    body = markdown.markdown(text, extensions=["attr_list", "md_in_html", "tables", "toc"], output_format="html")
    target.write_text(TEMPLATE.format(lang=lang, title=html.escape(title), root=root,
                                      contents=CONTENTS[lang], body=body), encoding="utf-8")


def main() -> int:
    source_dir, output_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    for language_dir in sorted(p for p in source_dir.iterdir() if p.is_dir()):
        lang = language_dir.name
        # Russian is the guide's own language and lies at the top; the others in a folder each.
        target_dir = output_dir if lang == "ru" else output_dir / lang
        target_dir.mkdir(parents=True, exist_ok=True)
        for page in sorted(language_dir.glob("*.md")):
            build_page(page, target_dir / (page.stem + ".html"), lang, "" if lang == "ru" else "../")
    return 0


if __name__ == "__main__":
    sys.exit(main())
