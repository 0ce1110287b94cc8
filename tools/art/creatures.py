"""The other families: flyers (bats), ghosts, treants and plants, the dragon, many-legged
and two-legged beasts (spider, chicken, the chest), and hopping heads (blobs)."""
import math

from palette import C
from poses import Pose, death_fall, hit_recoil, keys, raise_up, swing, wave
from rig import Mesh, Skeleton


def _eyes(m, at, spread, size, color, bone, z_face):
    for side in (-1, 1):
        m.box((size, size, 0.02), (at[0] + side * spread, at[1], z_face), C[color], bone)


# ---------------------------------------------------------------- flyers
def flyer(look):
    h = look["h"]
    m, s = Mesh(), Skeleton()
    cy = 0.62 * h
    bs = look.get("body", 0.38) * h
    s.add("root", (0, 0, 0))
    s.add("body", (0, cy, 0), "root")
    s.add("head", (0, cy + bs * 0.4, 0.05 * h), "body")
    s.add("wingL", (-bs * 0.45, cy + bs * 0.1, 0), "body")
    s.add("wingR", (bs * 0.45, cy + bs * 0.1, 0), "body")
    s.add("legL", (-bs * 0.2, cy - bs * 0.4, 0), "body")
    s.add("legR", (bs * 0.2, cy - bs * 0.4, 0), "body")
    fur, wing = C[look.get("fur", "bat")], C[look.get("wing", "bat_wing")]
    m.ball((bs, bs * 0.95, bs * 0.9), (0, cy, 0), fur, "body", segments=8, rings=6)
    if look.get("belly"):
        m.ball((bs * 0.7, bs * 0.6, bs * 0.3), (0, cy - bs * 0.08, bs * 0.33), C[look["belly"]],
               "body", segments=6, rings=4)
    head_y = cy + bs * 0.55
    hs = look.get("head", 0.6) * bs
    if look.get("one_eye"):
        m.ball((bs * 0.62, bs * 0.62, 0.2 * bs), (0, cy + 0.05 * bs, 0.42 * bs), C["white"], "head",
               segments=8, rings=5)
        m.ball((bs * 0.3, bs * 0.3, 0.1 * bs), (0, cy + 0.05 * bs, 0.52 * bs), C[look.get("eye", "glow_red")],
               "head", segments=6, rings=4)
        ear_y = cy + bs * 0.45
    else:
        m.ball((hs, hs * 0.9, hs), (0, head_y, 0.1 * bs), fur, "head", segments=7, rings=5)
        _eyes(m, (0, head_y + hs * 0.1), hs * 0.22, hs * 0.18, look.get("eye", "glow_red"), "head",
              0.1 * bs + hs * 0.5)
        for side in (-1, 1):  # fangs
            m.cone((hs * 0.08, hs * 0.22, hs * 0.08), (side * hs * 0.12, head_y - hs * 0.35, 0.1 * bs + hs * 0.42),
                   C["white"], "head", euler=(180, 0, 0), segments=4)
        ear_y = head_y + hs * 0.4
    for side in (-1, 1):
        m.cone((bs * 0.22, bs * 0.5 * look.get("ears", 1.0), bs * 0.12),
               (side * bs * 0.25, ear_y + bs * 0.2, 0.05 * bs), fur, "head",
               euler=(0, 0, -side * 15), segments=4)
    span = look.get("span", 1.0) * h * 0.55
    for side, bone in ((-1, "wingL"), (1, "wingR")):
        x0 = side * bs * 0.45
        # a membrane of two tapering panels with finger bones along the top
        m.box((span * 0.55, bs * 0.55, 0.03 * h), (x0 + side * span * 0.28, cy + bs * 0.05, -0.02 * h),
              wing, bone, euler=(0, 0, side * 10))
        m.box((span * 0.5, bs * 0.4, 0.03 * h), (x0 + side * span * 0.72, cy + bs * 0.15, -0.02 * h),
              wing, bone, euler=(0, 0, side * 22))
        m.box((span, 0.04 * h, 0.04 * h), (x0 + side * span * 0.5, cy + bs * 0.32, -0.02 * h), fur, bone,
              euler=(0, 0, side * 14))
        for k in range(3):
            m.cone((0.05 * h, bs * 0.3, 0.03 * h),
                   (x0 + side * span * (0.35 + 0.3 * k), cy - bs * 0.25, -0.02 * h), wing, bone,
                   euler=(180, 0, 0), segments=3)
    for side, bone in ((-1, "legL"), (1, "legR")):
        m.box((0.05 * h, 0.12 * h, 0.05 * h), (side * bs * 0.2, cy - bs * 0.55, 0), fur, bone)
    if look.get("bones"):  # undead: ribs showing on the belly
        for k in range(3):
            m.box((bs * 0.6, 0.03 * h, 0.05 * h), (0, cy - bs * 0.1 * k, bs * 0.45), C["bone"], "body")
    if look.get("block"):  # a squared-off brute with a stone brow
        m.box((bs * 0.9, bs * 0.18, bs * 0.3), (0, cy + bs * 0.3, bs * 0.35), C["stone_dark"], "body")
    return m, s


def flyer_pose(gait, t, look):
    p = Pose()
    h = look["h"]
    flap = wave(t, 2 if gait in ("idle", "hit") else 3)
    if gait not in ("death",):
        p.turn("wingL", z=-35 * flap).turn("wingR", z=35 * flap)
        p.move("body", y=0.04 * h * -flap)
    if gait in ("run", "walk", "dash"):
        p.turn("body", x=15)
    elif gait in ("attack", "attack2", "attack3", "skill", "ultimate"):
        s = swing(t)
        p.turn("body", x=30 * max(0, s) - 15 * max(0, -s))
        p.move("body", z=0.35 * h * max(0, s))
        p.turn("head", x=20 * max(0, s))
    elif gait in ("cast", "item", "passive", "enraged"):
        r = raise_up(t)
        p.turn("body", x=-15 * r).move("body", y=0.1 * h * r)
    elif gait == "jump":
        p.move("root", y=0.3 * h * math.sin(math.pi * t))
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("body", x=-25 * r).move("body", z=-0.1 * h * r)
    elif gait == "death":
        f = death_fall(t)
        p.move("body", y=-0.5 * h * f).turn("body", z=80 * f)
        p.turn("wingL", z=40 * f).turn("wingR", z=-40 * f)
    return p


# ---------------------------------------------------------------- ghosts
def ghost(look):
    h = look["h"]
    m, s = Mesh(), Skeleton()
    cy = 0.6 * h
    w = look.get("w", 0.55) * h
    col = C[look.get("col", "ghost")]
    s.add("root", (0, 0, 0))
    s.add("body", (0, 0.25 * h, 0), "root")
    s.add("head", (0, cy + 0.1 * h, 0), "body")
    s.add("armL", (-w * 0.45, cy + 0.05 * h, 0), "body")
    s.add("armR", (w * 0.45, cy + 0.05 * h, 0), "body")
    s.add("tail", (0, 0.25 * h, 0), "body")
    head_only = look.get("head_only")
    if head_only:
        m.ball((w, w * 0.95, w), (0, cy, 0), col, "head", segments=9, rings=6)
        m.cone((w * 0.85, 0.45 * h, w * 0.7), (0, cy - w * 0.45 - 0.15 * h, -0.05 * h), col, "tail",
               euler=(180, 0, 0), segments=8)
    else:
        m.ball((w, w * 0.9, w * 0.9), (0, cy + 0.1 * h, 0), col, "head", segments=9, rings=6)
        m.cyl((w, 0.35 * h, w * 0.85), (0, cy - 0.12 * h, 0), col, "body", segments=9, top=1.0)
        # ragged hem: points hanging below
        for k in range(6):
            a = 2 * math.pi * k / 6
            m.cone((w * 0.3, 0.22 * h, w * 0.3), (math.sin(a) * w * 0.35, cy - 0.38 * h, math.cos(a) * w * 0.3),
                   col, "tail", euler=(180, 0, 0), segments=4)
    ey = cy + (0.0 if head_only else 0.12 * h)
    ez = w * 0.45
    eye = look.get("eye", "black")
    for side in (-1, 1):
        m.box((w * 0.16, w * 0.22, 0.03 * h), (side * w * 0.18, ey + 0.02 * h, ez), C[eye], "head")
    m.box((w * 0.3, w * 0.1, 0.03 * h), (0, ey - w * 0.18, ez), C["black"], "head")
    arms = look.get("arms", "stub")
    for side, bone in ((-1, "armL"), (1, "armR")):
        x = side * w * 0.55
        if arms == "claws":
            m.box((0.08 * h, 0.3 * h, 0.08 * h), (x, cy - 0.05 * h, 0.05 * h), col, bone)
            for k in (-1, 0, 1):
                m.cone((0.03 * h, 0.2 * h, 0.03 * h), (x + k * 0.035 * h, cy - 0.28 * h, 0.08 * h),
                       C[look.get("claw", "poison")], bone, euler=(160, 0, 0), segments=4)
        elif arms == "big":
            m.ball((0.22 * h, 0.32 * h, 0.2 * h), (x * 1.1, cy - 0.05 * h, 0), col, bone, segments=6, rings=4)
        elif arms == "stub":
            m.cone((0.12 * h, 0.22 * h, 0.1 * h), (x, cy - 0.02 * h, 0), col, bone,
                   euler=(0, 0, -side * 110), segments=5)
    if look.get("chain"):
        for k in range(4):
            m.box((0.06 * h, 0.06 * h, 0.06 * h), (w * 0.3, cy - 0.2 * h - k * 0.07 * h, 0.2 * h),
                  C["dark_steel"], "body", euler=(45, 0, 0))
        m.box((0.2 * h, 0.2 * h, 0.2 * h), (w * 0.3, cy - 0.5 * h, 0.2 * h), C["dark_steel"], "tail", bevel=0.15)
    if look.get("crown"):
        m.cyl((w * 0.5, 0.08 * h, w * 0.5), (0, ey + w * 0.45, 0), C["gold"], "head", segments=6)
    if look.get("mask"):
        m.box((w * 0.75, w * 0.7, 0.05 * h), (0, ey, ez * 0.98), C["white"], "head", bevel=0.2)
        for side in (-1, 1):
            m.box((w * 0.16, w * 0.12, 0.06 * h), (side * w * 0.17, ey + 0.03 * h, ez + 0.01 * h), C["black"], "head")
    if look.get("drips"):
        for k in range(3):
            m.ball((0.07 * h, 0.1 * h, 0.07 * h), ((k - 1) * w * 0.3, cy - 0.3 * h, w * 0.4),
                   C[look["drips"]], "tail", segments=5, rings=3)
    return m, s


def ghost_pose(gait, t, look):
    p = Pose()
    h = look["h"]
    bob = wave(t)
    p.move("body", y=0.04 * h * bob)
    p.turn("tail", z=8 * wave(t, 1, 0.3))
    if gait in ("idle",):
        p.turn("armL", z=-10 * bob).turn("armR", z=10 * bob)
    elif gait in ("run", "walk", "dash"):
        p.turn("body", x=18).turn("tail", x=-25)
        p.turn("armL", x=30).turn("armR", x=30)
    elif gait in ("attack", "attack2", "attack3"):
        s = swing(t)
        p.turn("armR", x=-120 * max(0, s) + 40 * max(0, -s)).turn("armL", x=-60 * max(0, s))
        p.turn("body", x=18 * s).move("body", z=0.2 * h * max(0, s))
    elif gait in ("skill", "ultimate", "cast", "item", "passive", "enraged", "hold"):
        r = raise_up(t)
        p.turn("armL", z=-70 * r, x=-40 * r).turn("armR", z=70 * r, x=-40 * r)
        p.move("body", y=0.15 * h * r)
        p.turn("head", x=-15 * r)
    elif gait == "jump":
        p.move("root", y=0.3 * h * math.sin(math.pi * t))
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("body", x=-25 * r, z=10 * r)
    elif gait == "death":
        f = death_fall(t)
        p.move("body", y=-0.4 * h * f).turn("body", y=200 * f, x=-30 * f)
        p.turn("armL", z=-40 * f).turn("armR", z=40 * f)
    return p


# ---------------------------------------------------------------- treants and plants
def treant(look):
    h = look["h"]
    m, s = Mesh(), Skeleton()
    bark, leaf = C[look.get("bark", "bark")], C[look.get("leaf", "leaf")]
    s.add("root", (0, 0, 0))
    if look.get("plant"):
        # one big bud on a stalk, leaf arms, a pot of roots
        s.add("body", (0, 0.25 * h, 0), "root")
        s.add("head", (0, 0.68 * h, 0), "body")
        s.add("jaw", (0, 0.7 * h, 0.08 * h), "head")
        s.add("armL", (-0.1 * h, 0.45 * h, 0), "body")
        s.add("armR", (0.1 * h, 0.45 * h, 0), "body")
        s.add("legL", (0, 0, 0), "root")
        for k in range(5):
            a = 2 * math.pi * k / 5
            m.cone((0.12 * h, 0.14 * h, 0.25 * h), (math.sin(a) * 0.15 * h, 0.05 * h, math.cos(a) * 0.15 * h),
                   C["leaf_dark"], "legL", euler=(70, math.degrees(a), 0), segments=4)
        m.cyl((0.08 * h, 0.5 * h, 0.08 * h), (0, 0.4 * h, 0), leaf, "body", segments=6, top=0.7)
        m.ball((0.36 * h, 0.28 * h, 0.36 * h), (0, 0.8 * h, 0), C[look.get("bud", "cloth_purple")], "head",
               segments=8, rings=5)
        m.ball((0.3 * h, 0.12 * h, 0.3 * h), (0, 0.72 * h, 0.06 * h), C[look.get("bud", "cloth_purple")], "jaw",
               segments=8, rings=4)
        for k in range(4):
            m.cone((0.04 * h, 0.07 * h, 0.04 * h), ((k - 1.5) * 0.06 * h, 0.74 * h, 0.2 * h), C["white"],
                   "head", euler=(180, 0, 0), segments=3)
        _eyes(m, (0, 0.86 * h), 0.07 * h, 0.05 * h, "glow_red", "head", 0.18 * h)
        for side, bone in ((-1, "armL"), (1, "armR")):
            m.cone((0.16 * h, 0.32 * h, 0.05 * h), (side * 0.22 * h, 0.42 * h, 0), leaf, bone,
                   euler=(0, 0, side * 70), segments=4)
        return m, s
    s.add("body", (0, 0.3 * h, 0), "root")
    s.add("head", (0, 0.78 * h, 0), "body")
    s.add("armL", (-0.18 * h, 0.66 * h, 0), "body")
    s.add("armR", (0.18 * h, 0.66 * h, 0), "body")
    s.add("legL", (-0.1 * h, 0.3 * h, 0), "root")
    s.add("legR", (0.1 * h, 0.3 * h, 0), "root")
    m.cyl((0.34 * h, 0.55 * h, 0.3 * h), (0, 0.55 * h, 0), bark, "body", segments=7, top=0.75)
    for side, bone in ((-1, "legL"), (1, "legR")):
        m.cyl((0.14 * h, 0.32 * h, 0.14 * h), (side * 0.1 * h, 0.16 * h, 0), bark, bone, segments=6, top=1.4)
        m.cone((0.1 * h, 0.2 * h, 0.1 * h), (side * 0.18 * h, 0.04 * h, 0.08 * h), bark, bone,
               euler=(90, side * 30, 0), segments=4)
    for side, bone in ((-1, "armL"), (1, "armR")):
        m.cyl((0.08 * h, 0.4 * h, 0.08 * h), (side * 0.32 * h, 0.6 * h, 0), bark, bone,
              euler=(0, 0, side * 60), segments=5, top=0.6)
        for k in range(3):
            m.cone((0.05 * h, 0.16 * h, 0.05 * h), (side * (0.46 + 0.04 * k) * h, 0.48 * h + k * 0.03 * h, (k - 1) * 0.05 * h),
                   bark, bone, euler=(180 - 20 * (k - 1), 0, 0), segments=3)
        m.rock((0.2 * h, 0.16 * h, 0.2 * h), (side * 0.45 * h, 0.72 * h, 0), leaf, bone, seed=side + 4)
    # crown of leaves as the head, a face carved in the trunk
    m.rock((0.6 * h, 0.38 * h, 0.55 * h), (0, 0.98 * h, -0.02 * h), leaf, "head", seed=1)
    m.rock((0.36 * h, 0.26 * h, 0.36 * h), (0.12 * h, 1.12 * h, 0.05 * h), C[look.get("leaf2", "leaf_dark")], "head", seed=2)
    _eyes(m, (0, 0.7 * h), 0.07 * h, 0.06 * h, look.get("eye", "glow_violet"), "body", 0.16 * h)
    m.box((0.12 * h, 0.05 * h, 0.02 * h), (0, 0.6 * h, 0.16 * h), C["black"], "body")
    if look.get("thorns"):
        for k in range(5):
            a = 2 * math.pi * k / 5
            m.cone((0.04 * h, 0.14 * h, 0.04 * h), (math.sin(a) * 0.16 * h, 0.5 * h + 0.04 * h * k, math.cos(a) * 0.14 * h),
                   C["bark_dark"], "body", euler=(90, math.degrees(a), 0), segments=3)
    return m, s


def treant_pose(gait, t, look):
    p = Pose()
    h = look["h"]
    if gait == "idle":
        p.turn("head", z=4 * wave(t)).turn("armL", z=-5 * wave(t)).turn("armR", z=5 * wave(t))
        p.turn("jaw", x=10 * max(0, wave(t, 2)))
    elif gait in ("run", "walk", "dash"):
        s = wave(t)
        p.turn("legL", x=-25 * s).turn("legR", x=25 * s).turn("body", z=5 * s)
        p.turn("armL", x=20 * s).turn("armR", x=-20 * s)
        p.move("body", y=0.02 * h * abs(s))
        p.turn("head", x=10 * abs(s))
    elif gait in ("attack", "attack2", "attack3"):
        s = swing(t)
        p.turn("armR", x=-60 + 70 * s, z=-20 * s).turn("armL", x=-30 * max(0, s))
        p.turn("body", x=12 * s, y=-15 * s)
        p.turn("head", x=30 * max(0, s)).turn("jaw", x=40 * max(0, -s))
    elif gait in ("skill", "ultimate", "cast", "item", "passive", "enraged", "hold"):
        r = raise_up(t)
        p.turn("armL", z=-60 * r, x=-50 * r).turn("armR", z=60 * r, x=-50 * r)
        p.turn("head", x=-15 * r).turn("jaw", x=45 * r)
    elif gait == "jump":
        p.move("root", y=0.2 * h * math.sin(math.pi * t))
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("body", x=-12 * r).turn("head", x=-20 * r)
    elif gait == "death":
        f = death_fall(t)
        p.turn("root", x=-85 * f).turn("head", x=-20 * f)
    return p


# ---------------------------------------------------------------- dragon
def dragon(look):
    h = look["h"]
    m, s = Mesh(), Skeleton()
    sc, belly = C[look.get("scale", "scale_red")], C[look.get("belly", "scale_belly")]
    by = 0.42 * h
    s.add("root", (0, 0, 0))
    s.add("body", (0, by, 0), "root")
    s.add("neck", (0, by + 0.12 * h, 0.22 * h), "body")
    s.add("head", (0, by + 0.42 * h, 0.34 * h), "neck")
    s.add("jaw", (0, by + 0.38 * h, 0.42 * h), "head")
    s.add("wingL", (-0.16 * h, by + 0.2 * h, 0.05 * h), "body")
    s.add("wingR", (0.16 * h, by + 0.2 * h, 0.05 * h), "body")
    s.add("tail1", (0, by, -0.3 * h), "body")
    s.add("tail2", (0, by - 0.12 * h, -0.62 * h), "tail1")
    for name, x, z in (("legFL", -0.17, 0.18), ("legFR", 0.17, 0.18), ("legBL", -0.18, -0.2), ("legBR", 0.18, -0.2)):
        s.add(name, (x * h, by, z * h), "root")
    m.ball((0.42 * h, 0.36 * h, 0.7 * h), (0, by + 0.05 * h, 0), sc, "body", segments=8, rings=6)
    m.ball((0.3 * h, 0.22 * h, 0.5 * h), (0, by - 0.06 * h, 0.04 * h), belly, "body", segments=6, rings=4)
    m.cyl((0.16 * h, 0.38 * h, 0.18 * h), (0, by + 0.28 * h, 0.3 * h), sc, "neck", euler=(30, 0, 0), segments=6)
    hy, hz = by + 0.5 * h, 0.42 * h
    m.box((0.22 * h, 0.16 * h, 0.3 * h), (0, hy, hz + 0.06 * h), sc, "head", bevel=0.15)
    m.box((0.18 * h, 0.06 * h, 0.24 * h), (0, hy - 0.1 * h, hz + 0.1 * h), belly, "jaw", bevel=0.1)
    for side in (-1, 1):
        m.cone((0.05 * h, 0.22 * h, 0.05 * h), (side * 0.07 * h, hy + 0.14 * h, hz - 0.08 * h), C["bone"], "head",
               euler=(-50, 0, side * -15), segments=4)
        m.box((0.05 * h, 0.04 * h, 0.02 * h), (side * 0.07 * h, hy + 0.04 * h, hz + 0.21 * h), C["fire"], "head")
    # back spikes
    for k in range(4):
        m.cone((0.06 * h, 0.12 * h, 0.08 * h), (0, by + 0.22 * h, 0.18 * h - k * 0.14 * h), C[look.get("spike", "bone")],
               "body", euler=(-20, 0, 0), segments=4)
    m.cone((0.22 * h, 0.4 * h, 0.2 * h), (0, by - 0.04 * h, -0.48 * h), sc, "tail1", euler=(-100, 0, 0), segments=6)
    m.cone((0.12 * h, 0.4 * h, 0.12 * h), (0, by - 0.14 * h, -0.8 * h), sc, "tail2", euler=(-95, 0, 0), segments=5)
    m.cone((0.14 * h, 0.12 * h, 0.04 * h), (0, by - 0.15 * h, -1.0 * h), C[look.get("spike", "bone")], "tail2",
           euler=(-90, 0, 0), segments=3)
    for name, x, z in (("legFL", -0.17, 0.18), ("legFR", 0.17, 0.18), ("legBL", -0.18, -0.2), ("legBR", 0.18, -0.2)):
        m.box((0.1 * h, by, 0.12 * h), (x * h, by * 0.5, z * h), sc, name, bevel=0.15)
        m.box((0.13 * h, 0.05 * h, 0.18 * h), (x * h, 0.025 * h, z * h + 0.04 * h), belly, name)
    span = 0.75 * h
    for side, bone in ((-1, "wingL"), (1, "wingR")):
        x0 = side * 0.16 * h
        m.box((span, 0.04 * h, 0.04 * h), (x0 + side * span * 0.5, by + 0.42 * h, 0.0), sc, bone,
              euler=(0, 0, side * 25))
        m.box((span * 0.9, 0.3 * h, 0.02 * h), (x0 + side * span * 0.45, by + 0.28 * h, -0.04 * h),
              C[look.get("wing", "cloth_orange")], bone, euler=(0, 0, side * 25))
    return m, s


def dragon_pose(gait, t, look):
    p = Pose()
    h = look["h"]
    f = wave(t, 2 if gait == "idle" else 3)
    p.turn("wingL", z=-20 * f).turn("wingR", z=20 * f)
    p.turn("tail1", y=12 * wave(t)).turn("tail2", y=18 * wave(t, 1, 0.2))
    if gait == "idle":
        p.turn("neck", x=4 * wave(t)).move("body", y=0.01 * h * wave(t))
    elif gait in ("run", "walk", "dash"):
        s = wave(t)
        for leg, k in (("legFL", 1), ("legBR", 1), ("legFR", -1), ("legBL", -1)):
            p.turn(leg, x=28 * s * k)
        p.move("body", y=0.02 * h * abs(s)).turn("neck", x=10)
    elif gait in ("attack", "attack2", "attack3", "skill", "ultimate", "cast", "item", "passive", "enraged", "hold"):
        s = swing(t) if gait.startswith("attack") else raise_up(t)
        p.turn("neck", x=-25 * max(0, -s) + 30 * max(0, s)).turn("head", x=-15 * max(0, s))
        p.turn("jaw", x=35 * max(0, s))
        p.turn("wingL", z=-40 * max(0, s)).turn("wingR", z=40 * max(0, s))
        p.turn("body", x=-8 * max(0, s))
    elif gait == "jump":
        p.move("root", y=0.3 * h * math.sin(math.pi * t))
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("neck", x=-25 * r).turn("body", x=-6 * r)
    elif gait == "death":
        d = death_fall(t)
        p.turn("root", z=85 * d).move("root", y=0.1 * h * d)
        p.turn("neck", x=30 * d)
    return p


# ---------------------------------------------------------------- beasts
def beast(look):
    h = look["h"]
    kind = look["shape"]
    m, s = Mesh(), Skeleton()
    s.add("root", (0, 0, 0))
    if kind == "spider":
        by = 0.42 * h
        s.add("body", (0, by, 0.1 * h), "root")
        s.add("head", (0, by, 0.42 * h), "body")
        s.add("abdomen", (0, by + 0.05 * h, -0.1 * h), "body")
        col = C[look.get("col", "spider")]
        m.ball((0.55 * h, 0.45 * h, 0.5 * h), (0, by, 0.15 * h), col, "body", segments=8, rings=5)
        m.ball((1.0 * h, 0.85 * h, 1.0 * h), (0, by + 0.18 * h, -0.55 * h), col, "abdomen", segments=9, rings=6)
        m.box((0.35 * h, 0.08 * h, 0.4 * h), (0, by + 0.58 * h, -0.55 * h), C[look.get("mark", "spider_mark")], "abdomen",
              euler=(0, 45, 0), bevel=0.2)
        m.ball((0.35 * h, 0.3 * h, 0.3 * h), (0, by + 0.02 * h, 0.45 * h), col, "head", segments=7, rings=4)
        for i, (dx, dy) in enumerate(((-0.08, 0.06), (0.08, 0.06), (-0.04, 0.1), (0.04, 0.1))):
            m.box((0.05 * h, 0.05 * h, 0.02 * h), (dx * h, by + dy * h, 0.6 * h), C[look.get("eye", "glow_red")], "head")
        for side in (-1, 1):
            m.cone((0.05 * h, 0.14 * h, 0.05 * h), (side * 0.06 * h, by - 0.1 * h, 0.58 * h), C["black"], "head",
                   euler=(160, 0, 0), segments=4)
        for k in range(4):
            z = (0.3 - 0.14 * k) * h
            for side, nm in ((-1, "legL%d" % (k + 1)), (1, "legR%d" % (k + 1))):
                s.add(nm, (side * 0.2 * h, by, z), "body")
                a = side * (25 - 15 * k)
                m.box((0.5 * h, 0.06 * h, 0.06 * h), (side * 0.42 * h, by + 0.12 * h, z + a * 0.003 * h), col, nm,
                      euler=(0, -a, side * 25))
                m.box((0.06 * h, 0.55 * h, 0.06 * h), (side * 0.68 * h, by - 0.12 * h, z + a * 0.006 * h), col, nm,
                      euler=(0, 0, -side * 15))
        return m, s
    if kind == "chicken":
        by = 0.5 * h
        s.add("body", (0, by, 0), "root")
        s.add("head", (0, by + 0.2 * h, 0.15 * h), "body")
        s.add("wingL", (-0.2 * h, by + 0.1 * h, 0), "body")
        s.add("wingR", (0.2 * h, by + 0.1 * h, 0), "body")
        s.add("legL", (-0.1 * h, by - 0.15 * h, 0), "root")
        s.add("legR", (0.1 * h, by - 0.15 * h, 0), "root")
        col = C[look.get("col", "chicken")]
        m.ball((0.48 * h, 0.45 * h, 0.55 * h), (0, by + 0.02 * h, 0), col, "body", segments=8, rings=6)
        m.cone((0.3 * h, 0.3 * h, 0.18 * h), (0, by + 0.18 * h, -0.3 * h), col, "body", euler=(-40, 0, 0), segments=5)
        m.ball((0.26 * h, 0.28 * h, 0.26 * h), (0, by + 0.36 * h, 0.2 * h), col, "head", segments=7, rings=5)
        m.cone((0.1 * h, 0.16 * h, 0.08 * h), (0, by + 0.34 * h, 0.38 * h), C["beak"], "head", euler=(90, 0, 0), segments=4)
        m.box((0.04 * h, 0.14 * h, 0.16 * h), (0, by + 0.52 * h, 0.2 * h), C["comb"], "head", bevel=0.3)
        m.box((0.05 * h, 0.1 * h, 0.05 * h), (0, by + 0.25 * h, 0.32 * h), C["comb"], "head")
        _eyes(m, (0, by + 0.4 * h), 0.09 * h, 0.04 * h, "black", "head", 0.33 * h)
        if look.get("crown"):
            m.cyl((0.14 * h, 0.08 * h, 0.14 * h), (0, by + 0.62 * h, 0.16 * h), C["gold"], "head", segments=6)
        for side, bone in ((-1, "wingL"), (1, "wingR")):
            m.ball((0.1 * h, 0.3 * h, 0.36 * h), (side * 0.25 * h, by + 0.02 * h, -0.02 * h), C[look.get("wing", "gold")],
                   bone, segments=6, rings=4)
        for side, bone in ((-1, "legL"), (1, "legR")):
            m.cyl((0.04 * h, 0.22 * h, 0.04 * h), (side * 0.1 * h, by - 0.3 * h, 0), C["beak"], bone, segments=4)
            m.box((0.12 * h, 0.03 * h, 0.14 * h), (side * 0.1 * h, 0.015 * h, 0.04 * h), C["beak"], bone)
        return m, s
    if kind == "chest":
        by = 0.2 * h
        s.add("body", (0, by, 0), "root")
        s.add("head", (0, 0.62 * h, -0.3 * h), "body")   # the lid hinges at the back
        s.add("tongue", (0, 0.55 * h, 0.0), "body")
        s.add("legL", (-0.25 * h, by, 0), "root")
        s.add("legR", (0.25 * h, by, 0), "root")
        wood, band = C["chest_wood"], C["metal_band"]
        m.box((0.9 * h, 0.45 * h, 0.6 * h), (0, 0.42 * h, 0), wood, "body", bevel=0.08)
        m.box((0.94 * h, 0.07 * h, 0.64 * h), (0, 0.62 * h, 0), band, "body")
        m.box((0.94 * h, 0.25 * h, 0.64 * h), (0, 0.78 * h, 0), wood, "head", bevel=0.15)
        m.box((0.1 * h, 0.14 * h, 0.04 * h), (0, 0.66 * h, 0.32 * h), C["gold"], "head")
        for side in (-1, 1):
            m.box((0.07 * h, 0.48 * h, 0.66 * h), (side * 0.3 * h, 0.56 * h, 0), band, "body")
        for k in range(6):
            m.cone((0.05 * h, 0.1 * h, 0.05 * h), ((k - 2.5) * 0.14 * h, 0.6 * h, 0.27 * h), C["white"], "body",
                   segments=3)
            m.cone((0.05 * h, 0.1 * h, 0.05 * h), ((k - 2.5) * 0.14 * h, 0.64 * h, 0.27 * h), C["white"], "head",
                   euler=(180, 0, 0), segments=3)
        m.box((0.2 * h, 0.04 * h, 0.4 * h), (0, 0.62 * h, 0.3 * h), C["tongue"], "tongue", bevel=0.3)
        _eyes(m, (0, 0.8 * h), 0.18 * h, 0.07 * h, "glow_red", "head", 0.33 * h)
        for side, bone in ((-1, "legL"), (1, "legR")):
            m.box((0.1 * h, 0.22 * h, 0.1 * h), (side * 0.3 * h, 0.11 * h, 0.05 * h), C["bark"], bone, bevel=0.1)
        return m, s
    raise ValueError("unknown beast shape " + kind)


def beast_pose(gait, t, look):
    p = Pose()
    h = look["h"]
    kind = look["shape"]
    moving = gait in ("run", "walk", "dash")
    s = wave(t)
    if kind == "spider":
        for k in range(4):
            ph = s if k % 2 == 0 else -s
            amp = 22 if moving else 4
            p.turn("legL%d" % (k + 1), y=amp * ph, z=-8 * max(0, ph) if moving else 0)
            p.turn("legR%d" % (k + 1), y=amp * ph, z=8 * max(0, -ph) if moving else 0)
        p.turn("abdomen", x=4 * wave(t, 1 if not moving else 2))
        if gait.startswith("attack") or gait in ("skill", "ultimate", "cast"):
            w = swing(t)
            p.turn("body", x=20 * max(0, w) - 15 * max(0, -w)).move("body", z=0.2 * h * max(0, w))
            p.turn("legL1", z=-50 * max(0, -w)).turn("legR1", z=50 * max(0, -w))
            p.turn("abdomen", x=-25 * max(0, w))
    elif kind == "chicken":
        if moving:
            p.turn("legL", x=-35 * s).turn("legR", x=35 * s)
            p.turn("head", x=10 * wave(t, 2)).move("head", z=0.04 * h * wave(t, 2))
            p.turn("wingL", z=-20 * abs(s)).turn("wingR", z=20 * abs(s))
        else:
            p.turn("head", x=8 * wave(t), y=12 * wave(t, 0.5))
        if gait.startswith("attack") or gait in ("skill", "ultimate", "cast", "passive", "item"):
            w = swing(t)
            p.turn("body", x=30 * max(0, w)).turn("head", x=30 * max(0, w))
            p.turn("wingL", z=-60 * abs(w)).turn("wingR", z=60 * abs(w))
    elif kind == "chest":
        if moving:
            p.turn("legL", x=-30 * s).turn("legR", x=30 * s)
            p.move("body", y=0.04 * h * abs(s)).turn("head", x=-12 * abs(s))
        else:
            p.turn("head", x=-6 - 6 * max(0, s))
        if gait.startswith("attack") or gait in ("skill", "ultimate", "cast", "passive", "item"):
            w = swing(t)
            p.turn("head", x=-70 * max(0, -w) + 5 * max(0, w)).turn("tongue", x=30 * max(0, w))
            p.move("tongue", z=0.25 * h * max(0, w)).move("root", z=0.2 * h * max(0, w))
    if gait == "jump":
        p.move("root", y=0.35 * h * math.sin(math.pi * t))
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("body", x=-15 * r).move("root", z=-0.06 * h * r)
    elif gait == "death":
        d = death_fall(t)
        if kind == "spider":
            p.move("body", y=-0.3 * h * d)
            for k in range(4):
                p.turn("legL%d" % (k + 1), z=40 * d).turn("legR%d" % (k + 1), z=-40 * d)
        elif kind == "chest":
            p.turn("head", x=-100 * d).turn("root", z=20 * d)
        else:
            p.turn("root", z=85 * d).move("root", y=0.05 * h * d)
    return p


# ---------------------------------------------------------------- blobs: hopping heads
def blob(look):
    h = look["h"]
    m, s = Mesh(), Skeleton()
    s.add("root", (0, 0, 0))
    s.add("body", (0, 0.05 * h, 0), "root")
    s.add("head", (0, 0.45 * h, 0), "body")
    s.add("jaw", (0, 0.3 * h, 0.05 * h), "body")
    kind = look["shape"]
    w = 0.8 * h
    if kind == "skull":
        m.box((w, 0.7 * h, w * 0.95), (0, 0.62 * h, 0), C["bone"], "head", bevel=0.28)
        m.box((w * 0.7, 0.22 * h, w * 0.75), (0, 0.2 * h, 0.06 * h), C["bone"], "jaw", bevel=0.2)
        for side in (-1, 1):
            m.box((w * 0.24, w * 0.24, 0.04 * h), (side * w * 0.2, 0.62 * h, w * 0.47), C["black"], "head")
            m.box((w * 0.08, w * 0.08, 0.05 * h), (side * w * 0.2, 0.62 * h, w * 0.49), C[look.get("eye", "glow_red")], "head")
        m.cone((w * 0.12, w * 0.14, 0.04 * h), (0, 0.46 * h, w * 0.48), C["black"], "head", euler=(180, 0, 0), segments=3)
        for k in range(4):
            m.box((w * 0.1, 0.07 * h, 0.04 * h), ((k - 1.5) * w * 0.14, 0.31 * h, w * 0.4), C["white"], "jaw")
    elif kind == "zombie":
        m.box((w, 0.72 * h, w * 0.9), (0, 0.55 * h, 0), C["skin_zombie"], "head", bevel=0.22)
        m.box((w * 0.8, 0.15 * h, w * 0.7), (0, 0.18 * h, 0.05 * h), C["skin_zombie"], "jaw", bevel=0.2)
        m.box((w * 1.02, 0.14 * h, w * 0.92), (0, 0.88 * h, 0), C["leather"], "head", bevel=0.3)  # hair
        m.box((w * 0.3, w * 0.28, 0.04 * h), (-w * 0.2, 0.6 * h, w * 0.45), C["white"], "head")
        m.box((w * 0.12, w * 0.12, 0.05 * h), (-w * 0.2, 0.6 * h, w * 0.47), C["black"], "head")
        m.box((w * 0.18, w * 0.14, 0.04 * h), (w * 0.22, 0.57 * h, w * 0.45), C["black"], "head")  # sunken eye
        m.box((w * 0.06, 0.35 * h, 0.04 * h), (w * 0.25, 0.62 * h, w * 0.45), C["cloth_red"], "head", euler=(0, 0, 30))  # stitch
        m.box((w * 0.5, 0.08 * h, 0.04 * h), (0, 0.3 * h, w * 0.38), C["black"], "jaw")
    elif kind == "mummy":
        m.box((w, 0.78 * h, w * 0.92), (0, 0.52 * h, 0), C["bandage"], "head", bevel=0.2)
        for k in range(5):
            m.box((w * 1.04, 0.06 * h, w * 0.96), (0, 0.22 * h + k * 0.14 * h, 0), C["bone"], "head",
                  euler=(0, 0, 10 * (-1) ** k))
        for side in (-1, 1):
            m.box((w * 0.14, w * 0.1, 0.04 * h), (side * w * 0.2, 0.6 * h, w * 0.48), C[look.get("eye", "glow_blue")], "head")
        m.box((w * 0.5, 0.1 * h, 0.04 * h), (w * 0.3, 0.45 * h, w * 0.46), C["bandage"], "head", euler=(0, 0, -40))
        m.box((0.08 * h, 0.3 * h, 0.04 * h), (-w * 0.4, 0.15 * h, w * 0.2), C["bandage"], "jaw")  # loose strip
    else:
        raise ValueError("unknown blob shape " + kind)
    if look.get("crown"):
        m.cyl((w * 0.5, 0.12 * h, w * 0.5), (0, 1.02 * h, 0), C["gold"], "head", segments=6)
        for k in range(4):
            a = 6.2832 * k / 4 + 0.4
            m.cone((0.1 * h, 0.16 * h, 0.1 * h), (0.2 * w * math.sin(a), 1.14 * h, 0.2 * w * math.cos(a)),
                   C["gold"], "head", segments=3)
    if look.get("grin"):
        m.box((w * 0.55, 0.05 * h, 0.05 * h), (0, 0.36 * h, w * 0.42), C[look["grin"]], "jaw")
    return m, s


def blob_pose(gait, t, look):
    p = Pose()
    h = look["h"]
    if gait == "idle":
        sq = wave(t)
        p.move("body", y=0.02 * h * sq).turn("jaw", x=6 * max(0, sq))
    elif gait in ("run", "walk", "dash"):
        hop = abs(math.sin(math.pi * (t * 2)))
        p.move("root", y=0.3 * h * hop).turn("body", x=12 * hop)
    elif gait.startswith("attack") or gait in ("skill", "ultimate"):
        w = swing(t)
        p.turn("jaw", x=40 * max(0, -w)).turn("head", x=-20 * max(0, -w) + 15 * max(0, w))
        p.move("root", z=0.3 * h * max(0, w), y=0.15 * h * max(0, w))
    elif gait in ("cast", "item", "passive", "enraged", "hold"):
        r = raise_up(t)
        p.turn("jaw", x=35 * r).move("root", y=0.1 * h * r).turn("body", y=20 * wave(t, 3) * r)
    elif gait == "jump":
        p.move("root", y=0.5 * h * math.sin(math.pi * t))
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("body", x=-20 * r).turn("jaw", x=20 * r)
    elif gait == "death":
        d = death_fall(t)
        p.turn("root", z=90 * d).move("root", y=0.3 * h * d).turn("jaw", x=40 * d)
    return p
