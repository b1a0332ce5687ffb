#!/usr/bin/env python3
"""Writes the French instruction catalogue from the English one: the same types, events and
functions in the same order, with the same identifiers and kinds; only the event descriptions
and the parameter help (the texts two TABs deep) are replaced, from french_catalogue_texts.py.

    make_french_catalogue.py data/english.lan data/french.lan
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from french_catalogue_texts import PATTERNS, TEXTS  # noqa: E402

KEYWORDS = {'VALUE', 'STRING', 'NONE', 'USER'}


def translate(text):
    if text in TEXTS:
        return TEXTS[text]
    for pattern, replacement in PATTERNS:
        match = re.match(pattern, text)
        if not match:
            continue
        if callable(replacement):
            try:
                return replacement(match)
            except KeyError:   # a word the tables do not know yet
                return text
        return match.expand(replacement)
    return text


def main():
    source, target = sys.argv[1], sys.argv[2]
    lines = open(source, 'rb').read().decode('cp1252').split('\r\n')
    out = []
    for line in lines:
        depth = len(line) - len(line.lstrip('\t'))
        text = line[depth:]
        if depth == 2 and text not in KEYWORDS:
            line = '\t' * depth + translate(text)
        out.append(line)
    open(target, 'wb').write('\r\n'.join(out).encode('cp1252'))


if __name__ == '__main__':
    main()
