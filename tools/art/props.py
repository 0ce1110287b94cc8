"""Rigid props: room pieces, projectiles, lobby pieces. No skeleton, no clips. Each fits the
box of the primitive model it stands in for (the same name in content/models), so rooms and
colliders built around those sizes stay as they are. Pieces a room scales (wall blocks,
doors, crates) are near white where the material's colour should show through."""
import math

from palette import C
from rig import Mesh


def block():
    # A wall block with a top edge: a stone body, a lip standing out along the top.
    m = Mesh()
    m.box((0.96, 0.86, 0.96), (0, 0.43, 0), (0.86, 0.84, 0.82), bevel=0.04)
    m.box((1.0, 0.14, 1.0), (0, 0.93, 0), (1.0, 1.0, 1.0), bevel=0.1)
    m.box((1.0, 0.06, 1.0), (0, 0.03, 0), (0.7, 0.68, 0.66))
    return m


def crate():
    m = Mesh()
    m.box((0.92, 0.92, 0.92), (0, 0.46, 0), C["wood"], bevel=0.06)
    for y in (0.1, 0.82):
        m.box((0.96, 0.08, 0.96), (0, y, 0), C["leather"])
    # Corner posts (a room stretches cover pieces, so nothing runs on the diagonal).
    for sx in (-1, 1):
        for sz in (-1, 1):
            m.box((0.08, 0.9, 0.08), (sx * 0.45, 0.46, sz * 0.45), C["leather"])
    return m


def door_leaf():
    m = Mesh()
    m.box((0.98, 1.0, 0.9), (0, 0.5, 0), C["chest_wood"], bevel=0.04)
    for y in (0.2, 0.82):
        m.box((1.02, 0.06, 1.1), (0, y, 0), C["dark_steel"])
    for k in range(4):
        m.box((0.02, 0.5, 0.92), (-0.36 + 0.24 * k, 0.5, 0), C["bark"])
    m.box((0.12, 0.12, 1.0), (0, 0.5, 0), C["metal_band"], bevel=0.2)
    return m


def portal(lobby):
    m = Mesh()
    w, hgt = (3.2, 3.55) if lobby else (1.8, 2.3)
    if lobby:
        m.box((3.2, 0.2, 3.2), (0, 0.1, 0), C["stone_dark"], bevel=0.08)
        for sx in (-1, 1):
            m.box((0.5, 3.2, 0.5), (sx * 1.4, 1.6, 0), C["stone"], bevel=0.1)
            m.ball((0.3, 0.3, 0.3), (sx * 1.4, 3.7, 0), C["glow_violet"], segments=6, rings=4)
        m.box((3.4, 0.5, 0.6), (0, 3.3, 0), C["stone"], bevel=0.12)
        m.box((2.3, 2.9, 0.12), (0, 1.65, 0), C["portal"])
        m.box((1.5, 2.2, 0.14), (0, 1.55, 0), (0.8, 0.75, 1.0))
    else:
        m.cyl((1.8, 0.1, 1.8), (0, 0.05, 0), C["stone_dark"], segments=10)
        for k in range(6):
            a = 2 * math.pi * k / 6
            m.cone((0.18, 0.4, 0.18), (math.sin(a) * 0.8, 0.25, math.cos(a) * 0.8), C["glow_violet"], segments=4)
        m.ball((1.2, 2.2, 0.3), (0, 1.2, 0), C["portal"], segments=10, rings=6)
        m.ball((0.6, 1.4, 0.34), (0, 1.2, 0), (0.85, 0.9, 1.0), segments=8, rings=5)
    return m


def spikes():
    m = Mesh()
    m.box((1.0, 0.06, 1.0), (0, 0.03, 0), C["stone_dark"], bevel=0.1)
    for x, z, s in ((-0.25, -0.25, 1), (0.25, -0.25, 0.9), (-0.25, 0.25, 0.95), (0.25, 0.25, 1), (0, 0, 1.2)):
        m.cone((0.18, 0.45 * s, 0.18), (x, 0.06 + 0.225 * s, z), C["steel"], segments=4)
        m.cone((0.07, 0.1, 0.07), (x, 0.06 + 0.42 * s, z), C["cloth_red"], segments=4)
    return m


def spring(color):
    m = Mesh()
    m.cyl((1.4, 0.3, 1.4), (0, 0.15, 0), C["stone"], segments=10)
    for k in range(10):
        a = 2 * math.pi * (k + 0.5) / 10
        m.rock((0.3, 0.16, 0.3), (math.sin(a) * 0.64, 0.33, math.cos(a) * 0.64), C["stone_dark"], seed=k)
    m.cyl((1.15, 0.05, 1.15), (0, 0.36, 0), C[color], segments=10)
    m.ball((0.2, 0.16, 0.2), (0.1, 0.42, 0.05), (1.0, 1.0, 1.0), segments=5, rings=3)
    return m


def warp_pad():
    m = Mesh()
    m.cyl((1.3, 0.08, 1.3), (0, 0.04, 0), C["stone_dark"], segments=10)
    m.cyl((0.95, 0.1, 0.95), (0, 0.06, 0), C["portal"], segments=10)
    for k in range(4):
        a = 2 * math.pi * k / 4 + math.pi / 4
        m.box((0.14, 0.14, 0.14), (math.sin(a) * 0.58, 0.11, math.cos(a) * 0.58), C["glow_violet"],
              euler=(0, math.degrees(a), 45))
    return m


def field_point(color):
    m = Mesh()
    m.ball((0.4, 0.4, 0.4), (0, 0.35, 0), C[color], segments=7, rings=5)
    m.cone((0.14, 0.18, 0.14), (0, 0.6, 0), C[color], segments=4)
    m.ball((0.12, 0.12, 0.06), (-0.08, 0.42, 0.18), (1.0, 1.0, 1.0), segments=4, rings=3)
    return m


def grass_tuft():
    m = Mesh()
    for x, z, hgt, yaw, tilt, col in ((0, 0, 0.7, 0, 0, "grass"), (0.12, 0.05, 0.55, 40, 12, "leaf"),
                                      (-0.11, -0.04, 0.6, -35, -14, "grass"), (0.02, 0.13, 0.5, 80, 14, "leaf"),
                                      (-0.06, 0.1, 0.45, 120, -10, "grass")):
        m.cone((0.12, hgt, 0.05), (x, hgt / 2, z), C[col], euler=(tilt, yaw, 0), segments=4)
    return m


def arrow():
    m = Mesh()
    m.cyl((0.035, 0.6, 0.035), (0, 0, 0), C["wood"], euler=(90, 0, 0), segments=4)
    m.cone((0.08, 0.14, 0.08), (0, 0, 0.33), C["steel"], euler=(90, 0, 0), segments=4)
    for sx in (-1, 1):
        m.box((0.1, 0.01, 0.12), (sx * 0.04, 0, -0.26), C["white"], euler=(0, 0, 0))
    m.box((0.01, 0.1, 0.12), (0, 0, -0.26), C["cloth_red"])
    return m


def fireball():
    m = Mesh()
    m.rock((0.3, 0.3, 0.3), (0, 0, 0), C["fire"], seed=4)
    m.cone((0.26, 0.36, 0.26), (0, 0, -0.2), C["ember"], euler=(-90, 0, 0), segments=6)
    m.ball((0.16, 0.16, 0.16), (0, 0.02, 0.05), (1.0, 1.0, 0.85), segments=5, rings=3)
    return m


def gold_coin():
    m = Mesh()
    m.cyl((0.3, 0.05, 0.3), (0, 0, 0), C["gold"], segments=10)
    m.box((0.08, 0.06, 0.14), (0, 0, 0), (1.0, 0.95, 0.6))
    return m


def plinth():
    m = Mesh()
    m.box((14, 0.2, 2.2), (0, 0.1, 0), C["stone"], bevel=0.02)
    m.box((14.1, 0.06, 0.12), (0, 0.2, 1.1), C["stone_dark"])
    m.box((14.1, 0.06, 0.12), (0, 0.2, -1.1), C["stone_dark"])
    return m


def wall(length, along_x, height=2.0, col="stone"):
    m = Mesh()
    sx, sz = (length, 1.0) if along_x else (1.0, length)
    m.box((sx, height * 0.9, sz), (0, height * 0.45, 0), C[col], bevel=0.02)
    m.box((sx + 0.1 * (not along_x), height * 0.1, sz + 0.1 * along_x), (0, height * 0.95, 0), C["stone_dark"])
    # buttresses break the long face
    n = int(length // 4)
    for k in range(n + 1):
        c = -length / 2 + length * k / max(1, n)
        at = (c, height * 0.45, 0) if along_x else (0, height * 0.45, c)
        size = (0.4, height * 0.9, 1.2) if along_x else (1.2, height * 0.9, 0.4)
        m.box(size, at, C["stone_dark"])
    return m


def pillar():
    m = Mesh()
    m.box((1.3, 0.2, 1.3), (0, 0.1, 0), C["stone_dark"], bevel=0.08)
    m.cyl((1.0, 1.75, 1.0), (0, 1.05, 0), C["stone"], segments=8)
    m.box((1.4, 0.2, 1.4), (0, 2.05, 0), C["stone_dark"], bevel=0.08)
    return m


PROPS = {
    "adventure/block": block,
    "adventure/crate": crate,
    "adventure/door_leaf": door_leaf,
    "adventure/portal": lambda: portal(False),
    "adventure/spikes": spikes,
    "adventure/spring_hp": lambda: spring("water_hp"),
    "adventure/spring_mp": lambda: spring("water_mp"),
    "adventure/warp_pad": warp_pad,
    "adventure/hp_point": lambda: field_point("water_hp"),
    "adventure/mp_point": lambda: field_point("water_mp"),
    "grass_tuft": grass_tuft,
    "effects/arrow": arrow,
    "effects/fireball": fireball,
    "effects/gold_coin": gold_coin,
    "lobby/portal": lambda: portal(True),
    "lobby/plinth": plinth,
    "lobby/wallX": lambda: wall(20, True),
    "lobby/wallZ": lambda: wall(28, False),
    "arena/pillar": pillar,
    "arena/wallX": lambda: wall(28, True, col="stone"),
    "arena/wallZ": lambda: wall(28, False, col="stone"),
}
