#!/usr/bin/env python3
"""Checks the help folders as built: every object type of each language's catalogue has its
reference page listing its events and functions, the contents file's every link and every
link of every page lead to a page of the folder (and to an anchor in it when they name one),
and the folder holds the blank page.

    check_help_pages.py DATA_FOLDER HELP_FOLDER
"""
import html.parser
import os
import sys

ENCODING = "cp1252"
FOLDERS = (("us", "english.lan"), ("fr", "french.lan"))


class PageReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.anchors, self.links = set(), []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "a" and "name" in attrs:
            self.anchors.add(attrs["name"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if tag == "link" and "href" in attrs:
            self.links.append(attrs["href"])


def catalogue_types(path):
    """Each type's name with its event and function names, in the catalogue's order."""
    with open(path, "rb") as f:
        lines = f.read().decode(ENCODING).split("\r\n")
    types, current, in_events = [], None, True
    for line in lines:
        depth, text = line.count("\t"), line.replace("\t", "")
        if not text:
            continue
        if depth == 0:
            current, in_events = (text, [], []), True
            if not text.startswith("_"):
                types.append(current)
        elif depth == 1 and current is not None:
            if text == "#END#":
                in_events = False
            else:
                (current[1] if in_events else current[2]).append(text)
    return types


def check_folder(data, help_root, folder, catalogue):
    problems = []
    root = os.path.join(help_root, folder)
    pages = {}
    for name in os.listdir(root):
        if name.endswith(".htm"):
            reader = PageReader()
            with open(os.path.join(root, name), "rb") as f:
                reader.feed(f.read().decode(ENCODING))
            pages[name] = reader

    def resolve(where, link):
        if "://" in link or link.startswith("mailto:"):
            problems.append("%s: %s leads outside the help" % (where, link))
            return
        page, _, anchor = link.partition("#")
        if not os.path.exists(os.path.join(root, page)):
            problems.append("%s: %s is missing" % (where, page))
        elif anchor and (page not in pages or anchor not in pages[page].anchors):
            problems.append("%s: %s has no anchor %s" % (where, page, anchor))

    types = catalogue_types(os.path.join(data, catalogue))
    if len(types) != 74:
        problems.append("%s: %d types in the catalogue" % (catalogue, len(types)))
    for name, events, functions in types:
        page = "ref_%s.htm" % name
        if page not in pages:
            problems.append("%s: no page for %s" % (folder, name))
            continue
        for item in events + functions:
            if item not in pages[page].anchors:
                problems.append("%s/%s: %s is not listed" % (folder, page, item))
    for page, reader in pages.items():
        for link in reader.links:
            resolve("%s/%s" % (folder, page), link)
    with open(os.path.join(root, "data.txt"), "rb") as f:
        contents = f.read().decode(ENCODING).split("\r\n")
    for number, line in enumerate(contents, 1):
        if not line:
            break
        rest = line.lstrip("\t")
        if "\t" in rest:
            resolve("%s/data.txt line %d" % (folder, number), rest[rest.rfind("\t") + 1:])
    for page in ("blank.htm", "index.htm", "ref_obj.htm", "ref_ctrl.htm", "ref_function.htm",
                 "subapp.htm"):
        if page not in pages:
            problems.append("%s: no %s" % (folder, page))
    return problems, len(pages)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    data, help_root = sys.argv[1:]
    failed = 0
    for folder, catalogue in FOLDERS:
        problems, count = check_folder(data, help_root, folder, catalogue)
        for problem in problems:
            print(problem)
        print("%s: %d pages, %d problems" % (folder, count, len(problems)))
        failed += bool(problems)
    print("%d passed, %d failed" % (len(FOLDERS) - failed, failed))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
