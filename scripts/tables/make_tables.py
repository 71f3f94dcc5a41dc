#!/usr/bin/env python3
"""Writes the six resistor value tables (resources/tables/*.plist) from the standard series.

The series are those of IEC 60063 (preferred number series for resistors): E24 for the
5 % tables; E96 together with E24 for the 1 % tables, because 1 % parts are sold in both
(4.7 K at 1 % is common and E96 lacks it).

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

# Decades of each magnitude: 0 is 1.00-9.99, 1 is 10.0-99.9, 2 is 100-999 of the unit.
# Ohm and K run up to the last value below 1000 of their unit, M up to the last below 100 M.
MAGNITUDES = {"OHM": [0, 1, 2], "K": [0, 1, 2], "M": [0, 1]}

# Significant digits of each series: 5 % values have two, 1 % values three.
SERIES = {"5P": (sorted(E24), 2), "1P": (sorted(set(E96) | set(E24)), 3)}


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
