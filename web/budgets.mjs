// Prints the page's budgets: the size of every file of the build (as gzip and brotli), the time from
// navigation to the first drawn frame in headless chromium (the median of a few fresh loads, then on
// throttled mobile links with a slowed CPU), and the cost of the game's own frame on the page.
//   npm run budgets [-- --strict]   (--strict: exit 1 when a budget is exceeded)
import { readdirSync, readFileSync } from "node:fs";
import path from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { c_Site, openSite, tapButton, waitForState } from "./browser.mjs";

const c_SizeGoalBytes = 450 * 1024;
const c_FirstFrameGoalMs = 300;
const c_Loads = 5;
const c_ThrottledLoads = 3;
const c_FrameSampleMs = 3000;
// Chrome DevTools' "Fast 4G" and "3G" presets (latency with their multipliers, 90 % of the link's
// rate) and a phone's CPU at a quarter of this machine's.
const c_Profiles = [
  { name: "4G", goalMs: 2000, cpu: 4, network: { latency: 165, downloadThroughput: (9e6 / 8) * 0.9, uploadThroughput: (1.5e6 / 8) * 0.9 } },
  { name: "3G", goalMs: null, cpu: 4, network: { latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 } },
];

function kib(_Bytes) {
  return (_Bytes / 1024).toFixed(1).padStart(8);
}

function median(_Values) {
  const sorted = [..._Values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(_Values, _Fraction) {
  const sorted = [..._Values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * _Fraction))];
}

// Every file a visit fetches: the page's own and those the offline worker keeps.
function siteSizes() {
  return readdirSync(c_Site)
    .filter((name) => !/\.(gz|br)$/.test(name))
    .sort()
    .map((name) => {
      const body = readFileSync(path.join(c_Site, name));
      return {
        name,
        raw: body.length,
        gzip: gzipSync(body, { level: 9 }).length,
        brotli: brotliCompressSync(body, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
      };
    });
}

async function phone(_Browser, _InitScript) {
  const context = await _Browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  if (_InitScript)
    await context.addInitScript(_InitScript);
  return { context, page: await context.newPage() };
}

async function firstFrameMs(_Site, _Profile) {
  const { context, page } = await phone(_Site.browser);
  if (_Profile) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ..._Profile.network });
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: _Profile.cpu });
  }
  try {
    await page.goto(_Site.url);
    await page.waitForFunction(() => window.bagcheckPage.firstFrameMs !== null || window.bagcheckPage.failure, null, { timeout: 60000 });
    const failure = await page.evaluate(() => window.bagcheckPage.failure);
    if (failure)
      throw new Error(`the page failed: ${failure}`);
    return await page.evaluate(() => window.bagcheckPage.firstFrameMs);
  } finally {
    await context.close();
  }
}

// Times every animation frame callback (the game's frame: its tick and its draw calls) for a while.
function timeFrames() {
  window.bagcheckFrameMs = [];
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (_Callback) => request((_Time) => {
    const start = performance.now();
    _Callback(_Time);
    window.bagcheckFrameMs.push(performance.now() - start);
  });
}

async function frameCost(_Site) {
  const { context, page } = await phone(_Site.browser, timeFrames);
  try {
    await page.goto(_Site.url);
    await tapButton(page, "OnPlayButton");
    await waitForState(page, (s) => s.phase === "GAME", "the day to start");
    await page.evaluate(() => (window.bagcheckFrameMs.length = 0));
    await page.waitForTimeout(c_FrameSampleMs);
    return await page.evaluate(() => window.bagcheckFrameMs);
  } finally {
    await context.close();
  }
}

const site = await openSite();
let exitCode = 0;
try {
  const sizes = siteSizes();
  console.log(`  ${"file".padEnd(34)} ${"raw KiB".padStart(8)} ${"gzip".padStart(8)} ${"brotli".padStart(8)}`);
  for (const file of sizes)
    console.log(`  ${file.name.padEnd(34)} ${kib(file.raw)} ${kib(file.gzip)} ${kib(file.brotli)}`);
  const total = (_Key) => sizes.reduce((sum, file) => sum + file[_Key], 0);
  const sizeOk = total("gzip") <= c_SizeGoalBytes;
  console.log(`  ${"all".padEnd(34)} ${kib(total("raw"))} ${kib(total("gzip"))} ${kib(total("brotli"))}`);
  console.log(`page size: ${(total("gzip") / 1024).toFixed(1)} KiB gzip, ${(total("brotli") / 1024).toFixed(1)} KiB brotli (goal at most ${c_SizeGoalBytes / 1024} KiB gzip) ${sizeOk ? "ok" : "OVER"}`);

  const times = [];
  for (let load = 0; load < c_Loads; ++load)
    times.push(await firstFrameMs(site, null));
  const timeOk = median(times) <= c_FirstFrameGoalMs;
  console.log(`first frame: ${median(times).toFixed(0)} ms median of ${c_Loads} loads, ${times.map((t) => t.toFixed(0)).join(" ")} (goal at most ${c_FirstFrameGoalMs} ms) ${timeOk ? "ok" : "OVER"}`);

  let throttledOk = true;
  for (const profile of c_Profiles) {
    const throttled = [];
    for (let load = 0; load < c_ThrottledLoads; ++load)
      throttled.push(await firstFrameMs(site, profile));
    const ok = profile.goalMs === null || median(throttled) < profile.goalMs;
    throttledOk &&= ok;
    const goal = profile.goalMs === null ? "no goal" : `goal under ${profile.goalMs} ms`;
    console.log(`first frame on ${profile.name}, CPU ${profile.cpu}x slower: ${median(throttled).toFixed(0)} ms median of ${c_ThrottledLoads}, ${throttled.map((t) => t.toFixed(0)).join(" ")} (${goal}) ${ok ? "ok" : "OVER"}`);
  }

  const frames = await frameCost(site);
  const rate = frames.length / (c_FrameSampleMs / 1000);
  console.log(`game frame on the page during a day: ${median(frames).toFixed(2)} ms median, ${percentile(frames, 0.95).toFixed(2)} ms at the 95th percentile, ${Math.max(...frames).toFixed(2)} ms at most; ${rate.toFixed(0)} frames a second`);

  if (process.argv.includes("--strict") && !(sizeOk && timeOk && throttledOk))
    exitCode = 1;
} finally {
  await site.close();
}
process.exit(exitCode);
