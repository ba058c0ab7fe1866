#!/usr/bin/env python3
"""Writes the game's placeholder icons: one 64x64 PNG under data/Resources/<folder> for every
sprite the packaged game data names, in the folder the game looks that kind up in, and for
every emoticon an NPC can show (those the game names itself, not its data). Existing
files are kept unless --force is given, and hand-made ones are never replaced. Each kind has
its own shape (a disc for materials, a rounded square for NPCs, a star for shop pictures,
...), filled with a colour and carrying an inner mark both chosen from the name, so two
icons side by side tell apart. Deterministic: the same name always gives the same file."""
import colorsys
import math
import pathlib
import struct
import sys
import xml.etree.ElementTree as ET
import zlib

SIZE = 64
root = pathlib.Path(__file__).resolve().parent.parent / "data"
definitions = root / "Resources" / "Definitions" / "kq7_definitions.xml"

# (table element, attribute, folder, shape): the loader reads the children of every element
# named like the table, and the sprite lookups add the folder in front of the name.
KINDS = [
    ("materials", "sprite_id", "Materials", "disc"),
    ("npc", "sprite_id", "NPCs", "rounded"),
    ("locations", "location_sprite", "DynamicSprites", "mountain"),
    ("questline", "sprite_id", "DynamicSprites", "shield"),
    ("camp_trailer_decorations", "sprite_id", "Camp/TrailerDecorationPreview", "house"),
    ("camp_spirits", "sprite_id", "Camp/Spirits", "ghost"),
    ("camp_artifacts", "sprite_id", "Artifacts", "diamond"),
    ("offer", "custom_sprite", "ShopOfferSprites", "star"),
    ("offer_graphics", "sprite", "ShopOfferSprites", "star"),
    ("offer", "background_sprite", "ShopBackgroundSprites", "background"),
]

# The emoticons' names (but "NONE", which shows nothing), as the game builds their keys.
EMOTICONS = ["Normal", "Sad", "Angry", "AfraidOf", "Talk", "QuestNew", "QuestFinished"]

# Pictures drawn by hand; a --force run must not replace them with a generated one.
HAND_MADE = {"Materials/mat_coins", "Materials/mat_gem", "NPCs/npc_wisp"}


def safe_name(name):
    # The name becomes part of a path: nothing that climbs out of the folder.
    parts = name.split("/")
    return all(p not in ("", ".", "..") and "\\" not in p and "\0" not in p for p in parts)


def sprite_names():
    try:
        document = ET.parse(definitions).getroot()
    except (OSError, ET.ParseError) as e:
        sys.exit(f"make-icons: cannot read {definitions}: {e}")
    found = {}
    for table, attribute, folder, shape in KINDS:
        for element in document.iter(table):
            for record in element:
                name = record.get(attribute, "")
                if not name:
                    continue  # an empty name asks for no picture
                if not safe_name(name):
                    print(f"make-icons: skipping unsafe sprite name {name!r} in {table}", file=sys.stderr)
                    continue
                found.setdefault((folder, name), shape)
    for name in EMOTICONS:
        found[("Emoticons", f"Emoticon-{name}")] = "bubble"
    return sorted(found.items())


# Signed distances in pixels from the icon's centre: negative inside.
def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def sdf(x, y):
        best, inside = float("inf"), False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return sdf


def disc(r, cx=0.0, cy=0.0):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(hw, hh, radius=0.0, cx=0.0, cy=0.0):
    def sdf(x, y):
        qx, qy = abs(x - cx) - hw + radius, abs(y - cy) - hh + radius
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - radius

    return sdf


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def star(points, outer, inner, cx=0.0, cy=0.0):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


def outline(shape):
    h = SIZE / 2 - 3  # the margin the hand-made icons leave
    if shape == "disc":
        return disc(h)
    if shape == "rounded":
        return box(h - 2, h - 2, 12)
    if shape == "mountain":
        return polygon([(-h, h - 6), (-h * 0.35, -h * 0.35), (-h * 0.05, -h * 0.05), (h * 0.3, -h), (h, h - 6)])
    if shape == "shield":
        return polygon([(-h + 4, -h), (h - 4, -h), (h - 4, h * 0.2), (0, h), (-h + 4, h * 0.2)])
    if shape == "house":
        return polygon([(0, -h), (h, -h * 0.15), (h - 6, -h * 0.15), (h - 6, h), (-h + 6, h),
                        (-h + 6, -h * 0.15), (-h, -h * 0.15)])
    if shape == "ghost":
        waves = [(h - 4 - i * (2 * h - 8) / 6, h - (6 if i % 2 else 0)) for i in range(7)]
        return union(disc(h - 4, 0, -h * 0.2), polygon([(h - 4, -h * 0.2)] + waves + [(-h + 4, -h * 0.2)]))
    if shape == "diamond":
        return polygon([(0, -h), (h * 0.8, 0), (0, h), (-h * 0.8, 0)])
    if shape == "star":
        return star(5, h, h * 0.5, 0, 2)
    if shape == "bubble":
        return union(disc(h - 4, 0, -3), polygon([(-h * 0.5, h * 0.3), (-h * 0.1, h * 0.5), (-h * 0.7, h)]))
    if shape == "background":
        return box(SIZE / 2, SIZE / 2)
    raise ValueError(shape)


# How far below the centre a shape's inner mark sits, to keep it on the shape's body.
MARK_DROP = {"mountain": 11, "star": 2, "bubble": -3}


def mark(seed):
    # The inner mark: one of a few small figures, from the name.
    kind = (seed >> 12) % 5
    if kind == 0:
        return disc(6)
    if kind == 1:
        ring = disc(8)
        return lambda x, y: abs(ring(x, y) + 4) - 2.5  # a band 5 px wide, 8 px out
    if kind == 2:
        return box(10, 3, 2)
    if kind == 3:
        return polygon([(0, -8), (7, 0), (0, 8), (-7, 0)])
    return union(disc(3.5, -7, 0), disc(3.5, 7, 0))


def colours(seed):
    hue = (seed % 360) / 360
    saturation = 0.5 + ((seed >> 9) % 4) * 0.08
    value = 0.72 + ((seed >> 11) % 3) * 0.08
    fill = colorsys.hsv_to_rgb(hue, saturation, value)
    rim = tuple(c * 0.62 for c in fill)
    light = tuple(c + (1 - c) * 0.65 for c in fill)
    return fill, rim, light


def pixels(name, shape):
    seed = zlib.crc32(name.encode())
    body, figure, drop = outline(shape), mark(seed), MARK_DROP.get(shape, 0)
    fill, rim, light = colours(seed)
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            x, y = px + 0.5 - SIZE / 2, py + 0.5 - SIZE / 2
            d = body(x, y)
            alpha = max(0.0, min(1.0, 0.5 - d))
            if alpha == 0.0:
                row += b"\0\0\0\0"
                continue
            edge = max(0.0, min(1.0, d + 3.5))  # a rim 3 px wide inside the edge
            colour = [f + (r - f) * edge for f, r in zip(fill, rim)]
            m = max(0.0, min(1.0, 0.5 - figure(x, y - drop)))
            colour = [c + (l - c) * m for c, l in zip(colour, light)]
            row += bytes(round(c * 255) for c in colour) + bytes([round(alpha * 255)])
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    force = "--force" in sys.argv[1:]
    for (folder, name), shape in sprite_names():
        path = root / "Resources" / folder / f"{name}.png"
        if path.exists() and (not force or f"{folder}/{name}" in HAND_MADE):
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png(pixels(name, shape)))
        print(f"make-icons: wrote {path.relative_to(root.parent)}")


if __name__ == "__main__":
    main()
