// The page as an app: after one visit it starts and plays with no server at all, a newly published
// build takes over on the next visit with none of the old files left, and chromium finds it
// installable.
import assert from "node:assert/strict";
import { appendFileSync, cpSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { chromium } from "playwright-core";
import { c_Flags, c_Site, chromiumPath, openPhone, play, tapButton, waitForState } from "../browser.mjs";
import { startServer } from "../server.mjs";
import { buildSite } from "../tools/site.mjs";

const c_Module = path.join(c_Site, "..", "module");
const c_Page = path.join(import.meta.dirname, "..", "page");

let browser;
const folders = [];
const servers = [];
before(async () => {
  browser = await chromium.launch({ executablePath: chromiumPath(), args: c_Flags });
});
after(async () => {
  await browser?.close();
});

// A site of its own in a fresh folder, served until the test takes the server away.
function copySite() {
  const folder = mkdtempSync(path.join(tmpdir(), "bagcheck-site-"));
  folders.push(folder);
  cpSync(c_Site, folder, { recursive: true });
  return folder;
}
after(() => folders.forEach((folder) => rmSync(folder, { recursive: true, force: true })));

// Closed by the test to take the network away, or at the end whatever happened.
async function serve(_Root) {
  const server = await startServer(_Root);
  servers.push(server);
  return server;
}
after(() => Promise.all(servers.map((server) => server.close())));

// Once the page's first frame is drawn and its worker keeps the build: the names of the caches kept.
async function keptCaches(_Page) {
  await _Page.waitForFunction(() => window.bagcheckPage.firstFrameMs !== null, null, { timeout: 30000 });
  return _Page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return caches.keys();
  });
}

// The files in one cache. Opening a cache creates it when missing, so only a name the worker keeps
// is opened: a cache the new worker deletes meanwhile would come back empty and stay for good.
function cachedFiles(_Page, _Name) {
  return _Page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)), _Name);
}

// The files the page names (not the game's script, which runs from the bytes the loader fetched).
function pageFiles(_Page) {
  return _Page.evaluate(() =>
    [...document.querySelectorAll("link[href], script[src]")].map((e) => e.getAttribute("href") || e.getAttribute("src")).filter((url) => !url.startsWith("blob:")));
}

test("after one visit the game starts and plays a day with the server gone", async () => {
  const root = copySite();
  const server = await serve(root);
  const { context, page, log } = await openPhone(browser);
  await page.goto(server.url);
  const kept = await keptCaches(page);
  assert.equal(kept.length, 1, `one build kept: ${kept}`);
  await server.close();

  await page.reload();
  await waitForState(page, (s) => s.texts.includes("DAY 1"), '"DAY 1" on screen without a server');
  await tapButton(page, "OnPlayButton");
  await waitForState(page, (s) => s.phase === "GAME", "the day to start");
  const { current } = await play(page, null, (s) => s.phase !== "GAME", 240000);
  assert.notEqual(current.phase, "GAME", `the day ends: ${JSON.stringify(current)}`);
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("a new build takes over on the next visit, whole, and is the one kept offline", async () => {
  const root = copySite();
  const server = await serve(root);
  const { context, page } = await openPhone(browser);
  await page.goto(server.url);
  const oldCaches = await keptCaches(page);
  assert.equal(oldCaches.length, 1, `one build kept: ${oldCaches}`);
  const oldKept = await cachedFiles(page, oldCaches[0]);

  // The same module with a changed style: a new page, style and worker.
  const shell = mkdtempSync(path.join(tmpdir(), "bagcheck-page-"));
  cpSync(c_Page, shell, { recursive: true });
  appendFileSync(path.join(shell, "page.css"), "\n/* published again */\n");
  const build = await buildSite(c_Module, shell, root);
  rmSync(shell, { recursive: true, force: true });

  await page.reload();
  const files = await pageFiles(page);
  assert.ok(build.files.filter((f) => /^page\..*\.css$/.test(f)).every((f) => files.includes(f)), `the new style is used: ${files}`);
  // Chromium holds a worker's update check back until a minute after the last one.
  let kept = await keptCaches(page);
  for (const deadline = Date.now() + 120000; kept.join() !== build.cache && Date.now() < deadline; kept = await keptCaches(page))
    await page.waitForTimeout(100);
  assert.deepEqual(kept, [build.cache], "the new build's cache alone");
  const newKept = await cachedFiles(page, build.cache);
  assert.deepEqual(newKept.slice().sort(), [...build.files, ""].sort(), "exactly the new build's files");
  assert.ok(oldKept.some((f) => /^page\..*\.css$/.test(f) && !newKept.includes(f)), "the old style is gone");

  await server.close();
  await page.reload();
  await page.waitForFunction(() => window.bagcheckPage.firstFrameMs !== null, null, { timeout: 30000 });
  assert.deepEqual(await pageFiles(page), files, "offline, the new build starts");
  await context.close();
});

test("chromium finds the page installable, with its icons and full-screen portrait manifest", async () => {
  const server = await serve(c_Site);
  // A profile of its own: chromium never offers to install from an incognito window.
  const profile = mkdtempSync(path.join(tmpdir(), "bagcheck-profile-"));
  const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), args: c_Flags });
  try {
    const page = await context.newPage();
    await page.goto(server.url);
    await keptCaches(page);
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { data, errors } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.display, "fullscreen");
    assert.equal(manifest.orientation, "portrait");
    const sizes = manifest.icons.map((i) => i.sizes);
    for (const size of ["192x192", "512x512"])
      assert.ok(sizes.includes(size), `an icon of ${size}: ${sizes}`);
    for (const icon of manifest.icons) {
      const response = await page.request.get(new URL(icon.src, server.url).href);
      assert.equal(response.headers()["content-type"], "image/png");
    }
  } finally {
    await context.close();
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});
