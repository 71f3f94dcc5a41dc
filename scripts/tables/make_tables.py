#!/usr/bin/env python3
"""Writes the resistor value tables (resources/tables/*.plist) from the standard series.

The series are those of IEC 60063 (preferred number series for resistors). Each tolerance
offers what makers sell at it, which is its own series and the coarser ones it holds:

    5 %           E24 (holds E12 and E6)          tables *_5P
    1 %           E96 and E24                     tables *_1P
    0.5, 0.25, 0.1 %  E192 (holds E96, E48) and E24  tables *_E192
    2 %           E48 and E24                     tables *_E48
    10 %          E12 (holds E6)                  tables *_E12
    20 %          E6                              tables *_E6

E24 goes with every finer series because its values are sold at every tolerance (4.7 K at
1 % is common and E96 lacks it).

Each table is a dictionary from integer-part strings to ascending lists of fraction strings;
integer part and fraction joined read back as the value ("4" + ".7" is 4.7).

Run from anywhere: python3 scripts/tables/make_tables.py
"""

import pathlib
import plistlib

# IEC 60063, E24: two significant digits, scaled here to three (10 -> 100).
E24 = [100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
       330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910]

# IEC 60063, E96: three significant digits.
E96 = [100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130,
       133, 137, 140, 143, 147, 150, 154, 158, 162, 165, 169, 174,
       178, 182, 187, 191, 196, 200, 205, 210, 215, 221, 226, 232,
       237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
       316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412,
       422, 432, 442, 453, 464, 475, 487, 499, 511, 523, 536, 549,
       562, 576, 590, 604, 619, 634, 649, 665, 681, 698, 715, 732,
       750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976]

# IEC 60063, E192: three significant digits. 920 is the one value that is not the rounded
# 10**(n/192) (919). E96 is every second value, E48 every fourth.
E192 = [100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120,
        121, 123, 124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145,
        147, 149, 150, 152, 154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176,
        178, 180, 182, 184, 187, 189, 191, 193, 196, 198, 200, 203, 205, 208, 210, 213,
        215, 218, 221, 223, 226, 229, 232, 234, 237, 240, 243, 246, 249, 252, 255, 258,
        261, 264, 267, 271, 274, 277, 280, 284, 287, 291, 294, 298, 301, 305, 309, 312,
        316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361, 365, 370, 374, 379,
        383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448, 453, 459,
        464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
        562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673,
        681, 690, 698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816,
        825, 835, 845, 856, 866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988]
assert E192[::2] == E96

# IEC 60063, E48, E12 and E6: every second E96, every second and every fourth E24.
E48 = E96[::2]
E12 = E24[::2]
E6 = E24[::4]

# Decades of each magnitude: 0 is 1.00-9.99, 1 is 10.0-99.9, 2 is 100-999 of the unit.
# Ohm and K run up to the last value below 1000 of their unit, M up to the last below 100 M.
MAGNITUDES = {"OHM": [0, 1, 2], "K": [0, 1, 2], "M": [0, 1]}

# Significant digits of each series: two at 5 % and coarser, three at 2 % and finer.
SERIES = {
    "5P": (sorted(E24), 2),
    "1P": (sorted(set(E96) | set(E24)), 3),
    "E192": (sorted(set(E192) | set(E24)), 3),
    "E48": (sorted(set(E48) | set(E24)), 3),
    "E12": (sorted(E12), 2),
    "E6": (sorted(E6), 2),
}


def split(mantissa, decade, digits):
    """Integer part and fraction of mantissa/100 * 10**decade, shown to `digits` significant digits."""
    decimals = digits - 1 - decade
    if decimals <= 0:
        return str(mantissa // 10 ** (2 - decade)), ""
    scaled = mantissa // 10 ** (3 - digits)  # the significant digits as an integer
    whole, fraction = divmod(scaled, 10 ** decimals)
    return str(whole), "." + str(fraction).zfill(decimals)


def table(decades, series, digits):
    entries = {}
    for decade in decades:
        for mantissa in series:
            whole, fraction = split(mantissa, decade, digits)
            entries.setdefault(whole, []).append(fraction)
    return entries


def main():
    out = pathlib.Path(__file__).resolve().parents[2] / "resources" / "tables"
    out.mkdir(parents=True, exist_ok=True)
    for magnitude, decades in MAGNITUDES.items():
        for tolerance, (series, digits) in SERIES.items():
            entries = table(decades, series, digits)
            path = out / f"Resistors_{magnitude}_{tolerance}.plist"
            with open(path, "wb") as f:
                plistlib.dump(entries, f, fmt=plistlib.FMT_XML, sort_keys=False)
            count = sum(len(v) for v in entries.values())
            print(f"{path.name}: {len(entries)} keys, {count} values")


if __name__ == "__main__":
    main()
