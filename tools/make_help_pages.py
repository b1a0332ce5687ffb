#!/usr/bin/env python3
"""Writes one language's help folder from its instruction catalogue: a reference page for every
object type (its events, and its functions with their return values and parameters), the pages
of the functions every object and every window control has, the contents file data.txt that the
help viewer shows as its tree, and a copy of the hand-written pages of that language (with the
files beside its folder, which both languages share).

    make_help_pages.py CATALOGUE LANGUAGE HANDWRITTEN_FOLDER OUTPUT_FOLDER

LANGUAGE is "us" or "fr". Texts stay in the catalogue's code page (windows-1252), as the viewer
and its tree are ANSI programs.
"""
import html
import os
import shutil
import sys

ENCODING = "cp1252"
GROUP_PAGES = {"_Objects": "ref_obj.htm", "_Controls": "ref_ctrl.htm"}
FIRST_OBJECT_TYPE = 12     # types 0-11 are the built-in objects of every dialog
FIRST_CONTROL_TYPE = 45    # types 45-73 are window controls
TYPE_COUNT = 74

WORDS = {
    "us": {
        "events": "Events", "functions": "Functions", "returns": "Returns",
        "parameters": "Parameters", "none": "None.", "choices": "Choices",
        "value": "a number", "string": "a text", "nothing": "nothing", "user": "a value of its own",
        "see_also": "See also", "obj": "Functions of every object",
        "ctrl": "Functions of every window control", "type_intro": "Reference of the {0} object.",
        "group_intro": "These functions belong to every {0}; their page lists them once.",
        "every_object": "object", "every_control": "window control",
        "book_start": "Getting started", "book_common": "Common functions",
        "book_builtin": "Built-in objects", "book_objects": "Objects",
        "book_controls": "Controls", "back": "Contents",
        "kinds": {"VALUE": "number", "STRING": "text"},
        "event_prefix": "Event", "function_prefix": "Function",
    },
    "fr": {
        "events": "Evénements", "functions": "Fonctions", "returns": "Renvoie",
        "parameters": "Paramètres", "none": "Aucun.", "choices": "Valeurs possibles",
        "value": "un nombre", "string": "un texte", "nothing": "rien",
        "user": "une valeur propre", "see_also": "Voir aussi",
        "obj": "Fonctions de tous les objets", "ctrl": "Fonctions de tous les contrôles",
        "type_intro": "Référence de l'objet {0}.",
        "group_intro": "Ces fonctions appartiennent à tout {0} ; cette page les décrit une fois.",
        "every_object": "objet", "every_control": "contrôle",
        "book_start": "Pour commencer", "book_common": "Fonctions communes",
        "book_builtin": "Objets intégrés", "book_objects": "Objets",
        "book_controls": "Contrôles", "back": "Sommaire",
        "kinds": {"VALUE": "nombre", "STRING": "texte"},
        "event_prefix": "Evénement", "function_prefix": "Fonction",
    },
}

# The hand-written pages in the order of the first book: (file, title by language).
GUIDE_PAGES = [
    ("index.htm", {"us": "Welcome", "fr": "Bienvenue"}),
    ("language.htm", {"us": "The instruction language", "fr": "Le langage d'instructions"}),
    ("ref_function.htm", {"us": "Dialog functions", "fr": "Fonctions de dialogue"}),
    ("building.htm", {"us": "Building and installing", "fr": "Construire et installer"}),
    ("subapp.htm", {"us": "Sub-applications", "fr": "Sous-applications"}),
]

# Hand-written pages that a type's reference page leads to as well.
TYPE_GUIDES = {"Functions": ["ref_function.htm", "subapp.htm"]}


class Action:
    def __init__(self, name):
        self.name = name
        self.returns = None
        self.params = []   # [name, kind, choices]


class Section:
    """A type or a group of the catalogue: its events and its actions."""

    def __init__(self, name):
        self.name = name
        self.events = []   # [name, description lines]
        self.actions = []
        self.in_events = True


def read_catalogue(path):
    """The catalogue's sections in file order. A line's depth is the number of its TABs."""
    with open(path, "rb") as f:
        raw = f.read().decode(ENCODING)
    sections = []
    current = None
    last_param_had_kind = False
    for line in raw.replace("\r\n", "\n").replace("\r", "\n").split("\n"):
        depth = line.count("\t")
        text = line.replace("\t", "")
        if not text:
            continue
        if depth == 0:
            current = Section(text)
            sections.append(current)
            continue
        if current is None:
            continue
        if current.in_events:
            if depth == 1 and text == "#END#":
                current.in_events = False
            elif depth == 1:
                current.events.append([text, []])
            elif depth == 2 and current.events:
                current.events[-1][1].append(text)
            continue
        if depth == 1:
            current.actions.append(Action(text))
        elif depth == 2 and current.actions:
            action = current.actions[-1]
            if action.returns is None:
                action.returns = text
            else:
                action.params.append([text, "", []])
                last_param_had_kind = False
        elif depth == 3 and current.actions and current.actions[-1].params:
            param = current.actions[-1].params[-1]
            if not last_param_had_kind:
                param[1] = text
                last_param_had_kind = True
            else:
                param[2].append(text.rstrip(","))
    return sections


def esc(text):
    return html.escape(text, quote=True)


def page_head(title):
    return ("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" "
            "content=\"text/html; charset=windows-1252\">\r\n"
            "<title>%s</title>\r\n<link rel=\"stylesheet\" href=\"help.css\">\r\n"
            "</head>\r\n<body>\r\n<h1>%s</h1>\r\n" % (esc(title), esc(title)))


def page_foot(words):
    return "<p class=\"nav\"><a href=\"index.htm\">%s</a></p>\r\n</body>\r\n</html>\r\n" % esc(
        words["back"])


def return_text(kind, words):
    return {"VALUE": words["value"], "STRING": words["string"], "NONE": words["nothing"],
            "USER": words["user"]}.get(kind or "NONE", words["nothing"])


def action_html(action, words, anchors):
    out = []
    anchor = ""
    if action.name not in anchors:
        anchors.add(action.name)
        anchor = "<a name=\"%s\"></a>" % esc(action.name)
    out.append("<h3>%s%s</h3>\r\n" % (anchor, esc(action.name)))
    out.append("<p>%s: %s</p>\r\n" % (esc(words["returns"]), esc(return_text(action.returns, words))))
    if action.params:
        out.append("<p>%s:</p>\r\n<ol>\r\n" % esc(words["parameters"]))
        for name, kind, choices in action.params:
            value_kind = words["kinds"].get(kind.split(" ")[0], "") if kind else ""
            line = "<li><b>%s</b>" % esc(name)
            if value_kind:
                line += " (%s)" % esc(value_kind)
            if choices:
                line += "; %s: %s" % (esc(words["choices"]), esc(", ".join(choices)))
            out.append(line + "</li>\r\n")
        out.append("</ol>\r\n")
    return "".join(out)


def type_page(section, groups, words, language):
    anchors = set()
    out = [page_head(section.name)]
    out.append("<p>%s</p>\r\n" % esc(words["type_intro"].format(section.name)))
    if section.events:
        out.append("<h2>%s</h2>\r\n" % esc(words["events"]))
        for name, description in section.events:
            anchor = ""
            if name not in anchors:
                anchors.add(name)
                anchor = "<a name=\"%s\"></a>" % esc(name)
            out.append("<h3>%s%s</h3>\r\n" % (anchor, esc(name)))
            for text in description:
                out.append("<p>%s</p>\r\n" % esc(text))
    if section.actions:
        out.append("<h2>%s</h2>\r\n" % esc(words["functions"]))
        for action in section.actions:
            out.append(action_html(action, words, anchors))
    titles = dict(GUIDE_PAGES)
    links = [(page, words[key]) for page, key in groups]
    links += [(page, titles[page][language]) for page in TYPE_GUIDES.get(section.name, [])]
    if links:
        out.append("<p>%s: %s</p>\r\n" % (esc(words["see_also"]), ", ".join(
            "<a href=\"%s\">%s</a>" % (page, esc(title)) for page, title in links)))
    out.append(page_foot(words))
    return "".join(out)


def group_page(section, words):
    key = "obj" if section.name == "_Objects" else "ctrl"
    every = words["every_object"] if key == "obj" else words["every_control"]
    out = [page_head(words[key]), "<p>%s</p>\r\n" % esc(words["group_intro"].format(every))]
    anchors = set()
    for action in section.actions:
        out.append(action_html(action, words, anchors))
    out.append(page_foot(words))
    return "".join(out)


def groups_of(type_number):
    """The common pages that a type's functions continue on."""
    groups = []
    if type_number == 3 or type_number >= FIRST_OBJECT_TYPE:
        groups.append(("ref_obj.htm", "obj"))
    if type_number == 3 or type_number >= FIRST_CONTROL_TYPE:
        groups.append(("ref_ctrl.htm", "ctrl"))
    return groups


def contents_entries(page, section, words, depth):
    """A type's or group's entries below its book: each event, then each function, linked to
    its anchor, so that a topic page#name selects its own entry."""
    lines = []
    for name, _ in section.events:
        lines.append((depth, "%s %s" % (words["event_prefix"], name), page + "#" + name))
    for action in section.actions:
        lines.append((depth, "%s %s" % (words["function_prefix"], action.name),
                      page + "#" + action.name))
    return lines


def write_text(path, text):
    with open(path, "wb") as f:
        f.write(text.encode(ENCODING))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    catalogue, language, handwritten, out = sys.argv[1:]
    words = WORDS[language]
    sections = read_catalogue(catalogue)
    groups = {s.name: s for s in sections if s.name in GROUP_PAGES}
    types = [s for s in sections if s.name not in GROUP_PAGES]
    if len(types) != TYPE_COUNT:
        sys.exit("%s: %d object types, %d expected" % (catalogue, len(types), TYPE_COUNT))

    os.makedirs(out, exist_ok=True)
    shared = os.path.dirname(os.path.abspath(handwritten))
    for folder in (shared, handwritten):
        for name in sorted(os.listdir(folder)):
            if os.path.isfile(os.path.join(folder, name)):
                shutil.copyfile(os.path.join(folder, name), os.path.join(out, name))

    contents = [(0, "." + words["book_start"], "index.htm")]
    for page, titles in GUIDE_PAGES:
        contents.append((1, titles[language], page))

    contents.append((0, "." + words["book_common"], "ref_obj.htm"))
    for group_name, page in GROUP_PAGES.items():
        section = groups[group_name]
        write_text(os.path.join(out, page), group_page(section, words))
        key = "obj" if group_name == "_Objects" else "ctrl"
        contents.append((1, "." + words[key], page))
        contents.extend(contents_entries(page, section, words, 2))

    books = [(words["book_builtin"], 0, FIRST_OBJECT_TYPE),
             (words["book_objects"], FIRST_OBJECT_TYPE, FIRST_CONTROL_TYPE),
             (words["book_controls"], FIRST_CONTROL_TYPE, TYPE_COUNT)]
    for title, first, end in books:
        contents.append((0, "." + title, "ref_%s.htm" % types[first].name))
        for number in range(first, end):
            section = types[number]
            page = "ref_%s.htm" % section.name
            write_text(os.path.join(out, page), type_page(section, groups_of(number), words, language))
            contents.append((1, "." + section.name, page))
            contents.extend(contents_entries(page, section, words, 2))

    write_text(os.path.join(out, "data.txt"), "".join(
        "\t" * depth + title + "\t" + link + "\r\n" for depth, title, link in contents))


if __name__ == "__main__":
    main()
