#!/usr/bin/env python3
"""Writes the game's sound clips: one short WAV file under data/Resources/Sounds for every
clip the packaged scenes and templates name ({"asset": "Sounds/<name>"}). Existing files are
kept unless --force is given. The sounds are made here, from the name: "ambience" gives a soft
two-second noise loop, "fire" a crackle, "walk" a loop of footfalls, "dig" a scrape and
knock, "click" a tick, anything else a short tone whose
pitch follows the name. Deterministic: the same name always gives the same file."""
import json
import math
import pathlib
import random
import struct
import sys
import wave
import zlib

RATE = 22050
root = pathlib.Path(__file__).resolve().parent.parent / "data"


def clip_names():
    names = set()

    def walk(value):
        if isinstance(value, dict):
            key = value.get("asset")
            if isinstance(key, str) and key.startswith("Sounds/"):
                names.add(key[len("Sounds/"):])
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    for path in sorted(list((root / "Scenes").rglob("*.json")) + list((root / "Resources").rglob("*.json"))):
        try:
            walk(json.loads(path.read_text(encoding="utf-8")))
        except (ValueError, UnicodeDecodeError) as e:
            print(f"make-sounds: skipping {path}: {e}", file=sys.stderr)
    return sorted(names)


def samples_for(name):
    seed = zlib.crc32(name.encode())
    rng = random.Random(seed)
    lower = name.lower()
    if "ambience" in lower or "loop" in lower:
        # Low-passed noise with a slow swell; starts and ends at the same level, so it loops.
        n, out, smooth = RATE * 2, [], 0.0
        for i in range(n):
            smooth += (rng.uniform(-1, 1) - smooth) * 0.04
            swell = 0.7 + 0.3 * math.sin(2 * math.pi * i / n)
            out.append(smooth * swell * 1.6)
        return out
    if "fire" in lower or "crackle" in lower:
        n, out, smooth = RATE * 2, [], 0.0
        for i in range(n):
            smooth += (rng.uniform(-1, 1) - smooth) * 0.1
            pop = rng.uniform(-1, 1) if rng.random() < 0.002 else 0.0
            out.append(smooth * 0.5 + pop)
        return out
    if "walk" in lower or "step" in lower:
        # Two soft footfalls in half a second; silent at both ends, so it loops.
        n, out = RATE // 2, []
        for i in range(n):
            t = i % (n // 2)
            thump = math.sin(2 * math.pi * 90 * t / RATE) * math.exp(-t / (RATE * 0.02))
            out.append((thump + rng.uniform(-0.15, 0.15) * math.exp(-t / (RATE * 0.01))) * 0.8)
        return out
    if "dig" in lower:
        # A shovel: a short scrape of noise, then a dull knock.
        n, out, smooth = int(RATE * 0.35), [], 0.0
        for i in range(n):
            smooth += (rng.uniform(-1, 1) - smooth) * 0.3
            scrape = smooth * math.exp(-i / (RATE * 0.08))
            knock = math.sin(2 * math.pi * 140 * i / RATE) * math.exp(-i / (RATE * 0.05))
            out.append(scrape * 0.9 + knock * 0.6)
        return out
    if "click" in lower or "tap" in lower:
        n = int(RATE * 0.04)
        return [math.sin(2 * math.pi * 1800 * i / RATE) * (1 - i / n) ** 3 for i in range(n)]
    pitch = 220 * 2 ** ((seed % 24) / 12)
    n = int(RATE * 0.3)
    return [math.sin(2 * math.pi * pitch * i / RATE) * math.exp(-6 * i / n) * min(1.0, i / 40) for i in range(n)]


def write(path, samples):
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 0.6 * 32767)) for s in samples))


def main():
    force = "--force" in sys.argv[1:]
    for name in clip_names():
        path = root / "Resources" / "Sounds" / f"{name}.wav"
        if path.exists() and not force:
            continue
        write(path, samples_for(name))
        print(f"make-sounds: wrote {path.relative_to(root.parent)}")


if __name__ == "__main__":
    main()
