// The web build's size and start-up report: what the first screen downloads, by kind, raw,
// gzip-compressed and as scripts/web's server sends it; every file of the folder by when the
// browser needs it; and the time from page load to the first screen in Debian's headless
// Chromium as a phone.
//   node bench/web/report.mjs [SITE] [NODE_MODULES] [RUNS]
// Defaults: build/web/site, build/release/tests/web/node/node_modules, 5 runs.
import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative, resolve } from "node:path";
import { gzipSync } from "node:zlib";

import { openPhone } from "../../tests/web/phone.mjs";

const root = resolve(new URL("../..", import.meta.url).pathname);
const [
  siteArg = join(root, "build/web/site"),
  modulesArg = join(root, "build/release/tests/web/node/node_modules"),
  runsText = "5",
] = process.argv.slice(2);
const site = resolve(siteArg), nodeModules = resolve(modulesArg);
const runs = Number(runsText);
const GOAL_BYTES = 1.5 * 1024 * 1024;  // what the first screen downloads, compressed

const mb = (n) => (n / (1024 * 1024)).toFixed(2) + " MB";
const zero = () => ({ raw: 0, gzip: 0, sent: 0 });
const add = (a, b) => ({ raw: a.raw + b.raw, gzip: a.gzip + b.gzip, sent: a.sent + b.sent });
const row = (name, s) => `| ${name} | ${mb(s.raw)} | ${mb(s.gzip)} | ${mb(s.sent)} |`;
// Raw, gzip -9, and what the server sends: the file's .gz when the folder has one.
function sizes(bytes, gz = null) {
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
           sent: gz ? gz.length : bytes.length };
}
function fileSizes(file) {
  const path = join(site, file);
  return sizes(readFileSync(path), existsSync(path + ".gz") ? readFileSync(path + ".gz") : null);
}

function walk(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? walk(path) : [path];
  });
}
const files = walk(site).map((p) => relative(site, p)).filter((f) => !f.endsWith(".gz")).sort();

// Start-up: navigation until the first screen is up and takes taps, in a fresh profile each
// time, so the how-to-play screen of a first run. The game marks that moment in the page's
// timeline ("tamsinor-first-screen"); a build from before the mark is read through its dump
// hook (a screen with a touchable button). What the page started fetching before then is
// the first screen's download; the server's log tells whether anything else (a service
// worker) was fetched before it too.
const times = [];
let firstScreenFiles = [];
let wire = { page: 0, server: 0, others: [] };
for (let i = 0; i < runs; ++i) {
  const phone = await openPhone({ site, nodeModules });
  try {
    await phone.page.addInitScript(() => {
      const marks = (window.__startup = {});
      const poll = () => {
        const mark = performance.getEntriesByName("tamsinor-first-screen")[0];
        const d = !mark && window.tamsinor && window.tamsinor.dump();
        if (mark || (d && d.screen && d.buttons.some((b) => b.touchable))) {
          marks.firstScreen = mark ? mark.startTime : performance.now();
          return;
        }
        requestAnimationFrame(poll);
      };
      requestAnimationFrame(poll);
    });
    await phone.page.goto(phone.address);
    await phone.page.waitForFunction(() => window.__startup.firstScreen, null, { timeout: 120000 });
    const seen = await phone.page.evaluate(() => {
      const at = window.__startup.firstScreen;
      const entries = [...performance.getEntriesByType("navigation"),
                       ...performance.getEntriesByType("resource")];
      return { at, wall: performance.timeOrigin + at, fetched: entries
        .filter((e) => e.startTime < at)
        .map((e) => ({ path: new URL(e.name).pathname, wire: e.encodedBodySize })) };
    });
    times.push(seen.at);
    if (i === 0) {
      const name = (p) => (p === "/" ? "index.html" : decodeURIComponent(p).slice(1));
      firstScreenFiles = [...new Set(seen.fetched.map((e) => name(e.path)))];
      const before = phone.serverLog().filter((e) => e.at <= seen.wall && e.sent >= 0);
      wire = {
        page: seen.fetched.reduce((n, e) => n + e.wire, 0),
        server: before.reduce((n, e) => n + e.sent, 0),
        others: before.map((e) => name(e.path)).filter((f) => !firstScreenFiles.includes(f)),
      };
    }
  } finally {
    await phone.close();
  }
}

// What each kind of file is; the package is split into its fonts and sounds.
const kindOf = (file) =>
  /^(index\.html|manifest\.webmanifest|sw\.js|icons\/)/.test(file) ? "page, manifest, icons"
  : file === "tamsinor.js" ? "tamsinor.js"
  : file === "tamsinor.wasm" ? "tamsinor.wasm"
  : /\/fonts\//.test(file) ? "fonts"
  : /\/sounds\/(musicSnd|bgSnd)\./.test(file) ? "music and crowd loops"
  : /\/sounds\//.test(file) ? "other sounds"
  : /^assets\/sd\/In\d\./.test(file) ? "defenders' sheets (In1..In5)"
  : /^assets\/sd\/player\d1\./.test(file) ? "team's sheets (player11..51)"
  : /^assets\/sd\//.test(file) ? "menu art"
  : /^licences\//.test(file) ? "licences"
  : "product page";
function packageParts() {
  const program = readFileSync(join(site, "tamsinor.js"), "latin1");
  const data = readFileSync(join(site, "tamsinor.data"));
  const parts = [];
  const entry = /"filename":\s*"([^"]+)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g;
  for (let m; (m = entry.exec(program));) {
    parts.push({ file: m[1].slice(1), bytes: data.subarray(Number(m[2]), Number(m[3])) });
  }
  return parts;
}
const KINDS = ["page, manifest, icons", "tamsinor.js", "tamsinor.wasm", "fonts",
               "other sounds", "music and crowd loops", "menu art",
               "defenders' sheets (In1..In5)", "team's sheets (player11..51)"];
const firstByKind = new Map(KINDS.map((k) => [k, zero()]));
let firstScreen = zero();
const count = (kind, s) => firstByKind.set(kind, add(firstByKind.get(kind) ?? zero(), s));
for (const file of firstScreenFiles) {
  if (!existsSync(join(site, file))) continue;
  const s = fileSizes(file);
  firstScreen = add(firstScreen, s);
  if (file !== "tamsinor.data") {
    count(kindOf(file), s);
    continue;
  }
  // Each part's share of what is sent: of the compressed package when it is sent
  // compressed, else of the package itself.
  const parts = packageParts().map((p) => ({ kind: kindOf(p.file), s: sizes(p.bytes) }));
  const basis = s.sent < s.raw ? "gzip" : "raw";
  const whole = parts.reduce((n, p) => n + p.s[basis], 0);
  for (const p of parts) {
    count(p.kind, { ...p.s, sent: whole ? Math.round((s.sent * p.s[basis]) / whole) : 0 });
  }
}

console.log("## The first screen's download\n");
console.log("Everything the page started fetching from navigation until the first screen took " +
            "taps; the package split into its parts.\n");
console.log("| kind | raw | gzip -9 | as sent |\n|---|---|---|---|");
for (const [kind, s] of firstByKind) console.log(row(kind, s));
console.log(row("**everything the first screen needs**", firstScreen));
console.log(`\nOver the wire before the first screen: the page's fetches ${mb(wire.page)} ` +
            `(Resource Timing, encoded bodies); all the server sent ${mb(wire.server)}` +
            (wire.others.length ? `, also ${wire.others.length} requests of the page's service ` +
                                  `worker (${[...new Set(wire.others)].slice(0, 6).join(", ")}...)`
                                : ", nothing else"));
console.log(`Goal: the first screen's download at most ${mb(GOAL_BYTES)} compressed: ` +
            (firstScreen.gzip <= GOAL_BYTES ? "met"
                                            : `missed by ${mb(firstScreen.gzip - GOAL_BYTES)}`));

const partOf = (file) =>
  firstScreenFiles.includes(file)
    ? /^assets\//.test(file) ? "3. menu batch, fetched before the first screen"
                            : "1. page, runtime and preloaded package (fonts, short sounds)"
    : /^assets\/sd\/(player\d1|In\d)\./.test(file) ? "4. figure sheets, fetched with the first match"
    : /^assets\/sd\/sounds\//.test(file) ? "5. music and crowd loops, fetched after the first screen"
    : /^assets\/sd\//.test(file) ? "6. other fetched art"
    : /^licences\//.test(file) ? "7. licences (not loaded)"
    : "8. other (product page, service worker)";
const parts = new Map();
console.log("\n## Files\n\n| file | raw | gzip -9 | as sent | needed |\n|---|---|---|---|---|");
for (const file of files) {
  const s = fileSizes(file);
  const part = partOf(file);
  parts.set(part, add(parts.get(part) ?? zero(), s));
  if (!/^assets\/sd\/.*\.xml$/.test(file)) console.log(`| ${file} | ${mb(s.raw)} | ${mb(s.gzip)} | ${mb(s.sent)} | ${part.slice(3)} |`);
}
console.log("\n(atlas descriptions, a few kB each, left out of the list; they count in the parts)");
console.log("\n## By part\n\n| part | raw | gzip -9 | as sent |\n|---|---|---|---|");
for (const part of [...parts.keys()].sort()) console.log(row(part.slice(3), parts.get(part)));

times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`\n## Page load to first screen (headless Chromium, SwiftShader, loopback)\n`);
console.log(`${runs} runs: median ${median.toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
            `slowest ${times[times.length - 1].toFixed(0)} ms`);
