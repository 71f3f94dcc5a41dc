#!/usr/bin/env python3
"""Synthesises the keypad's key click, resources/sounds/button_down.aiff.

A 22 ms burst of band-passed noise (about 1-4 kHz) with a 0.7 ms attack and a fast
exponential decay: soft, short, and without the low thump a plain noise burst has.
16-bit mono at 44100 Hz, peak -12 dBFS, no DC offset. The noise generator is seeded,
so every run writes the same bytes.

Run from anywhere: python3 scripts/sounds/make_key_click.py
"""

import math
import pathlib
import random
import struct

RATE = 44100
DURATION = 0.022  # seconds
ATTACK = 0.0007  # seconds to full level
DECAY = 0.0035  # time constant of the exponential decay, seconds
FADE = 0.002  # closing fade, so the last sample is exactly zero
PEAK_DBFS = -12.0
LOW_CUT, HIGH_CUT = 1000.0, 4000.0  # Hz, one-pole filters


def one_pole(samples, cutoff):
    """Low-pass filter of the first order at `cutoff` Hz."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    y, out = 0.0, []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def envelope(n):
    t = n / RATE
    rise = 0.5 - 0.5 * math.cos(math.pi * min(t / ATTACK, 1.0))
    fall = math.exp(-max(t - ATTACK, 0.0) / DECAY)
    left = DURATION - t
    fade = 0.5 - 0.5 * math.cos(math.pi * min(left / FADE, 1.0))
    return rise * fall * fade


def click():
    count = round(RATE * DURATION)
    rng = random.Random(60063)
    noise = [rng.uniform(-1.0, 1.0) for _ in range(count)]
    low = one_pole(noise, HIGH_CUT)
    band = [x - y for x, y in zip(low, one_pole(low, LOW_CUT))]
    env = [envelope(n) for n in range(count)]
    shaped = [e * x for e, x in zip(env, band)]
    # Take out the mean in the envelope's shape, so the ends stay at zero.
    mean = sum(shaped) / sum(env)
    shaped = [x - mean * e for x, e in zip(shaped, env)]
    gain = 32767 * 10 ** (PEAK_DBFS / 20) / max(abs(x) for x in shaped)
    return [round(x * gain) for x in shaped]


def extended(value):
    """An integer as the 80-bit IEEE 754 extended float that AIFF uses for the sample rate."""
    exponent = value.bit_length() - 1
    return struct.pack(">HQ", 16383 + exponent, value << (63 - exponent))


def aiff(samples):
    comm = struct.pack(">hLh", 1, len(samples), 16) + extended(RATE)
    data = struct.pack(f">LL{len(samples)}h", 0, 0, *samples)
    chunks = b"COMM" + struct.pack(">L", len(comm)) + comm + b"SSND" + struct.pack(">L", len(data)) + data
    return b"FORM" + struct.pack(">L", 4 + len(chunks)) + b"AIFF" + chunks


def main():
    samples = click()
    path = pathlib.Path(__file__).resolve().parents[2] / "resources" / "sounds" / "button_down.aiff"
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(aiff(samples))
    peak = max(abs(s) for s in samples)
    print(f"{path.name}: {len(samples)} frames ({1000 * len(samples) / RATE:.1f} ms), "
          f"peak {20 * math.log10(peak / 32768):.2f} dBFS, mean {sum(samples) / len(samples):+.3f} LSB")


if __name__ == "__main__":
    main()
