#!/usr/bin/env python3
"""Writes the binary form of a text data table.

The text table names its column types in its header: the first "#" line whose column 1 is "Id"
names the columns, the "#" line right after it gives each column's type (an empty type marks a
column that rows do not read, such as the description in column 2). Rows follow the text rules
of the game: lines end with CR, LF or CR LF, empty and "#" lines are skipped, columns are split
at tabs and lose their enclosing double quotes.

Binary layout (little-endian): int32 offset of the string pool; 7-bit encoded row count; per
row a 7-bit encoded length and the row bytes; then the string pool (7-bit encoded count, each
string a 7-bit encoded byte length and UTF-8 bytes). Integers of 32 and 64 bits are 7-bit
encoded, strings are indices into the pool.

Usage:
  datatable_binary.py TABLE.txt [-o TABLE.bytes]   write one table (default: next to it)
  datatable_binary.py --all DIR                     write DIR/*.bytes for every DIR/*.txt
  datatable_binary.py --check --all DIR             exit 1 when a .bytes file is missing or stale
"""

import argparse
import re
import struct
import sys
from datetime import date
from decimal import Decimal, InvalidOperation
from fractions import Fraction
from pathlib import Path

INT_PATTERN = re.compile(r"^[+-]?[0-9]+$")
FLOAT_PATTERN = re.compile(r"^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$")
DATE_PATTERN = re.compile(
    r"^(\d{4})([-/])(\d{2})\2(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,7}))?)?)?$")
TICKS_PER_SECOND = 10_000_000
MAX_TICKS = 3_652_059 * 86_400 * TICKS_PER_SECOND - 1


class TableError(Exception):
    pass


def varint(value, bits):
    value &= (1 << bits) - 1
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out.append(byte | 0x80)
        else:
            out.append(byte)
            return bytes(out)


def parse_int(text, bits, signed):
    text = text.strip()
    if not INT_PATTERN.match(text):
        raise TableError(f'"{text}" is not an integer')
    value = int(text)
    low, high = (-(1 << (bits - 1)), (1 << (bits - 1)) - 1) if signed else (0, (1 << bits) - 1)
    if not low <= value <= high:
        raise TableError(f"{value} is out of range for {bits}-bit {'signed' if signed else 'unsigned'}")
    return value


def single_of_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def nearest_single(text):
    """The IEEE single nearest to the decimal text, ties to even, as the game's parser rounds;
    values that round to zero or beyond the largest single are refused, as the game refuses them."""
    text = text.strip()
    if not FLOAT_PATTERN.match(text):
        raise TableError(f'"{text}" is not a number')
    exact = Fraction(text)
    if exact == 0:
        return -0.0 if text.startswith("-") else 0.0
    magnitude = abs(exact)
    largest = 0x7F7FFFFF
    low, high = 0, largest
    while low < high:  # the largest bit pattern whose value does not exceed the magnitude
        middle = (low + high + 1) // 2
        if Fraction(single_of_bits(middle)) <= magnitude:
            low = middle
        else:
            high = middle - 1
    below = Fraction(single_of_bits(low))
    above = Fraction(single_of_bits(low + 1)) if low < largest else Fraction(2**128)
    if magnitude - below < above - magnitude or (magnitude - below == above - magnitude and low % 2 == 0):
        bits = low
    else:
        bits = low + 1
    if bits == 0 or bits > largest:
        raise TableError(f'"{text}" is out of range for a float')
    value = single_of_bits(bits)
    return -value if exact < 0 else value


def parse_float(text):
    return struct.pack("<f", nearest_single(text))


def parse_double(text):
    stripped = text.strip()
    if not FLOAT_PATTERN.match(stripped):
        raise TableError(f'"{text}" is not a number')
    value = float(stripped)
    if abs(value) == float("inf") or (value == 0 and Fraction(stripped) != 0):
        raise TableError(f'"{text}" is out of range for a double')
    return struct.pack("<d", value)


def parse_bool(text):
    lowered = text.strip().lower()
    if lowered not in ("true", "false"):
        raise TableError(f'"{text}" is not True or False')
    return b"\x01" if lowered == "true" else b"\x00"


def parse_char(text):
    if len(text) != 1 or ord(text) > 0xFFFF:
        raise TableError(f'"{text}" is not exactly one character')
    return text.encode("utf-8")


def parse_datetime(text):
    match = DATE_PATTERN.match(text.strip())
    if not match:
        raise TableError(f'"{text}" is not a date and time')
    year, _, month, day, hour, minute, second, fraction = match.groups()
    try:
        days = (date(int(year), int(month), int(day)) - date(1, 1, 1)).days
    except ValueError as error:
        raise TableError(f'"{text}" is not a date: {error}') from None
    hour, minute, second = int(hour or 0), int(minute or 0), int(second or 0)
    if hour > 23 or minute > 59 or second > 59:
        raise TableError(f'"{text}" is not a time of day')
    ticks = ((days * 24 + hour) * 60 + minute) * 60 + second
    ticks = ticks * TICKS_PER_SECOND + int((fraction or "").ljust(7, "0"))
    return struct.pack("<q", ticks)


def parse_decimal(text):
    stripped = text.strip()
    if not re.match(r"^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$", stripped):
        raise TableError(f'"{text}" is not a decimal')
    try:
        sign, digits, exponent = Decimal(stripped).as_tuple()
    except InvalidOperation:
        raise TableError(f'"{text}" is not a decimal') from None
    scale = -exponent if exponent < 0 else 0
    magnitude = int("".join(map(str, digits)) or "0") * (10 ** max(exponent, 0))
    if scale > 28 or magnitude >= 1 << 96:
        raise TableError(f'"{text}" does not fit a decimal exactly')
    flags = (scale << 16) | (0x80000000 if sign else 0)
    words = (magnitude & 0xFFFFFFFF, (magnitude >> 32) & 0xFFFFFFFF, magnitude >> 64, flags)
    return struct.pack("<4I", *words)


def components(text, count, parse):
    parts = text.split(",")
    if len(parts) != count:
        raise TableError(f'"{text}" does not have {count} comma-separated components')
    return b"".join(parse(part) for part in parts)


def byte_component(text):
    return struct.pack("<B", parse_int(text, 8, False))


ENCODERS = {
    "bool": parse_bool,
    "byte": lambda t: struct.pack("<B", parse_int(t, 8, False)),
    "sbyte": lambda t: struct.pack("<b", parse_int(t, 8, True)),
    "short": lambda t: struct.pack("<h", parse_int(t, 16, True)),
    "ushort": lambda t: struct.pack("<H", parse_int(t, 16, False)),
    "int": lambda t: varint(parse_int(t, 32, True), 32),
    "uint": lambda t: varint(parse_int(t, 32, False), 32),
    "long": lambda t: varint(parse_int(t, 64, True), 64),
    "ulong": lambda t: varint(parse_int(t, 64, False), 64),
    "float": parse_float,
    "double": parse_double,
    "char": parse_char,
    "datetime": parse_datetime,
    "decimal": parse_decimal,
    "color32": lambda t: components(t, 4, byte_component),
    "color": lambda t: components(t, 4, parse_float),
    "quaternion": lambda t: components(t, 4, parse_float),
    "rect": lambda t: components(t, 4, parse_float),
    "vector2": lambda t: components(t, 2, parse_float),
    "vector3": lambda t: components(t, 3, parse_float),
    "vector4": lambda t: components(t, 4, parse_float),
}


def split_lines(text):
    """(line number, line) for every line, numbered from 1; CR, LF and CR LF end a line."""
    return enumerate(re.split(r"\r\n|\r|\n", text), start=1)


def split_columns(line):
    return [column.strip('"') for column in line.split("\t")]


def read_types(lines):
    names_seen = False
    for _, line in lines:
        if not line.startswith("#"):
            continue
        columns = split_columns(line)
        if names_seen:
            return [column.strip().lower() for column in columns]
        names_seen = len(columns) > 1 and columns[1] == "Id"
    raise TableError('no "#" header line naming the column "Id", followed by a line of column types')


def encode_row(columns, types, pool, pool_index):
    row = bytearray()
    for index, type_name in enumerate(types):
        if index == 0 or not type_name:
            continue
        if index >= len(columns):
            raise TableError(f"column {index} is missing: the row has only {len(columns)} column(s)")
        value = columns[index]
        try:
            if type_name == "string":
                if value not in pool_index:
                    pool_index[value] = len(pool)
                    pool.append(value)
                row += varint(pool_index[value], 32)
            elif type_name in ENCODERS:
                row += ENCODERS[type_name](value)
            else:
                raise TableError(f'unknown column type "{type_name}"')
        except TableError as error:
            raise TableError(f"column {index}: {error}") from None
    return bytes(row)


def convert(text):
    """The binary table for a text table; raises TableError naming the line on bad input."""
    text = text.removeprefix("\ufeff")
    lines = list(split_lines(text))
    types = read_types(lines)
    pool, pool_index, rows = [], {}, []
    for number, line in lines:
        if not line or line.startswith("#"):
            continue
        try:
            rows.append(encode_row(split_columns(line), types, pool, pool_index))
        except TableError as error:
            raise TableError(f"line {number}: {error}") from None
    body = varint(len(rows), 32) + b"".join(varint(len(row), 32) + row for row in rows)
    strings = b"".join(varint(len(s.encode("utf-8")), 32) + s.encode("utf-8") for s in pool)
    return struct.pack("<i", 4 + len(body)) + body + varint(len(pool), 32) + strings


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("table", nargs="?", type=Path, help="a text table")
    parser.add_argument("-o", "--output", type=Path, help="where to write the binary table")
    parser.add_argument("--all", type=Path, metavar="DIR", help="convert every .txt table of DIR")
    parser.add_argument("--check", action="store_true", help="only verify that the .bytes files are current")
    args = parser.parse_args()
    if bool(args.table) == bool(args.all):
        parser.error("give either one table or --all DIR")
    sources = sorted(args.all.glob("*.txt")) if args.all else [args.table]
    stale = []
    for source in sources:
        target = args.output if args.output and args.table else source.with_suffix(".bytes")
        try:
            data = convert(source.read_bytes().decode("utf-8"))
        except (TableError, UnicodeDecodeError) as error:
            print(f"{source}: {error}", file=sys.stderr)
            return 1
        if args.check:
            if not target.exists() or target.read_bytes() != data:
                stale.append(target)
        else:
            target.write_bytes(data)
    for target in stale:
        print(f"{target}: missing or out of date; run {Path(sys.argv[0]).name} --all", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
