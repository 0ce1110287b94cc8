"""The grid of a sweep: heroes x companion pairs x starting loadouts, from a JSON file or
from flags. A grid file is outside input: every value is checked here and is only ever
passed on as one argument of the game's command line, never as shell text."""
import json
import os
import re

# Lobby unit names and rune save paths as the game knows them; anything else is refused
# before a single run starts.
NAME = re.compile(r"^[A-Za-z][A-Za-z0-9_]{0,63}$")


class GridError(Exception):
    pass


class Cell:
    def __init__(self, hero, companions, loadout):
        self.hero = hero              # lobby hero name
        self.companions = companions  # tuple of 0..2 lobby companion names
        self.loadout = loadout        # absolute path of a rune save, or None (empty)

    @property
    def companions_arg(self):
        """The --companions value; None lets the lobby draw them."""
        if self.companions is None:
            return None
        return ",".join(self.companions) if self.companions else "none"

    @property
    def loadout_label(self):
        return os.path.basename(self.loadout) if self.loadout else "empty"

    @property
    def key(self):
        mates = "drawn" if self.companions is None else "+".join(self.companions) or "none"
        return "%s / %s / %s" % (self.hero, mates, self.loadout_label)

    def matches(self, record):
        """Whether a run's record was played in this cell (its hero and companions)."""
        return record.get("hero") == self.hero and (
            self.companions is None or tuple(record.get("companions", ())) == self.companions)


def _name(value, what):
    if not isinstance(value, str) or not NAME.match(value):
        raise GridError("%s: expected a unit name (letters, digits, _), got %r" % (what, value))
    return value


def _pair(value, what):
    if isinstance(value, str):
        value = [] if value in ("", "none") else value.split("+")
    if not isinstance(value, list) or len(value) > 2:
        raise GridError("%s: expected up to two companion names, got %r" % (what, value))
    names = tuple(_name(v, what) for v in value)
    if len(names) == 2 and names[0] == names[1]:
        raise GridError("%s: the same companion twice: %r" % (what, value))
    return names


def _loadout(value, what, base):
    if value in (None, "", "empty"):
        return None
    if not isinstance(value, str):
        raise GridError("%s: expected a rune save file, got %r" % (what, value))
    path = os.path.abspath(os.path.join(base, value))
    if not os.path.isfile(path):
        raise GridError("%s: no such file %s" % (what, path))
    return path


def build(heroes, pairs, loadouts, base="."):
    if not heroes:
        raise GridError("heroes: at least one hero is needed")
    if not pairs:
        pairs = [None]  # the lobby's own draw
    if not loadouts:
        loadouts = [None]
    cells = []
    for h in heroes:
        for p in pairs:
            for lo in loadouts:
                cells.append(Cell(_name(h, "heroes"),
                                  None if p is None else _pair(p, "companions"),
                                  _loadout(lo, "loadouts", base)))
    keys = [c.key for c in cells]
    if len(set(keys)) != len(keys):
        raise GridError("the grid names a cell twice")
    return cells


def from_file(path):
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except OSError as e:
        raise GridError("%s: %s" % (path, e.strerror))
    except ValueError as e:
        raise GridError("%s: not JSON: %s" % (path, e))
    if not isinstance(data, dict):
        raise GridError("%s: expected an object with heroes, companions, loadouts" % path)
    unknown = set(data) - {"heroes", "companions", "loadouts", "runs", "seed", "block"}
    if unknown:
        raise GridError("%s: unknown field %s" % (path, sorted(unknown)[0]))
    for k in ("heroes", "companions", "loadouts"):
        if k in data and not isinstance(data[k], list):
            raise GridError("%s: %s: expected a list" % (path, k))
    for k in ("runs", "seed", "block"):
        if k in data and (not isinstance(data[k], int) or isinstance(data[k], bool)
                          or data[k] < (0 if k == "seed" else 1)):
            raise GridError("%s: %s: expected a positive whole number" % (path, k))
    try:
        cells = build(data.get("heroes", []), data.get("companions", []),
                      data.get("loadouts", []), os.path.dirname(os.path.abspath(path)))
    except GridError as e:
        raise GridError("%s: %s" % (path, e))
    return cells, {k: data[k] for k in ("runs", "seed", "block") if k in data}
