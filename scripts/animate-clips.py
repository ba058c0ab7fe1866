#!/usr/bin/env python3
"""Gives the packaged animation clips and animator states their curves:
- doors: the door's mesh sits on a child "Leaf" (the collider stays on the door, so an open
  door can still be tapped); "Open" lowers the leaf into its threshold, "Close" raises it;
- levers tilt ("PullUp" and "Open" to pulled, "PullDown" back); permanent tiles sink on "Open";
- the character's and the NPCs' states breathe, bob, squash or stretch, ending where they
  started, so a state left half way leaves no lasting pose; only scales are animated, as code
  moves and turns them;
- the HUD: the cinematic stripes slide in from beyond the screen's top and bottom edges and
  out again (they start outside); the energy widget pulses.
Curves already there are replaced, so it can run again after the data changes.
Run from anywhere: python3 scripts/animate-clips.py"""
import json
import pathlib

data = pathlib.Path(__file__).resolve().parent.parent / "data"
levels = data / "Scenes" / "Levels"
ingame = data / "Resources" / "UI" / "Screens" / "IngameScreen.json"


def key(t, v):
    return {"time": t, "value": v}


def curve(path, prop, *keys):
    return {"path": path, "property": prop, "keys": [key(t, v) for t, v in keys]}


DOOR_OPEN = 0.06  # the leaf's height at rest when open, over its closed height
DOORS = {
    "Open": [curve("Leaf", "localScale.y", (0, 1), (1, DOOR_OPEN))],
    "Close": [curve("Leaf", "localScale.y", (0, DOOR_OPEN), (1, 1))],
}
LEVER_PULLED = -35
LEVERS = {
    "PullUp": [curve("", "localEulerAngles.z", (0, 0), (0.5, LEVER_PULLED))],
    "PullDown": [curve("", "localEulerAngles.z", (0, LEVER_PULLED), (0.5, 0))],
    "Open": [curve("", "localEulerAngles.z", (0, 0), (0.5, LEVER_PULLED))],
}
TILES = {"Open": [curve("", "localScale.y", (0, 1), (1, 0.35))]}


def breathe(prop, depth):
    return [curve("", prop, (0, 1), (0.5, depth), (1, 1))]


def bob(prop, depth):
    return [curve("", prop, (0, 1), (0.25, depth), (0.5, 1), (0.75, depth), (1, 1))]


CHARACTERS = {
    "Idle": breathe("localScale.y", 1.03),
    "IdleHold": breathe("localScale.y", 1.03),
    "Move": bob("localScale.y", 0.94),
    "Climb": bob("localScale.x", 0.92),
    "ClimbDown": bob("localScale.x", 0.92),
    "Dig": [curve("", "localScale.y", (0, 1), (0.3, 0.8), (0.6, 1.08), (1, 1))],
    "DigHammer": [curve("", "localScale.y", (0, 1), (0.3, 0.8), (0.6, 1.08), (1, 1))],
    "Push": breathe("localScale.z", 0.9),
    "Pull": breathe("localScale.z", 0.9),
    "Use": breathe("localScale.y", 1.08),
    "UseButton": breathe("localScale.y", 1.08),
    "Wave": bob("localScale.x", 1.06),
}
STRIPE = 60  # half a stripe's height: its centre this far beyond an edge hides it
STRIPES = {
    "StripesOpen": [curve("StripeTop", "anchoredPosition.y", (0, STRIPE), (0.5, -STRIPE)),
                    curve("StripeBottom", "anchoredPosition.y", (0, -STRIPE), (0.5, STRIPE))],
    "StripesClose": [curve("StripeTop", "anchoredPosition.y", (0, -STRIPE), (0.5, STRIPE)),
                     curve("StripeBottom", "anchoredPosition.y", (0, STRIPE), (0.5, -STRIPE))],
}
ENERGY = {
    "Idle": [curve("", "localScale.x", (0, 1)), curve("", "localScale.y", (0, 1))],
    "ResourceProgressPanelAnim": [curve("", "localScale.x", (0, 1), (0.25, 1.15), (0.5, 1)),
                                  curve("", "localScale.y", (0, 1), (0.25, 1.15), (0.5, 1))],
}


def kinds(obj):
    return [c["type"].rsplit(".", 1)[-1] for c in obj.get("components", [])]


def table_for(obj):
    k = kinds(obj)
    if "LevelDoorBehaviour" in k:
        return DOORS
    if "LevelTriggerLeverBehaviour" in k:
        return LEVERS
    if "LevelTileBehaviour" in k:
        return TILES
    if "LevelPlayerBehaviour" in k or "LevelNPCBehaviour" in k:
        return CHARACTERS
    if obj["name"] == "SequenceStripes":
        return STRIPES
    if obj["name"] == "Energy":
        return ENERGY
    return None


def give_curves(obj, where):
    table = table_for(obj)
    for c in obj.get("components", []):
        fields = c.get("fields", {})
        entries = fields.get("clips") if c["type"] == "Engine.Animation" else \
            fields.get("states") if c["type"] == "Engine.Animator" else None
        for entry in entries or []:
            curves = (table or {}).get(entry["name"])
            if curves is None:
                raise SystemExit(f"animate-clips: no curves for '{entry['name']}' on '{obj['name']}' in {where}")
            entry["curves"] = curves


def give_door_leaf(doc, obj):
    """Moves the door's mesh and renderer onto a child "Leaf", once."""
    objs = doc["objects"]
    if any(o.get("parent") == obj["id"] and o["name"] == "Leaf" for o in objs):
        return
    comps = obj["components"]
    drawn = [c for c in comps if c["type"] in ("Engine.MeshFilter", "Engine.MeshRenderer")]
    if not drawn:
        return
    obj["components"] = [c for c in comps if c not in drawn]
    leaf = {"name": "Leaf", "parent": obj["id"], "components": drawn, "id": max(o["id"] for o in objs) + 1}
    objs.insert(objs.index(obj) + 1, leaf)


def main():
    for path in sorted(levels.glob("*.json")):
        if path.stem.endswith("__graphics"):
            continue
        doc = json.loads(path.read_text(encoding="utf-8"))
        for obj in list(doc["objects"]):
            if "LevelDoorBehaviour" in kinds(obj):
                give_door_leaf(doc, obj)
            give_curves(obj, path.name)
        path.write_text(json.dumps(doc, indent=1) + "\n", encoding="utf-8")
        print(f"animate-clips: {path.name}")
    # The screen file keeps one object per line.
    doc = json.loads(ingame.read_text(encoding="utf-8"))
    for obj in doc["objects"]:
        if obj["name"] == "StripeTop":
            rect_fields(obj)["anchoredPosition"] = [0, STRIPE]
        if obj["name"] == "StripeBottom":
            rect_fields(obj)["anchoredPosition"] = [0, -STRIPE]
        give_curves(obj, ingame.name)
    lines = ",\n".join("  " + json.dumps(o) for o in doc["objects"])
    ingame.write_text('{"objects": [\n' + lines + "\n]}\n", encoding="utf-8")
    print(f"animate-clips: {ingame.name}")


def rect_fields(obj):
    return next(c for c in obj["components"] if c["type"] == "Engine.RectTransform")["fields"]


if __name__ == "__main__":
    main()
