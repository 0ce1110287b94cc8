"""Building blocks for the model scripts: parts in game axes, palette colours, a skeleton,
clips keyed from pose functions, and the GLB export.

Game axes: +x is the model's right hand, +y up, +z forward. Blender's are z up with the
model facing -y, and the glTF exporter turns Blender's axes into glTF's (+y up, facing +z);
the game's loader mirrors x on the way in. So a part placed at game (x, y, z) goes to
Blender (-x, -z, y).
"""
import math

import bmesh
import bpy
from mathutils import Matrix, Quaternion, Vector


def srgb(c):
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def to_blender(p):
    return Vector((-p[0], -p[2], p[1]))


# Game-axis rotation (degrees, applied z, then x, then y like the game's Euler angles) as
# a Blender matrix. A positive turn about x takes +y towards +z (up tips forward).
def game_rotation(euler):
    rx, ry, rz = (math.radians(a) for a in euler)
    # Blender axes of the game's x, y, z and the sign that keeps each turn's sense.
    mx = Matrix.Rotation(rx, 4, Vector((1, 0, 0)))   # game x = -bx, left-handed: +rx about bx
    my = Matrix.Rotation(-ry, 4, Vector((0, 0, 1)))  # game y = bz; +ry takes +z to +x
    mz = Matrix.Rotation(rz, 4, Vector((0, 1, 0)))   # game z = -by
    return my @ mx @ mz


class Mesh:
    """One character or prop: every part goes into one bmesh, each vertex weighted fully
    to the bone its part rides on, each corner coloured from the palette."""

    def __init__(self):
        self.bm = bmesh.new()
        # One colour per vertex (every part has vertices of its own): the exporter reads the
        # colour attribute by vertex.
        self.color = self.bm.verts.layers.color.new("Col")
        self.deform = self.bm.verts.layers.deform.verify()
        self.done = self.bm.verts.layers.int.new("done")  # 1 once a part has placed it
        self.groups = []

    def _group(self, bone):
        if bone not in self.groups:
            self.groups.append(bone)
        return self.groups.index(bone)

    def _new_verts(self, make):
        make()
        verts = [v for v in self.bm.verts if v[self.done] == 0]
        for v in verts:
            v[self.done] = 1
        return verts

    def _finish(self, verts, size, at, euler, color, bone):
        m = Matrix.Translation(to_blender(at)) @ game_rotation(euler or (0, 0, 0))
        s = Matrix.Diagonal(Vector((size[0], size[2], size[1], 1.0)))
        bmesh.ops.transform(self.bm, matrix=m @ s, verts=verts)
        faces = set()
        for v in verts:
            faces.update(v.link_faces)
        # The corner colours are stored as sRGB and exported linear: store the palette's
        # value encoded, so the file holds the palette as written.
        rgba = tuple(srgb(c) for c in color[:3]) + (1.0,)
        for f in faces:
            f.smooth = False
        for v in verts:
            v[self.color] = rgba
        if bone is not None:
            g = self._group(bone)
            for v in verts:
                v[self.deform][g] = 1.0
        return verts

    def box(self, size, at, color, bone=None, euler=None, bevel=0.0):
        """Box of full extents size; bevel (a share of the unit cube's edge) chamfers it."""
        def make():
            r = bmesh.ops.create_cube(self.bm, size=1.0)
            if bevel > 0:
                edges = list({e for v in r["verts"] for e in v.link_edges})
                bmesh.ops.bevel(self.bm, geom=edges, offset=bevel, segments=1,
                                affect="EDGES", profile=0.5)
        return self._finish(self._new_verts(make), size, at, euler, color, bone)

    def cyl(self, size, at, color, bone=None, euler=None, segments=8, top=1.0):
        """Cylinder along y of full size [dx, dy, dz]; top < 1 tapers it (0: a cone)."""
        def make():
            bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                  radius1=0.5, radius2=0.5 * top, depth=1.0)
        return self._finish(self._new_verts(make), size, at, euler, color, bone)

    def cone(self, size, at, color, bone=None, euler=None, segments=8):
        return self.cyl(size, at, color, bone, euler, segments, top=0.0)

    def ball(self, size, at, color, bone=None, euler=None, segments=8, rings=5):
        def make():
            bmesh.ops.create_uvsphere(self.bm, u_segments=segments, v_segments=rings,
                                      radius=0.5)
        return self._finish(self._new_verts(make), size, at, euler, color, bone)

    def rock(self, size, at, color, bone=None, euler=None, seed=0):
        """An icosphere with its corners pushed in and out: rocks, blobs, bark."""
        def make():
            r = bmesh.ops.create_icosphere(self.bm, subdivisions=1, radius=0.5)
            for i, v in enumerate(r["verts"]):
                h = math.sin((i + 1) * 12.9898 + seed * 78.233) * 43758.5453
                v.co *= 0.82 + 0.36 * (h - math.floor(h))
        return self._finish(self._new_verts(make), size, at, euler, color, bone)

    def triangles(self):
        return sum(len(f.verts) - 2 for f in self.bm.faces)

    def to_object(self, name):
        # Some bmesh operators hand back faces in an order that follows memory addresses,
        # so two runs would write the same triangles in a different order. Sorting the faces
        # by what they are (corners in loop order, then colour) makes the file the same
        # bytes on every run.
        def key(f):
            return (tuple(tuple(l.vert.co) for l in f.loops),
                    tuple(tuple(l.vert[self.color]) for l in f.loops))
        rank = {f: i for i, f in enumerate(sorted(self.bm.faces, key=key))}
        self.bm.faces.sort(key=lambda f: rank[f])
        me = bpy.data.meshes.new(name)
        self.bm.to_mesh(me)
        self.bm.free()
        obj = bpy.data.objects.new(name, me)
        bpy.context.scene.collection.objects.link(obj)
        for g in self.groups:
            obj.vertex_groups.new(name=g)
        return obj


class Skeleton:
    """Bones by name with their joint in game axes and a parent. Every bone points up
    with no roll, so a pose's turns read the same in every bone."""

    def __init__(self):
        self.bones = []  # (name, joint, parent)

    def add(self, name, joint, parent=None):
        self.bones.append((name, tuple(joint), parent))
        return name

    def names(self):
        return [b[0] for b in self.bones]

    def build(self, name):
        data = bpy.data.armatures.new(name + "_rig")
        arm = bpy.data.objects.new(name + "_rig", data)
        bpy.context.scene.collection.objects.link(arm)
        bpy.context.view_layer.objects.active = arm
        bpy.ops.object.mode_set(mode="EDIT")
        for bname, joint, parent in self.bones:
            eb = data.edit_bones.new(bname)
            eb.head = to_blender(joint)
            eb.tail = eb.head + Vector((0, 0, 0.1))
            eb.roll = 0
            if parent:
                eb.parent = data.edit_bones[parent]
        bpy.ops.object.mode_set(mode="OBJECT")
        return arm


def _bone_quat(euler):
    """Game-axis turn (degrees: pitch about x, yaw about y, roll about z) in the local
    space of an upright bone: its local x is Blender's x, local y Blender's z, local z
    Blender's -y."""
    m = game_rotation(euler)
    # Rest frame of an upright bone in Blender axes (columns: local x, y, z).
    rest = Matrix(((1, 0, 0), (0, 0, 1), (0, -1, 0))).transposed()
    local = rest.inverted() @ m.to_3x3() @ rest
    return local.to_quaternion()


def add_clips(arm, clips, keys=9, fps=8):
    """clips: list of (name, seconds, loop, pose(t) -> {bone: (euler, offset)}) with t in
    0..1. Each becomes an action on its own NLA track named after it, which the exporter
    writes as one glTF animation of that name."""
    arm.animation_data_create()
    scene = bpy.context.scene
    scene.render.fps = fps
    for name, seconds, loop, pose in clips:
        action = bpy.data.actions.new(name)
        arm.animation_data.action = action
        frames = max(2, int(round(seconds * fps)))
        for k in range(keys):
            t = k / (keys - 1)
            frame = 1 + t * frames
            values = pose(t)
            for pb in arm.pose.bones:
                euler, offset = values.get(pb.name, ((0, 0, 0), (0, 0, 0)))
                pb.rotation_mode = "QUATERNION"
                pb.rotation_quaternion = _bone_quat(euler)
                o = to_blender(offset)
                # Local axes of an upright bone: x = bx, y = bz, z = -by.
                pb.location = Vector((o.x, o.z, -o.y))
                pb.keyframe_insert("rotation_quaternion", frame=frame, group=pb.name)
                pb.keyframe_insert("location", frame=frame, group=pb.name)
        track = arm.animation_data.nla_tracks.new()
        track.name = name
        track.strips.new(name, 1, action)
        arm.animation_data.action = None
    for pb in arm.pose.bones:
        pb.rotation_quaternion = Quaternion()
        pb.location = Vector()


def reset_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def export(path, skinned):
    kwargs = dict(filepath=path, export_format="GLB", export_yup=True, export_apply=False,
                  export_texcoords=False, export_normals=True, export_colors=True,
                  export_materials="NONE", export_cameras=False, export_lights=False,
                  export_extras=False)
    if skinned:
        kwargs.update(export_skins=True, export_animations=True, export_nla_strips=True,
                      export_force_sampling=True, export_def_bones=False)
    else:
        kwargs.update(export_skins=False, export_animations=False)
    bpy.ops.export_scene.gltf(**kwargs)


def character(name, mesh, skeleton, clips, path):
    arm = skeleton.build(name)
    obj = mesh.to_object(name)
    obj.parent = arm
    mod = obj.modifiers.new("rig", "ARMATURE")
    mod.object = arm
    add_clips(arm, clips)
    export(path, skinned=True)


def prop(name, mesh, path):
    mesh.to_object(name)
    export(path, skinned=False)
