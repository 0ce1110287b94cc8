"""Gaits: what each animator state looks like, as a function of its normalised time.

A state's name picks its gait by substring (first match wins, ignoring case), the same
reading the game's primitive poses use, so every state of a controller gets a clip.
"""
import math

GAIT_ORDER = [
    ("getup", "getup"), ("death", "death"), ("die", "death"), ("hit", "hit"),
    ("dash", "dash"), ("hold", "hold"), ("attack3", "attack3"), ("attack2", "attack2"),
    ("attack", "attack"), ("ultimate", "ultimate"), ("skill", "skill"), ("guard", "skill"),
    ("cast", "cast"), ("passive", "passive"), ("item", "item"), ("run", "run"),
    ("walk", "walk"), ("move", "run"), ("jump", "jump"), ("enraged", "enraged"),
    ("idle", "idle"),
]

LOOPING = {"idle", "run", "walk", "dash"}


def gait_of(state):
    low = state.lower().replace(" ", "")
    for key, gait in GAIT_ORDER:
        if key in low:
            return gait
    return "idle"


def wave(t, cycles=1.0, phase=0.0):
    return math.sin(2 * math.pi * (t * cycles + phase))


def ease(a, b, t):
    t = max(0.0, min(1.0, t))
    t = t * t * (3 - 2 * t)
    return a + (b - a) * t


def keys(t, points):
    """Piecewise smooth curve through (time, value) points."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return ease(v0, v1, (t - t0) / (t1 - t0) if t1 > t0 else 1)
    return points[-1][1]


class Pose(dict):
    """bone -> (euler degrees in game axes, offset in game units)."""

    def turn(self, bone, x=0.0, y=0.0, z=0.0):
        e, o = self.get(bone, ((0, 0, 0), (0, 0, 0)))
        self[bone] = ((e[0] + x, e[1] + y, e[2] + z), o)
        return self

    def move(self, bone, x=0.0, y=0.0, z=0.0):
        e, o = self.get(bone, ((0, 0, 0), (0, 0, 0)))
        self[bone] = (e, (o[0] + x, o[1] + y, o[2] + z))
        return self


# Shared curves by gait, 0..1 each: the families turn them into bone motion.
def swing(t):  # attack: wind up, strike, recover
    return keys(t, [(0, 0), (0.3, -1), (0.5, 1), (0.8, 0.6), (1, 0)])


def death_fall(t):
    return keys(t, [(0, 0), (0.15, -0.1), (0.7, 1), (1, 1)])


def hit_recoil(t):
    return keys(t, [(0, 0), (0.2, 1), (1, 0)])


def raise_up(t):  # cast, skill, summon: lift, hold, release
    return keys(t, [(0, 0), (0.35, 1), (0.7, 1), (1, 0)])
