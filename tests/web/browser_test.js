// The page in headless Chromium, as a player meets it:
//   - it boots into level 1 with the art baked at build time (not painted), and its first
//     playable frame looks like the native headless game's (a small tolerance: the
//     browser's frames fall at other instants);
//   - a drag by mouse aims, the release fires, a square breaks and the score rises, and
//     the sound plays after that first tap;
//   - a reload finds the progress again (IndexedDB), and with the network gone the page
//     still loads (the offline worker);
//   - a service's toast with characters beyond the page's font subset fetches the whole
//     font and draws them as the native game does; the first visit leaves it out;
//   - at a phone's size (390 x 844 CSS pixels, device pixel ratio 3) it fills the screen at
//     full resolution and a drag by touch fires.
//
//   node browser_test.js PAGE-URL NATIVE-VOLLEY OUT-DIR
//
// Chromium is the system's (found on PATH); nothing is downloaded. Its figures (boot
// time, bytes of the first visit) are printed as "figure" lines; screenshots go to
// OUT-DIR for a person to look at.
const { chromium } = require("playwright-core");
const fs = require("fs");
const path = require("path");

const [url, nativeVolley, outDir] = process.argv.slice(2);
const { execFileSync } = require("child_process");
const os = require("os");

// The native headless game's frame at that game time, same size and seed; `before` is
// script played first (it takes `beforeSeconds` of game time).
function nativeScreenshot(seconds, width, height, before = "", beforeSeconds = 0) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "volley-native-"));
  const file = path.join(dir, "first.png");
  fs.writeFileSync(path.join(dir, "shot.txt"),
                   before + "waitsec " + (seconds - beforeSeconds).toFixed(3) + "\nscreenshot " + file + "\n");
  execFileSync(nativeVolley, ["--headless", "--seed", "1", "--screen", width + "x" + height, "--data-dir",
                              path.join(dir, "data"), "--script", path.join(dir, "shot.txt")], { stdio: "ignore" });
  return fs.readFileSync(file);
}
fs.mkdirSync(outDir, { recursive: true });

const failures = [];
function check(name, ok, detail) {
  console.log((ok ? "ok   " : "FAIL ") + name + (ok || !detail ? "" : "\n     " + detail));
  if (!ok) failures.push(name);
}

function onPath(program) {
  for (const dir of (process.env.PATH || "").split(":")) {
    const candidate = path.join(dir, program);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch (e) {}
  }
  throw new Error(program + " is not on PATH");
}

async function snapshot(page) {
  return page.evaluate(() => {
    if (!window.Module || !Module.calledRun || !Module.ccall) return null;
    try {
      return JSON.parse(Module.ccall("volley_snapshot", "string", [], []));
    } catch (e) {
      return null;
    }
  });
}

async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await snapshot(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error("timed out waiting for " + what + (last ? " (scene " + last.scene + ", time " + last.time + ")" : ""));
}

// Level 1 on screen, the board laid out, the player's turn.
const playable = (s) => s.scene === 1 && s.play && s.play.levelPlaying >= 1 && s.play.loaded > 0 && s.play.endTurn;

// A world point of the board in CSS pixels of the page.
function cssPoint(snap, viewport, wx, wy) {
  const [left, bottom, width, height] = snap.shell.screen.visibleWorld;
  return { x: ((wx - left) / width) * viewport.width, y: (1 - (wy - bottom) / height) * viewport.height };
}

function bricks(snap) {
  return snap.play.keysDim.filter((code, i) => code >= 1 && code <= 10 && snap.play.valuesDim[i] > 0).length;
}

// A volley fired by `fire`, then the turn played out: the score rises and a square breaks.
async function volley(page, label, fire) {
  const before = await waitFor(page, "the player's turn", playable, 20000);
  await fire(before);
  const shot = await waitFor(page, "the volley (" + label + ")", (s) => s.play.ballShooted > 0 || !s.play.endTurn, 10000)
    .catch((e) => null);
  check(label + ": the release fires a volley", shot !== null);
  if (!shot) return before;
  const after = await waitFor(page, "the turn's end (" + label + ")", (s) => s.play.endTurn && s.play.score > before.play.score, 40000)
    .catch(() => null);
  check(label + ": the score rises (" + before.play.score + " -> " + (after ? after.play.score : "?") + ")", after !== null);
  if (after) check(label + ": a square breaks", bricks(after) < bricks(before), bricks(before) + " -> " + bricks(after));
  return after || before;
}

// Two PNGs decoded in the page itself (the browser decodes them), then `compare(p, q,
// extra)` run there over their pixels ({w, h, data} of RGBA bytes); what it returns.
async function comparedInPage(page, pngA, pngB, compare, extra) {
  await page.evaluate(async ([a, b]) => {
    async function pixels(base64) {
      const image = await createImageBitmap(await (await fetch("data:image/png;base64," + base64)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return { w: image.width, h: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
    }
    window.comparedPngs = [await pixels(a), await pixels(b)];
  }, [pngA.toString("base64"), pngB.toString("base64")]);
  return page.evaluate(([source, extra]) => {
    const [p, q] = window.comparedPngs;
    delete window.comparedPngs;
    return new Function("p", "q", "extra", "return (" + source + ")(p, q, extra);")(p, q, extra);
  }, [compare.toString(), extra]);
}

// Two PNGs compared in the page itself (the browser decodes them): the share of pixels
// whose colour differs by more than `threshold` in some channel.
async function differingShare(page, pngA, pngB, threshold) {
  return comparedInPage(page, pngA, pngB, (p, q, threshold) => {
    if (p.w !== q.w || p.h !== q.h) return { sizes: [p.w, p.h, q.w, q.h], share: 1 };
    let differing = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      const d = Math.max(Math.abs(p.data[i] - q.data[i]), Math.abs(p.data[i + 1] - q.data[i + 1]),
                         Math.abs(p.data[i + 2] - q.data[i + 2]));
      if (d > threshold) differing++;
    }
    return { share: differing / (p.w * p.h) };
  }, threshold);
}

async function desktop(browser) {
  const viewport = { width: 540, height: 960 };
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const artLines = [];
  page.on("console", (m) => { if (m.text().includes("art:")) artLines.push(m.text()); });
  const requested = [];
  page.on("request", (r) => requested.push(new URL(r.url()).pathname));

  // Bytes of the first visit, as they came over the wire (compressed).
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });

  const started = Date.now();
  await page.goto(url + "?args=--seed%201");
  const first = await waitFor(page, "level 1", playable, 30000);
  const bootMs = Date.now() - started;
  console.log("figure boot_to_playable_ms " + bootMs);
  check("boots into level 1", first.play.levelPlaying === 1, "level " + first.play.levelPlaying);
  // The art baked by this very program at build time, loaded, not painted at start.
  const baked = await page.evaluate(() => FS.analyzePath("/program/volley.atlas").exists);
  check("the art comes baked with the page and is the program's own", baked && artLines.length === 0,
        "atlas in place: " + baked + "; " + artLines.join("; "));
  check("the canvas is the window's size", first.shell.screen.width === 540 && first.shell.screen.height === 960,
        JSON.stringify(first.shell.screen));

  // The first playable frame against the native headless screenshot of the same size,
  // once the ready animation is over (the browser's frames fall at other instants than
  // the headless game's fixed ones, and a moving word would count as a difference).
  await page.screenshot({ path: path.join(outDir, "desktop-first.png") });
  const settled = await waitFor(page, "the ready animation's end", (s) => s.time >= 4, 10000);
  const shot = await page.locator("canvas").screenshot({ path: path.join(outDir, "desktop-settled.png") });
  const native = nativeScreenshot(settled.time, 540, 960);
  fs.writeFileSync(path.join(outDir, "desktop-settled-native.png"), native);
  const compared = await differingShare(page, shot, native, 48);
  console.log("figure level_on_screen_differing_share " + compared.share.toFixed(4));
  check("the level on screen looks like the native one (under 3% of pixels differ)", compared.share < 0.03,
        JSON.stringify(compared));

  // Aim with the mouse: press on the board, drag, release.
  const afterMouse = await volley(page, "mouse", async (snap) => {
    const from = cssPoint(snap, viewport, 0, 2);
    const to = cssPoint(snap, viewport, 0.35, 2);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 8 });
    await page.waitForTimeout(100);
    await page.mouse.up();
  });
  await page.screenshot({ path: path.join(outDir, "desktop-after-volley.png") });
  // Sound: the game's audio device is open in the page and plays once the player has touched it.
  const audio = await page.evaluate(() =>
    Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "no audio context");
  check("the game's sound plays after the first tap (" + audio + ")", audio === "running");
  await page.waitForTimeout(300);
  console.log("figure first_visit_bytes " + bytes);
  check("the first visit leaves the whole Chinese font out (" + requested.length + " requests)",
        !requested.some((p) => p.endsWith("/wqy-microhei.ttc")));

  // A log grown past its bound in the stored folder (as years of play would make it).
  await page.evaluate(() => {
    const line = "[debug] an old line of the log, long enough to fill it quickly................\n";
    FS.writeFile("/volley/volley.log", line.repeat(Math.ceil((900 * 1024) / line.length)));
    Module.volleyFlush();
  });
  // Everything written is in IndexedDB once the page says so; a reload finds it.
  await page.waitForFunction(() => Module.volleyStored && Module.volleyStored() && Module.volleyFlushes > 0, null,
                             { timeout: 10000 });
  await page.reload();
  const resumed = await waitFor(page, "the level after a reload", playable, 30000);
  const logBytes = await page.evaluate(() => FS.stat("/volley/volley.log").size);
  check("the stored log is cut back to its last part at start (" + logBytes + " bytes)",
        logBytes >= 200 * 1024 && logBytes < 400 * 1024);
  // The resumed board leaves out the rows already gone: its pieces, in order, are the same.
  const pieces = (snap) => snap.play.keysDim.map((code, i) => [code, snap.play.valuesDim[i]]).filter(([c]) => c !== 0);
  check("a reload resumes the saved game (the same pieces, the same score)",
        resumed.play.score === afterMouse.play.score &&
          JSON.stringify(pieces(resumed)) === JSON.stringify(pieces(afterMouse)),
        "score " + afterMouse.play.score + " -> " + resumed.play.score + "; pieces " +
          JSON.stringify(pieces(afterMouse)) + " -> " + JSON.stringify(pieces(resumed)));
  const saved = Object.keys(afterMouse.prefs).filter((k) => afterMouse.prefs[k] !== resumed.prefs[k]);
  check("a reload keeps every preference", saved.length === 0, "changed: " + saved.join(", "));

  // Installable: the manifest, its icons and the worker are what the browser asks for.
  const installability = await cdp.send("Page.getInstallabilityErrors").catch((e) => ({ failed: String(e) }));
  // (A test's browser context is a private one, which the browser never installs from:
  // that reason is the context's, not the page's.)
  const reasons = (installability.installabilityErrors || []).filter((e) => e.errorId !== "in-incognito");
  check("the page can be added to the home screen", !installability.failed && reasons.length === 0,
        JSON.stringify(installability));

  // Offline: the worker has the page's files; with the network gone it loads as before.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
    .catch(async () => { await page.reload(); });
  await context.setOffline(true);
  await page.reload();
  const offline = await waitFor(page, "the level offline", playable, 30000).catch(() => null);
  check("with the network gone the page loads and plays", offline !== null);
  await context.setOffline(false);

  check("no script errors on the page", errors.length === 0, errors.join("; "));
  await context.close();
}

// The share of the bright pixels (text) of either image inside `box` that both have:
// near 1 for the same text drawn alike, near 0 for other glyphs (or none).
async function inkOverlap(page, pngA, pngB, box) {
  return comparedInPage(page, pngA, pngB, (p, q, box) => {
    const bright = (image, x, y) => {
      const i = 4 * ((box.y + y) * image.w + box.x + x);
      return Math.max(image.data[i], image.data[i + 1], image.data[i + 2]) > 128 ? 1 : 0;
    };
    let both = 0, either = 0;
    for (let y = 0; y < box.h; y++)
      for (let x = 0; x < box.w; x++) {
        const [u, v] = [bright(p, x, y), bright(q, x, y)];
        both += u & v;
        either += u | v;
      }
    return either ? both / either : 0;
  }, box);
}

// The rectangle where two PNGs of one size differ at all (what a toast covers).
async function changedBox(page, pngA, pngB) {
  return comparedInPage(page, pngA, pngB, (p, q) => {
    let x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (let y = 0; y < p.h; y++)
      for (let x = 0; x < p.w; x++) {
        const i = 4 * (y * p.w + x);
        if (p.data[i] !== q.data[i] || p.data[i + 1] !== q.data[i + 1] || p.data[i + 2] !== q.data[i + 2]) {
          x0 = Math.min(x0, x); y0 = Math.min(y0, y); x1 = Math.max(x1, x); y1 = Math.max(y1, y);
        }
      }
    return x1 < 0 ? null : { x: x0, y: y0, w: x1 - x0 + 1, h: y1 - y0 + 1 };
  });
}

// A service's message with characters beyond the page's font subset still draws: the
// page fetches the whole font then, and the toast's text looks like the native game's,
// whose font is the whole one.
async function wholeFont(browser) {
  const viewport = { width: 540, height: 960 };
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  const toastAt = 4.5;
  const toast = 'waitsec ' + toastAt + '\nsdk {"action":"toast","jsonData":{"msg":"鑫鑫鑫 鹦鹉"}}\n';
  await page.addInitScript((script) => {
    Object.defineProperty(window, "Module", {
      configurable: true,
      set(module) {
        module.preRun = module.preRun || [];
        module.preRun.push(() => {
          FS.mkdir("/test");
          FS.writeFile("/test/toast.txt", script);
        });
        Object.defineProperty(window, "Module", { value: module, writable: true, configurable: true });
      },
      get() { return undefined; },
    });
  }, toast);
  await page.goto(url + "?args=--seed%201%20--script%20/test/toast.txt");
  const fetched = await page.waitForFunction(() => window.Module && Module.volleyWholeFont &&
                                               Module.volleyWholeFont() === "ready", null, { timeout: 30000 })
    .then(() => true, () => false);
  check("a text beyond the page's font fetches the whole font", fetched);
  // Past the toast's coming in: it stands still for a while.
  const shown = await waitFor(page, "the toast", (s) => s.time >= toastAt + 0.8, 20000);
  const shot = await page.locator("canvas").screenshot({ path: path.join(outDir, "whole-font-toast.png") });
  const native = nativeScreenshot(shown.time, 540, 960, toast, toastAt);
  const without = nativeScreenshot(shown.time, 540, 960, "waitsec " + toastAt + "\n", toastAt);
  fs.writeFileSync(path.join(outDir, "whole-font-toast-native.png"), native);
  const box = await changedBox(page, native, without);
  const overlap = box ? await inkOverlap(page, shot, native, box) : 0;
  console.log("figure whole_font_toast_ink_overlap " + overlap.toFixed(3));
  check("the toast's characters beyond the subset draw as on the desktop (ink overlap " + overlap.toFixed(2) +
        ", at least 0.5)", overlap >= 0.5, JSON.stringify(box));
  check("no script errors with the whole font", errors.length === 0, errors.join("; "));
  await context.close();
}

async function phone(browser) {
  const viewport = { width: 390, height: 844 };
  const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  const first = await waitFor(page, "level 1 on a phone", playable, 30000);
  check("on a phone the canvas has the device's pixels (1170 x 2532)",
        first.shell.screen.width === 1170 && first.shell.screen.height === 2532, JSON.stringify(first.shell.screen));
  await page.screenshot({ path: path.join(outDir, "phone-first.png") });

  const cdp = await context.newCDPSession(page);
  await volley(page, "touch", async (snap) => {
    const from = cssPoint(snap, viewport, 0, 2);
    const to = cssPoint(snap, viewport, -0.35, 2);
    const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x: p.x, y: p.y, id: 1 }] });
    await touch("touchStart", from);
    for (let i = 1; i <= 8; i++) {
      await touch("touchMove", { x: from.x + ((to.x - from.x) * i) / 8, y: from.y + ((to.y - from.y) * i) / 8 });
      await page.waitForTimeout(16);
    }
    await page.waitForTimeout(100);
    await touch("touchEnd", to);
  });
  await page.screenshot({ path: path.join(outDir, "phone-after-volley.png") });

  // The browser's back (the phone's gesture) is the game's back key: in play, the pause.
  await page.goBack();
  const paused = await waitFor(page, "the pause panel", (s) => s.shell.openPanels.includes("PanelPause"), 5000)
    .catch(() => null);
  check("the browser's back opens the pause panel", paused !== null);
  await page.screenshot({ path: path.join(outDir, "phone-paused.png") });
  check("no script errors on the phone", errors.length === 0, errors.join("; "));
  await context.close();
}

(async () => {
  // WebGL in software (no GPU here), and none of the browser's own calls home, which a
  // closed network refuses by the dozen.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--no-first-run", "--autoplay-policy=no-user-gesture-required"];
  // Chromium's sandbox refuses to start as root (CI's containers); a user keeps it.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await chromium.launch({ executablePath: onPath("chromium"), args });
  try {
    await desktop(browser);
    await wholeFont(browser);
    await phone(browser);
  } catch (e) {
    check("the run went through", false, e.stack || String(e));
  } finally {
    await browser.close();
  }
  console.log(failures.length ? "browser checks: " + failures.length + " failed" : "browser checks: all passed");
  process.exit(failures.length ? 1 : 0);
})();
