#!/usr/bin/env python3
"""Writes the page program's stamp into it: a digest of the linked program over the slot
that holds it (shell/services/ProgramFiles.cpp), so the files baked by this very program
(the atlas) are known for its own at start, and those of any other build are not.

    stamp.py PROGRAM.wasm

The digest is taken with the slot's dots in place, so stamping again changes nothing.
"""
import hashlib
import sys
from pathlib import Path

MARK = b"volley-program-stamp:"
WIDTH = 64

program = Path(sys.argv[1])
data = bytearray(program.read_bytes())
at = data.find(MARK)
if at < 0 or data.find(MARK, at + 1) >= 0:
    sys.exit(f"stamp.py: {program} holds the stamp's slot {'not' if at < 0 else 'more than'} once")
slot = slice(at + len(MARK), at + len(MARK) + WIDTH)
unstamped = bytearray(data)
unstamped[slot] = b"." * WIDTH
digest = hashlib.sha256(unstamped).hexdigest().encode()
if data[slot] != digest:
    data[slot] = digest
    program.write_bytes(data)
print(f"stamp: {program} {digest.decode()[:12]}")
