#!/usr/bin/env python3
"""Expected figures of calc/circuit/tests/CircuitArithmeticTest.cpp and RatingsTest.cpp, worked out apart
from the code under test: exact rational arithmetic (fractions) on the binary32 inputs, each
result rounded once to the nearest binary32 value. Run it to print the tables' figures."""
from fractions import Fraction as F
import math
import random
import struct


def f32(x):
    """The binary32 value nearest to x (a Fraction or float), as a Fraction."""
    return F(struct.unpack('f', struct.pack('f', float(x)))[0])


def show(label, x):
    print(f'{label}: {float(f32(x)):.9g}')


def par(a, b):
    return a * b / (a + b)


def edges(r, t):
    t = f32(t)
    return r - r * t, r + r * t


# Load on the tap: Vout = Vin·(R2‖RL)/(R1 + R2‖RL).
def loaded_vout(vin, r1, r2, rl, t1, t2):
    r1l, r1h = edges(r1, t1)
    r2l, r2h = edges(r2, t2)
    p = lambda r: par(r, rl) if rl is not None else r
    return (vin * p(r2) / (r1 + p(r2)), vin * p(r2h) / (r1l + p(r2h)), vin * p(r2l) / (r1h + p(r2l)))


def loaded_vin(vout, r1, r2, rl, t1, t2):
    r1l, r1h = edges(r1, t1)
    r2l, r2h = edges(r2, t2)
    p = lambda r: par(r, rl) if rl is not None else r
    return (vout * (r1 + p(r2)) / p(r2), vout * (r1h + p(r2l)) / p(r2l), vout * (r1l + p(r2h)) / p(r2h))


print('# loaded Vout: value hi lo')
for case in [(5, 4700, 9100, 1000000, 0.05, 0.05), (10, 1000, 1000, 1000, 0.01, 0.01), (12, 4700, 4700, 0, 0.05, 0.05),
             (3.3, 10000, 22000, 47000, 0.01, 0.05)]:
    vin, r1, r2, rl, t1, t2 = [F(c) if i not in (4, 5) else c for i, c in enumerate(case)]
    vals = loaded_vout(vin, r1, r2, rl, t1, t2)
    print(case, ' '.join(f'{float(f32(v)):.9g}' for v in vals))
print('unloaded 5V 4.7K 9.1K:', float(f32(F(5) * 9100 / 13800)),
      'change %:', float(f32((loaded_vout(F(5), F(4700), F(9100), F(1000000), 0.05, 0.05)[0] / (F(5) * 9100 / 13800) - 1) * 100)))

print('# loaded Vin: value hi lo')
for case in [(F('3.2999999523162841796875'), 4700, 9100, 1000000, 0.05, 0.05), (F(2), 1000, 1000, 1000, 0.01, 0.01)]:
    vout, r1, r2, rl, t1, t2 = case
    print(float(vout), r1, r2, rl, ' '.join(f'{float(f32(v)):.9g}' for v in loaded_vin(vout, F(r1), F(r2), F(rl), t1, t2)))

v33 = f32(3.3)
print('# loaded R1 (Vin 5, Vout 3.3, R2 9100, RL 1M):', float(f32(par(F(9100), F(1000000)) * (5 / v33 - 1))))
need = F(4700) / (5 / v33 - 1)
print('# needed R2‖RL (Vin 5, Vout 3.3, R1 4700):', float(f32(need)))
print('# loaded R2 with RL 100K:', float(f32(need * 100000 / (100000 - need))))

print('# impedance')
for r1, r2, rl in [(4700, 9100, None), (4700, 9100, 1000000), (1000, 1000, 1000), (4700, 9100, 0)]:
    z = par(F(r1), F(r2))
    if rl is not None:
        z = par(z, F(rl)) if rl else F(0)
    print(r1, r2, rl, float(f32(z)))


# Regulators. Feedback: Vout = Vref(1 + R1/R2) + I·R1; adjust: Vout = Vref(1 + R2/R1) + I·R2.
def reg_out(mode, vref, r1, r2, i):
    if mode == 'adjust':
        r1, r2 = r2, r1
    return vref * (1 + r1 / r2) + i * r1


def reg_bounds(mode, vref, tv, r1, t1, r2, t2, i):
    corners = [reg_out(mode, v, a, b, i) for v in edges(vref, tv) for a in edges(r1, t1) for b in edges(r2, t2)]
    return reg_out(mode, vref, r1, r2, i), max(corners), min(corners)


print('# regulator output: value hi lo')
REG = [('feedback', '0.8', 0.01, 31600, 0.01, 10000, 0.01, '0'),
       ('feedback', '0.6', 0.02, 100000, 0.01, 20000, 0.01, '0.000001'),
       ('adjust', '1.25', 0.04, 240, 0.01, 720, 0.01, '0.00005'),
       ('feedback', '3.3', 0.0, 4700, 0.05, 10000, 0.05, '0')]
for mode, vref, tv, r1, t1, r2, t2, i in REG:
    vals = reg_bounds(mode, f32(F(vref)), tv, F(r1), t1, F(r2), t2, f32(F(i)))
    print(mode, vref, r1, r2, i, ' '.join(f'{float(f32(v)):.9g}' for v in vals))


def reg_r1(mode, vref, vout, r2, i):
    if mode == 'adjust':  # Vout = Vref + R2(Vref/R1 + I): R1 = Vref / ((Vout − Vref)/R2 − I)
        return vref / ((vout - vref) / r2 - i)
    return (vout - vref) / (vref / r2 + i)


def reg_r2(mode, vref, vout, r1, i):
    if mode == 'adjust':
        return (vout - vref) / (vref / r1 + i)
    return vref / ((vout - vref) / r1 - i)


print('# regulator R1, R2 for a wanted output')
for mode, vref, vout, other, i in [('feedback', '0.8', '3.3', 10000, '0'), ('feedback', '0.6', '5', 20000, '0.000001'),
                                  ('adjust', '1.25', '5', 240, '0.00005'), ('feedback', '0.8', '0.5', 10000, '0'),
                                  ('feedback', '0.8', '5', 1000000, '0.00001'), ('adjust', '1.25', '3.3', 100000, '0.00005')]:
    v, o, c = f32(F(vref)), f32(F(vout)), f32(F(i))
    print(mode, vref, vout, other, i, 'R1', float(f32(reg_r1(mode, v, o, F(other), c))), 'R2',
          float(f32(reg_r2(mode, v, o, F(other), c))))


# Worst-case power, found apart from the code by a search over a fine grid of each resistor's
# range, then the figure at the best point exactly.
def grid(lo, hi, n=400):
    return [lo + (hi - lo) * k / n for k in range(n + 1)]


def divider_worst(vin, r1, t1, r2, t2, rl):
    best1 = best2 = (F(0), None)
    a_lo, a_hi = edges(r1, t1)
    b_lo, b_hi = edges(r2, t2)
    cand_a = grid(a_lo, a_hi, 80)
    cand_b = grid(b_lo, b_hi, 80)
    for a in cand_a:
        for b in cand_b:
            p = par(b, rl) if rl is not None else b
            i1 = vin / (a + p)
            vt = vin * p / (a + p)
            w1, w2 = i1 * i1 * a, vt * vt / b
            if w1 > best1[0]:
                best1 = (w1, (a, b))
            if w2 > best2[0]:
                best2 = (w2, (a, b))
    return best1, best2


print('# divider worst power R1 R2 (grid search), and the exact figure at the analytic point')
for vin, r1, t1, r2, t2, rl in [(10, 1000, 0.05, 1000, 0.05, 1000), (10, 1000, 0.05, 1040, 0.01, None),
                                (24, 100, 0.05, 1000, 0.05, 150), (5, 4700, 0.05, 9100, 0.05, 1000000)]:
    vin, r1, r2 = F(vin), F(r1), F(r2)
    rlf = F(rl) if rl is not None else None
    (w1, at1), (w2, at2) = divider_worst(vin, r1, t1, r2, t2, rlf)
    r1l, r1h = edges(r1, t1)
    r2l, r2h = edges(r2, t2)
    tap_lo = par(r2l, rlf) if rl else r2l
    a = min(max(tap_lo, r1l), r1h)
    p1 = (vin / (a + tap_lo)) ** 2 * a
    drive = vin * rlf / (r1l + rlf) if rl else vin
    th = par(r1l, rlf) if rl else r1l
    b = min(max(th, r2l), r2h)
    p2 = (drive / (b + th)) ** 2 * b
    tap_hi = par(r2h, rlf) if rl else r2h
    v1 = vin * r1h / (r1h + tap_lo)
    v2 = vin * tap_hi / (r1l + tap_hi)
    print(float(vin), float(r1), float(r2), rl, 'grid', float(w1), float(w2), 'exact', float(f32(p1)), float(f32(p2)),
          'volts', float(f32(v1)), float(f32(v2)))
    assert p1 >= w1 * (1 - F(1, 10**9)) and p2 >= w2 * (1 - F(1, 10**9))


print('# regulator worst power and voltage: R1 W, R2 W, R1 V, R2 V')
for mode, vref, tv, r1, t1, r2, t2, i in REG + [('feedback', '3.3', 0.0, 4700, 0.05, 10000, 0.05, '0')]:
    v, c = f32(F(vref)), f32(F(i))
    best = [F(0)] * 4
    for vv in edges(v, tv):
        for a in edges(F(r1), t1):
            for b in edges(F(r2), t2):
                up, across = (b, a) if mode == 'adjust' else (a, b)
                cur = vv / across + c
                w_up, w_across = cur * cur * up, vv * vv / across
                v_up = cur * up
                ws = (w_across, w_up, vv, v_up) if mode == 'adjust' else (w_up, w_across, v_up, vv)
                best = [max(x, y) for x, y in zip(best, ws)]
    print(mode, vref, r1, r2, i, ' '.join(f'{float(f32(x)):.9g}' for x in best))


# The spread: the central share 1 − 2·tail of a sum of independent uniforms on [−h, h], from the
# exact piecewise-polynomial CDF in fractions, by bisection; then checked by a Monte Carlo draw.
TAIL = (1 - math.erf(3 / math.sqrt(2))) / 2


def central(hs):
    hs = [F(h) for h in hs if h > 0]
    n = len(hs)
    ws = [2 * h for h in hs]
    prod = math.prod(ws)

    def cdf(y):
        s = F(0)
        for mask in range(1 << n):
            sh, sg = y, 1
            for k in range(n):
                if mask >> k & 1:
                    sh -= ws[k]
                    sg = -sg
            if sh > 0:
                s += sg * sh ** n
        return s / (math.factorial(n) * prod)

    lo, hi = F(0), sum(hs)
    for _ in range(60):
        mid = (lo + hi) / 2
        if cdf(mid) < F(TAIL):
            lo = mid
        else:
            hi = mid
    q = sum(hs) - lo
    rng = random.Random(1)
    draws = sorted(sum(rng.uniform(-float(h), float(h)) for h in hs) for _ in range(200000))
    mc = (draws[-int(len(draws) * TAIL)] - draws[int(len(draws) * TAIL)]) / 2
    return q, mc


print('# spread: value sigma lo hi (monte carlo half-width)')
for volts, r1, r2, rl, t1, t2 in [('5', 4700, 4700, None, 0.05, 0.05), ('3.2971015', 4700, 9100, None, 0.01, 0.05),
                                  ('3.28691316', 4700, 9100, 1000000, 0.05, 0.05)]:
    v = f32(F(volts))
    p = par(F(r2), F(rl)) if rl else F(r2)
    share = F(r1) / (r1 + p)
    through = F(rl) / (r2 + rl) if rl else 1
    hs = [v * share * f32(t1), v * share * through * f32(t2)]
    q, mc = central(hs)
    sigma = math.sqrt(sum(float(h) ** 2 for h in hs) / 3)
    print(volts, r1, r2, rl, f'{sigma:.9g} {float(f32(v - q)):.9g} {float(f32(v + q)):.9g} (mc {mc:.6g} vs {float(q):.6g})')

for mode, vref, tv, r1, t1, r2, t2, i in REG[:3]:
    v, c = f32(F(vref)), f32(F(i))
    up, lo_, tu, tl = (F(r2), F(r1), t2, t1) if mode == 'adjust' else (F(r1), F(r2), t1, t2)
    out = f32(reg_out(mode, v, F(r1), F(r2), c))
    hs = [v * (1 + up / lo_) * f32(tv), up * (v / lo_ + c) * f32(tu), v * up / lo_ * f32(tl)]
    q, mc = central(hs)
    sigma = math.sqrt(sum(float(h) ** 2 for h in hs) / 3)
    print(mode, vref, r1, r2, f'{sigma:.9g} {float(f32(out - q)):.9g} {float(f32(out + q)):.9g} (mc {mc:.6g} vs {float(q):.6g})')
