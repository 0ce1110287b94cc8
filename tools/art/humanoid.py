"""Two-legged figures: heroes, skeletons, goblins, orcs, mages, the cat magician, golem,
scarecrow, werewolf, death knight. One skeleton; the parameters set the build and the
parts (heads, hats, weapons, shields, robes, capes) so each kind has its own silhouette."""
import math

from palette import C
from poses import Pose, death_fall, gait_of, hit_recoil, keys, raise_up, swing, wave
from rig import Mesh, Skeleton


def skeleton(h, sx, hip, wide=1.0):
    s = Skeleton()
    s.add("root", (0, 0, 0))
    s.add("body", (0, hip, 0), "root")
    s.add("head", (0, 0.8 * h, 0), "body")
    s.add("armL", (-sx, 0.76 * h, 0), "body")
    s.add("armR", (sx, 0.76 * h, 0), "body")
    s.add("weapon", (sx + 0.02 * h, 0.44 * h, 0.06 * h), "armR")
    s.add("legL", (-0.09 * h * wide, hip, 0), "root")
    s.add("legR", (0.09 * h * wide, hip, 0), "root")
    s.add("cape", (0, 0.76 * h, -0.1 * h), "body")
    return s


def build(look):
    h = look["h"]
    p = dict(look)
    wide = p.get("wide", 1.0)
    skin, cloth, armor, accent = (C[p.get(k, d)] for k, d in (
        ("skin", "skin"), ("cloth", "cloth_blue"), ("armor", "steel"), ("accent", "gold")))
    bony = p.get("bony", False)
    hip = 0.46 * h
    sx = 0.17 * h * wide
    limb = p.get("limb", 0.085) * h * (0.6 if bony else 1.0)
    m = Mesh()
    sk = skeleton(h, sx, hip, wide)

    # Legs (or a robe, or a pole)
    legs = p.get("legs", "legs")
    if legs == "legs":
        for side, bone in ((-1, "legL"), (1, "legR")):
            x = side * 0.09 * h * wide
            leg_col = C["bone"] if bony else C[p.get("pants", "pants")]
            m.box((limb, hip * 0.62, limb * 1.05), (x, hip * 0.66, 0), leg_col, bone, bevel=0.15)
            m.box((limb * 1.15, hip * 0.4, limb * 1.15), (x, hip * 0.24, 0),
                  C[p.get("boots", "leather")] if not bony else C["bone"], bone, bevel=0.15)
            m.box((limb * 1.2, 0.05 * h, limb * 1.7), (x, 0.025 * h, 0.03 * h),
                  C[p.get("boots", "leather")] if not bony else C["bone"], bone)
    elif legs == "robe":
        m.cyl((0.42 * h * wide, hip * 1.02, 0.36 * h * wide), (0, hip * 0.5, 0), cloth, "body",
              segments=8, top=0.55)
    elif legs == "pole":
        m.cyl((0.05 * h, hip, 0.05 * h), (0, hip * 0.5, 0), C["wood"], "body", segments=6)

    # Torso
    torso = p.get("torso", "box")
    tw, th, td = 0.34 * h * wide, 0.34 * h, 0.2 * h * wide
    ty = hip + th * 0.5
    if bony:
        m.cyl((0.07 * h, th, 0.07 * h), (0, ty, -0.02 * h), C["bone"], "body", segments=6)
        for i in range(3):
            m.box((tw * (0.9 - 0.1 * i), 0.035 * h, td * 0.8),
                  (0, ty + th * (0.3 - 0.22 * i), 0), C["bone"], "body", bevel=0.2)
        m.box((tw * 0.7, 0.05 * h, td * 0.6), (0, hip + 0.02 * h, 0), C["bone"], "body")
    elif torso == "rock":
        m.rock((tw * 1.3, th * 1.2, td * 1.4), (0, ty, 0), armor, "body", seed=3)
    else:
        m.box((tw, th, td), (0, ty, 0), cloth, "body", bevel=0.12)
        m.box((tw * 1.04, 0.05 * h, td * 1.06), (0, hip + 0.03 * h, 0), C["leather"], "body")
    if p.get("chest"):
        m.box((tw * 0.8, th * 0.6, td * 0.3), (0, ty + th * 0.1, td * 0.5), armor, "body",
              bevel=0.15)
    if p.get("pauldrons"):
        for side in (-1, 1):
            m.ball((0.13 * h, 0.09 * h, 0.14 * h), (side * sx, 0.78 * h, 0), armor,
                   "armL" if side < 0 else "armR", segments=6, rings=4)

    # Arms
    arm_col = C["bone"] if bony else (armor if p.get("arm_armor") else cloth)
    for side, bone in ((-1, "armL"), (1, "armR")):
        x = side * (sx + limb * 0.3)
        length = 0.3 * h * p.get("arm_len", 1.0)
        if torso == "rock":
            m.rock((limb * 1.8, length, limb * 1.8), (x * 1.15, 0.76 * h - length * 0.5, 0),
                   armor, bone, seed=5 + side)
            m.rock((limb * 2.4, limb * 2.2, limb * 2.4), (x * 1.15, 0.76 * h - length, 0),
                   armor, bone, seed=7 + side)
            continue
        m.box((limb * 0.9, length, limb * 0.9), (x, 0.76 * h - length * 0.5, 0), arm_col, bone,
              bevel=0.15)
        hand = C[p.get("hand", "skin")] if not bony else C["bone"]
        if p.get("claws"):
            for k in (-1, 0, 1):
                m.cone((0.03 * h, 0.12 * h, 0.03 * h),
                       (x + k * 0.025 * h, 0.76 * h - length - 0.05 * h, 0.02 * h),
                       C[p["claws"]], bone, euler=(180, 0, 0), segments=4)
        m.box((limb * 1.1, limb * 1.1, limb * 1.1), (x, 0.76 * h - length - limb * 0.4, 0),
              hand, bone)

    # Head
    head = p.get("head", "human")
    hs = p.get("head_size", 0.2) * h
    hy = 0.8 * h + hs * 0.55
    if head in ("human", "goblin", "orc", "cat", "wolf"):
        m.box((hs * 0.9, hs, hs * 0.9), (0, hy, 0), skin, "head", bevel=0.18)
        for side in (-1, 1):
            m.box((hs * 0.14, hs * 0.14, 0.02 * h), (side * hs * 0.2, hy + hs * 0.08, hs * 0.45),
                  C[p.get("eyes", "black")], "head")
    if head == "goblin":
        for side in (-1, 1):
            m.cone((hs * 0.2, hs * 0.7, hs * 0.12), (side * hs * 0.7, hy + hs * 0.1, 0), skin,
                   "head", euler=(0, 0, -side * 70), segments=4)
        m.cone((hs * 0.2, hs * 0.35, hs * 0.2), (0, hy - hs * 0.05, hs * 0.55), skin, "head",
               euler=(90, 0, 0), segments=4)
    if head == "orc":
        for side in (-1, 1):
            m.cone((hs * 0.12, hs * 0.3, hs * 0.12), (side * hs * 0.22, hy - hs * 0.25, hs * 0.45),
                   C["bone"], "head", segments=4)
        m.box((hs * 0.9, hs * 0.12, hs * 0.2), (0, hy + hs * 0.25, hs * 0.42), C["black"], "head")
    if head == "cat":
        for side in (-1, 1):
            m.cone((hs * 0.32, hs * 0.4, hs * 0.16), (side * hs * 0.28, hy + hs * 0.62, 0), skin,
                   "head", segments=4)
        m.box((hs * 0.3, hs * 0.2, hs * 0.15), (0, hy - hs * 0.15, hs * 0.48), C["white"], "head")
    if head == "wolf":
        m.box((hs * 0.45, hs * 0.38, hs * 0.6), (0, hy - hs * 0.12, hs * 0.6), skin, "head",
              bevel=0.15)
        m.box((hs * 0.18, hs * 0.14, hs * 0.1), (0, hy, hs * 0.92), C["black"], "head")
        for side in (-1, 1):
            m.cone((hs * 0.28, hs * 0.5, hs * 0.18), (side * hs * 0.28, hy + hs * 0.68, -hs * 0.1),
                   skin, "head", segments=4)
    if head == "skull":
        m.box((hs * 0.85, hs * 0.85, hs * 0.85), (0, hy + hs * 0.05, 0), C["bone"], "head",
              bevel=0.25)
        m.box((hs * 0.6, hs * 0.25, hs * 0.6), (0, hy - hs * 0.45, hs * 0.1), C["bone"], "head",
              bevel=0.2)
        for side in (-1, 1):
            m.box((hs * 0.22, hs * 0.22, 0.02 * h), (side * hs * 0.2, hy + hs * 0.05, hs * 0.43),
                  C[p.get("eyes", "black")], "head")
    if head == "pumpkin":
        m.rock((hs * 1.2, hs, hs * 1.2), (0, hy, 0), C["pumpkin"], "head", seed=11)
        for side in (-1, 1):
            m.box((hs * 0.2, hs * 0.2, 0.02 * h), (side * hs * 0.22, hy + hs * 0.1, hs * 0.56),
                  C[p.get("eyes", "black")], "head", euler=(0, 0, 45))
        m.box((hs * 0.5, hs * 0.1, 0.02 * h), (0, hy - hs * 0.2, hs * 0.56), C["black"], "head")
    if head == "rock":
        m.rock((hs * 1.1, hs * 0.9, hs * 1.0), (0, hy - hs * 0.1, hs * 0.1), armor, "head", seed=2)
        for side in (-1, 1):
            m.box((hs * 0.2, hs * 0.12, 0.03 * h), (side * hs * 0.22, hy, hs * 0.55),
                  C[p.get("eyes", "ember")], "head")

    # Hats and helmets
    hat = p.get("hat")
    if hat in ("helm", "helm_plume", "helm_horns", "icehelm"):
        col = C["ice"] if hat == "icehelm" else armor
        m.box((hs * 1.02, hs * 0.62, hs * 1.02), (0, hy + hs * 0.26, 0), col, "head", bevel=0.2)
        m.box((hs * 0.7, hs * 0.08, 0.02 * h), (0, hy + hs * 0.05, hs * 0.52), C["black"], "head")
    if hat == "helm_plume":
        m.box((hs * 0.16, hs * 0.35, hs * 0.9), (0, hy + hs * 0.72, -hs * 0.1), C[p.get("plume", "red")],
              "head", bevel=0.3)
        m.cone((hs * 0.18, hs * 0.7, hs * 0.3), (0, hy + hs * 0.55, -hs * 0.65), C[p.get("plume", "red")],
               "head", euler=(-120, 0, 0), segments=4)
    if hat == "helm_horns":
        for side in (-1, 1):
            m.cone((hs * 0.22, hs * 0.8, hs * 0.22), (side * hs * 0.62, hy + hs * 0.6, 0),
                   C["bone"], "head", euler=(0, 0, -side * 35), segments=5)
    if hat == "icehelm":
        for k in (-1, 0, 1):
            m.cone((hs * 0.18, hs * (0.55 + 0.25 * (k == 0)), hs * 0.18),
                   (k * hs * 0.3, hy + hs * 0.8, 0), C["ice"], "head", segments=4)
    if hat == "hood":
        m.cone((hs * 1.25, hs * 1.55, hs * 1.25), (0, hy + hs * 0.3, -hs * 0.08),
               C[p.get("hood", "cloth_dark")], "head", segments=7)
        m.box((hs * 0.7, hs * 0.5, 0.02 * h), (0, hy, hs * 0.47), C["black"], "head")
        for side in (-1, 1):
            m.box((hs * 0.12, hs * 0.09, 0.03 * h), (side * hs * 0.17, hy + hs * 0.05, hs * 0.5),
                  C[p.get("eyes", "glow_violet")], "head")
    if hat == "witch":
        m.cyl((hs * 1.7, hs * 0.08, hs * 1.7), (0, hy + hs * 0.45, 0), C[p.get("hat_col", "cloth_dark")],
              "head", segments=10)
        m.cone((hs * 0.95, hs * 1.4, hs * 0.95), (0, hy + hs * 1.15, -hs * 0.1),
               C[p.get("hat_col", "cloth_dark")], "head", euler=(-12, 0, 0), segments=8)
        m.box((hs * 0.98, hs * 0.12, hs * 0.98), (0, hy + hs * 0.55, -hs * 0.02), accent, "head")
    if hat == "crown":
        m.cyl((hs * 0.95, hs * 0.25, hs * 0.95), (0, hy + hs * 0.55, 0), accent, "head", segments=8)
        for k in range(5):
            a = 2 * math.pi * k / 5
            m.cone((hs * 0.16, hs * 0.35, hs * 0.16),
                   (math.sin(a) * hs * 0.42, hy + hs * 0.82, math.cos(a) * hs * 0.42), accent,
                   "head", segments=4)
    if hat == "straw":
        m.cyl((hs * 2.2, hs * 0.08, hs * 2.2), (0, hy + hs * 0.45, 0), C["straw"], "head",
              segments=10)
        m.cone((hs * 1.0, hs * 0.6, hs * 1.0), (0, hy + hs * 0.75, 0), C["straw"], "head",
               segments=8)
    if hat == "flame":
        for k, (dx, hh) in enumerate(((-0.25, 0.7), (0, 1.1), (0.25, 0.7))):
            m.cone((hs * 0.35, hs * hh, hs * 0.35), (dx * hs, hy + hs * (0.45 + hh * 0.4), 0),
                   C["fire" if k == 1 else "ember"], "head", segments=5)

    # Robe over the body, cape behind
    if p.get("robe_top"):
        m.cyl((tw * 1.1, th * 1.05, td * 1.2), (0, ty, 0), cloth, "body", segments=8, top=0.7)
        m.box((tw * 0.2, th * 1.8, 0.02 * h), (0, hip, td * 0.62), accent, "body")
    if p.get("cape"):
        m.box((tw * 0.85, 0.5 * h, 0.03 * h), (0, 0.76 * h - 0.25 * h, -td * 0.5 - 0.03 * h),
              C[p["cape"]], "cape", euler=(-8, 0, 0))
    if p.get("tail"):
        m.cone((0.08 * h, 0.4 * h, 0.08 * h), (0, hip, -0.22 * h), C[p["tail"]], "body",
               euler=(-70, 0, 0), segments=5)
    if p.get("straw_tufts"):
        for side in (-1, 1):
            m.cone((0.08 * h, 0.14 * h, 0.08 * h), (side * (sx + 0.33 * h * 0.5), 0.42 * h, 0),
                   C["straw"], "armL" if side < 0 else "armR", euler=(180, 0, 0), segments=5)
    if p.get("bandages"):
        for k in range(4):
            m.box((tw * 1.08, 0.025 * h, td * 1.08), (0, hip + th * (0.15 + 0.22 * k), 0),
                  C["bandage"], "body", euler=(0, 0, 8 * (-1) ** k))

    # Weapon (rides on the right hand) and shield (left arm)
    wy = 0.44 * h
    wx = sx + limb * 0.3
    weapon = p.get("weapon")
    if weapon == "sword":
        m.box((0.05 * h, 0.5 * h, 0.02 * h), (wx, wy + 0.14 * h, 0.28 * h), C["blade"], "weapon",
              euler=(60, 0, 0))
        m.box((0.18 * h, 0.03 * h, 0.04 * h), (wx, wy, 0.06 * h), accent, "weapon")
        m.box((0.035 * h, 0.03 * h, 0.1 * h), (wx, wy, 0.0), C["leather"], "weapon")
    if weapon == "greatsword":
        m.box((0.08 * h, 0.7 * h, 0.03 * h), (wx, wy + 0.1 * h, 0.42 * h), C[p.get("blade", "dark_steel")],
              "weapon", euler=(90, 0, 0))
        m.box((0.24 * h, 0.04 * h, 0.05 * h), (wx, wy, 0.06 * h), accent, "weapon")
    if weapon == "axe":
        m.cyl((0.04 * h, 0.5 * h, 0.04 * h), (wx, wy, 0.12 * h), C["wood"], "weapon",
              euler=(90, 0, 0), segments=5)
        m.box((0.03 * h, 0.18 * h, 0.16 * h), (wx, wy + 0.06 * h, 0.32 * h), C["blade"], "weapon",
              euler=(90, 0, 0))
    if weapon in ("staff", "orb_staff", "skull_staff", "ice_staff"):
        m.cyl((0.04 * h, 0.95 * h, 0.04 * h), (wx, wy + 0.1 * h, 0), C[p.get("staff_col", "wood")],
              "weapon", segments=5)
        top = wy + 0.6 * h
        if weapon == "orb_staff":
            m.ball((0.13 * h, 0.13 * h, 0.13 * h), (wx, top, 0), C[p.get("orb", "glow_violet")],
                   "weapon", segments=6, rings=4)
        elif weapon == "skull_staff":
            m.box((0.12 * h, 0.11 * h, 0.12 * h), (wx, top, 0), C["bone"], "weapon", bevel=0.25)
            m.ball((0.06 * h, 0.06 * h, 0.06 * h), (wx, top + 0.1 * h, 0), C["poison"], "weapon",
                   segments=5, rings=3)
        else:
            m.cone((0.1 * h, 0.2 * h, 0.1 * h), (wx, top, 0), C[p.get("orb", "fire")], "weapon",
                   segments=5)
    if weapon == "bow":
        for k in (-1, 1):
            m.box((0.03 * h, 0.3 * h, 0.03 * h), (wx, wy + k * 0.14 * h, 0.1 * h),
                  C[p.get("bow_col", "wood")], "weapon", euler=(k * 25, 0, 0))
        m.box((0.008 * h, 0.52 * h, 0.008 * h), (wx, wy, 0.02 * h), C["white"], "weapon")
        m.cyl((0.09 * h, 0.26 * h, 0.09 * h), (0.08 * h, 0.72 * h, -0.14 * h), C["leather"], "body",
              euler=(0, 0, 25), segments=6)
    if weapon == "wand":
        m.cyl((0.025 * h, 0.3 * h, 0.025 * h), (wx, wy + 0.05 * h, 0.1 * h), C["wood"], "weapon",
              euler=(60, 0, 0), segments=4)
        m.ball((0.07 * h, 0.07 * h, 0.07 * h), (wx, wy + 0.14 * h, 0.2 * h), C[p.get("orb", "gold")],
               "weapon", segments=5, rings=3)
    shield = p.get("shield")
    if shield:
        sxs = -(sx + limb * 0.9)
        if shield == "kite":
            m.box((0.04 * h, 0.34 * h, 0.26 * h), (sxs, 0.52 * h, 0.05 * h), C[p.get("shield_col", "cloth_blue")],
                  "armL", bevel=0.2)
            m.box((0.05 * h, 0.24 * h, 0.05 * h), (sxs - 0.005 * h, 0.53 * h, 0.05 * h), accent, "armL")
            m.box((0.05 * h, 0.05 * h, 0.18 * h), (sxs - 0.005 * h, 0.57 * h, 0.05 * h), accent, "armL")
        else:
            m.cyl((0.3 * h, 0.04 * h, 0.3 * h), (sxs, 0.52 * h, 0.04 * h), C[p.get("shield_col", "wood")],
                  "armL", euler=(0, 0, 90), segments=8)
            m.ball((0.08 * h, 0.08 * h, 0.08 * h), (sxs - 0.03 * h, 0.52 * h, 0.04 * h), armor, "armL",
                   segments=5, rings=3)
    return m, sk


def pose(gait, t, look):
    """Bone turns for one gait at normalised time t."""
    p = Pose()
    heavy = look.get("heavy", 1.0)
    if gait in ("idle",):
        b = wave(t)
        p.move("body", y=0.01 * look["h"] * b)
        p.turn("armL", z=-4 - 2 * b).turn("armR", z=4 + 2 * b)
        p.turn("head", y=6 * wave(t, 1, 0.25))
        p.turn("cape", x=-3 - 3 * b)
    elif gait in ("run", "walk", "dash"):
        amp = {"walk": 22, "run": 38, "dash": 50}[gait] / heavy
        s = wave(t)
        p.turn("legL", x=-amp * s).turn("legR", x=amp * s)
        p.turn("armL", x=amp * 0.8 * s).turn("armR", x=-amp * 0.8 * s)
        p.turn("body", x=6 + (10 if gait == "dash" else 0))
        p.move("body", y=0.02 * look["h"] * abs(wave(t, 2)))
        p.move("root", y=0.02 * look["h"] * abs(wave(t, 1)))
        p.turn("cape", x=-15 - amp * 0.3)
    elif gait in ("attack", "attack2", "attack3"):
        s = swing(t)
        if look.get("weapon") == "bow":
            p.turn("armL", x=-85 * raise_up(t)).turn("armR", x=-85 * raise_up(t) + 20 * s)
        elif look.get("weapon") in ("staff", "orb_staff", "skull_staff", "wand"):
            p.turn("armR", x=-40 - 60 * max(0, -s) - 50 * max(0, s))
            p.turn("body", x=8 * s)
        else:
            # wind up high and back, strike down and across
            side = -1 if gait == "attack2" else 1
            p.turn("armR", x=-70 + 80 * s, y=0, z=side * 15 * s)
            p.turn("body", y=-25 * s * side, x=8 * max(0, s))
            p.turn("armL", x=-20 * max(0, s))
            p.turn("legL", x=-15 * max(0, s)).turn("legR", x=10 * max(0, s))
    elif gait in ("skill", "hold"):
        r = raise_up(t)
        if look.get("shield"):
            p.turn("armL", x=-85 * r, y=-20 * r).turn("body", x=10 * r)
            p.move("root", z=0.1 * look["h"] * r)
        else:
            p.turn("armR", x=-120 * r).turn("armL", x=-60 * r).turn("body", x=-6 * r)
    elif gait == "ultimate":
        r = raise_up(t)
        spin = keys(t, [(0, 0), (0.6, 360), (1, 360)])
        p.turn("armR", x=-160 * r).turn("armL", x=-160 * r)
        p.move("root", y=0.15 * look["h"] * math.sin(math.pi * min(1, t * 1.4)))
        p.turn("root", y=spin)
    elif gait in ("cast", "item", "passive", "enraged"):
        r = raise_up(t)
        shake = 6 * wave(t, 6) if gait == "enraged" else 0
        p.turn("armR", x=-95 * r, z=10 * r + shake).turn("armL", x=-95 * r, z=-10 * r - shake)
        p.turn("head", x=-10 * r)
    elif gait == "jump":
        up = math.sin(math.pi * t)
        p.move("root", y=0.4 * look["h"] * up)
        p.turn("legL", x=-30 * up).turn("legR", x=-20 * up)
        p.turn("armL", z=-60 * up).turn("armR", z=60 * up)
    elif gait == "hit":
        r = hit_recoil(t)
        p.turn("body", x=-18 * r).turn("head", x=-15 * r)
        p.turn("armL", z=-25 * r).turn("armR", z=25 * r)
        p.move("root", z=-0.05 * look["h"] * r)
    elif gait in ("death", "getup"):
        f = death_fall(t) if gait == "death" else 1 - death_fall(t)
        p.turn("root", x=-88 * f)
        p.move("root", y=0.05 * look["h"] * f)
        p.turn("armL", z=-50 * f).turn("armR", z=50 * f, x=-30 * f)
        p.turn("head", y=25 * f)
    return p
