#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus/<target>/.

Run from anywhere; it rewrites the seeds it knows and leaves other files alone.
The shapes: the shipped season files, their line ends and number forms, the
bad inputs the readers must stop on cleanly, and screen images of the right
size, short, long, missing or folders.
"""
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
ASSETS = HERE.parent.parent / "assets"
CORPUS = HERE / "corpus"


def record(name, ratings, eol=b"\r\n"):
    return eol.join([name] + [str(r).encode() for r in ratings]) + eol


SHIPPED_LIKE = record(b"86 Ironclads", [6, 7, 12, -2, -1, 1, 2, 7, 8, 56, 2, 58, 0, 0])
SECOND = record(b"86 Kestrels", [3, 5, 10, 0, 0, 2, 2, 7, 7, 53, 1, 57, 0, 0])

SEASONS = {
    "two_records": SHIPPED_LIKE + SECOND,
    "lf_line_ends": record(b"87 Gulls", [1] * 14, b"\n") * 2,
    "cr_line_ends": record(b"87 Gulls", [1] * 14, b"\r") * 2,
    "truncated_record": SHIPPED_LIKE + b"86 Half\r\n4\r\n5\r\n",
    "no_line_end_at_all": b"86 Alone",
    "non_number_rating": record(b"86 Wrong", [1, 2, "x3", 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0]),
    "number_then_junk": record(b"86 Junk", ["5x", 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0]),
    "number_limits": record(b"86 Limits", [32767, -32768, "+12", "-0", 32768, 1, 1, 1, 1, 1, 1, 1, 1, 1]),
    "too_large": record(b"86 Big", [99999] + [1] * 13),
    "blanks_and_tabs": b"  86 Spaced  \r\n" + b"".join(b"\t %d \t\r\n\r\n" % r for r in range(14)),
    "long_name_line": record(b"N" * 300, [1] * 14),
    "ctrl_z_inside": SHIPPED_LIKE + b"\x1a" + SECOND,
    "ctrl_z_in_name": record(b"86 Ctrl\x1aZ", [1] * 14),
    "bad_alignment": record(b"86 Aligned", [1] * 12 + [42, -3]) + record(b"86 Other", [1] * 12 + [9, 0]),
    "blank_lines_after": SHIPPED_LIKE + b"\r\n\r\n\r\n",
    "empty": b"",
    "random_bytes": bytes((i * 37 + 11) % 256 for i in range(600)),
    "more_than_110": b"".join(record(b"%02d Team%d" % (i % 100, i), [i % 10] * 13 + [0], b"\n")
                              for i in range(1, 113)),
}


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def main():
    shipped = sorted(ASSETS.glob("19*.*"))
    for path in shipped:
        write("team_file", "shipped_" + path.name.replace(".", "_"), path.read_bytes())
    for name, data in SEASONS.items():
        write("team_file", name, data)

    # Text files: the bytes, then operation bytes, then how many there are.
    # No operation bytes reads the file as a season file.
    if shipped:
        write("text_file", "shipped_season", shipped[0].read_bytes() + b"\0")
    for name, data in SEASONS.items():
        if name not in ("more_than_110",):
            write("text_file", "season_" + name, data + b"\0")
    ops = bytes([0, 1, 2 + 7 * 13, 3, 4, 1, 3, 5, 6, 0, 2 + 7 * 36, 2])
    write("text_file", "every_operation", SHIPPED_LIKE + ops + bytes([len(ops)]))
    write("text_file", "chars_past_the_end", b"ab\r\n" + bytes([0, 4]) + b"\2")
    write("text_file", "ints_past_the_end", b" 12 \n-7" + bytes([1, 3]) + b"\2")
    write("text_file", "strings_of_length_0", b"abc\rdef" + bytes([2, 3]) + b"\2")

    # Screen images: flags, two 16-bit lengths, Left.Fld, Right.Fld, ScoreBd.
    def cells(count, char, attr):
        return bytes([char, attr]) * count

    board = bytearray(cells(400, 32, 0x07))
    board[((4 - 1) * 80 + 45 - 1) * 2] = ord("3")
    board[((4 - 1) * 80 + 71 - 1) * 2] = ord("3")
    field = cells(1783, 32, 0x2F)
    ends = bytes([13, 10, 26, 0, 255]) * 713 + b"\r"

    def images(flags, left, right, score):
        return struct.pack("<BHH", flags, len(left), len(right)) + left + right + bytes(score)

    write("screen_images", "right_sizes", images(0, field, field, board))
    write("screen_images", "line_ends_and_26", images(0, ends, ends[::-1], ends[:800]))
    write("screen_images", "short_files", images(0, field[:100], b"", board[:17]))
    write("screen_images", "empty_files", images(0, b"", b"", b""))
    write("screen_images", "long_files", images(0, field + field, field + b"x" * 500, board * 2))
    for k, name in enumerate(["Left_Fld", "Right_Fld", "ScoreBd"]):
        write("screen_images", "missing_" + name, images(1 << k, field, field, board))
        write("screen_images", "folder_" + name, images(8 << k, field, field, board))


if __name__ == "__main__":
    main()
