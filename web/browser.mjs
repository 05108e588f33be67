// Debian's chromium through playwright-core, the built site on a loopback server, and the page's hooks.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { startServer } from "./server.mjs";

const c_Here = path.dirname(fileURLToPath(import.meta.url));
export const c_Site = path.resolve(process.env.BAGCHECK_SITE || path.join(c_Here, "..", "build-web", "site"));
export const c_Artifacts = path.resolve(process.env.BAGCHECK_ARTIFACTS || path.join(c_Here, "..", "build-web", "artifacts"));

// swiftshader gives headless chromium a WebGL without a GPU.
export const c_Flags = ["--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--no-sandbox"];

export function chromiumPath() {
  if (process.env.BAGCHECK_CHROMIUM)
    return process.env.BAGCHECK_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim() || null;
  } catch {
    return null;
  }
}

export async function openSite() {
  if (!existsSync(path.join(c_Site, "index.html")))
    throw new Error(`no built page in ${c_Site}: run scripts/web first`);
  const executablePath = chromiumPath();
  if (!executablePath)
    throw new Error("no chromium on PATH: run scripts/setup");
  const server = await startServer(c_Site);
  const browser = await chromium.launch({ executablePath, args: c_Flags });
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A phone-sized page with touch; _InitScript runs before the page's own scripts.
export async function openPhone(_Browser, _InitScript) {
  const context = await _Browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  if (_InitScript)
    await context.addInitScript(_InitScript);
  const page = await context.newPage();
  const log = { console: [], errors: [] };
  page.on("console", (message) => log.console.push({ type: message.type(), text: message.text() }));
  page.on("pageerror", (error) => log.errors.push(error.message));
  return { context, page, log };
}

export function state(_Page) {
  return _Page.evaluate(() => window.bagcheckPage.state());
}

// Polls the game's state until _Test(state) is true; the last state otherwise, in the error.
export async function waitForState(_Page, _Test, _What, _TimeoutMs = 20000) {
  const deadline = Date.now() + _TimeoutMs;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(_Page);
    if (last && _Test(last))
      return last;
    await _Page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${_What}; last state: ${JSON.stringify(last)}`);
}

export async function canvasBox(_Page) {
  return _Page.locator("#canvas").boundingBox();
}

// Taps the button bound to _Operation where the game says it is.
export async function tapButton(_Page, _Operation) {
  const current = await waitForState(_Page, (s) => s.buttons.some((b) => b.operation === _Operation), `a ${_Operation} button`);
  const button = current.buttons.find((b) => b.operation === _Operation);
  const box = await canvasBox(_Page);
  await _Page.touchscreen.tap(box.x + button.x, box.y + button.y);
}

// One finger held on the canvas, moved by CDP touch events (playwright's touchscreen only taps).
export class Finger {
  constructor(_Page, _Cdp) {
    this.m_Page = _Page;
    this.m_Cdp = _Cdp;
  }
  static async on(_Page) {
    return new Finger(_Page, await _Page.context().newCDPSession(_Page));
  }
  async down(_X, _Y) {
    await this.m_Cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: _X, y: _Y }] });
  }
  async move(_X, _Y) {
    await this.m_Cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: _X, y: _Y }] });
  }
  async up() {
    await this.m_Cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
}

// Every entry the game keeps in localStorage, without the prefix.
export function storedEntries(_Page) {
  return _Page.evaluate(() => {
    const entries = {};
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith("bagcheck/"))
        entries[key.slice("bagcheck/".length)] = localStorage.getItem(key);
    }
    return entries;
  });
}

// Pointer offsets at full deflection of the joystick, in CSS pixels on a 390-pixel-wide canvas.
const c_Reach = 45;
const c_StartOfDayClose = ["OnClose", "OnClosed"];

function distance(_A, _B) {
  return Math.hypot(_A.x - _B.x, _A.z - _B.z);
}

// Steers the avatar with one finger until _Done(state): to the nearest waiting piece when
// empty-handed, else to where the piece can go (the _Belt belt when given, else a belt first). A
// target the avatar already stands on is left and entered again, as a zone only answers an entry;
// a screen that covers the game (a mistake's) is closed.
export async function play(_Page, _Belt, _Done, _TimeoutMs) {
  const finger = await Finger.on(_Page);
  const box = await canvasBox(_Page);
  const rest = { x: box.x + box.width / 2, y: box.y + box.height * 0.7 };
  await finger.down(rest.x, rest.y);
  const deadline = Date.now() + _TimeoutMs;
  let current = await state(_Page);
  let stuckSince = null;
  // What the play looked like every few seconds, to tell a stalled day from a slow one on failure.
  const trail = [];
  let trailAt = 0;
  try {
    while (!_Done(current) && Date.now() < deadline) {
      if (Date.now() - trailAt >= 3000) {
        trailAt = Date.now();
        const { frame, verdicts, offers, drops, player, texts } = current;
        trail.push({ frame, verdicts: verdicts.length, offers: offers.length, drops: drops.length, player, texts });
      }
      const close = current.buttons.find((b) => c_StartOfDayClose.includes(b.operation));
      if (close) {
        // Tapped with the same finger: a second touch source would break its touch sequence.
        await finger.up();
        await finger.down(box.x + close.x, box.y + close.y);
        await finger.up();
        await _Page.waitForTimeout(300);
        await finger.down(rest.x, rest.y);
        current = await state(_Page);
        continue;
      }
      const belts = current.drops.filter((d) => (_Belt ? d.belt === _Belt : d.belt));
      const targets = !current.player.holding ? current.offers : belts.length || _Belt ? belts : current.drops;
      const target = targets.slice().sort((a, b) => distance(a, current.player) - distance(b, current.player))[0];
      if (target) {
        const dx = target.x - current.player.x;
        const dz = target.z - current.player.z;
        const length = Math.hypot(dx, dz) || 1;
        const near = length < 0.6;
        stuckSince = near ? stuckSince ?? Date.now() : null;
        if (near && Date.now() - stuckSince > 800) {
          // Out of the zone for a moment, straight away from its middle.
          await finger.move(rest.x - (dx / length) * c_Reach, rest.y + (dz / length) * c_Reach);
          await _Page.waitForTimeout(400);
          stuckSince = null;
        }
        await finger.move(rest.x + (dx / length) * c_Reach, rest.y - (dz / length) * c_Reach);
      } else {
        await finger.move(rest.x, rest.y);
      }
      await _Page.waitForTimeout(60);
      current = await state(_Page);
    }
  } finally {
    await finger.up();
  }
  return { current, trail };
}
