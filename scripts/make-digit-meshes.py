#!/usr/bin/env python3
"""Writes data/Resources/Meshes/Digit0.obj .. Digit9.obj: seven-segment digits of thin boxes.

A digit stands in its XY plane, 0.16 wide and 0.28 high, centred on the origin. The tile's
display lies flat, turned so that its back faces the camera: seen from there local +x is on
the left, so each glyph is drawn mirrored in x and reads the right way round.
"""
from pathlib import Path

W, H, T, D = 0.16, 0.28, 0.035, 0.01
SEGMENTS = {  # (x0, y0, x1, y1) of each segment, as the glyph is seen
    "a": (-W / 2, H / 2 - T, W / 2, H / 2),
    "b": (W / 2 - T, 0, W / 2, H / 2),
    "c": (W / 2 - T, -H / 2, W / 2, 0),
    "d": (-W / 2, -H / 2, W / 2, -H / 2 + T),
    "e": (-W / 2, -H / 2, -W / 2 + T, 0),
    "f": (-W / 2, 0, -W / 2 + T, H / 2),
    "g": (-W / 2, -T / 2, W / 2, T / 2),
}
DIGITS = ["abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"]


def box(x0, y0, z0, x1, y1, z1):
    """The six faces of a box, counter-clockwise from outside (as scripts/dress-levels.py)."""
    return [
        [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],
        [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)],
        [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)],
        [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)],
        [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)],
        [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)],
    ]


def main():
    meshes = Path(__file__).resolve().parent.parent / "data" / "Resources" / "Meshes"
    for digit, segments in enumerate(DIGITS):
        lines = [f"# Digit {digit}: seven-segment boxes, made by scripts/make-digit-meshes.py.",
                 "# Right-handed, Y up, counter-clockwise faces.", f"o Digit{digit}"]
        faces = []
        for s in segments:
            x0, y0, x1, y1 = SEGMENTS[s]
            faces += box(-x1, y0, -D, -x0, y1, D)
        for face in faces:
            lines += [f"v {x:g} {y:g} {z:g}" for x, y, z in face]
        for i in range(len(faces)):
            lines.append("f " + " ".join(str(4 * i + k + 1) for k in range(4)))
        (meshes / f"Digit{digit}.obj").write_text("\n".join(lines) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
