#!/usr/bin/env python3
"""Finds user-visible Russian texts that bypass Qt's translation.

    check_user_strings.py SOURCE_DIR [ALLOW_LIST]

Every string literal with a Cyrillic letter in SOURCE_DIR's *.cpp and *.h files must be the text of
tr(), QCoreApplication::translate(), QT_TR_NOOP() or QT_TRANSLATE_NOOP() (or continue such a literal),
or be named in the allow-list: lines "path: text" (path relative to SOURCE_DIR, text as written
between the quotes) for the texts that must stay Russian whatever the language — log lines, file
and folder names, texts written into files other programs read. Comments are not looked at.
Prints each offending literal with its place and exits 1 when there is any.
"""
import pathlib
import re
import sys

CYRILLIC = re.compile("[\u0400-\u04FF]")
TRANSLATED_BEFORE = re.compile(
    r'(?:\btr|QT_TR_NOOP|QT_TR_N_NOOP)\s*\(\s*$'
    r'|(?:\btranslate|QT_TRANSLATE_NOOP|QT_TRANSLATE_N_NOOP)\s*\(\s*"[^"]*"\s*,\s*$'
    r'|"\s*$')  # a literal right after another continues it


def strip_comments(text: str) -> str:
    """Blanks comments, keeping string literals and every line break in place."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == '"':
            j = i + 1
            while j < n and text[j] != '"' and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'" and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith('//', i):
            j = text.find('\n', i)
            j = n if j < 0 else j
            out.append(' ' * (j - i))
            i = j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r'[^\n]', ' ', text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def literals(text: str):
    """(start, content) of every string literal of comment-free text; character literals skipped."""
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in '"\'':
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            if c == '"':
                yield i, text[i + 1:j]
            i = j + 1
        else:
            i += 1


def offending(path: pathlib.Path):
    text = strip_comments(path.read_text(encoding='utf-8'))
    translated_run = False
    for start, content in literals(text):
        before = text[max(0, start - 200):start]
        before = re.sub(r'(?:u8|u|U|L)$', '', before)
        if re.search(r'"\s*$', before):  # a literal right after another continues it
            is_translated = translated_run
        else:
            is_translated = TRANSLATED_BEFORE.search(before) is not None
        translated_run = is_translated
        if CYRILLIC.search(content) and not is_translated:
            yield text.count('\n', 0, start) + 1, content


def main() -> int:
    source_dir = pathlib.Path(sys.argv[1])
    allowed = set()
    if len(sys.argv) > 2:
        for line in pathlib.Path(sys.argv[2]).read_text(encoding='utf-8').splitlines():
            if line.strip() and not line.startswith('#'):
                path, _, literal = line.partition(': ')
                allowed.add((path.strip(), literal))
    found = 0
    for path in sorted(source_dir.rglob('*')):
        if path.suffix not in ('.cpp', '.h'):
            continue
        relative = path.relative_to(source_dir).as_posix()
        for line, literal in offending(path):
            if (relative, literal) in allowed:
                continue
            print(f'{relative}:{line}: "{literal}"')
            found += 1
    print(f'{found} Russian texts outside tr()')
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
