#!/usr/bin/python3
"""The page's Chinese font, cut down to the characters the game can show: every character
of the game's sources and of its data files (the stand-in service's texts and the
reminders among them), and all of printable ASCII and the common full-width punctuation.
The whole font is 5 MB; the subset a small part of it.

    font_subset.py SOURCE-ROOT FONT OUT.ttf

Runs on Debian's python3 with python3-fonttools.
"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

root, font_file, out = Path(sys.argv[1]), sys.argv[2], Path(sys.argv[3])
texts = set(chr(c) for c in range(0x20, 0x7f))
texts |= set("，。！？：；、“”‘’（）《》【】…—·￥％＋－×÷～")
folders = ["playfield", "shell", "ui", "reward", "ads_analytics", "notifications", "service", "autoplay", "platform"]
files = [p for folder in folders for p in (root / folder).rglob("*") if p.suffix in (".cpp", ".h")]
files += [p for p in (root / "data").iterdir() if p.suffix == ".json"]
for path in files:
    texts |= set(path.read_text(encoding="utf-8", errors="ignore"))
wanted = {ord(c) for c in texts if ord(c) >= 0x20}

font = TTFont(font_file, fontNumber=0)
options = subset.Options()
options.layout_features = ["*"]
options.name_IDs = ["*"]
options.notdef_outline = True
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=wanted & set(font.getBestCmap()))
subsetter.subset(font)
out.parent.mkdir(parents=True, exist_ok=True)
font.save(out)
print(f"font subset: {len(wanted)} characters wanted, {out.stat().st_size} bytes ({out})")
