#!/usr/bin/env python3
"""Gives the packaged demo levels their look, as simple shapes with colours:
- in each level's content scene (data/Scenes/Levels/<name>.json), the objects that move, go
  or change while playing carry their own mesh, next to the renderer the level contract puts
  there: tiles (a block on their grid point; dug tiles go with their object), the character,
  doors, pickups, ladders, teleports, entrances, NPCs, signs, levers, valves, the boat, the
  combination lock and crates (a piece drawn by a child, such as a "Body", is left as it is);
- in its "__graphics" companion: the sun (directional), the ground and the raised ground
  under grid points above height 0. (The level camera is LevelScene's.)
- colliders, since a tap is a ray cast: each piece a tap answers (tiles, doors, pickups,
  entrances, levers, NPCs, signs, valves, blocks, laser pieces) gets a box fitted to what it
  draws; the content scene gets a "Ground" box under the grid and one under each raised grid
  point, so a tap on open floor lands on its tile;
- the drag markers' prefab gets its flat shapes.
Meshes named here that are missing under data/Resources/Meshes/ are written as boxes.
Only what is missing is added, so it can run again after the levels change.
Run from anywhere: python3 scripts/dress-levels.py"""
import json
import pathlib

data = pathlib.Path(__file__).resolve().parent.parent / "data"
root = data / "Scenes" / "Levels"
meshes = data / "Resources" / "Meshes"

LOOKS = {  # component type suffix -> mesh, colour
    "LevelPlayerBehaviour": ("Meshes/Character", [0.25, 0.5, 0.95, 1]),
    "LevelDoorBehaviour": ("Meshes/Door", [0.55, 0.35, 0.2, 1]),
    "LevelPickupBehaviour": ("Meshes/Pickup", [1.0, 0.85, 0.2, 1]),
    "LevelLadderBehaviour": ("Meshes/Ladder", [0.5, 0.33, 0.18, 1]),
    "LevelTeleportBehaviour": ("Meshes/Teleport", [0.3, 0.9, 0.9, 1]),
    "LevelEntranceBehaviour": ("Meshes/Entrance", [0.6, 0.45, 0.75, 1]),
    "LevelNPCBehaviour": ("Meshes/Character", [0.9, 0.45, 0.3, 1]),
    "LevelSignBehaviour": ("Meshes/Sign", [0.62, 0.47, 0.3, 1]),
    "LevelTriggerLeverBehaviour": ("Meshes/Lever", [0.85, 0.6, 0.2, 1]),
    "LevelFluidValveBehaviour": ("Meshes/Valve", [0.75, 0.2, 0.2, 1]),
    "LevelSocketPuzzleCombinationLockBehaviour": ("Meshes/Lock", [0.4, 0.42, 0.5, 1]),
    "LevelDecorationBehaviour": ("Meshes/Boat", [0.5, 0.36, 0.24, 1]),
    "LevelDraggableBehaviour": ("Meshes/Crate", [0.6, 0.45, 0.3, 1]),
}
# What a tap answers (the character's controller): these carry a collider.
TAPPABLE = {"LevelTileBehaviour", "LevelDoorBehaviour", "LevelPickupBehaviour", "LevelEntranceBehaviour",
            "LevelTriggerLeverBehaviour", "LevelNPCBehaviour", "LevelSignBehaviour", "LevelFluidValveBehaviour",
            "LevelDraggableBehaviour", "LevelLaserSourceBehaviour", "LevelLaserMirrorBehaviour",
            "LevelLaserBeamFilterBehaviour", "LevelLaserBeamSenzorBehaviour"}
# Boxes (min corner, max corner) of the meshes this script writes; origin on the grid point.
BOXES = {
    "Sign": [((-0.05, 0, -0.05), (0.05, 0.9, 0.05)), ((-0.35, 0.55, -0.04), (0.35, 1.05, 0.04))],
    "Lever": [((-0.25, 0, -0.2), (0.25, 0.15, 0.2)), ((-0.04, 0.15, -0.04), (0.04, 0.8, 0.04)),
              ((-0.08, 0.8, -0.08), (0.08, 0.95, 0.08))],
    "Valve": [((-0.08, 0, -0.08), (0.08, 0.7, 0.08)), ((-0.3, 0.7, -0.3), (0.3, 0.78, 0.3)),
              ((-0.1, 0.78, -0.1), (0.1, 0.86, 0.1))],
    "Lock": [((-0.3, 0, -0.2), (0.3, 0.7, 0.2)), ((-0.22, 0.3, -0.25), (0.22, 0.45, -0.2))],
    "Boat": [((-0.45, 0, -0.25), (0.45, 0.25, 0.25)), ((-0.03, 0.25, -0.03), (0.03, 1.0, 0.03)),
             ((0.03, 0.35, -0.02), (0.4, 0.9, 0.02))],
    "Crate": [((-0.45, 0, -0.45), (0.45, 0.9, 0.45))],
}
MIN_TAP = 0.4  # small pieces get at least this much width to tap on

TILE = [0.78, 0.56, 0.34, 1]
PERMANENT_TILE = [0.55, 0.55, 0.6, 1]
CHEST_TILE = [0.92, 0.74, 0.25, 1]


def write_box_mesh(name, boxes):
    lines = [f"# {name}: boxes, made for the game by scripts/dress-levels.py.",
             "# Right-handed, Y up, counter-clockwise faces; one unit per tile.", f"o {name}"]
    faces = []
    for (x0, y0, z0), (x1, y1, z1) in boxes:
        quads = [[(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],
                 [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)],
                 [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)],
                 [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],
                 [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],
                 [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)]]
        for quad in quads:
            base = len(lines) - 3 + 1
            lines.extend("v " + " ".join(f"{c:g}" for c in v) for v in quad)
            faces.append(f"f {base} {base + 1} {base + 2} {base + 3}")
    path = meshes / f"{name}.obj"
    if not path.exists():
        path.write_text("\n".join(lines + faces) + "\n", encoding="utf-8")


def mesh_bounds(mesh):
    """(min, max) of a mesh in its object's space: built-in primitives are unit, centred."""
    if not mesh.startswith("Meshes/"):
        return (-0.5, -0.5, -0.5), (0.5, 0.5, 0.5)
    vs = [[float(c) for c in l.split()[1:4]]
          for l in (meshes / (mesh[len("Meshes/"):] + ".obj")).read_text(encoding="utf-8").splitlines()
          if l.startswith("v ")]
    return tuple(min(v[i] for v in vs) for i in range(3)), tuple(max(v[i] for v in vs) for i in range(3))


def drawn_bounds(obj, children):
    """The box an object draws: its own mesh, else its children's (a "Body" under it)."""
    for c in obj.get("components", []):
        if c["type"] == "Engine.MeshFilter":
            return mesh_bounds(c["fields"]["mesh"])
    lo, hi = None, None
    for child in children.get(obj["id"], []):
        for c in child.get("components", []):
            if c["type"] != "Engine.MeshFilter":
                continue
            a, b = mesh_bounds(c["fields"]["mesh"])
            t = child.get("transform", {})
            p, sc = t.get("position", [0, 0, 0]), t.get("scale", [1, 1, 1])
            a = [p[i] + a[i] * sc[i] for i in range(3)]
            b = [p[i] + b[i] * sc[i] for i in range(3)]
            lo = a if lo is None else [min(lo[i], a[i]) for i in range(3)]
            hi = b if hi is None else [max(hi[i], b[i]) for i in range(3)]
    return (lo, hi) if lo is not None else None


def fit_collider(obj, children):
    bounds = drawn_bounds(obj, children)
    if bounds is None:
        return
    lo, hi = bounds
    size = [round(max(hi[i] - lo[i], MIN_TAP if i != 1 else 0.1), 3) for i in range(3)]
    center = [round((hi[i] + lo[i]) / 2, 3) for i in range(3)]
    comps = obj["components"]
    box = next((c for c in comps if c["type"] == "Engine.BoxCollider"), None)
    if box is None:
        box = {"type": "Engine.BoxCollider"}
        comps.append(box)
    if not box.get("fields"):
        box["fields"] = {"center": center, "size": size}


def kinds(obj):
    return [c["type"].rsplit(".", 1)[-1] for c in obj.get("components", [])]


def material(name, color):
    return {"name": name, "shader": "Strata/Lit", "properties": {"_Color": {"color": color}}}


def dress_content(doc):
    children = {}
    for obj in doc["objects"]:
        children.setdefault(obj.get("parent"), []).append(obj)
    for obj in doc["objects"]:
        dress_piece(obj, children)
    for obj in doc["objects"]:
        if TAPPABLE & set(kinds(obj)):
            fit_collider(obj, children)


def dress_piece(obj, children):
    k = kinds(obj)
    comps = obj.setdefault("components", [])
    has_filter = "MeshFilter" in k
    if "LevelTileBehaviour" in k:
        if not has_filter:
            comps.append({"type": "Engine.MeshFilter", "fields": {"mesh": "Meshes/Tile"}})
        tile = next(c for c in comps if c["type"].endswith("LevelTileBehaviour"))
        content = tile.get("fields", {}).get("Content", {})
        color = CHEST_TILE if obj["name"].startswith("ChestTile") else PERMANENT_TILE if content.get("IsPermanent") else TILE
        for r in comps:
            if r["type"] == "Engine.MeshRenderer":
                for m in r.setdefault("fields", {}).setdefault("materials", []) or []:
                    if m is not None:
                        m.setdefault("properties", {}).setdefault("_Color", {"color": color})
        return
    # A piece drawn by its children (a "Body") already shows.
    if has_filter or drawn_bounds(obj, children) is not None:
        return
    for kind, (mesh, color) in LOOKS.items():
        if kind == "LevelDecorationBehaviour" and not obj["name"].startswith("Boat"):
            continue
        if kind in k:
            comps.append({"type": "Engine.MeshFilter", "fields": {"mesh": mesh}})
            if "MeshRenderer" not in k:
                comps.append({"type": "Engine.MeshRenderer", "fields": {"materials": [material(kind[5:-9], color)]}})
            return


def world_positions(doc):
    by_id = {o["id"]: o for o in doc["objects"]}

    def world(o):
        p = [0.0, 0.0, 0.0]
        while o is not None:
            t = o.get("transform", {}).get("position", [0, 0, 0])
            p = [p[i] + t[i] for i in range(3)]
            o = by_id.get(o.get("parent"))
        return p

    return world


def dress_graphics(doc, content):
    objs = doc["objects"]
    names = {o["name"] for o in objs}
    next_id = max(o["id"] for o in objs) + 1
    top = objs[0]["id"]
    for o in objs:
        if o["name"] == "Sun":
            for c in o.get("components", []):
                if c["type"] == "Engine.Light":
                    c.setdefault("fields", {}).setdefault("type", "Directional")
                    c["fields"].setdefault("color", [1, 0.96, 0.88, 1])
        if o["name"] == "Ground" and "MeshFilter" not in kinds(o):
            o.setdefault("components", []).extend([
                {"type": "Engine.MeshFilter", "fields": {"mesh": "Cube"}},
                {"type": "Engine.MeshRenderer", "fields": {"materials": [material("Ground", [0.36, 0.52, 0.3, 1])]}}])
    # Raised ground: a column under every grid point above height 0.
    world = world_positions(content)
    for o in content["objects"]:
        if "LevelGridPointBehaviour" not in kinds(o) or not o["name"].startswith("GridPoint"):
            continue
        x, y, z = world(o)
        name = f"Raised_{int(x)}_{int(z)}"
        if y <= 0 or name in names:
            continue
        objs.append({"id": next_id, "name": name, "parent": top,
                     "transform": {"position": [x, y / 2, z], "scale": [1, y, 1]},
                     "components": [{"type": "Engine.MeshFilter", "fields": {"mesh": "Cube"}},
                                    {"type": "Engine.MeshRenderer",
                                     "fields": {"materials": [material("RaisedGround", [0.45, 0.62, 0.36, 1])]}}]})
        next_id += 1


def floor_colliders(content, graphics):
    """Boxes a tap on open floor hits: the ground under the grid, a column under each raised
    grid point (in the content scene, which a level always loads)."""
    objs = content["objects"]
    names = {o["name"] for o in objs}
    next_id = max(o["id"] for o in objs) + 1
    top = objs[0]["id"]
    ground = next((o for o in graphics["objects"] if o["name"] == "Ground"), None)
    if ground is not None and "Ground" not in names:
        t = ground["transform"]
        objs.append({"id": next_id, "name": "Ground", "parent": top, "transform": {"position": t["position"]},
                     "components": [{"type": "Engine.BoxCollider", "fields": {"size": t.get("scale", [1, 1, 1])}}]})
        next_id += 1
    world = world_positions(content)
    for o in list(objs):
        if "LevelGridPointBehaviour" not in kinds(o) or not o["name"].startswith("GridPoint"):
            continue
        x, y, z = world(o)
        name = f"Raised_{int(x)}_{int(z)}"
        if y <= 0 or name in names:
            continue
        objs.append({"id": next_id, "name": name, "parent": top, "transform": {"position": [x, y / 2, z]},
                     "components": [{"type": "Engine.BoxCollider", "fields": {"size": [1, y, 1]}}]})
        next_id += 1


def dress_drag_marker():
    """The drag path's marker: a flat frame and the pulsing square inside it, each a flat box
    under the part the marker scales."""
    path = data / "Resources" / "DynamicPrefabs" / "Others" / "LevelDraggablePath.json"
    doc = json.loads(path.read_text(encoding="utf-8"))
    objs = doc["objects"]
    if any(o["name"] == "Shape" for o in objs):
        return
    next_id = max(o["id"] for o in objs) + 1
    for part, y, size, color in (("PartRectangle", 0.03, 0.8, [0.95, 0.95, 0.85, 1]),
                                  ("PartRectangleInner", 0.05, 0.45, [1.0, 0.8, 0.25, 1])):
        parent = next(o for o in objs if o["name"] == part)
        objs.append({"id": next_id, "name": "Shape", "parent": parent["id"],
                     "transform": {"position": [0, y, 0], "scale": [size, 0.02, size]},
                     "components": [{"type": "Engine.MeshFilter", "fields": {"mesh": "Cube"}},
                                    {"type": "Engine.MeshRenderer", "fields": {"materials": [material("DragMarker", color)]}}]})
        next_id += 1
    path.write_text(json.dumps(doc, indent=1) + "\n", encoding="utf-8")


def main():
    for name, boxes in BOXES.items():
        write_box_mesh(name, boxes)
    dress_drag_marker()
    for path in sorted(root.glob("*.json")):
        if path.stem.endswith("__graphics"):
            continue
        content = json.loads(path.read_text(encoding="utf-8"))
        dress_content(content)
        graphics_path = path.with_name(path.stem + "__graphics.json")
        if graphics_path.exists():
            graphics = json.loads(graphics_path.read_text(encoding="utf-8"))
            dress_graphics(graphics, content)
            floor_colliders(content, graphics)
            graphics_path.write_text(json.dumps(graphics, indent=1) + "\n", encoding="utf-8")
        path.write_text(json.dumps(content, indent=1) + "\n", encoding="utf-8")
        print(f"dress-levels: {path.name}")


if __name__ == "__main__":
    main()
