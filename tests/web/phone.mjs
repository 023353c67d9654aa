// What the browser test and the web benchmark share: the page served on loopback, Debian's
// Chromium as a phone (portrait viewport, device scale 3, touch), the game's dump hook, taps
// in canvas units, and pixels of a screenshot.
import { createRequire } from "node:module";
import { join } from "node:path";

import { serve } from "../../apps/web/serve.mjs";

export const CANVAS_WIDTH = 640;  // canvas units across, whatever the device

export function loadPlaywright(nodeModules) {
  const require = createRequire(join(nodeModules, "noop.js"));
  return require("playwright-core");
}

export const CHROMIUM = "/usr/bin/chromium";
// A portrait phone with touch, three device pixels to a CSS pixel.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};

// Chromium's command line: WebGL in software, and no sandbox where it cannot run (root).
export function chromiumArgs() {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
}

export async function openPhone({ site, nodeModules, chromium = CHROMIUM }) {
  const { chromium: launcher } = loadPlaywright(nodeModules);
  const { server, address, log } = await serve(site, 0);
  const browser = await launcher.launch({
    executablePath: chromium, headless: true, args: chromiumArgs() });
  const problems = [];
  // Another phone: a fresh profile (its own localStorage) in the same browser.
  const newPhone = async () => {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
    return { context, page };
  };
  const { context, page } = await newPhone();
  const close = async () => {
    await browser.close();
    await new Promise((done) => server.close(done));
  };
  // serverLog: every request the server had, with when it came and what it sent.
  return { browser, context, page, address, problems, newPhone, close, serverLog: log };
}

export function dump(page) {
  return page.evaluate(() => (window.tamsinor ? window.tamsinor.dump() : null));
}

// Polls the dump until test(dump) holds; the last dump seen is in the error otherwise.
export async function waitForDump(page, what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    last = await dump(page);
    if (last && test(last)) return last;
    if (Date.now() > end) {
      const seen = last ? { screen: last.screen, loading: last.loading, match: last.match }
                        : "no hook on the page";
      throw new Error(`timed out waiting for ${what}; last seen: ${JSON.stringify(seen)}`);
    }
    await page.waitForTimeout(50);
  }
}

export async function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

// Canvas units to CSS pixels of the page (the game scales its canvas to the width).
export function toPage(box, x, y) {
  const s = box.width / CANVAS_WIDTH;
  return { x: box.left + x * s, y: box.top + y * s };
}

export async function tapCanvas(page, x, y) {
  const p = toPage(await canvasBox(page), x, y);
  await page.touchscreen.tap(p.x, p.y);
}

export async function pressButton(page, label, timeoutMs = 30000) {
  const d = await waitForDump(page, `a touchable button "${label}" at rest`, (s) =>
    s.buttons.some((b) => b.touchable && b.label === label), timeoutMs);
  // Buttons slide in; tap once it has stopped where the dump says: at the same place in two
  // dumps with game time between them (a slow machine may draw no frame between two looks).
  let button = d.buttons.find((b) => b.touchable && b.label === label);
  let seenAt = d.t;
  for (let i = 0; i < 80; ++i) {
    await page.waitForTimeout(50);
    const later = await dump(page);
    const again = later.buttons.find((b) => b.touchable && b.label === label);
    if (!again || later.t === seenAt) continue;
    const still = Math.abs(again.x - button.x) < 0.5 && Math.abs(again.y - button.y) < 0.5;
    button = again;
    seenAt = later.t;
    if (still) break;
  }
  await tapCanvas(page, button.x, button.y);
  return button;
}

// RGB of a screenshot at points given in CSS pixels of the page; the PNG is decoded by the
// browser itself.
export async function pixels(page, png, points, scale) {
  return page.evaluate(async ({ base64, points, scale }) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    return points.map(({ x, y }) => {
      const d = context.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1).data;
      return [d[0], d[1], d[2]];
    });
  }, { base64: png.toString("base64"), points, scale });
}

export function isGreen([r, g, b]) {
  return g > 80 && g > r + 25 && g > b + 25;
}

// A named step of a browser test: "ok - NAME" or "not ok - NAME: why" on stdout, its outcome
// added to `results`; a failed step throws on.
export function stepper(results) {
  return async function step(name, body) {
    try {
      await body();
      results.push({ name, ok: true });
      console.log(`ok - ${name}`);
    } catch (error) {
      results.push({ name, ok: false });
      console.log(`not ok - ${name}: ${error.message}`);
      throw error;
    }
  };
}
