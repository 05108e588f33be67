// Prints the page's budgets: the gzip size of everything the page loads, and the time from navigation
// to the first drawn frame in headless chromium (the median of a few fresh loads).
import { gzipSync } from "node:zlib";
import { openSite } from "./browser.mjs";

const c_SizeGoalBytes = 1.5 * 1024 * 1024;
const c_FirstFrameGoalMs = 1500;
const c_Loads = 5;

const site = await openSite();
let exitCode = 0;
try {
  const sizes = new Map();
  const times = [];
  for (let load = 0; load < c_Loads; ++load) {
    const context = await site.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const bodies = [];
    page.on("response", (response) => {
      if (response.url().startsWith(site.url) && response.ok())
        bodies.push(response.body().then((body) => sizes.set(new URL(response.url()).pathname, gzipSync(body, { level: 9 }).length)));
    });
    await page.goto(site.url);
    await page.waitForFunction(() => window.bagcheckPage.firstFrameMs !== null || window.bagcheckPage.failure, null, { timeout: 30000 });
    const failure = await page.evaluate(() => window.bagcheckPage.failure);
    if (failure)
      throw new Error(`the page failed: ${failure}`);
    times.push(await page.evaluate(() => window.bagcheckPage.firstFrameMs));
    await Promise.all(bodies);
    await context.close();
  }
  const total = [...sizes.values()].reduce((sum, size) => sum + size, 0);
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  for (const [file, size] of [...sizes.entries()].sort())
    console.log(`  ${file.padEnd(18)} ${(size / 1024).toFixed(1).padStart(8)} KiB gzip`);
  const sizeOk = total < c_SizeGoalBytes;
  const timeOk = median < c_FirstFrameGoalMs;
  console.log(`page size (gzip): ${(total / 1024 / 1024).toFixed(2)} MiB (goal under 1.5 MiB) ${sizeOk ? "ok" : "OVER"}`);
  console.log(`first frame: ${median.toFixed(0)} ms median of ${c_Loads} loads, ${times.map((t) => t.toFixed(0)).join(" ")} (goal under ${c_FirstFrameGoalMs} ms) ${timeOk ? "ok" : "OVER"}`);
  if (process.argv.includes("--strict") && !(sizeOk && timeOk))
    exitCode = 1;
} finally {
  await site.close();
}
process.exit(exitCode);
