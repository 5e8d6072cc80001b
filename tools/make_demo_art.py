#!/usr/bin/env python3
"""Draws the demo board's templates, which the release archives hold as the samples:
topud.ans and toppc.ans (CP437, CR LF), and their ASCII twins topud.asc and toppc.asc
for callers without ANSI (plain ASCII, CR LF); and the bulletins that config.cfg adds,
each with its twin: topall (Set ALLTIME, the board at a glance), topmonth (Set MONTH,
this month's leaders) and toplast (Set LASTMONTH, last month's winners).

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

The bulletins are read whole in one pass, with or without FIELDS: no chunk size plays a
part. They are drawn as plain fields, within 79 columns and 24 rows (a caller's screen
of 80 by 25, the last row left for the board's prompt), each field as wide as the
longest value it shows with its blank: 26 columns for a name (25 characters), 11 for a
count or a size (10 characters: "2147483647", "99,999,999", "1,023.9 GB"), 13 for a
board's total (12 characters) and 11 for a date ("YYYY-MM-DD"). Two lists stand side
by side, one place number at the left of both.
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
                          [("Files", 44), ("Size", 60)])
    lines.append("")
    lines += cursor_table("Downloaders", 35, lambda p: ("$DN%d" % p, ["$DF%d" % p, "$DK%d" % p]),
                          [("Files", 44), ("Size", 60)])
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
        ("Uploaders", lambda p: ("$UN%d" % p, ["$UF%d" % p, "$UK%d" % p]), ["Files", "Size"]),
        ("Downloaders", lambda p: ("$DN%d" % p, ["$DF%d" % p, "$DK%d" % p]), ["Files", "Size"])])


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


# The bulletins' fields: the token and its room.
BULLETIN_NAME = 26
BULLETIN_NUMBER = 11
BULLETIN_TOTAL = 13
BULLETIN_DATE = 11
BULLETIN_COLUMNS = 79
BULLETIN_ROWS = 24
SEPARATOR = "\xb3"  # CP437's single upright line
# The colours of the places: the first three as medals, the rest alike.
TEN_COLOURS = [(1, 33), (1, 37), (0, 33)] + [(0, 37)] * 7


def token(letters, place):
    """"$CN1" .. "$CN9", and "$CN0" for the tenth."""
    return "$" + letters + str(place % 10)


def columns(line):
    """The columns a line takes on the screen: escape sequences take none."""
    return len(re.sub(r"\x1b\[[0-9;]*[A-Za-z]", "", line))


def side_by_side(first, second, places, ansi, hues):
    """Rows of two lists that share the place number at their left: each a name and a
    number, (letters of the name, letters of the number) for each list."""
    rows = []
    for place in range(1, places + 1):
        paint = TEN_COLOURS[place - 1]
        row = (colour(0, 36) if ansi else "") + "%2d. " % place
        for (name, number), hue, gap in ((first, hues[0], " "), (second, hues[1], "")):
            if ansi:
                row += colour(*paint) + field(token(name, place), BULLETIN_NAME)
                row += colour(1, hue) + field(token(number, place), BULLETIN_NUMBER)
                row += colour(0) + gap
            else:
                row += field(token(name, place), BULLETIN_NAME)
                row += field(token(number, place), BULLETIN_NUMBER) + gap
        rows.append(row)
    return rows


def two_headings(first, second, ansi):
    """The headings of two lists side by side: the list's name and its number's."""
    text = " #  "
    for (title, label), gap in ((first, " "), (second, "")):
        text += title.ljust(BULLETIN_NAME) + label.rjust(BULLETIN_NUMBER - 1) + " " + gap
    return (colour(0, 36) if ansi else "") + text


def title_row(title, hue, ansi, right, clear=True):
    """A title at the left and `right` (text and fields) at the right of one row."""
    width = columns(right)
    if ansi:
        left = " " + colour(1, hue) + FULL + colour(0, hue) + DARK + MID + LIGHT + " " + colour(1, 37) + title + " " + colour(0, hue) + LIGHT + MID + DARK + colour(1, hue) + FULL
        start = (colour(0) + ESC + "2J" + ESC + "1;1H") if clear else ""
    else:
        left = " " + title
        start = ""
    return start + left + " " * (BULLETIN_COLUMNS - columns(left) - width) + right


def topall_rows(ansi):
    """The board at a glance: the top ten callers and posters side by side, the top five
    uploaders and downloaders one below the other, and the board's totals beside them."""
    hue = 34
    date = (colour(0, 36) + "as of " + colour(1, 37) if ansi else "as of ") + field("$DAT", BULLETIN_DATE)
    rows = [title_row("T H E   B O A R D   A T   A   G L A N C E", hue, ansi, date)]
    rows.append(two_headings(("Top callers", "Calls"), ("Top posters", "Posts"), ansi))
    rows += side_by_side(("CN", "CA"), ("PN", "PO"), 10, ansi, (33, 36))
    totals = [("Users", "$USR"), ("Callers", "$CNT"), ("Calls", "$CAT"), ("Posters", "$PNT"),
              ("Posts", "$POT"), ("Uploaders", "$UNT"), ("Files up", "$UFT"),
              ("Uploaded", "$UKT"), ("Downloaders", "$DNT"), ("Files down", "$DFT"),
              ("Downloaded", "$DKT")]
    label_room = BULLETIN_COLUMNS - (4 + BULLETIN_NAME + 2 * BULLETIN_NUMBER) - 2 - BULLETIN_TOTAL
    panel = [(colour(1, 37) if ansi else "") + "Board totals".ljust(label_room + BULLETIN_TOTAL)]
    for label, total in totals:
        panel.append((colour(0, 36) if ansi else "") + label.ljust(label_room) + (colour(1, 37) if ansi else "") + field(total, BULLETIN_TOTAL))
    left = []
    for title, letters, hue_of in (("Top uploaders", "U", 32), ("Top downloaders", "D", 35)):
        left.append((colour(0, 36) if ansi else "") + " #  " + title.ljust(BULLETIN_NAME) + "Files".rjust(BULLETIN_NUMBER - 1) + " " + ("Uploaded" if letters == "U" else "Downloaded").rjust(BULLETIN_NUMBER - 1) + " ")
        for place in range(1, 6):
            row = (colour(0, 36) if ansi else "") + "%2d. " % place
            if ansi:
                row += colour(*TEN_COLOURS[place - 1]) + field(token(letters + "N", place), BULLETIN_NAME)
                row += colour(1, hue_of) + field(token(letters + "F", place), BULLETIN_NUMBER)
                row += colour(0, hue_of) + field(token(letters + "K", place), BULLETIN_NUMBER)
            else:
                row += field(token(letters + "N", place), BULLETIN_NAME) + field(token(letters + "F", place), BULLETIN_NUMBER) + field(token(letters + "K", place), BULLETIN_NUMBER)
            left.append(row)
    bar = (colour(0, hue) + SEPARATOR + " ") if ansi else "| "
    rows += [l + bar + r for l, r in zip(left, panel)]
    return rows


def period_rows(title, span, places, ansi, hue):
    """A period's lists: callers and posters, uploaders and downloaders, side by side."""
    rows = [title_row(title, hue, ansi, span)]
    rows.append(two_headings(("Top callers", "Calls"), ("Top posters", "Posts"), ansi))
    rows += side_by_side(("CN", "CA"), ("PN", "PO"), places, ansi, (33, 36))
    if places < 10:
        rows.append("")
    rows.append(two_headings(("Top uploaders", "Files"), ("Top downloaders", "Files"), ansi))
    rows += side_by_side(("UN", "UF"), ("DN", "DF"), places, ansi, (32, 35))
    return rows


def span_fields(words, ansi):
    """"from $BEG to $END": the first and last day that a period's numbers cover."""
    plain = (colour(0, 36) if ansi else "")
    bright = (colour(1, 37) if ansi else "")
    return plain + words + " " + bright + field("$BEG", BULLETIN_DATE) + plain + "to " + bright + field("$END", BULLETIN_DATE)


def totals_strip(parts, ansi):
    """A row of totals, each right-aligned in its field and followed by its label."""
    row = " "
    for total, room, label in parts:
        row += (colour(1, 37) if ansi else "") + field(total, room) + (colour(0, 36) if ansi else "") + label + " "
    return row


# A period's totals: its active users, calls, posts and files up and down.
PERIOD_TOTALS = [("$USR", 8, "users"), ("$CAT", 10, "calls"), ("$POT", 10, "posts"),
                 ("$UFT", 9, "files up"), ("$DFT", 9, "down")]


def topmonth_rows(ansi):
    rows = period_rows("T H I S   M O N T H", span_fields("from", ansi), 10, ansi, 32)
    rows.append(totals_strip(PERIOD_TOTALS, ansi))
    return rows


def toplast_rows(ansi):
    rows = period_rows("L A S T   M O N T H ' S   W I N N E R S", span_fields("", ansi), 5, ansi, 35)
    rows.append("")
    rows.append(totals_strip(PERIOD_TOTALS, ansi))
    rows.append(totals_strip([("$UKT", BULLETIN_NUMBER, "uploaded,"), ("$DKT", BULLETIN_NUMBER, "downloaded")], ansi))
    rows.append("")
    rows.append((colour(1, 30) if ansi else "") + " The final standings of the month, kept on show until the next one ends.")
    return rows


def bulletin(name, rows, ansi):
    """Checks a bulletin's shape, and gives its text."""
    if len(rows) > BULLETIN_ROWS:
        sys.exit("%s: %d rows, more than %d" % (name, len(rows), BULLETIN_ROWS))
    for row in rows:
        if columns(row) > BULLETIN_COLUMNS:
            sys.exit("%s: a row of %d columns: %r" % (name, columns(row), row))
        if not ansi and re.search(r"[^\x20-\x7e]", row):
            sys.exit("%s: a character that is not plain ASCII: %r" % (name, row))
    if ansi:
        rows = rows[:-1] + [rows[-1] + colour(0)]
    return "\n".join(rows) + "\n"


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
    for name, rows in (("topall", topall_rows), ("topmonth", topmonth_rows), ("toplast", toplast_rows)):
        for extension, ansi in ((".ans", True), (".asc", False)):
            chars = bulletin(name + extension, rows(ansi), ansi)
            with open(folder + "/" + name + extension, "wb") as out:
                out.write(chars.replace("\n", "\r\n").encode("latin-1"))
            print(name + extension, len(re.findall(r"\$[A-Z]{2}[0-9TR]", chars)), "tokens,",
                  chars.count("\n"), "lines")


main()
