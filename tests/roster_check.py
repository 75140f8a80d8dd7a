"""Reads roster files the way the games do, for the end-to-end tests."""

FIELDS = ("maxHealth", "health", "attack", "defense", "speed", "age", "alignment", "kills", "alive")
COUNTED = ("maxHealth", "health", "attack", "defense", "speed", "kills", "alive")


def wrap32(value):
    value &= 0xFFFFFFFF
    return value - (1 << 32) if value & 0x80000000 else value


def read_roster(path):
    """The records of a roster file, or None when the games would refuse it."""
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\n")
    records, total, stored, i = [], 0, None, 0
    while i < len(lines) - 1 and len(records) < 50:
        name = lines[i].rstrip("\r")
        i += 1
        if name == "":
            continue
        if i + 10 >= len(lines):
            return None
        record = {"name": name, "nickname": lines[i].rstrip("\r")}
        try:
            numbers = [int(lines[i + k]) for k in range(1, 11)]
        except ValueError:
            return None
        record.update(zip(FIELDS, numbers[:9]))
        total = wrap32(total + sum(record[f] for f in COUNTED))
        stored = numbers[9]
        records.append(record)
        i += 11
    if records and stored != total:
        return None
    return records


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
