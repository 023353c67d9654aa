// The web build as an installed app, in a real (not incognito) Chromium profile on a phone:
// the manifest and the installability check, offline play from the service worker's cache,
// an update to a new build, and an update that fails.
//   node offline_test.mjs SITE NEXT_SITE BROKEN_SITE NODE_MODULES
// NEXT_SITE is SITE with a changed file, named anew; BROKEN_SITE is another build with one
// of its files missing. Exits 0 when every check passed, 1 otherwise.
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";

import { serve } from "../../apps/web/serve.mjs";
import {
  CHROMIUM, PHONE, chromiumArgs, loadPlaywright, pressButton, stepper, waitForDump,
} from "./phone.mjs";

const [site, nextSite, brokenSite, nodeModules] = process.argv.slice(2);
if (!site || !nextSite || !brokenSite || !nodeModules) {
  console.error("usage: node offline_test.mjs SITE NEXT_SITE BROKEN_SITE NODE_MODULES");
  process.exit(2);
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

function filesOf(folder) {
  const found = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else found.push(relative(folder, path));
    }
  };
  walk(folder);
  return found.sort();
}

function buildOf(folder) {
  const page = readFileSync(join(folder, "index.html"), "utf8");
  return /<meta name="tamsinor-build" content="([0-9a-f]{16})">/.exec(page)[1];
}

const builds = { first: buildOf(site), next: buildOf(nextSite), broken: buildOf(brokenSite) };
check(new Set(Object.values(builds)).size === 3, `three builds, three names: ${JSON.stringify(builds)}`);

const { chromium } = loadPlaywright(nodeModules);
const profile = mkdtempSync(join(tmpdir(), "tamsinor-profile-"));
const nothing = mkdtempSync(join(tmpdir(), "tamsinor-no-site-"));
const { server, address, serveFolder, requests } = await serve(site, 0);
const problems = [];
// The browser on the phone, started anew on the same profile for each visit of a later day.
let context, page;
async function launch() {
  context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: chromiumArgs(), ...PHONE,
  });
  page = context.pages()[0] ?? (await context.newPage());
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
}
await launch();

const results = [];
const step = stepper(results);

const shownBuild = () => page.evaluate(() =>
  document.querySelector("meta[name=tamsinor-build]").content);
const cacheNames = () => page.evaluate(async () => (await caches.keys()).sort());
async function waitFor(what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const seen = await test();
    if (seen.ok) return seen;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last seen: ${seen.last}`);
    await page.waitForTimeout(100);
  }
}
const cachesAre = (names) => waitFor(`the caches ${names.join(", ")}`, async () => {
  const seen = await cacheNames();
  return { ok: JSON.stringify(seen) === JSON.stringify([...names].sort()), last: seen.join(", ") };
});
const PAGES = "tamsinor-pages";

// The phone is put down on its side until a new service worker reaches the state `until`;
// returns the states it went through. The game draws nothing under the message to turn the
// phone upright, which here matters: drawing every frame in software (SwiftShader) would
// leave Chromium little time to start the new worker, which a phone's GPU does not.
async function asideUntil(what, until, timeoutMs = 60000) {
  const cdp = await context.newCDPSession(page);
  let old = null;
  const states = new Map();
  let reached;
  const done = new Promise((resolve) => {
    reached = resolve;
  });
  cdp.on("ServiceWorker.workerVersionUpdated", ({ versions }) => {
    // The first report is of the worker already there.
    old ??= new Set(versions.map((v) => v.versionId));
    for (const v of versions) {
      if (old.has(v.versionId)) continue;
      states.set(v.versionId, [...(states.get(v.versionId) ?? []), v.status]);
      if (v.status === until) reached();
    }
  });
  await cdp.send("ServiceWorker.enable");
  const portrait = page.viewportSize();
  await page.setViewportSize({ width: portrait.height, height: portrait.width });
  let timer;
  try {
    await Promise.race([done, new Promise((_, fail) => {
      timer = setTimeout(() => fail(new Error(`timed out waiting for ${what}; new workers went ${
        JSON.stringify([...states.values()])}`)), timeoutMs);
    })]);
  } finally {
    clearTimeout(timer);
    await page.setViewportSize(portrait);
    await cdp.detach();
  }
  return [...states.values()].flat();
}

async function playToMatch() {
  await waitForDump(page, "the start screen", (s) => s.screen === "StartScreen", 60000);
  await pressButton(page, "PLAY");
  await pressButton(page, "5v2 Beginner");
  const d = await waitForDump(page, "a loaded 5v2 match under way", (s) =>
    s.screen === "Game" && s.match && s.match.outPlayers.length === 5 && !s.loading &&
    s.match.state === "play", 60000);
  check(d.match.inPlayers.length === 2, `${d.match.inPlayers.length} defenders`);
}

try {
  await page.goto(address);
  await waitForDump(page, "the first screen", (s) => s.screen !== null, 60000);

  await step("the page names the app and its icons for a phone's home screen", async () => {
    const head = await page.evaluate(() => ({
      title: document.title,
      description: document.querySelector("meta[name=description]")?.content ?? "",
      theme: document.querySelector("meta[name=theme-color]")?.content,
      touchIcon: document.querySelector("link[rel=apple-touch-icon]")?.href,
      icon: document.querySelector("link[rel=icon]")?.href,
    }));
    check(head.title === "Tamsinor", `title ${head.title}`);
    check(head.description.length > 40, `description "${head.description}"`);
    check(head.theme === "#0d2a16", `theme colour ${head.theme}`);
    const sizes = await page.evaluate(async (urls) => Promise.all(urls.map(async (url) => {
      const response = await fetch(url);
      const bitmap = await createImageBitmap(await response.blob());
      return [response.headers.get("content-type"), bitmap.width, bitmap.height];
    })), [head.touchIcon, head.icon]);
    check(JSON.stringify(sizes) === JSON.stringify([["image/png", 180, 180], ["image/png", 32, 32]]),
          `home-screen and tab icons: ${JSON.stringify(sizes)}`);
  });

  await step("the manifest: name, portrait, standalone, colours, icons of their stated sizes", async () => {
    const m = await page.evaluate(async () => {
      const link = document.querySelector("link[rel=manifest]");
      const response = await fetch(link.href);
      const manifest = await response.json();
      const icons = await Promise.all(manifest.icons.map(async (icon) => {
        const bitmap = await createImageBitmap(await (await fetch(new URL(icon.src, link.href))).blob());
        // A maskable icon fills its square: no transparent corner for the phone's mask to show.
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        canvas.getContext("2d").drawImage(bitmap, 0, 0);
        const corner = canvas.getContext("2d").getImageData(0, 0, 1, 1).data[3];
        return { ...icon, width: bitmap.width, height: bitmap.height, corner };
      }));
      return { type: response.headers.get("content-type"), manifest, icons };
    });
    check(m.type === "application/manifest+json", `served as ${m.type}`);
    const { manifest } = m;
    check(manifest.name === "Tamsinor" && manifest.short_name === "Tamsinor",
          `names ${manifest.name} / ${manifest.short_name}`);
    check(manifest.display === "standalone", `display ${manifest.display}`);
    check(manifest.orientation === "portrait", `orientation ${manifest.orientation}`);
    check(manifest.theme_color === "#0d2a16" && manifest.background_color === "#0d2a16",
          `colours ${manifest.theme_color} ${manifest.background_color}`);
    for (const icon of m.icons) {
      check(icon.sizes === `${icon.width}x${icon.height}` && icon.type === "image/png",
            `${icon.src} says ${icon.sizes} ${icon.type}, is ${icon.width}x${icon.height}`);
      if (icon.purpose === "maskable") check(icon.corner === 255, `${icon.src} has a clear corner`);
    }
    const has = (size, purpose) => m.icons.some((i) => i.sizes === size && i.purpose === purpose);
    check(has("192x192", "any") && has("512x512", "any") && has("512x512", "maskable"),
          `icons ${m.icons.map((i) => `${i.src} ${i.sizes} ${i.purpose}`).join(", ")}`);
  });

  await step("the service worker keeps every file of the build after the first visit", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await cachesAre([`tamsinor-${builds.first}`, PAGES]);
    const cached = await page.evaluate(async (name) => {
      const keys = await (await caches.open(name)).keys();
      return keys.map((request) => new URL(request.url).pathname.slice(1)).sort();
    }, `tamsinor-${builds.first}`);
    // The .gz copies are what the server may send for a file, not files of their own.
    const expected = filesOf(site).filter((f) => f !== "sw.js" && !f.endsWith(".gz"));
    const missing = expected.filter((f) => !cached.includes(f));
    check(missing.length === 0, `not cached: ${missing.join(", ")}`);
    check(expected.length > 40, `only ${expected.length} files in the build`);
  });

  await step("Chromium's installability check passes", async () => {
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send("Page.getAppManifest");
    check(manifest.errors.length === 0, `manifest errors ${JSON.stringify(manifest.errors)}`);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    check(installabilityErrors.length === 0,
          `installability errors ${JSON.stringify(installabilityErrors)}`);
    await cdp.detach();
  });

  await step("with no network the game reloads and plays to a match, from the cache alone", async () => {
    // The browser is offline, and the server has nothing to give should a request get out.
    const before = requests().length;
    serveFolder(nothing);
    await context.setOffline(true);
    await page.reload();
    check(await shownBuild() === builds.first, `build ${await shownBuild()}`);
    await playToMatch();
    // Only the browser's own look for a new worker script gets past the offline switch.
    const reached = requests().slice(before).filter((path) => path !== "/sw.js");
    check(reached.length === 0, `requests reached the server offline: ${reached.join(", ")}`);
    check(await page.evaluate(() => !navigator.onLine), "the browser thinks it is online");
  });

  await step("a new build on the server is played after one reload; the old cache goes", async () => {
    serveFolder(nextSite);
    await context.close();
    await launch();
    await page.goto(address);
    // This visit still starts the cached build, and fetches the new one beside it.
    check(await shownBuild() === builds.first, `first visit after the update shows ${await shownBuild()}`);
    await waitForDump(page, "the start screen", (s) => s.screen === "StartScreen", 60000);
    await asideUntil("the new build active", "activated");
    await page.reload();
    check(await shownBuild() === builds.next, `after one reload the page is ${await shownBuild()}`);
    const page2 = await page.evaluate(async () =>
      (await fetch("assets/en/tamsinor/index.html")).text());
    check(page2.includes("<!-- next build -->"), "the changed file is still the old one");
    await cachesAre([`tamsinor-${builds.next}`, PAGES]);
    await playToMatch();
  });

  await step("an update that cannot fetch all its files leaves the playing build", async () => {
    serveFolder(brokenSite);
    await page.reload();
    check(await shownBuild() === builds.next, `page ${await shownBuild()}`);
    await waitForDump(page, "the start screen", (s) => s.screen === "StartScreen", 60000);
    const outcome = await asideUntil("the broken build's worker to give up", "redundant");
    check(!outcome.includes("activated"), `the broken update went ${outcome}`);
    await cachesAre([`tamsinor-${builds.next}`, PAGES]);
    await context.setOffline(true);
    await page.reload();
    check(await shownBuild() === builds.next, `after the failed update the page is ${await shownBuild()}`);
    await waitForDump(page, "the start screen", (s) => s.screen === "StartScreen", 60000);
  });

  check(problems.length === 0, problems.join("; "));
} catch (error) {
  if (!results.length || results[results.length - 1].ok) console.log(`not ok - ${error.message}`);
  process.exitCode = 1;
} finally {
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  await context.close();
  await new Promise((done) => server.close(done));
  rmSync(profile, { recursive: true, force: true });
  rmSync(nothing, { recursive: true, force: true });
}
