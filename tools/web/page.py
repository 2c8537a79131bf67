#!/usr/bin/env python3
"""Puts the page's own files beside the built program: index.html, the manifest, the
icons, and the offline worker with the list of this build's files and a name of its own
(a digest of them), so a new build replaces the old offline copy."""
import hashlib
import json
import shutil
import sys
from pathlib import Path

source, page = Path(sys.argv[1]), Path(sys.argv[2])
for name in ("index.html", "manifest.webmanifest", "icon.svg"):
    shutil.copyfile(source / name, page / name)

served = sorted(p.name for p in page.iterdir()
                if p.is_file() and p.name != "sw.js" and not p.name.endswith(".gz"))
digest = hashlib.sha256()
for name in served:
    digest.update(name.encode())
    digest.update((page / name).read_bytes())
files = ["./"] + [name for name in served if name in {
    "index.html", "manifest.webmanifest", "icon.svg", "volley.js", "volley.wasm", "volley.data"}]
worker = (source / "sw.js.in").read_text()
worker = worker.replace("@BUILD@", digest.hexdigest()[:12]).replace("@FILES@", json.dumps(files))
(page / "sw.js").write_text(worker)
print(f"page: {page} ({', '.join(served + ['sw.js'])})")
