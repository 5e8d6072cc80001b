#!/usr/bin/env python3
"""Draws the demo board's templates: topud.ans and toppc.ans (CP437, CR LF), and their
ASCII twins topud.asc and toppc.asc for callers without ANSI (plain ASCII, CR LF).

    python3 tools/make_demo_art.py demo/

The tokens are kept whole at the default chunk sizes, 66 and 70. Prints, for each
template, the chunk sizes from 10 to 150 that keep every token whole.
"""
import re
import sys

ESC = "\x1b["
FULL, DARK, MID, LIGHT = "\xdb", "\xb2", "\xb1", "\xb0"
UPPER, LOWER = "\xdf", "\xdc"


def colour(*codes):
    return ESC + ";".join(str(c) for c in codes) + "m"


def banner_lines(title, subtitle, hue):
    width = 78
    lines = []
    lines.append(colour(0) + ESC + "2J" + ESC + "1;1H")
    lines.append(" " + colour(0, hue) + LOWER * width)
    fade = colour(1, hue) + FULL + colour(0, hue) + DARK + MID + LIGHT
    inner = width - 8
    lines.append(" " + fade + colour(1, 37, 40) + title.center(inner) + colour(0, hue) + LIGHT + MID + DARK + colour(1, hue) + FULL)
    lines.append(" " + fade + colour(0, 36) + subtitle.center(inner) + colour(0, hue) + LIGHT + MID + DARK + colour(1, hue) + FULL)
    lines.append(" " + colour(0, hue) + UPPER * width)
    return lines


def table(heading, hue, tokens_of_place, columns):
    """Five rows; the fields after a name are placed by moving right from the row start,
    so a long or short name never moves them."""
    lines = []
    lines.append(" " + colour(1, hue) + DARK + MID + LIGHT + " " + colour(1, 37) + heading + " " + colour(0, hue) + LIGHT * (70 - len(heading)))
    head = " " + colour(0, 36) + ESC + "s" + " #  Name" + ESC + "u"
    for label, column in columns:
        head += ESC + str(column) + "C" + label + ESC + "u"
    lines.append(head)
    place_colours = [(1, 33), (1, 37), (0, 33), (0, 37), (1, 30)]
    for place in range(1, 6):
        name, numbers = tokens_of_place(place)
        row = " " + colour(*place_colours[place - 1]) + ESC + "s" + " " + str(place) + ". " + name + ESC + "u"
        for (label, column), number in zip(columns, numbers):
            row += ESC + str(column) + "C" + colour(1, hue) + number + ESC + "u"
        lines.append(row)
    return lines


def footer(hue):
    return [" " + colour(0, hue) + (LIGHT + MID + DARK + FULL + DARK + MID) * 13,
            " " + colour(1, 30) + "Quorvane v1.02 for Mystic BBS".rjust(78) + colour(0)]


def topud():
    lines = banner_lines("T O P   T R A N S F E R S", "the five busiest uploaders and downloaders", 34)
    lines += table("Uploaders", 32, lambda p: ("$UN%d" % p, ["$UF%d" % p, "$UK%d" % p]),
                   [("Files", 44), ("Kilobytes", 60)])
    lines.append("")
    lines += table("Downloaders", 35, lambda p: ("$DN%d" % p, ["$DF%d" % p, "$DK%d" % p]),
                   [("Files", 44), ("Kilobytes", 60)])
    lines += footer(34)
    return lines


def toppc():
    lines = banner_lines("T O P   C A L L E R S", "who calls the most, and who writes the most", 31)
    lines += table("Callers", 33, lambda p: ("$CN%d" % p, ["$CA%d" % p]), [("Calls", 50)])
    lines.append("")
    lines += table("Posters", 36, lambda p: ("$PN%d" % p, ["$PO%d" % p]), [("Posts", 50)])
    lines += footer(31)
    return lines


def ascii_table(heading, tokens_of_place, labels):
    """Five rows without cursor codes: the numbers first, each in a field as wide as the
    largest number, and the name last, so that a long name moves nothing."""
    lines = ["  " + heading, "  " + "-" * len(heading)]
    for place in range(1, 6):
        name, numbers = tokens_of_place(place)
        row = "  %d." % place
        for label, number in zip(labels, numbers):
            row += "  " + label + " " + number + " " * 6
        lines.append(row + "  " + name)
    return lines


def ascii_banner(title, subtitle):
    return ["", "  " + "=" * 74, "  " + title.center(74), "  " + subtitle.center(74),
            "  " + "=" * 74, ""]


def ascii_footer():
    return ["", "  " + "-" * 74, "  " + "Quorvane v1.02 for Mystic BBS".rjust(74)]


def topud_ascii():
    lines = ascii_banner("T O P   T R A N S F E R S", "the five busiest uploaders and downloaders")
    lines += ascii_table("Uploaders", lambda p: ("$UN%d" % p, ["$UF%d" % p, "$UK%d" % p]),
                         ["files", "KB"])
    lines.append("")
    lines += ascii_table("Downloaders", lambda p: ("$DN%d" % p, ["$DF%d" % p, "$DK%d" % p]),
                         ["files", "KB"])
    lines += ascii_footer()
    return lines


def toppc_ascii():
    lines = ascii_banner("T O P   C A L L E R S", "who calls the most, and who writes the most")
    lines += ascii_table("Callers", lambda p: ("$CN%d" % p, ["$CA%d" % p]), ["calls"])
    lines.append("")
    lines += ascii_table("Posters", lambda p: ("$PN%d" % p, ["$PO%d" % p]), ["posts"])
    lines += ascii_footer()
    return lines


def token_starts(text, tokens):
    chars = text.replace("\r\n", "\n")
    return [chars.index(t) for t in tokens]


def fit_chunks(text, tokens, size, mark):
    """Pads the template with blanks until every token lies inside one chunk of `size`.
    The blanks go in just before the last `mark` ahead of the token: where the cursor
    returns to the start of a row (ESC[u) in ANSI art, after the last field drawn
    there; the end of the line before in plain text. There they show as nothing."""
    while True:
        starts = token_starts(text, tokens)
        cut = [(s, t) for s, t in zip(starts, tokens) if s // size != (s + 3) // size]
        if not cut:
            return text
        start, token = cut[0]
        at = text.index(token)
        back = text.rindex(mark, 0, at)
        text = text[:back] + " " * (size - start % size) + text[back:]


def whole_sizes(text, tokens):
    """Chunk sizes at which every token lies inside one chunk (CR LF counts as one)."""
    starts = token_starts(text, tokens)
    return [n for n in range(10, 151) if all(s // n == (s + 3) // n for s in starts)]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    # The default config.cfg's chunk sizes: the samples work as they come.
    for name, lines, letters, size, mark in (
            ("topud.ans", topud(), "UD", 66, ESC + "u"),
            ("toppc.ans", toppc(), "CP", 70, ESC + "u"),
            ("topud.asc", topud_ascii(), "UD", 66, "\r\n"),
            ("toppc.asc", toppc_ascii(), "CP", 70, "\r\n")):
        text = "\r\n".join(lines) + "\r\n"
        tokens = re.findall(r"\$[%s][NFKAO][1-5]" % letters, text)
        text = fit_chunks(text, tokens, size, mark)
        with open(folder + "/" + name, "wb") as out:
            out.write(text.encode("latin-1"))
        print(name, len(tokens), "tokens; whole at", whole_sizes(text, tokens))


main()
