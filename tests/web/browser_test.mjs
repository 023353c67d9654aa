// The web build in Debian's headless Chromium as a phone, played by touch.
//   node browser_test.mjs SITE_FOLDER NODE_MODULES
// Exits 0 when every check passed, 1 otherwise.
import { readFile } from "node:fs/promises";
import { join } from "node:path";

import {
  canvasBox, dump, isGreen, openPhone, PHONE, pixels, pressButton, stepper, tapCanvas, toPage,
  waitForDump,
} from "./phone.mjs";

const [site, nodeModules] = process.argv.slice(2);
if (!site || !nodeModules) {
  console.error("usage: node browser_test.mjs SITE_FOLDER NODE_MODULES");
  process.exit(2);
}

const STORE = "marrowgate6";
const SCALE = 3;  // device pixels per CSS pixel of the phone

function check(condition, message) {
  if (!condition) throw new Error(message);
}

async function screenshot(page) {
  return page.screenshot({ type: "png" });
}

// Share of the sample points whose colours differ between two screenshots.
async function changedShare(page, before, after, points) {
  const a = await pixels(page, before, points, SCALE);
  const b = await pixels(page, after, points, SCALE);
  const differs = a.filter((p, i) => p.some((c, k) => Math.abs(c - b[i][k]) > 24)).length;
  return differs / points.length;
}

function grid(box, x0, y0, x1, y1, n) {
  const points = [];
  for (let i = 0; i < n; ++i) {
    for (let j = 0; j < n; ++j) {
      points.push(toPage(box, x0 + ((x1 - x0) * (i + 0.5)) / n, y0 + ((y1 - y0) * (j + 0.5)) / n));
    }
  }
  return points;
}

const phone = await openPhone({ site, nodeModules });
const { page } = phone;
const results = [];
const step = stepper(results);

// Which asset files the page asked for, in order.
const requested = [];
page.on("request", (request) => {
  const path = new URL(request.url()).pathname;
  if (path.startsWith("/assets/")) requested.push(path);
});
const teamSheets = () => requested.filter((p) => /\/player\d1\.(png|xml)$/.test(p));
const defenderSheets = () => requested.filter((p) => /\/In\d\.(png|xml)$/.test(p));
const loops = () => requested.filter((p) => /\/sounds\/(musicSnd|bgSnd)\.ogg$/.test(p));
// How the server sent the program: compressed, as a real server would.
const encodings = {};
page.on("response", (response) => {
  const path = new URL(response.url()).pathname;
  encodings[path] = response.headers()["content-encoding"] ?? "identity";
});

// The loader's percentages as the page shows them.
await page.addInitScript(() => {
  window.__progress = [];
  new MutationObserver(() => {
    const loader = document.getElementById("loader");
    if (loader) window.__progress.push(Number(loader.getAttribute("aria-valuenow")));
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["aria-valuenow"] });
});

try {
  await page.goto(phone.address);

  await step("the page fills a portrait phone and does not scroll or zoom", async () => {
    const layout = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const style = getComputedStyle(canvas);
      return {
        touchAction: style.touchAction,
        bodyOverflow: getComputedStyle(document.body).overflow,
        viewport: document.querySelector("meta[name=viewport]").content,
        scrollable: document.documentElement.scrollHeight > innerHeight,
        canvas: { width: canvas.width, height: canvas.height },
        css: canvas.getBoundingClientRect().toJSON(),
      };
    });
    check(layout.touchAction === "none", `touch-action is ${layout.touchAction}`);
    check(layout.bodyOverflow === "hidden", `body overflow is ${layout.bodyOverflow}`);
    check(/user-scalable=no/.test(layout.viewport), `viewport: ${layout.viewport}`);
    check(!layout.scrollable, "the page scrolls");
    check(layout.css.width === 390 && layout.css.height === 844,
          `canvas box ${layout.css.width}x${layout.css.height} on a 390x844 phone`);
    // Drawn at device resolution once the shell has measured the box.
    await page.waitForFunction(() => document.getElementById("canvas").width === 1170);
    const pixelsHigh = await page.evaluate(() => document.getElementById("canvas").height);
    check(pixelsHigh === 2532, `canvas is ${pixelsHigh} pixels high, not 2532`);
  });

  // Sounds started, gathered across dumps (each dump lists those since the one before).
  const started = [];
  let atFirstScreen = [];
  await step("the first screen is the how-to-play screen", async () => {
    const d = await waitForDump(page, "the first screen", (s) => s.screen !== null, 60000);
    atFirstScreen = [...requested];
    started.push(...d.sounds.map((s) => s.id));
    check(d.screen === "HowToPlay", `first screen is ${d.screen}`);
  });

  await step("the first screen fetched the menu batch and neither figure sheets nor loops", async () => {
    for (const file of ["ui.png", "ui.xml", "menubg.jpg"]) {
      check(atFirstScreen.includes(`/assets/sd/${file}`), `${file} was not fetched`);
    }
    const early = atFirstScreen.filter((p) =>
      /\/(player\d1|In\d)\.(png|xml)$|\/sounds\/(musicSnd|bgSnd)\.ogg$/.test(p));
    check(early.length === 0, `fetched early: ${early.join(", ")}`);
    check(!started.includes("musicSnd"), "the music started before its file was fetched");
  });

  await step("the music and crowd loops come after the first screen and start on arrival", async () => {
    await waitForDump(page, "both loops started", (s) => {
      started.push(...s.sounds.map((x) => x.id));
      return started.includes("musicSnd") && started.includes("bgSnd");
    });
    check(loops().length === 2, `loops fetched: ${loops().join(", ")}`);
  });

  await step("the server sent the program and the page compressed", async () => {
    for (const path of ["/tamsinor.wasm", "/tamsinor.js", "/"]) {
      check(encodings[path] === "gzip", `${path} came as ${encodings[path]}`);
    }
  });

  await step("the loader showed the download's progress up to 100%", async () => {
    const shown = await page.evaluate(() => window.__progress);
    check(new Set(shown).size >= 3 && shown.includes(100), `percentages shown: ${shown}`);
  });

  await step("a tap by touch turns the how-to-play page", async () => {
    const box = await canvasBox(page);
    await page.waitForTimeout(1500);  // the pages fade in over a second
    const area = grid(box, 60, 300, 580, 720, 16);
    // Untouched, the page stays as it is; a tap brings the next page's diagram and text.
    const before = await screenshot(page);
    await page.waitForTimeout(300);
    const still = await changedShare(page, before, await screenshot(page), area);
    check(still < 0.02, `${Math.round(still * 100)}% of the page changed with no tap`);
    await tapCanvas(page, 320, 520);
    await page.waitForTimeout(300);
    const turned = await changedShare(page, before, await screenshot(page), area);
    check(turned > 0.08, `only ${Math.round(turned * 100)}% of the page changed after a tap`);
  });

  await step("the back button leads to the start menu", async () => {
    const d = await waitForDump(page, "the back button", (s) =>
      s.buttons.some((b) => b.touchable && b.texture === "pauseButtonNormal" && b.y > 0));
    await page.waitForTimeout(900);  // done sliding in
    const back = (await dump(page)).buttons.find((b) => b.texture === "pauseButtonNormal");
    await tapCanvas(page, back.x, back.y);
    await waitForDump(page, "the start screen", (s) => s.screen === "StartScreen");
    check(d !== null, "no dump");
  });

  await step("PLAY leads to the mode selection", async () => {
    await pressButton(page, "PLAY");
    await waitForDump(page, "the mode selection", (s) => s.screen === "ModeSelection");
  });

  let match;
  await step("\"5v2 Beginner\" starts a 5v2 match", async () => {
    await pressButton(page, "5v2 Beginner");
    match = await waitForDump(page, "a loaded 5v2 match", (s) =>
      s.screen === "Game" && s.match && s.match.outPlayers.length === 5 && !s.loading, 60000);
    check(match.match.mode === "5v2", `mode ${match.match.mode}`);
    check(match.match.inPlayers.length === 2, `${match.match.inPlayers.length} defenders`);
    check(teamSheets().length === 10, `team sheets fetched: ${teamSheets().join(", ")}`);
    check(defenderSheets().length === 10,
          `defenders' sheets fetched: ${defenderSheets().join(", ")}`);
  });

  await step("a tap on the pitch during a decision is acted on", async () => {
    // A decision pauses the match with its clock running; only a tap (or the clock running
    // out, which a fresh decision is far from) ends the pause.
    const decision = await waitForDump(page, "a decision with time left", (s) =>
      s.match && s.match.state === "play" && s.match.paused &&
      ["selectPosition", "selectPlayer"].includes(s.match.pauseFlag) &&
      s.match.timeLeft !== null && s.match.timeLeft > 800, 60000);
    const m = decision.match;
    const me = m.outPlayers.find((p) => p.id === m.myPlayer);
    const mate = m.outPlayers.find((p) => p.id !== m.myPlayer && !p.haveBall);
    const target = m.pauseFlag === "selectPosition" ? me : mate;
    await tapCanvas(page, target.targetX, target.targetY);
    const after = await waitForDump(page, "the match to act on the tap", (s) =>
      s.match && (!s.match.paused || s.match.state === "over"), 1500);
    // A judged choice either plays on or ends the match for a bad spot; running out of time
    // would mean the tap went unheard.
    const reason = after.match.gameOver ? after.match.gameOver.reason : null;
    check(reason !== "YOUR TIME RAN OUT!", "the decision timed out: the tap was not acted on");
  });

  await step("a screenshot of the match shows the pitch green where the pitch is", async () => {
    const png = await screenshot(page);
    const box = await canvasBox(page);
    // The drill square sits in the middle of the canvas; its edges and the space around it
    // are mown grass. Sample a ring around the middle, away from the figures.
    const ring = [];
    for (let k = 0; k < 24; ++k) {
      const a = (k / 24) * 2 * Math.PI;
      ring.push(toPage(box, 320 + 290 * Math.cos(a), 480 + 300 * Math.sin(a)));
    }
    const colours = await pixels(page, png, ring, SCALE);
    const green = colours.filter(isGreen).length;
    check(green >= ring.length * 0.75, `${green} of ${ring.length} pitch samples are green`);
    const all = await pixels(page, png, grid(box, 0, 0, 640, 960, 12), SCALE);
    const distinct = new Set(all.map((c) => c.map((v) => v >> 4).join(","))).size;
    check(distinct >= 6, `only ${distinct} distinct colours: the frame looks blank`);
  });

  await step("a phone turned to landscape asks to be turned upright and the game waits under it", async () => {
    await dump(page);  // drop the trace so far
    // Trace lines come with each dump only once, so they are gathered while waiting.
    const seen = [];
    const traceHas = (line) => (s) => {
      seen.push(...s.trace);
      return seen.includes(line);
    };
    const turn = () => page.evaluate(() => {
      const box = document.getElementById("turn").getBoundingClientRect();
      return { shown: getComputedStyle(document.getElementById("turn")).display !== "none",
               text: document.getElementById("turn").textContent.trim(),
               box: [box.left, box.top, box.width, box.height] };
    });
    await page.setViewportSize({ width: 844, height: 390 });
    await waitForDump(page, "the game to hear of the landscape surface",
                      traceHas("Host: surface 780x1170"));
    const shown = await turn();
    check(shown.shown && /turn your device upright/i.test(shown.text), `message: ${JSON.stringify(shown)}`);
    check(JSON.stringify(shown.box) === JSON.stringify([0, 0, 844, 390]),
          `the message covers ${shown.box}, not the screen`);
    // Under it the canvas keeps its portrait shape at full resolution, and the game waits.
    const box = await canvasBox(page);
    check(box.width === 260 && box.height === 390, `canvas box ${box.width}x${box.height}`);
    check(box.left === 292 && box.top === 0, `canvas at ${box.left},${box.top}`);
    const buffer = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      return [canvas.width, canvas.height];
    });
    check(buffer[0] === 780 && buffer[1] === 1170, `drawing buffer ${buffer}`);
    const before = await waitForDump(page, "the game to stop", traceHas("Host: deactivate"));
    await page.waitForTimeout(500);
    const later = await dump(page);
    check(later.t === before.t, `game time went on under the message: ${before.t} to ${later.t}`);
    await page.screenshot({ path: join(site, "..", "landscape.png") });
    await page.setViewportSize({ width: 390, height: 844 });
    await waitForDump(page, "the portrait surface again", traceHas("Host: surface 1170x2532"));
    await waitForDump(page, "the game to go on", traceHas("Host: activate"));
    check(!(await turn()).shown, "the message stays in portrait");
    const resumed = await waitForDump(page, "game time to run again", (s) => s.t > later.t);
    check(resumed.screen === later.screen, `screen ${later.screen} became ${resumed.screen}`);
  });

  await step("hiding the tab deactivates the game and showing it activates it", async () => {
    await dump(page);  // drop the trace so far
    const flip = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", {
        configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await flip(true);
    await flip(false);
    const d = await dump(page);
    const i = d.trace.indexOf("Host: deactivate");
    check(i >= 0 && d.trace.indexOf("Host: activate", i) > i,
          `trace: ${JSON.stringify(d.trace.filter((l) => l.startsWith("Host:")))}`);
  });

  await step("a lost WebGL context shows a message and drawing comes back on restore", async () => {
    const lose = await page.evaluateHandle(() =>
      document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context"));
    await page.evaluate((l) => l.loseContext(), lose);
    await page.waitForFunction(() =>
      getComputedStyle(document.getElementById("message")).display !== "none");
    const text = await page.evaluate(() => document.getElementById("message").textContent);
    check(/reload/i.test(text), `message: ${text}`);
    await page.evaluate((l) => l.restoreContext(), lose);
    await page.waitForFunction(() =>
      getComputedStyle(document.getElementById("message")).display === "none");
    await page.waitForTimeout(500);
    const box = await canvasBox(page);
    const colours = await pixels(page, await screenshot(page), grid(box, 0, 0, 640, 960, 12), SCALE);
    check(colours.filter(isGreen).length >= 40, "the pitch is not drawn again after restore");
  });

  await step("after a reload the store holds runs 1 and the game opens on the start menu", async () => {
    await page.reload();
    const stored = JSON.parse(await page.evaluate((name) => localStorage.getItem(name), STORE));
    check(stored && stored.runs === 1, `localStorage ${STORE}: ${JSON.stringify(stored)}`);
    const d = await waitForDump(page, "the first screen", (s) => s.screen !== null, 60000);
    check(d.screen === "StartScreen", `first screen after a reload is ${d.screen}`);
    check(d.store.runs === 1, `dump store ${JSON.stringify(d.store)}`);
  });

  await step("WEBSITE LINK opens the product page in a new tab", async () => {
    const opened = phone.context.waitForEvent("page", { timeout: 15000 });
    await pressButton(page, "WEBSITE LINK");
    const tab = await opened;
    await tab.waitForLoadState();
    check(new URL(tab.url()).pathname === "/assets/en/tamsinor/index.html", `opened ${tab.url()}`);
    check(page.url() === phone.address, `the game's tab went to ${page.url()}`);
    await tab.close();
  });

  await step("a desktop keeps the centred column, short windows too, and its mouse and keys play", async () => {
    const desktop = await phone.browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const p = await desktop.newPage();
      await p.goto(phone.address);
      await waitForDump(p, "the first screen", (s) => s.screen === "HowToPlay", 60000);
      await p.waitForTimeout(900);  // the back button slides in
      const back = (await dump(p)).buttons.find((b) => b.texture === "pauseButtonNormal");
      // A short, wide desktop window keeps the centred column: no message to turn anything.
      for (const [width, height] of [[900, 450], [1280, 800]]) {
        await p.setViewportSize({ width, height });
        await p.waitForFunction((h) => document.getElementById("canvas").clientHeight === h, height);
        const turned = await p.evaluate(() =>
          getComputedStyle(document.getElementById("turn")).display !== "none");
        check(!turned, `a ${width}x${height} desktop window is asked to turn upright`);
      }
      const box = await canvasBox(p);
      check(Math.abs(box.left - (1280 - box.width) / 2) < 1, `canvas at ${box.left}`);
      const at = toPage(box, back.x, back.y);
      await p.mouse.click(at.x, at.y);
      await waitForDump(p, "the start screen", (s) => s.screen === "StartScreen");
      // Its keys: Enter presses the first button, Escape goes back.
      await p.waitForTimeout(900);  // the menu's buttons slide in
      await p.keyboard.press("Enter");
      await waitForDump(p, "the mode selection by Enter", (s) => s.screen === "ModeSelection");
      await p.waitForTimeout(900);
      await p.keyboard.press("Escape");
      await waitForDump(p, "the start screen by Escape", (s) => s.screen === "StartScreen");
    } finally {
      await desktop.close();
    }
  });

  await step("PROGRESS charts the saved history and EXPORT downloads it as CSV", async () => {
    const record = {
      kind: "match", mode: "5v2", date: "2024-05-01T14:03:09", speed: 1.0, decisions: 9,
      goodDecisions: 7, score: 350, passes: 12, averageMs: 1834, fastestMs: 700,
      reason: "BALL INTERCEPTED", newBest: true,
    };
    const later = { ...record, date: "2024-05-02T09:00:00", score: 420, newBest: false };
    const context = await phone.browser.newContext({ ...PHONE, acceptDownloads: true });
    try {
      const p = await context.newPage();
      p.on("pageerror", (error) => phone.problems.push(`page error: ${error.message}`));
      await p.addInitScript(({ name, history }) => {
        if (!localStorage.getItem(name)) {
          localStorage.setItem(name, JSON.stringify({ runs: 1, history }));
        }
      }, { name: STORE, history: [record, later] });
      await p.goto(phone.address);
      await waitForDump(p, "the start screen", (s) => s.screen === "StartScreen", 60000);
      await pressButton(p, "PROGRESS");
      const shown = await waitForDump(p, "the progress screen", (s) =>
        s.screen === "ProgressScreen" && s.progress && s.progress.tab === "5v2");
      check(shown.history.length === 2, `history ${JSON.stringify(shown.history)}`);
      const values = shown.progress.score.points.map((q) => q.value);
      check(JSON.stringify(values) === "[350,420]", `score points ${values}`);

      const downloaded = p.waitForEvent("download", { timeout: 15000 });
      await pressButton(p, "EXPORT");
      const file = await downloaded;
      const name = file.suggestedFilename();
      check(/^tamsinor-history-\d{8}-\d{6}\.csv$/.test(name), `downloaded as ${name}`);
      const text = await readFile(await file.path(), "utf8");
      const lines = text.split("\r\n");
      check(lines.length === 4 && lines[3] === "", `${lines.length - 1} lines: ${JSON.stringify(text)}`);
      check(lines[0] === "kind,mode,date,speed,score,passes,decisions,good decisions,good %," +
            "average ms,fastest ms,end reason,new best,threshold s,reversals", `header ${lines[0]}`);
      check(lines[1] === "match,5v2,2024-05-01 14:03:09,1,350,12,9,7,77.8,1834,700," +
            "BALL INTERCEPTED,yes,,", `line 1 ${lines[1]}`);
      check(lines[2].startsWith("match,5v2,2024-05-02 09:00:00,1,420,"), `line 2 ${lines[2]}`);
      const after = await waitForDump(p, "the export said", (s) =>
        s.progress && s.progress.export !== null);
      check(after.progress.export.ok && after.texts.includes(`Downloaded ${name}`),
            `export ${JSON.stringify(after.progress.export)}`);
    } finally {
      await context.close();
    }
  });

  for (const missing of ["WebAssembly", "WebGL"]) {
    await step(`a browser without ${missing} is told so`, async () => {
      const other = await phone.newPhone();
      try {
        await other.page.addInitScript((what) => {
          if (what === "WebAssembly") delete window.WebAssembly;
          else HTMLCanvasElement.prototype.getContext = () => null;
        }, missing);
        await other.page.goto(phone.address);
        const text = await other.page.locator("#message").textContent({ timeout: 10000 });
        check(await other.page.locator("#message").isVisible(), "no message shown");
        check(text.includes(missing), `message: ${text}`);
        check(!(await other.page.evaluate(() => "Module" in window && !!window.tamsinor)),
              "the game started anyway");
      } finally {
        await other.context.close();
      }
    });
  }

  // Bad storage on other phones: each still plays, and says what happened in the trace.
  const storageCases = [
    {
      name: "a damaged saved state is kept aside and the game starts as on a first run",
      prepare: (name) => localStorage.setItem(name, "{\"runs\": 1, broken"),
      firstScreen: "HowToPlay",
      trace: /damaged: the text is not valid JSON/,
      after: async (p) => {
        const aside = await p.evaluate((name) => localStorage.getItem(name + ".damaged"), STORE);
        check(aside === "{\"runs\": 1, broken", `kept aside: ${aside}`);
      },
    },
    {
      name: "a full storage is logged and play goes on",
      prepare: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException("the quota has been exceeded", "QuotaExceededError");
        };
      },
      firstScreen: "HowToPlay",
      trace: /not saved: QuotaExceededError/,
    },
    {
      name: "a blocked storage is logged and play goes on",
      prepare: () => {
        Object.defineProperty(window, "localStorage", {
          get: () => { throw new DOMException("access is denied", "SecurityError"); },
        });
      },
      firstScreen: "HowToPlay",
      trace: /cannot be read \(SecurityError/,
    },
  ];
  for (const c of storageCases) {
    await step(c.name, async () => {
      const other = await phone.newPhone();
      try {
        await other.page.addInitScript({ content: `(${c.prepare})(${JSON.stringify(STORE)})` });
        await other.page.goto(phone.address);
        const seen = [];
        const d = await waitForDump(other.page, "the first screen", (s) => {
          seen.push(...s.trace);
          return s.screen !== null;
        }, 60000);
        check(d.screen === c.firstScreen, `first screen ${d.screen}`);
        check(seen.some((l) => c.trace.test(l)), `no ${c.trace} in ${JSON.stringify(seen)}`);
        if (c.after) await c.after(other.page);
      } finally {
        await other.context.close();
      }
    });
  }

  check(phone.problems.length === 0, phone.problems.join("; "));
} catch (error) {
  if (!results.length || results[results.length - 1].ok) console.log(`not ok - ${error.message}`);
  process.exitCode = 1;
} finally {
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  await phone.close();
}
