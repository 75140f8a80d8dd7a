"""Roster files for the end-to-end tests: written here, and read by the
games' own reader (the roster_reader program), so that a test judges a file
exactly as the games do."""
import json
import os
import subprocess

FIELDS = ("maxHealth", "health", "attack", "defense", "speed", "age", "alignment", "kills", "alive")
COUNTED = ("maxHealth", "health", "attack", "defense", "speed", "kills", "alive")

# Where the build put the games' reader; the suites' test definitions say.
READER = os.environ.get("THALORIAN_ROSTER_READER")


def wrap32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


def read_rosters(paths):
    """The records of each roster file, or None for a file the games refuse."""
    if not paths:
        return []
    if READER is None:
        raise RuntimeError("THALORIAN_ROSTER_READER does not name the roster_reader program")
    run = subprocess.run([READER] + list(paths), stdout=subprocess.PIPE, check=True, timeout=60)
    rosters = [json.loads(line) for line in run.stdout.decode("ascii").splitlines()]
    if len(rosters) != len(paths) or "unreadable" in rosters:
        raise RuntimeError("roster_reader could not read %r" % (paths,))
    return rosters


def read_roster(path):
    return read_rosters([path])[0]


def roster_text(records):
    """A roster file's text for a list of records (dicts with every field)."""
    out, total = [], 0
    for r in records:
        out += [r["name"], r["nickname"]] + [str(r[f]) for f in FIELDS]
        total = wrap32(total + sum(r[f] for f in COUNTED))
        out.append(str(total))
    return "".join(line + "\n" for line in out)


def immortal(name, nickname, max_health, health, attack, defense, speed, age=100, alignment=0,
             kills=0, alive=1):
    return {"name": name, "nickname": nickname, "maxHealth": max_health, "health": health,
            "attack": attack, "defense": defense, "speed": speed, "age": age,
            "alignment": alignment, "kills": kills, "alive": alive}
