#!/usr/bin/env python3
"""The kill test: plays levels with the bot, and scripted games (props, pause, quit; a
withdrawal), on one data folder and kills the game with SIGKILL, at random instants and
just before chosen write calls (to the preferences file, or to any file of the data
folder), then checks what a restart would find:

  damaged stores      either store fails SQLite's integrity check after the kill
  lost progress       the unlocked level or a level's stars lower than before the run
                      (or, at a write call to the preferences, anything other than the
                      last commit)
  torn saves resumed  a resumable saved game that no uninterrupted run ever wrote
  beans off           the balance plus what was paid out is not what the stand-in's
                      records of credits add up to (a credit lost or paid twice)

The files are checked on a copy taken right after the kill: SQLite plays a journal left
by the kill back when it opens a file, and that is the game's own recovery to run, at its
next start on the killed folder, not the checker's.

    tools/killtest/killtest.py [--build DIR] [--random N] [--levels 1,2,3] [--every K]
                               [--scripts play,withdrawal] [--writes prefs|all|both]

--random N kills at N random instants while levels 1-20 are played in turn; --levels
plays those levels once uninterrupted with the bot, and --scripts those scripted games,
to count their write calls, then kills the game before every K-th of them (K = 1: every
one). Prints the counts; exit status 1 when any is not 0.
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SAVE_KEYS = ["d", "e", "f", "g", "h", "i", "m", "n", "o"]

# Scripted games: what each does, its script, and the stand-in's rules it plays under.
TURN = "press 0 2\nrelease 0 2\nwaitsec 6\n"
PROPS = "Canvas/GroupShootBall/"
WITHDRAWAL = "Bootrap/Canvas/RedpacketWithdrawalUI/"
SCRIPTS = {
    # Props, a pause and back, a few turns, then quit: the saved game at quit.
    "play": ("wait 90\nset fireballnum 1\nset bombnum 1\nset increasenum 1\n" + TURN +
             "click " + PROPS + "PropFire\nwait 2\n" + TURN + "click " + PROPS + "PropIncBall\nwait 2\n" + TURN +
             "back\nwait 5\nback\nwait 5\nclick " + PROPS + "PropBomb\nwaitsec 3\n" + TURN + "quit\n", None),
    # The withdrawal screen: bind, withdraw the novice options and a no-limit one.
    "withdrawal": ("wait 60\nsdk {\"action\":\"open_withdraw_page\",\"jsonData\":{\"from\":\"bonus\"}}\nwait 3\n"
                   "click " + WITHDRAWAL + "WxBindBtn\nwaitsec 2\n"
                   "click " + WITHDRAWAL + "WithdrawalBtn\nwait 3\n"
                   "click " + WITHDRAWAL + "WithdrawalBtn\nwait 3\n"
                   "click " + WITHDRAWAL + "NoLimitBtn\nwait 1\n"
                   "click " + WITHDRAWAL + "WithdrawalBtn\nwait 3\n"
                   "click " + WITHDRAWAL + "CloseBtn\nwait 2\n" + TURN + "quit\n",
                   {"start_beans": 250000}),
}


class Game:
    def __init__(self, build):
        self.binary = os.path.join(build, "shell", "volley")
        self.shim = os.path.join(build, "tools", "killtest", "killtest_shim.so")
        for path in (self.binary, self.shim):
            if not os.path.exists(path):
                sys.exit("killtest: %s is missing; build the project first" % path)

    def start(self, folder, level, seed, env=None):
        """`level` is a level for the bot, or the name of a scripted game."""
        if isinstance(level, str):
            script = os.path.join(folder, "..", "script-%s.txt" % level)
            with open(script, "w") as f:
                f.write(SCRIPTS[level][0])
            command = [self.binary, "--headless", "--seed", str(seed), "--data-dir", folder, "--script",
                       os.path.abspath(script)]
        else:
            command = [self.binary, "--headless", "--autoplay", str(level), "--seed", str(seed), "--data-dir", folder]
        full = dict(os.environ)
        full["LD_PRELOAD"] = self.shim
        full["KILLTEST_DIR"] = os.path.realpath(folder)
        full.update(env or {})
        return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=full)

    def play(self, folder, level, seed, env=None):
        return self.start(folder, level, seed, env).wait(timeout=120)


def read_prefs(path):
    """Every preference of the file (after SQLite has played back a journal left by a kill)."""
    if not os.path.exists(path):
        return {}
    db = sqlite3.connect(path)
    try:
        return dict(db.execute("SELECT key, value FROM prefs").fetchall())
    except sqlite3.DatabaseError:
        return {}
    finally:
        db.close()


def intact(path):
    if not os.path.exists(path):
        return True
    db = sqlite3.connect(path)
    try:
        return db.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
    except sqlite3.DatabaseError:
        return False
    finally:
        db.close()


def progress(prefs):
    """The unlocked level and the stars of every level."""
    stars = {k: v for k, v in prefs.items() if k.isdigit() and isinstance(v, int)}
    return prefs.get("b", 1), stars


def progress_lost(before, after):
    unlocked_before, stars_before = progress(before)
    unlocked_after, stars_after = progress(after)
    if unlocked_after < unlocked_before:
        return True
    return any(stars_after.get(level, 0) < stars for level, stars in stars_before.items())


def complete_saves(commits, before):
    """The saved games the commits wrote whole. A save writes its keys in one order; where
    the keys one commit wrote do not go on in that order from the keys of the commit
    before, that earlier commit ended a save (a save made of one commit always does)."""
    order = {k: n for n, k in enumerate(SAVE_KEYS)}
    states = [before] + [p for _, p in commits]
    changed = [set(k for k in SAVE_KEYS if b.get(k) != a.get(k)) for a, b in zip(states, states[1:])] + [set()]
    saves = {save_of(before)}
    for n in range(1, len(states)):
        mine, following = changed[n - 1], changed[n]
        if not following or not mine or min(order[k] for k in following) <= max(order[k] for k in mine):
            saves.add(save_of(states[n]))
    return saves


def save_of(prefs):
    """The resumable saved game, or None."""
    if prefs.get("j", 0) == 0:
        return None
    return tuple(str(prefs.get(k)) for k in SAVE_KEYS)


def rules_of(folder, shipped):
    """The stand-in's rules for this folder: the shipped ones under the player's override."""
    rules = dict(shipped)
    try:
        with open(os.path.join(folder, "service_rules.json")) as f:
            rules.update(json.load(f))
    except (OSError, ValueError):
        pass
    return rules


def balance_off(folder, shipped):
    """True when the balance plus what was paid out is not what the stand-in's records of
    credits add up to: the start, the stars paid, the ball hits paid."""
    rules = rules_of(folder, shipped)
    path = os.path.join(folder, "service_state.db")
    if not os.path.exists(path):
        return False
    db = sqlite3.connect(path)
    try:
        tables = set(name for (name,) in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'"))
        if "numbers" not in tables:
            return False  # killed before its first commit: no balance yet
        numbers = dict(db.execute("SELECT key, value FROM numbers").fetchall())
        if "beans" not in numbers:
            return False
        stars = db.execute("SELECT star FROM stars").fetchall()
        hits = sum(c for (c,) in db.execute("SELECT count FROM daily WHERE name = 'ball_hit'").fetchall())
        paid_offers = db.execute("SELECT count(*) FROM offers WHERE paid = 1").fetchone()[0]
        withdrawn = sum(b for (b,) in db.execute("SELECT beans FROM withdrawals").fetchall())
    except sqlite3.DatabaseError as error:
        print("beans unreadable in %s: %s" % (folder, error), flush=True)
        return True
    finally:
        db.close()
    if paid_offers:
        return False  # neither the bot nor the scripts claim offers; one's amount depends on its video
    reward = rules["level_star_reward"]
    credits = rules["start_beans"] + sum(reward[s - 1] for (s,) in stars) + hits * rules["ball_hit"]["amount"]
    if numbers["beans"] + withdrawn != credits:
        print("beans off in %s: balance %d + paid out %d != credits %d (stars %s, hits %d)" %
              (folder, numbers["beans"], withdrawn, credits, stars, hits), flush=True)
    return numbers["beans"] + withdrawn != credits


def checked_copy(folder, scratch):
    """The killed folder as the kill left it, journals and all, copied for the checks."""
    copy = os.path.join(scratch, "checked")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(folder, copy)
    return copy


class Tally:
    def __init__(self):
        self.kills = 0
        self.damaged = 0
        self.lost = 0
        self.torn = 0
        self.double = 0
        self.not_at_a_commit = 0
        self.starless = 0

    def line(self, what):
        return ("%s: %d kills, %d damaged stores, %d lost progress (%d won levels without their stars), "
                "%d torn saves resumed, %d beans off" % (what, self.kills, self.damaged, self.lost + self.starless,
                                                              self.starless, self.torn, self.double)) + (
            ", %d files not as at their last commit" % self.not_at_a_commit if self.not_at_a_commit else "")

    def bad(self):
        return self.damaged + self.lost + self.starless + self.torn + self.double + self.not_at_a_commit


def check_after_kill(tally, folder, before, valid_saves, rules, scratch):
    tally.kills += 1
    # On a copy: the killed folder's journals are left for the game's own recovery.
    copy = checked_copy(folder, scratch)
    prefs_path = os.path.join(copy, "prefs.db")
    damaged = not intact(prefs_path) or not intact(os.path.join(copy, "service_state.db"))
    after = read_prefs(prefs_path)
    tally.damaged += damaged
    tally.lost += progress_lost(before, after)
    save = save_of(after)
    if save is not None and save not in valid_saves:
        tally.torn += 1
    tally.double += balance_off(copy, rules)
    return after


def record_level(game, folder, level, seed, scratch, mode=None):
    """One uninterrupted run of a level: its write calls and every commit it made."""
    snaps = tempfile.mkdtemp(dir=scratch, prefix="commits-")
    count_file = os.path.join(scratch, "count")
    game.play(folder, level, seed, dict(mode or {}, KILLTEST_RECORD=snaps, KILLTEST_COUNT_FILE=count_file))
    with open(count_file) as f:
        writes = int(f.read())
    return writes, commits_in(snaps)


def commits_in(snaps):
    """The files recorded at every commit, by the number of writes made until then."""
    return sorted((int(name[:-3]), read_prefs(os.path.join(snaps, name)))
                  for name in os.listdir(snaps) if name.endswith(".db"))


def at_write_calls(game, rules, games, every, scratch, writes="prefs", overrides=None):
    """`games`: bot levels and scripted games, played in turn on one folder."""
    tally = Tally()
    folder = os.path.join(scratch, "game-" + writes)
    os.makedirs(folder)
    for level in games:
        seed = level if isinstance(level, int) else 1
        if isinstance(level, str) and SCRIPTS[level][1]:
            # A game under rules of its own starts on a folder of its own: the rules'
            # start balance is paid only into a new state.
            folder = os.path.join(scratch, "game-%s-%s" % (writes, level))
            os.makedirs(folder)
            with open(os.path.join(folder, "service_rules.json"), "w") as f:
                json.dump(SCRIPTS[level][1], f)
        baseline = os.path.join(scratch, "baseline")
        shutil.rmtree(baseline, ignore_errors=True)
        shutil.copytree(folder, baseline)
        before = read_prefs(os.path.join(baseline, "prefs.db"))
        mode = {"KILLTEST_WRITES": writes}
        count, commits = record_level(game, folder, level, seed, scratch, mode)
        valid_saves = complete_saves(commits, before)
        final_stars = read_prefs(os.path.join(folder, "prefs.db")).get(str(level), 0)
        for n in range(1, count + 1, every):
            trial = os.path.join(scratch, "trial")
            shutil.rmtree(trial, ignore_errors=True)
            shutil.copytree(baseline, trial)
            game.play(trial, level, seed, dict(mode, KILLTEST_KILL_AT=str(n)))
            after = check_after_kill(tally, trial, before, valid_saves, rules, scratch)
            # A level found passed has the stars it was won with.
            if isinstance(level, int) and after.get("b", 1) > before.get("b", 1) and \
                    after.get(str(level), 0) < final_stars:
                tally.starless += 1
            # Nothing written after the last commit before the kill may be there, nor may
            # anything of it be missing. Counted among the preference writes only: the
            # commits are numbered by those.
            if writes == "prefs":
                done = [p for w, p in commits if w < n]
                expected = done[-1] if done else before
                tally.not_at_a_commit += after != expected
            # The next start takes it from there, resuming what was saved.
            game.play(trial, level, seed)
            restarted = read_prefs(os.path.join(checked_copy(trial, scratch), "prefs.db"))
            check_after_kill(tally, trial, before, valid_saves | {save_of(restarted)}, rules, scratch)
            tally.kills -= 1  # the restart is a check, not a kill
        what = "level %d" % level if isinstance(level, int) else "scripted %s" % level
        print("%s: %d write calls (%s), %d commits" % (what, count, writes, len(commits)), flush=True)
    return tally


def at_random_instants(game, rules, count, scratch, rng):
    tally = Tally()
    folder = os.path.join(scratch, "random")
    os.makedirs(folder)
    durations = {}  # seconds an uninterrupted run of each level took
    level_runs = 0
    levels_seen = set()
    while tally.kills < count:
        before = read_prefs(os.path.join(folder, "prefs.db"))
        level = min(before.get("b", 1), 20)
        levels_seen.add(level)
        # Every commit of this run is recorded, so a resumable save can be told from a torn one.
        snaps = tempfile.mkdtemp(dir=scratch, prefix="commits-")
        # A level's first run, and now and then another, goes through: the levels move on.
        through = level not in durations or rng.random() < 0.3
        delay = 120 if through else rng.uniform(0, durations[level] * 1.1)
        started = time.monotonic()
        process = game.start(folder, level, rng.randrange(1000), {"KILLTEST_RECORD": snaps})
        try:
            process.wait(timeout=delay)
            durations[level] = time.monotonic() - started
            level_runs += 1
            continue  # it finished first: nothing was killed
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        finally:
            valid_saves = complete_saves(commits_in(snaps), before)
            shutil.rmtree(snaps, ignore_errors=True)
        check_after_kill(tally, folder, before, valid_saves, rules, scratch)
    print("random instants: levels %d-%d, %d uninterrupted runs between the kills" %
          (min(levels_seen), max(levels_seen), level_runs), flush=True)
    return tally


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--random", type=int, default=200)
    parser.add_argument("--levels", default="1,2,3")
    parser.add_argument("--every", type=int, default=1)
    parser.add_argument("--scripts", default="play,withdrawal", help="scripted games to kill at write calls")
    parser.add_argument("--writes", default="both", choices=["prefs", "all", "both"],
                        help="the write calls counted: the preferences file's, every file's of the folder, or both")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    game = Game(args.build)
    with open(os.path.join(ROOT, "data", "service_rules.json")) as f:
        rules = json.load(f)
    rng = random.Random(args.seed)
    scratch = tempfile.mkdtemp(prefix="volley-killtest-")
    try:
        bad = 0
        games = [int(x) for x in args.levels.split(",") if x] + [x for x in args.scripts.split(",") if x]
        for name in games:
            if isinstance(name, str) and name not in SCRIPTS:
                sys.exit("killtest: no scripted game %r (there are %s)" % (name, ", ".join(SCRIPTS)))
        if games:
            for writes in (["prefs", "all"] if args.writes == "both" else [args.writes]):
                tally = at_write_calls(game, rules, games, max(1, args.every), scratch, writes)
                print(tally.line("write calls (%s) of %s" % (writes, ",".join(str(g) for g in games))))
                bad += tally.bad()
        if args.random > 0:
            tally = at_random_instants(game, rules, args.random, scratch, rng)
            print(tally.line("random instants"))
            bad += tally.bad()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
