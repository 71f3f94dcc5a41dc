#!/usr/bin/env python3
"""The expected values of the standard-value tests, worked out apart from the program.

Reads the committed value tables with Python's own plistlib, takes every value as an exact
fraction, tries every pair by brute force and ranks them in exact rational arithmetic: no float,
no binary search. Run from the repository's top folder:

    python3 calc/parts/tests/data/parts_oracle.py

and compare with the tables in calc/parts/tests/PartsTest.cpp, which were pasted from its output.
"""
from fractions import Fraction
import plistlib
import struct

SCALES = {"OHM": 1, "K": 1000, "M": 1000000}
SUFFIX = {"OHM": "", "K": "K", "M": "M"}


def series(tolerance):
    """(ohms as Fraction, picker text) of every entry of the three tables of a tolerance."""
    values = []
    for magnitude, scale in SCALES.items():
        with open(f"resources/tables/Resistors_{magnitude}_{tolerance}.plist", "rb") as f:
            table = plistlib.load(f)
        for integer, fractions in table.items():
            for fraction in fractions:
                ohms = Fraction(integer + fraction) * scale
                values.append((ohms, f"{integer}{fraction}{SUFFIX[magnitude]} {tolerance[0]}%"))
    return sorted(values)


def vout(vin, r1, r2):
    return r2 / (r1 + r2) * vin


def error_percent(v, wanted):
    return (v - wanted) / wanted * 100


def best_pairs(tolerance, vin, wanted, lowest, highest, count, t):
    values = series(tolerance)
    pairs = []
    for r2, r2_text in values:
        for r1, r1_text in values:
            if lowest <= r1 + r2 <= highest:
                v = vout(vin, r1, r2)
                pairs.append((abs(error_percent(v, wanted)), r2, r1, r1_text, r2_text, v))
    pairs.sort(key=lambda p: (p[0], p[1], p[2]))
    print(f"best pairs {tolerance}: Vin {vin} V, Vout {wanted} V, R1 + R2 {lowest} to {highest}")
    print("  R1, R2, Vout, error %, Hi, Lo, current mA")
    for _, r2, r1, r1_text, r2_text, v in pairs[:count]:
        hi = vout(vin, r1 * (1 - t), r2 * (1 + t))
        lo = vout(vin, r1 * (1 + t), r2 * (1 - t))
        current = vin / (r1 + r2) * 1000
        print(f'  {{"{r1_text}", "{r2_text}", {float(v):.6f}, {float(error_percent(v, wanted)):.6f}, '
              f'{float(hi):.6f}, {float(lo):.6f}, {float(current):.6f}}},')


def nearest(tolerance, vin, wanted, r2):
    """The values on either side of R1 = R2 (Vin / Vout - 1), each with Vout over the given R2."""
    r1 = r2 * (vin / wanted - 1)
    values = series(tolerance)
    below = max(v for v in values if v[0] <= r1)
    above = min(v for v in values if v[0] >= r1)
    print(f"nearest {tolerance} to R1 = {float(r1):.4f} (Vin {vin}, Vout {wanted}, R2 {r2}):")
    for ohms, text in (below, above):
        v = vout(vin, ohms, r2)
        print(f'  {{"{text}", {float(v):.6f}, {float(error_percent(v, wanted)):.6f}}},')


def f32(x):
    """The binary32 value nearest x, as the program holds its inputs."""
    return Fraction(struct.unpack("f", struct.pack("f", float(x)))[0])


def regulator_out(mode, vref, r1, r2, i):
    """Feedback pin: Vref (1 + R1/R2) + I R1; adjust pin: Vref (1 + R2/R1) + I R2."""
    if mode == "adjust":
        return vref * (1 + r2 / r1) + i * r2
    return vref * (1 + r1 / r2) + i * r1


def regulator_pairs(tolerance, mode, vref, tv, i, wanted, lowest, highest, least, count, t):
    """Every pair in the range (and, at the adjust pin, with Vref / R1 at least `least`), ranked by
    the error of the regulator's output; Hi and Lo the extremes of all eight corners."""
    vref, tv, i, wanted, t = f32(vref), f32(tv), f32(i), f32(wanted), f32(t)
    values = [v for v in series(tolerance) if v[0] < highest]
    pairs = []
    for r2, r2_text in values:
        for r1, r1_text in values:
            if lowest <= r1 + r2 <= highest and (mode != "adjust" or vref / r1 >= least):
                v = regulator_out(mode, vref, r1, r2, i)
                pairs.append((abs(error_percent(v, wanted)), r2, r1, r1_text, r2_text, v))
    pairs.sort(key=lambda p: (p[0], p[1], p[2]))
    print(f"regulator pairs {tolerance}, {mode} pin: Vref {float(vref)} ±{float(tv)}, I {float(i)}, "
          f"Vout {float(wanted)}, R1 + R2 {lowest} to {highest}, least {least}")
    print("  R1, R2, Vout, error %, Hi, Lo, current through R1 mA")
    for _, r2, r1, r1_text, r2_text, v in pairs[:count]:
        corners = [regulator_out(mode, vr, a, b, i) for vr in (vref * (1 - tv), vref * (1 + tv))
                   for a in (r1 * (1 - t), r1 * (1 + t)) for b in (r2 * (1 - t), r2 * (1 + t))]
        current = (vref / r1 if mode == "adjust" else vref / r2 + i) * 1000
        print(f'  {{"{r1_text}", "{r2_text}", {float(v):.6f}, {float(error_percent(v, wanted)):.6f}, '
              f'{float(max(corners)):.6f}, {float(min(corners)):.6f}, {float(current):.6f}}},')


if __name__ == "__main__":
    best_pairs("5P", 5, Fraction("3.3"), 1000, 1000000, 10, Fraction("0.05"))
    best_pairs("1P", 5, Fraction("3.3"), 1000, 1000000, 8, Fraction("0.01"))
    nearest("5P", 12, 7, 10000)
    nearest("1P", 12, 7, 10000)
    regulator_pairs("5P", "adjust", 1.25, 0.04, 50e-6, 5, 100, 100000, Fraction(5, 1000), 6, 0.05)
    regulator_pairs("1P", "feedback", 0.8, 0.01, 1e-6, 3.3, 10000, 1000000, 0, 6, 0.01)
