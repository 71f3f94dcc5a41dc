#!/usr/bin/env python3
"""Drives random actions through divider-driver and fails when its memory keeps growing.

Usage: soak.py DRIVER ACTIONS. Taps on every control, keys, label texts, clock advances, wheel
turns, queries and now and then a picture, drawn from a seeded generator (SOAK_SEED, printed, to
repeat a run). The driver's resident memory (VmRSS) is read after a warm-up and at ten points of
the run; the end is the lowest of the last three. More growth than SOAK_LIMIT_MB (default 4) fails, as does a driver that dies or ends with a status
other than 0 or 1 (random actions often make lines in error, which is status 1).
"""
import os
import random
import subprocess
import sys
import tempfile
import threading

# Taps go where a finger's would: one on a control under a panel is a line in error, no press.
CONTROLS = (["vInLabel", "vOutLabel", "r1_value", "r2_value", "done", "cancel", "backspace", "helpButton", "close",
             "pairsButton", "nearestBelow", "nearestAbove"]
            + [f"key{i}" for i in range(12)] + [f"solve{i}" for i in range(4)] + [f"pair{i}" for i in range(1, 9)])
KEYS = list("0123456789.,1234iotbx") + ["Enter", "Escape", "Backspace", "Delete", "Left", "Right", "Up", "Down"]
QUERIES = ["state", "panels", "spin", "interval", "bands r1Model", "bands r2Model", "value r2Model",
           "text vOutLabel", "text currentLabel", "text powerLabel", "text value", "shown vOutHi",
           "color r1_value", "where vInLabel", "rows 1", "selected 2", "text resistorID"]


def label_text(rng):
    name = rng.choice(["vInLabel", "vOutLabel", "r1_value", "r2_value", "value"])
    if rng.random() < 0.2:
        return f"set {name} ?"
    if name in ("r1_value", "r2_value"):
        return f"set {name} {rng.choice(['1.0', '4.7', '47.5', '100', '0'])}{rng.choice(['', 'K', 'M'])} {rng.choice(['1%', '5%'])}"
    volts = rng.choice(["2354", "0", "10", "3.3", f"{rng.uniform(0, 1000):.3f}", "1e30"])
    return f"set {name} {'Vin' if name == 'vInLabel' else 'Vout'}: {volts}V"


def action(rng, picture):
    r = rng.random()
    if r < 0.35:
        return "tap " + rng.choice(CONTROLS)
    if r < 0.6:
        return "key " + rng.choice(KEYS)
    if r < 0.7:
        return label_text(rng)
    if r < 0.85:
        return f"advance {rng.choice([0.01, 1 / 30, 0.1, 0.25, 0.3, 0.5, 1, 5])}"
    if r < 0.9:
        return f"wheel {rng.randrange(5)} {rng.randrange(60)}"
    if r < 0.998:
        return rng.choice(QUERIES)
    return f"{rng.choice(['shot', 'frame'])} {picture}"


def resident_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    raise RuntimeError("no VmRSS")


class Driver:
    def __init__(self, path):
        self.process = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, bufsize=1 << 16)
        self.seen = threading.Condition()
        self.last_sync = -1
        self.errors = 0
        self.out_of_reach = 0  # taps of a control under a panel or hidden, which no finger reaches
        self.log = []  # the last lines that are not the driver's own line errors
        threading.Thread(target=self._answers, daemon=True).start()
        threading.Thread(target=self._stderr, daemon=True).start()

    def _answers(self):
        for line in self.process.stdout:
            if line.startswith("soak-sync-"):
                with self.seen:
                    self.last_sync = int(line[len("soak-sync-"):])
                    self.seen.notify_all()
        with self.seen:
            self.last_sync = float("inf")  # the driver is gone: nobody waits any longer
            self.seen.notify_all()

    def _stderr(self):
        for line in self.process.stderr:
            if line.startswith("divider-driver: line "):
                self.errors += 1
                self.out_of_reach += "cannot be reached" in line
            else:
                self.log = (self.log + [line.rstrip()])[-5:]

    def send(self, lines):
        self.process.stdin.write("".join(line + "\n" for line in lines))

    def sync(self, number):
        """Returns once the driver has carried out everything sent so far."""
        self.send([f"set voltageInstructions soak-sync-{number}", "text voltageInstructions"])
        self.process.stdin.flush()
        with self.seen:
            self.seen.wait_for(lambda: self.last_sync >= number)
        if self.process.poll() is not None:
            raise SystemExit(f"soak: FAIL: the driver ended with status {self.process.returncode}\n" + "\n".join(self.log))


def main():
    driver_path, actions = sys.argv[1], int(sys.argv[2])
    seed = int(os.environ.get("SOAK_SEED", random.SystemRandom().randrange(1 << 32)))
    limit = float(os.environ.get("SOAK_LIMIT_MB", "4"))
    rng = random.Random(seed)
    # Cairo and Pango fill bounded caches (glyphs, scaled fonts) over the first ten thousand or so
    # actions; growth counts from after that.
    warm_up = 10000
    picture = os.path.join(tempfile.mkdtemp(prefix="soak-"), "picture.png")
    print(f"soak: {actions} actions after {warm_up} to warm up, seed {seed}", flush=True)

    driver = Driver(driver_path)
    # Every panel and both pictures once, so that what is made on first use is there before the count.
    driver.send(["shot " + picture, "frame " + picture, "tap vInLabel", "advance 0.3", "key 5", "key Enter",
                 "advance 0.3", "tap r1_value", "advance 0.3", "key Down", "key Enter", "advance 0.3",
                 "tap vInLabel", "advance 0.3", "key Enter", "advance 0.3", "key 1", "advance 0.3"])
    driver.send([action(rng, picture) for _ in range(warm_up)])
    driver.sync(0)
    start = resident_mb(driver.process.pid)
    print(f"soak: resident after the warm-up: {start:.1f} MB", flush=True)
    step = max(actions // 10, 1)
    done = 0
    readings = []
    while done < actions:
        batch = min(step, actions - done)
        driver.send([action(rng, picture) for _ in range(batch)])
        done += batch
        driver.sync(done)
        readings.append(resident_mb(driver.process.pid))
        print(f"soak: {done} actions: {readings[-1]:.1f} MB", flush=True)
    # A buffer of a megabyte or two that comes and goes between readings is not growth: the end
    # is the lowest of the last three readings, which a true leak raises too.
    end = min(readings[-3:])
    driver.process.stdin.close()
    status = driver.process.wait()
    for leftover in (picture, os.path.dirname(picture)):
        if os.path.isdir(leftover):
            os.rmdir(leftover)
        elif os.path.exists(leftover):
            os.remove(leftover)
    growth = end - start
    print(f"soak: resident {start:.1f} -> {end:.1f} MB ({growth:+.1f} MB) over {actions} actions; "
          f"{driver.errors} lines in error ({driver.out_of_reach} taps out of reach), status {status}")
    if status not in (0, 1):
        sys.exit(f"soak: FAIL: the driver ended with status {status}\n" + "\n".join(driver.log))
    if growth > limit:
        sys.exit(f"soak: FAIL: memory grew by {growth:.1f} MB, more than {limit:g} MB (seed {seed})")


if __name__ == "__main__":
    main()
