// What a match's frames cost the page's main thread in Debian's headless Chromium as a
// phone: the time inside each animation-frame callback (the game's fixed steps, then its
// drawing calls; SwiftShader rasterises in the GPU process, outside this time), during the
// first seconds of a 5v2 match, with the ball moving and the clock running.
//   node bench/web/frames.mjs SITE_WITH_HOOK [NODE_MODULES] [SECONDS]
// SITE_WITH_HOOK: a build with -DTAMSINOR_WEB_DUMP=ON (the browser test's:
// build/release/tests/web/build/site), which the script plays to a match through the hook.
import { join, resolve } from "node:path";

import { openPhone, pressButton, waitForDump } from "../../tests/web/phone.mjs";

const root = resolve(new URL("../..", import.meta.url).pathname);
const [
  siteArg = join(root, "build/release/tests/web/build/site"),
  modulesArg = join(root, "build/release/tests/web/node/node_modules"),
  secondsText = "6",
] = process.argv.slice(2);

const phone = await openPhone({ site: resolve(siteArg), nodeModules: resolve(modulesArg) });
try {
  const { page } = phone;
  await page.addInitScript(() => {
    const original = window.requestAnimationFrame.bind(window);
    window.__frames = null;  // collecting once set to an array
    window.requestAnimationFrame = (callback) => original((time) => {
      const start = performance.now();
      try {
        callback(time);
      } finally {
        if (window.__frames) window.__frames.push(performance.now() - start);
      }
    });
  });
  await page.goto(phone.address);
  // A store with one run: the start menu, not the instructions.
  await waitForDump(page, "the first screen", (s) => s.screen !== null, 60000);
  await page.evaluate(() => localStorage.setItem("marrowgate6", JSON.stringify({ runs: 1 })));
  await page.reload();
  await pressButton(page, "PLAY", 60000);
  await pressButton(page, "5v2 Beginner");
  await waitForDump(page, "a 5v2 match in play", (s) =>
    s.match && s.match.state === "play" && !s.loading, 60000);
  await page.evaluate(() => { window.__frames = []; });
  await page.waitForTimeout(Number(secondsText) * 1000);
  const frames = await page.evaluate(() => window.__frames);
  frames.sort((a, b) => a - b);
  const at = (q) => frames[Math.min(frames.length - 1, Math.floor(q * frames.length))];
  console.log(`${frames.length} frames: median ${at(0.5).toFixed(2)} ms, 90% ${at(0.9).toFixed(2)} ms, ` +
              `99% ${at(0.99).toFixed(2)} ms, longest ${frames[frames.length - 1].toFixed(2)} ms`);
} finally {
  await phone.close();
}
