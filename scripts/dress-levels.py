#!/usr/bin/env python3
"""Gives the packaged demo levels their look, as simple shapes with colours:
- in each level's content scene (data/Scenes/Levels/<name>.json), the objects that move, go
  or change while playing carry their own mesh, next to the renderer the level contract puts
  there: tiles (a block on their grid point; dug tiles go with their object), the character,
  doors, pickups, ladders, teleports and entrances;
- in its "__graphics" companion: the sun (directional), the ground and the raised ground
  under grid points above height 0. (The level camera is LevelScene's.)
Only what is missing is added, so it can run again after the levels change.
Run from anywhere: python3 scripts/dress-levels.py"""
import json
import pathlib

root = pathlib.Path(__file__).resolve().parent.parent / "data" / "Scenes" / "Levels"

LOOKS = {  # component type suffix -> mesh, colour
    "LevelPlayerBehaviour": ("Meshes/Character", [0.25, 0.5, 0.95, 1]),
    "LevelDoorBehaviour": ("Meshes/Door", [0.55, 0.35, 0.2, 1]),
    "LevelPickupBehaviour": ("Meshes/Pickup", [1.0, 0.85, 0.2, 1]),
    "LevelLadderBehaviour": ("Meshes/Ladder", [0.5, 0.33, 0.18, 1]),
    "LevelTeleportBehaviour": ("Meshes/Teleport", [0.3, 0.9, 0.9, 1]),
    "LevelEntranceBehaviour": ("Meshes/Entrance", [0.6, 0.45, 0.75, 1]),
}
TILE = [0.78, 0.56, 0.34, 1]
PERMANENT_TILE = [0.55, 0.55, 0.6, 1]
CHEST_TILE = [0.92, 0.74, 0.25, 1]


def kinds(obj):
    return [c["type"].rsplit(".", 1)[-1] for c in obj.get("components", [])]


def material(name, color):
    return {"name": name, "shader": "Strata/Lit", "properties": {"_Color": {"color": color}}}


def dress_content(doc):
    # A door's mesh may sit on its "Leaf" child (scripts/animate-clips.py puts it there).
    leafed = {o.get("parent") for o in doc["objects"] if o["name"] == "Leaf" and "MeshFilter" in kinds(o)}
    for obj in doc["objects"]:
        k = kinds(obj)
        comps = obj.setdefault("components", [])
        has_filter = "MeshFilter" in k or obj.get("id") in leafed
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
            continue
        for kind, (mesh, color) in LOOKS.items():
            if kind in k and not has_filter:
                comps.append({"type": "Engine.MeshFilter", "fields": {"mesh": mesh}})
                if "MeshRenderer" not in k:
                    comps.append({"type": "Engine.MeshRenderer", "fields": {"materials": [material(kind[5:-9], color)]}})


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


def main():
    for path in sorted(root.glob("*.json")):
        if path.stem.endswith("__graphics"):
            continue
        content = json.loads(path.read_text(encoding="utf-8"))
        dress_content(content)
        path.write_text(json.dumps(content, indent=1) + "\n", encoding="utf-8")
        graphics_path = path.with_name(path.stem + "__graphics.json")
        if graphics_path.exists():
            graphics = json.loads(graphics_path.read_text(encoding="utf-8"))
            dress_graphics(graphics, content)
            graphics_path.write_text(json.dumps(graphics, indent=1) + "\n", encoding="utf-8")
        print(f"dress-levels: {path.name}")


if __name__ == "__main__":
    main()
