#!/usr/bin/env python3
"""Draws the demo board's templates, which the release archives hold as the samples:
topud.ans and toppc.ans (CP437, CR LF), and their ASCII twins topud.asc and toppc.asc
for callers without ANSI (plain ASCII, CR LF).

    python3 tools/make_demo_art.py demo/

Each token stands where its value begins, followed by blanks for the value's room: the
field that config.cfg's Set FIELDS "fixed" fills, 31 columns for a name (30 characters
and a blank) and 11 for a number (10 digits and a blank). topud.ans also places its
columns with cursor moves, so that it lines up without FIELDS as well; toppc.ans and
the ASCII twins are drawn plainly, as boxes whose right borders stay put with FIELDS.

Every field lies inside one chunk at the default chunk sizes, 66 and 70, so that no
chunk boundary takes blanks from a field: in the ANSI templates a row's first colour
code comes after as many resets (ESC[0m and ESC[m, which change nothing there) as that
takes, and every line of an ASCII twin is one chunk long, blanks at its end. Prints, for each template, the chunk sizes from
10 to 150 that keep every token whole, and those that keep every field whole.
"""
import re
import sys

ESC = "\x1b["
FULL, DARK, MID, LIGHT = "\xdb", "\xb2", "\xb1", "\xb0"
UPPER, LOWER = "\xdf", "\xdc"
# CP437 box lines: double corners and sides, single inner lines.
TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT = "\xc9", "\xbb", "\xc8", "\xbc"
ACROSS, SIDE, INNER, INNER_LEFT, INNER_RIGHT = "\xcd", "\xba", "\xc4", "\xc7", "\xb6"
# Where a row's padding goes: before its first colour code.
PAD = "\x00"

NAME_ROOM = 31  # a name token and 27 blanks
NUMBER_ROOM = 11  # a number token and 7 blanks
PLACE_COLOURS = [(1, 33), (1, 37), (0, 33), (0, 37), (1, 30)]


def colour(*codes, pad=False):
    return (PAD if pad else "") + ESC + ";".join(str(c) for c in codes) + "m"


def field(token, room):
    return token + " " * (room - len(token))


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


def footer(hue):
    return [" " + colour(0, hue) + (LIGHT + MID + DARK + FULL + DARK + MID) * 13,
            " " + colour(1, 30) + "Quorvane v1.02 for Mystic BBS".rjust(78) + colour(0)]


def cursor_table(heading, hue, tokens_of_place, columns):
    """Five rows whose columns are placed by moving right from the row's start (saved
    with ESC[s, back with ESC[u), so that a name of any length moves nothing, with or
    without FIELDS. The numbers stand to the right of their fields with FIELDS, so the
    labels end where the numbers do."""
    lines = []
    lines.append(" " + colour(1, hue) + DARK + MID + LIGHT + " " + colour(1, 37) + heading + " " + colour(0, hue) + LIGHT * (70 - len(heading)))
    head = " " + colour(0, 36) + ESC + "s" + " #  Name" + ESC + "u"
    for label, column in columns:
        head += ESC + str(column + NUMBER_ROOM - 1 - len(label)) + "C" + label + ESC + "u"
    lines.append(head)
    for place in range(1, 6):
        name, numbers = tokens_of_place(place)
        row = " " + colour(*PLACE_COLOURS[place - 1], pad=True) + ESC + "s" + " " + str(place) + ". " + field(name, NAME_ROOM) + ESC + "u"
        for (label, column), number in zip(columns, numbers):
            row += ESC + str(column) + "C" + colour(1, hue) + field(number, NUMBER_ROOM) + ESC + "u"
        lines.append(row)
    return lines


def plain_box(heading, hue, tokens_of_place, label, margin):
    """A box drawn as a sysop draws one: each token where its value begins and blanks
    up to the next column; the right border stays put with FIELDS."""
    inner = 4 + NAME_ROOM + NUMBER_ROOM
    lines = []
    lines.append(margin + colour(1, hue) + DARK + MID + LIGHT + " " + colour(1, 37) + heading + " " + colour(0, hue) + LIGHT * (inner - 3 - len(heading)))
    lines.append(margin + colour(0, hue) + TOP_LEFT + ACROSS * inner + TOP_RIGHT)
    lines.append(margin + SIDE + colour(0, 36) + " #  " + "Name".ljust(NAME_ROOM) + label.rjust(NUMBER_ROOM - 1) + " " + colour(0, hue) + SIDE)
    lines.append(margin + INNER_LEFT + INNER * inner + INNER_RIGHT)
    for place in range(1, 6):
        name, numbers = tokens_of_place(place)
        lines.append(margin + colour(0, hue, pad=True) + SIDE + colour(*PLACE_COLOURS[place - 1]) + " %d. " % place + field(name, NAME_ROOM) + colour(1, hue) + field(numbers[0], NUMBER_ROOM) + colour(0, hue) + SIDE)
    lines.append(margin + BOTTOM_LEFT + ACROSS * inner + BOTTOM_RIGHT)
    return lines


def topud():
    lines = banner_lines("T O P   T R A N S F E R S", "the five busiest uploaders and downloaders", 34)
    lines += cursor_table("Uploaders", 32, lambda p: ("$UN%d" % p, ["$UF%d" % p, "$UK%d" % p]),
                          [("Files", 44), ("Kilobytes", 60)])
    lines.append("")
    lines += cursor_table("Downloaders", 35, lambda p: ("$DN%d" % p, ["$DF%d" % p, "$DK%d" % p]),
                          [("Files", 44), ("Kilobytes", 60)])
    lines += footer(34)
    return lines


def toppc():
    margin = " " * 15
    lines = banner_lines("T O P   C A L L E R S", "who calls the most, and who writes the most", 31)
    lines += plain_box("Callers", 33, lambda p: ("$CN%d" % p, ["$CA%d" % p]), "Calls", margin)
    lines += plain_box("Posters", 36, lambda p: ("$PN%d" % p, ["$PO%d" % p]), "Posts", margin)
    lines += footer(31)
    return lines


def ascii_box(heading, tokens_of_place, labels):
    """The same box in plain ASCII, the numbers' columns after the name's."""
    inner = 4 + NAME_ROOM + NUMBER_ROOM * len(labels)
    head = " #  " + "Name".ljust(NAME_ROOM) + "".join(l.rjust(NUMBER_ROOM - 1) + " " for l in labels)
    lines = ["  +-- " + heading + " " + "-" * (inner - 4 - len(heading)) + "+", "  |" + head + "|",
             "  |" + "-" * inner + "|"]
    for place in range(1, 6):
        name, numbers = tokens_of_place(place)
        lines.append("  | %d. " % place + field(name, NAME_ROOM) + "".join(field(n, NUMBER_ROOM) for n in numbers) + "|")
    lines.append("  +" + "-" * inner + "+")
    return lines


def ascii_screen(title, subtitle, boxes):
    """A frame as wide as the boxes, the boxes one below the other, the footer."""
    width = 2 + 4 + NAME_ROOM + NUMBER_ROOM * len(boxes[0][2])
    lines = ["", "  " + "=" * width, "  " + title.center(width), "  " + subtitle.center(width),
             "  " + "=" * width]
    for box in boxes:
        lines.append("")
        lines += ascii_box(*box)
    return lines + ["", "  " + "Quorvane v1.02 for Mystic BBS".rjust(width)]


def topud_ascii():
    return ascii_screen("T O P   T R A N S F E R S", "the five busiest uploaders and downloaders", [
        ("Uploaders", lambda p: ("$UN%d" % p, ["$UF%d" % p, "$UK%d" % p]), ["Files", "Kilobytes"]),
        ("Downloaders", lambda p: ("$DN%d" % p, ["$DF%d" % p, "$DK%d" % p]), ["Files", "Kilobytes"])])


def toppc_ascii():
    return ascii_screen("T O P   C A L L E R S", "who calls the most, and who writes the most", [
        ("Callers", lambda p: ("$CN%d" % p, ["$CA%d" % p]), ["Calls"]),
        ("Posters", lambda p: ("$PN%d" % p, ["$PO%d" % p]), ["Posts"])])


def spans(chars, letters, blanks):
    """Where each token stands in the text-mode characters, with its blanks or not."""
    pattern = r"\$[%s][NFKAO][1-5]" % letters + (" *" if blanks else "")
    return [(m.start(), m.end()) for m in re.finditer(pattern, chars)]


def whole(found, size):
    return all(start // size == (end - 1) // size for start, end in found)


def resets(length):
    """Reset codes of `length` characters: ESC[0m has 4, ESC[m 3; none has 1, 2 or 5."""
    for short in range(4):
        if length >= 3 * short and (length - 3 * short) % 4 == 0:
            return (ESC + "0m") * ((length - 3 * short) // 4) + (ESC + "m") * short
    return None


def fit_rows(lines, size, letters):
    """Gives each row with a PAD the shortest resets that keep its fields inside chunks
    of `size`, row after row from the top (a line end counts as one character)."""
    done = []
    before = 0
    for line in lines:
        if PAD in line:
            for length in range(2 * size):
                pad = resets(length)
                if pad is None:
                    continue
                padded = line.replace(PAD, pad)
                if whole([(before + s, before + e) for s, e in spans(padded, letters, True)], size):
                    break
            else:
                sys.exit("no padding keeps the fields of this row whole: %r" % line)
            line = padded
        done.append(line)
        before += len(line) + 1
    return done


def one_chunk_a_line(lines, size):
    """Every line as long as a chunk, its line end included."""
    for line in lines:
        if len(line) > size - 1:
            sys.exit("a line of %d characters, longer than a chunk of %d: %r" % (len(line), size, line))
    return [line.ljust(size - 1) for line in lines]


def sizes(chars, letters, blanks):
    found = spans(chars, letters, blanks)
    return [n for n in range(10, 151) if whole(found, n)]


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, lines, letters, size, ansi in (
            ("topud.ans", topud(), "UD", 66, True),
            ("toppc.ans", toppc(), "CP", 70, True),
            ("topud.asc", topud_ascii(), "UD", 66, False),
            ("toppc.asc", toppc_ascii(), "CP", 70, False)):
        lines = fit_rows(lines, size, letters) if ansi else one_chunk_a_line(lines, size)
        chars = "\n".join(lines) + "\n"
        if not whole(spans(chars, letters, True), size):
            sys.exit(name + ": a field is cut at chunk size %d" % size)
        with open(folder + "/" + name, "wb") as out:
            out.write(chars.replace("\n", "\r\n").encode("latin-1"))
        print(name, len(spans(chars, letters, False)), "tokens; whole at",
              sizes(chars, letters, False), "; every field whole at", sizes(chars, letters, True))


main()
