#!/usr/bin/env python3
"""The browser build's program under node against the native program: the headless
suite's smoke checks, and one game on every build.

    node_checks.py PAGE-DIR NATIVE-VOLLEY [OTHER-NATIVE-VOLLEY...]

- boot: the program starts, runs 60 frames headless and stops with status 0;
- 300 frames, and a scripted volley: the state snapshot (--dump-state) equals native's;
- the bot's report over a sample of levels (result, turns, score, stars, simulated
  seconds, bricks) equals native's, build for build: a replay gives the same game.
"""
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

# Levels and seeds for the bot: early, middle and late levels, several seeds.
BOT_SAMPLE = [(1, 1), (5, 7), (12, 2), (30, 3), (40, 1), (77, 5), (150, 2), (250, 4)]
# Differs from run to run by nature: how long the machine took.
RUN_TIME_FIELDS = {"wallSeconds"}


def run_web(page, args, env=None):
    # Node 20 would fetch the program's files by URL; from the page folder they are files.
    command = ["node", "--no-experimental-fetch", "volley.js", *args]
    return subprocess.run(command, cwd=page, capture_output=True, text=True, env=env, timeout=600)


def run_native(volley, args):
    return subprocess.run([volley, *args], capture_output=True, text=True, timeout=600)


def last_json(text):
    for line in reversed(text.splitlines()):
        line = line.strip()
        if line.startswith("{"):
            return json.loads(line)
    raise AssertionError("no JSON line in the output:\n" + text[-2000:])


def differences(a, b, path=""):
    if type(a) is not type(b):
        return [f"{path}: {a!r} / {b!r}"]
    if isinstance(a, dict):
        out = []
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                out.append(f"{path}/{key}: only in {'the first' if key in a else 'the second'}")
            else:
                out += differences(a[key], b[key], f"{path}/{key}")
        return out
    if isinstance(a, list):
        if len(a) != len(b):
            return [f"{path}: {len(a)} items / {len(b)}"]
        return [d for i, (x, y) in enumerate(zip(a, b)) for d in differences(x, y, f"{path}[{i}]")]
    return [] if a == b else [f"{path}: {a!r} / {b!r}"]


failures = []


def check(name, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else "\n     " + detail.replace("\n", "\n     ")))
    if not ok:
        failures.append(name)


def main():
    page = Path(sys.argv[1]).resolve()
    natives = [str(Path(v).resolve()) for v in sys.argv[2:]]
    work = Path(tempfile.mkdtemp(prefix="volley-web-node-"))

    boot = run_web(page, ["--headless", "--frames", "60"])
    check("boot: 60 frames headless, status 0", boot.returncode == 0, boot.stderr[-2000:])

    # The program under node sees the machine's files under /host.
    shot = work / "volley.txt"
    shot.write_text("wait 60\npress 0.3 2\ndrag 0.37 2\nrelease 0.37 2\nwait 600\n")
    cases = {
        "300 frames": ["--headless", "--seed", "1", "--frames", "300", "--dump-state"],
        "a volley on level 3": ["--headless", "--seed", "2", "--level", "3", "--script", str(shot), "--dump-state"],
    }
    for name, args in cases.items():
        web_args = [("/host" + a if a == str(shot) else a) for a in args]
        web = run_web(page, web_args)
        for volley in natives:
            with tempfile.TemporaryDirectory() as data:
                native = run_native(volley, [*args, "--data-dir", data])
            diff = differences(last_json(native.stdout), last_json(web.stdout))
            check(f"{name}: the snapshot equals {volley}'s", not diff, "\n".join(diff[:12]))

    for level, seed in BOT_SAMPLE:
        args = ["--autoplay", str(level), "--seed", str(seed)]
        web = {k: v for k, v in last_json(run_web(page, args).stdout).items() if k not in RUN_TIME_FIELDS}
        check(f"bot, level {level} seed {seed}: it plays the level out ({web.get('result')})",
              web.get("result") in ("win", "lose"), json.dumps(web))
        for volley in natives:
            native = {k: v for k, v in last_json(run_native(volley, args).stdout).items()
                      if k not in RUN_TIME_FIELDS}
            check(f"bot, level {level} seed {seed}: the same game as {volley}", native == web,
                  f"native {json.dumps(native)}\nweb    {json.dumps(web)}")
    wins = sum(1 for level, seed in BOT_SAMPLE[:4]
               if last_json(run_web(page, ["--autoplay", str(level), "--seed", str(seed)]).stdout)["result"] == "win")
    check("bot: wins the first levels of the sample", wins == 4, f"{wins} of 4")

    print(f"node checks: {len(failures)} failed" if failures else "node checks: all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
