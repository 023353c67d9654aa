// The web build's size and start-up report: every file of the folder, raw and
// gzip-compressed, by when the browser needs it (what the first screen needs is measured: the
// files the page fetched until the game showed it), and the time from page load to the first
// screen in Debian's headless Chromium as a phone.
//   node bench/web/report.mjs [SITE_FOLDER] [NODE_MODULES] [RUNS]
// Defaults: build/web/site, build/release/tests/web/node/node_modules, 5 runs.
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative, resolve } from "node:path";
import { gzipSync } from "node:zlib";

import { openPhone } from "../../tests/web/phone.mjs";

const root = resolve(new URL("../..", import.meta.url).pathname);
const [
  site = join(root, "build/web/site"),
  nodeModules = join(root, "build/release/tests/web/node/node_modules"),
  runsText = "5",
] = process.argv.slice(2);
const runs = Number(runsText);
const GOAL_BYTES = 3 * 1024 * 1024;  // what the first screen needs, compressed

const mb = (n) => (n / (1024 * 1024)).toFixed(2) + " MB";
function sizes(bytes) {
  return { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
}
function row(name, s) {
  return `| ${name} | ${mb(s.raw)} | ${mb(s.gzip)} |`;
}
function add(a, b) {
  return { raw: a.raw + b.raw, gzip: a.gzip + b.gzip };
}

// Start-up: navigation to the first screen (the dump names one), in a fresh profile each
// time, so the how-to-play screen of a first run; the files fetched until then are what the
// first screen needs.
const times = [];
let firstScreenFiles = [];
for (let i = 0; i < runs; ++i) {
  const phone = await openPhone({ site, nodeModules });
  try {
    const fetched = [];
    phone.page.on("request", (r) => fetched.push(decodeURIComponent(new URL(r.url()).pathname)));
    await phone.page.addInitScript(() => {
      const marks = (window.__startup = {});
      const poll = () => {
        if (window.tamsinor && window.tamsinor.dump().screen) {
          marks.firstScreen = performance.now();
          return;
        }
        requestAnimationFrame(poll);
      };
      requestAnimationFrame(poll);
    });
    await phone.page.goto(phone.address);
    await phone.page.waitForFunction(() => window.__startup.firstScreen, null, { timeout: 120000 });
    times.push(await phone.page.evaluate(() => window.__startup.firstScreen));
    if (i === 0) firstScreenFiles = [...new Set(fetched)].map((p) => (p === "/" ? "index.html" : p.slice(1)));
  } finally {
    await phone.close();
  }
}

// Every file of the folder by when the browser needs it.
function walk(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? walk(path) : [path];
  });
}
const partOf = (file) =>
  firstScreenFiles.includes(file)
    ? /^assets\//.test(file) ? "3. menu batch, fetched before the first screen"
                            : "1. page, runtime and preloaded package (fonts, sounds)"
    : /^assets\/sd\/player\d1\./.test(file) ? "4. team figures, fetched with the first match"
    : /^assets\/sd\//.test(file) ? "5. other fetched art"
    : /^licences\//.test(file) ? "6. licences (not loaded)"
    : "7. other (product page)";
const parts = new Map();
console.log("## Files\n\n| file | raw | gzip -9 | needed |\n|---|---|---|---|");
let firstScreen = { raw: 0, gzip: 0 };
for (const path of walk(site).sort()) {
  const file = relative(site, path);
  const s = sizes(readFileSync(path));
  const part = partOf(file);
  parts.set(part, add(parts.get(part) ?? { raw: 0, gzip: 0 }, s));
  if (firstScreenFiles.includes(file)) firstScreen = add(firstScreen, s);
  if (!/^assets\/sd\/.*\.xml$/.test(file)) {
    console.log(`| ${file} | ${mb(s.raw)} | ${mb(s.gzip)} | ${part.slice(3)} |`);
  }
}
console.log("\n(atlas descriptions, a few kB each, left out of the list; they count in the parts)");
console.log("\n## By part\n\n| part | raw | gzip -9 |\n|---|---|---|");
for (const part of [...parts.keys()].sort()) console.log(row(part.slice(3), parts.get(part)));
console.log(row("**everything the first screen needs**", firstScreen));
console.log(`\nGoal: the first screen's download under ${mb(GOAL_BYTES)} compressed: ` +
            (firstScreen.gzip <= GOAL_BYTES ? "met"
                                            : `missed by ${mb(firstScreen.gzip - GOAL_BYTES)}`));

times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`\n## Page load to first screen (headless Chromium, SwiftShader, loopback)\n`);
console.log(`${runs} runs: median ${median.toFixed(0)} ms, fastest ${times[0].toFixed(0)} ms, ` +
            `slowest ${times[times.length - 1].toFixed(0)} ms`);
