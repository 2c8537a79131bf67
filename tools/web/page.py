#!/usr/bin/env python3
"""Puts the page's own files beside the built program: index.html, the manifest, the
icons, and the offline worker with the list of this build's files and a name of its own
(a digest of them), so a new build replaces the old offline copy."""
import hashlib
import json
import shutil
import struct
import sys
import zlib
from pathlib import Path


def icon_png(size):
    """The home-screen icon (icon.svg's picture) as a PNG, for browsers that want one:
    three squares and a ball on the game's background."""
    background, ball = (0x1B, 0x1F, 0x3A), (0xFF, 0xFF, 0xFF)
    squares = [((72, 72, 232, 232), (0xF2, 0xA3, 0x3A)), ((280, 72, 440, 232), (0xE2, 0x56, 0x6B)),
               ((176, 250, 336, 360), (0x4F, 0xB3, 0xE8))]
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            u, v = x * 512 / size, y * 512 / size
            colour = background
            for (x0, y0, x1, y1), c in squares:
                if x0 <= u < x1 and y0 <= v < y1:
                    colour = c
            if (u - 256) ** 2 + (v - 440) ** 2 <= 34 ** 2:
                colour = ball
            row += bytes(colour)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


source, page = Path(sys.argv[1]), Path(sys.argv[2])
for name in ("index.html", "manifest.webmanifest", "icon.svg"):
    shutil.copyfile(source / name, page / name)
for size in (192, 512):
    (page / f"icon-{size}.png").write_bytes(icon_png(size))

served = sorted(p.name for p in page.iterdir()
                if p.is_file() and p.name != "sw.js" and not p.name.endswith(".gz"))
digest = hashlib.sha256()
for name in served:
    digest.update(name.encode())
    digest.update((page / name).read_bytes())
files = ["./"] + [name for name in served if name in {
    "index.html", "manifest.webmanifest", "icon.svg", "icon-192.png", "icon-512.png", "volley.js", "volley.wasm",
    "volley.data", "volley.atlas"}]
worker = (source / "sw.js.in").read_text()
later = [name for name in served if name == "wqy-microhei.ttc"]
worker = worker.replace("@BUILD@", digest.hexdigest()[:12]).replace("@FILES@", json.dumps(files))
worker = worker.replace("@LATER@", json.dumps(later))
(page / "sw.js").write_text(worker)
print(f"page: {page} ({', '.join(served + ['sw.js'])})")
