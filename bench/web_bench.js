// The browser build in headless Chromium (software WebGL), by hand:
//   node bench/web_bench.js PAGE-URL [VOLLEYS]
// (playwright-core from tests/web/node_modules; serve the page with tools/web/serve.py).
//
// Prints:
//   - first visit: bytes over the wire (gzip, as served) and the time from navigation to
//     the first frame that takes a shot, median of five fresh visits (no cache, no storage);
//   - the frame time of a 999-ball volley on level 1 (the start-ball table replaced for the
//     run): every frame's work in the game's frame callback from the release until the
//     last ball is back, as max, 99th percentile and median, and the frames over 8 ms;
//     VOLLEYS times (default 3), each in a fresh visit, then all of their frames together
//     (one run's worst frames are as much the machine's other work as the page's), and
//     how often the player's data was stored to IndexedDB during the volley.
const fs = require("fs");
const path = require("path");
const { chromium } = require(path.join(__dirname, "../tests/web/node_modules/playwright-core"));

const url = process.argv[2];
const VOLLEYS = Number(process.argv[3] || 3);
const BALLS = 999;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function snapshot(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.ccall("volley_snapshot", "string", [], []));
    } catch (e) {
      return null;
    }
  });
}

async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const s = await snapshot(page);
    if (s && test(s)) return s;
    await page.waitForTimeout(20);
  }
  throw new Error("timed out");
}

const playable = (s) => s.scene === 1 && s.play && s.play.loaded > 0 && s.play.endTurn;

// Runs in the page before its own scripts: hooks the game's frame callback and, for the
// volley, puts a start-ball table of its own where --resource-dir looks first.
function instrument(balls) {
  window.__frameMs = [];
  window.__frameStores = [];  // stores to IndexedDB done by each frame's end
  Object.defineProperty(window, "Module", {
    configurable: true,
    set(module) {
      let began = 0;
      module.preMainLoop = () => { began = performance.now(); };
      module.postMainLoop = () => {
        window.__frameMs.push(performance.now() - began);
        window.__frameStores.push(module.volleyFlushes || 0);
      };
      if (balls) {
        module.preRun = module.preRun || [];
        module.preRun.push(() => {
          FS.mkdir("/bench");
          FS.writeFile("/bench/ball_starting", (balls + "\n").repeat(500));
        });
      }
      Object.defineProperty(window, "Module", { value: module, writable: true, configurable: true });
    },
    get() { return undefined; },
  });
}

async function firstVisits(browser) {
  const boots = [];
  let bytes = 0;
  for (let i = 0; i < 5; i++) {
    const context = await browser.newContext({ viewport: { width: 540, height: 960 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    let visit = 0;
    cdp.on("Network.loadingFinished", (e) => { visit += e.encodedDataLength; });
    const started = Date.now();
    await page.goto(url);
    await waitFor(page, playable, 30000);
    boots.push(Date.now() - started);
    await page.waitForTimeout(500);
    bytes = visit;
    await context.close();
  }
  console.log(`first visit: ${(bytes / 1e6).toFixed(2)} MB over the wire; boot to the first playable frame ` +
              `${median(boots)} ms median (${boots.join(", ")})`);
}

async function volley(browser) {
  const viewport = { width: 540, height: 960 };
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.addInitScript(instrument, BALLS);
  await page.goto(url + "?args=--seed%201%20--resource-dir%20/bench");
  const ready = await waitFor(page, playable, 30000);
  if (ready.play.totalBall !== BALLS) throw new Error("the level has " + ready.play.totalBall + " balls");
  await page.waitForTimeout(3000);  // past the ready animation
  const [left, bottom, width, height] = ready.shell.screen.visibleWorld;
  const css = (wx, wy) => ({ x: ((wx - left) / width) * viewport.width, y: (1 - (wy - bottom) / height) * viewport.height });
  const from = css(0, 2), to = css(0.6, 2);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 5 });
  const [firstFrame, flushesBefore] = await page.evaluate(() => [window.__frameMs.length, Module.volleyFlushes]);
  await page.mouse.up();
  await waitFor(page, (s) => !s.play.endTurn, 5000);
  const over = await waitFor(page, (s) => s.play.endTurn, 180000);
  const [all, stores, flushesAfter] =
    await page.evaluate(() => [window.__frameMs, window.__frameStores, Module.volleyFlushes]);
  const frames = all.slice(firstFrame);
  // A slow frame next to a store: one came to an end within two frames of it.
  let nearStore = 0;
  for (let i = firstFrame; i < all.length; i++)
    if (all[i] > 8 && stores[Math.min(i + 2, stores.length - 1)] !== stores[Math.max(i - 2, 0)]) nearStore++;
  report(`${BALLS}-ball volley`, frames, `score ${over.play.score}, ${flushesAfter - flushesBefore} stores to ` +
         `IndexedDB, ${nearStore} of the slow frames next to one`);
  await context.close();
  return frames;
}

function report(what, frames, more) {
  const sorted = [...frames].sort((a, b) => a - b);
  const p99 = sorted[Math.floor(sorted.length * 0.99)];
  console.log(`${what}: ${frames.length} frames, frame work max ${sorted[sorted.length - 1].toFixed(1)} ms, ` +
              `99th percentile ${p99.toFixed(1)} ms, median ${median(frames).toFixed(1)} ms, ` +
              `${frames.filter((f) => f > 8).length} frames over 8 ms (${more})`);
}

(async () => {
  // WebGL in software (no GPU here), and none of the browser's own calls home, which a
  // closed network refuses by the dozen.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--no-first-run"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const chromiumPath = process.env.PATH.split(":").map((d) => path.join(d, "chromium")).find((p) => fs.existsSync(p));
  const browser = await chromium.launch({ executablePath: chromiumPath, args });
  try {
    await firstVisits(browser);
    const frames = [];
    for (let i = 0; i < VOLLEYS; i++) frames.push(...(await volley(browser)));
    if (VOLLEYS > 1) report(`${VOLLEYS} volleys together`, frames, "all runs");
  } finally {
    await browser.close();
  }
})();
