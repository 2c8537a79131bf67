// Runs before the game's program starts (linked in as its --pre-js).
//
// The player's data folder lives in the browser's storage (IndexedDB): it is read in
// before the program starts and written back after every committed write (SQLite's sync,
// platform/web/SyncedFiles.cpp, calls Module.volleyFlushSoon), once the frame in hand is
// over, and when the page is hidden. Logs in it are cut back to their last part at start,
// so the stored folder does not grow without end.
//
// The art baked by this very program at build time (volley.atlas, beside the page) is
// fetched while the program itself downloads and compiles, and put where the program
// looks for the files made beside it (/program): the game checks its stamp and loads it
// instead of painting the art at start. Without it (a failed fetch) the game paints.
//
// Under node (the tests; started in the page's folder, where the program finds its data
// package) the machine's files are under /host: `--script /host/tmp/a.txt`. Without
// --data-dir the data folder is in memory.
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  var DATA = "/volley";
  var LOG_MAX = 512 * 1024;
  var LOG_KEEP = 256 * 1024;
  var inBrowser = typeof window !== "undefined" && typeof indexedDB !== "undefined";
  var inNode = typeof process === "object" && process.versions && process.versions.node;

  function trimLogs() {
    var names = FS.readdir(DATA);
    for (var i = 0; i < names.length; i++) {
      var name = names[i];
      if (!/\.(log|jsonl)$/.test(name)) continue;
      var path = DATA + "/" + name;
      var size = FS.stat(path).size;
      if (size <= LOG_MAX) continue;
      var bytes = FS.readFile(path);
      var from = size - LOG_KEEP;
      while (from < size && bytes[from - 1] !== 10) from++;  // start on a whole line
      FS.writeFile(path, bytes.subarray(from));
    }
  }

  var syncing = false;
  var again = false;
  var scheduled = false;
  Module.volleyFlushes = 0;
  function flush() {
    if (!inBrowser) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error("cannot store the player's data: " + err);
      else Module.volleyFlushes++;
      if (again) {
        again = false;
        flush();
      }
    });
  }
  Module.volleyFlush = flush;
  Module.volleyFlushSoon = function () {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      flush();
    }, 0);
  };
  // True while nothing written is waiting to be stored (for tests and the page).
  Module.volleyStored = function () {
    return !syncing && !scheduled && !again;
  };

  var PROGRAM = "/program";
  var baked = null;
  if (inBrowser && typeof fetch === "function") {
    baked = fetch("volley.atlas")
      .then(function (response) {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      })
      .catch(function (e) {
        console.warn("no baked art, the game paints it: " + e);
        return null;
      });
  }

  // The Chinese font in the page's data holds only the characters of the game's own
  // texts. A text with any other (a service's message) makes the game ask for the whole
  // font, once: it is fetched beside the page (the offline copy keeps it from then on),
  // put where the game looks (platform/sdl/SdlText.h), and the game draws its texts
  // again with it. A failed fetch leaves the texts as they are, and is tried again at
  // the next ask.
  var WHOLE_FONT = "/fonts/whole/wqy-microhei.ttc";
  var wholeFont = "none";
  Module.volleyWholeFont = function () {
    return wholeFont;
  };
  Module.volleyFetchWholeFont = function () {
    if (!inBrowser || wholeFont === "fetching" || wholeFont === "ready") return;
    wholeFont = "fetching";
    fetch("wqy-microhei.ttc")
      .then(function (response) {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        FS.mkdirTree("/fonts/whole");
        FS.writeFile(WHOLE_FONT, new Uint8Array(bytes));
        wholeFont = "ready";
        Module._volley_whole_font_arrived();
      })
      .catch(function (e) {
        wholeFont = "none";
        console.warn("cannot fetch the whole font: " + e);
      });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (baked) {
      addRunDependency("volley-baked-art");
      baked.then(function (bytes) {
        if (bytes) {
          FS.mkdir(PROGRAM);
          FS.writeFile(PROGRAM + "/volley.atlas", new Uint8Array(bytes));
        }
        removeRunDependency("volley-baked-art");
      });
    }
    if (inNode) {
      FS.mkdir("/host");
      FS.mount(NODEFS, { root: "/" }, "/host");
      // The game's own settings from the environment, as the desktop reads them.
      Object.keys(process.env).forEach(function (name) {
        if (name.indexOf("VOLLEY_") === 0) ENV[name] = process.env[name];
      });
    }
    if (!inBrowser) return;
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    ENV.VOLLEY_DATA_DIR = DATA;
    addRunDependency("volley-data");
    FS.syncfs(true, function (err) {
      if (err) console.error("cannot read the player's data: " + err);
      try {
        trimLogs();
      } catch (e) {
        console.error("cannot trim the logs: " + e);
      }
      removeRunDependency("volley-data");
    });
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") flush();
    });
    window.addEventListener("pagehide", flush);
  });
})();
