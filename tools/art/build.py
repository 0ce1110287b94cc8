"""Builds every model of the game from code and writes it as GLB under the output folder.

    blender -b --factory-startup -P tools/art/build.py -- <out> [name ...]

<out> is content/models/gltf; names limit the run to those models (tools/art/build passes
them through). Every character gets one clip per animator state name in content/anim.
"""
import glob
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kinds  # noqa: E402
import props  # noqa: E402
import rig  # noqa: E402
from poses import LOOPING, gait_of  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
CONTENT = os.path.join(ROOT, "content")


def state_names():
    names = {"hit"}
    for f in glob.glob(os.path.join(CONTENT, "anim", "*.json")):
        with open(f) as fh:
            data = json.load(fh)
        for c in data.get("controllers", []):
            if c["name"] == "skillButton":
                continue
            for layer in c.get("layers", []):
                for st in layer.get("states", []):
                    names.add(st["name"])
    return sorted(names)


def primitive_height(name):
    if name in kinds.HEIGHTS:
        return kinds.HEIGHTS[name]
    for f in glob.glob(os.path.join(CONTENT, "models", "**", "*.json"), recursive=True):
        with open(f) as fh:
            data = json.load(fh)
        if data.get("name", os.path.splitext(os.path.basename(f))[0]) != name:
            continue
        return max(p.get("offset", [0, 0, 0])[1] + p["size"][1] / 2 for p in data["parts"])
    raise KeyError("no primitive model named " + name)


def build_character(name, out, states):
    family, params = kinds.CHARACTERS[name]
    make, pose = kinds.FAMILIES[family]
    look = dict(params)
    look["h"] = primitive_height(name)
    rig.reset_scene()
    mesh, skeleton = make(look)
    tris = mesh.triangles()
    clips = []
    for st in states:
        g = gait_of(st)
        clips.append((st, 1.0, g in LOOPING, lambda t, g=g: pose(g, t, look)))
    path = os.path.join(out, name + ".glb")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rig.character(os.path.basename(name), mesh, skeleton, clips, path)
    print("model %-32s %-9s %5d triangles %2d joints" % (name, family, tris, len(skeleton.bones)))


def main():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    if not argv:
        sys.exit("usage: blender -b --factory-startup -P tools/art/build.py -- <out> [name ...]")
    out, only = argv[0], set(argv[1:])
    states = state_names()
    for name in kinds.CHARACTERS:
        if not only or name in only:
            build_character(name, out, states)
    for name, make in props.PROPS.items():
        if not only or name in only:
            rig.reset_scene()
            mesh = make()
            tris = mesh.triangles()
            path = os.path.join(out, name + ".glb")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            rig.prop(os.path.basename(name), mesh, path)
            print("model %-32s %-9s %5d triangles" % (name, "prop", tris))


main()
