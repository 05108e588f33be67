// The page on screens of other shapes: a phone held sideways plays, with the bands beside the game
// taking the thumb, and a notched phone keeps the game clear of its notch.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { c_Artifacts, canvasBox, Finger, openSite, state, tapButton, waitForState } from "../browser.mjs";

const c_StartOfDayClose = ["OnClose", "OnClosed"];

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

async function openTouchPage(_Viewport, _InitScript) {
  const context = await site.browser.newContext({ viewport: _Viewport, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  if (_InitScript)
    await context.addInitScript(_InitScript);
  const page = await context.newPage();
  const log = { errors: [] };
  page.on("pageerror", (error) => log.errors.push(error.message));
  await page.goto(site.url);
  return { context, page, log };
}

async function startTheDay(_Page) {
  await waitForState(_Page, (s) => s.texts.includes("DAY 1"), '"DAY 1" on screen');
  await tapButton(_Page, "OnPlayButton");
  const screen = await waitForState(_Page, (s) => s.buttons.some((b) => c_StartOfDayClose.includes(b.operation)), "the start-of-day screen");
  await tapButton(_Page, screen.buttons.find((b) => c_StartOfDayClose.includes(b.operation)).operation);
  await waitForState(_Page, (s) => s.phase === "GAME" && !s.buttons.some((b) => c_StartOfDayClose.includes(b.operation)), "the start-of-day screen to close");
}

// Holds a finger at _Start and drags it by _Shift (CSS pixels), then tells how far the avatar went.
async function drag(_Page, _Start, _Shift) {
  const finger = await Finger.on(_Page);
  const before = (await state(_Page)).player;
  await finger.down(_Start.x, _Start.y);
  for (let step = 1; step <= 5; ++step)
    await finger.move(_Start.x + (step * _Shift.x) / 5, _Start.y + (step * _Shift.y) / 5);
  await _Page.waitForTimeout(500);
  await finger.up();
  const after = (await state(_Page)).player;
  return { dx: after.x - before.x, dz: after.z - before.z };
}

test("sideways, the game fills the height and a drag in either side band steers the avatar", async () => {
  const { context, page, log } = await openTouchPage({ width: 844, height: 390 });
  const box = await canvasBox(page);
  assert.ok(Math.abs(box.height - 390) < 1, `the game is the screen's height: ${JSON.stringify(box)}`);
  assert.ok(box.x > 100, `bands on both sides: ${JSON.stringify(box)}`);
  await startTheDay(page);

  // Right in the left band, left in the right band: each drag moves the avatar its own way.
  const cases = [
    { start: { x: box.x / 2, y: 200 }, shift: { x: 45, y: 0 }, sign: 1 },
    { start: { x: box.x + box.width + box.x / 2, y: 200 }, shift: { x: -45, y: 0 }, sign: -1 },
  ];
  for (const entry of cases) {
    const moved = await drag(page, entry.start, entry.shift);
    assert.ok(moved.dx * entry.sign > 0.5, `${JSON.stringify(entry)} moved the avatar by ${JSON.stringify(moved)}`);
    assert.ok(Math.abs(moved.dz) < Math.abs(moved.dx), `the avatar goes the drag's way: ${JSON.stringify(moved)}`);
  }
  assert.equal(await page.locator("#notice").isHidden(), true, "a browser that saves shows no notice");
  mkdirSync(c_Artifacts, { recursive: true });
  await page.screenshot({ path: path.join(c_Artifacts, "landscape.png") });
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("on a notched phone the game keeps out of the safe-area insets", async () => {
  // Chromium reports no insets without a notch; the page's own variables stand in for them.
  const { context, page } = await openTouchPage({ width: 390, height: 844 }, () => {
    document.addEventListener("DOMContentLoaded", () => {
      const style = document.createElement("style");
      style.textContent = "#canvas { --safe-top: 47px; --safe-bottom: 34px; }";
      document.head.appendChild(style);
    });
  });
  await waitForState(page, (s) => s.texts.includes("DAY 1"), '"DAY 1" on screen');
  const box = await canvasBox(page);
  assert.ok(Math.abs(box.y - 47) < 1, `below the notch: ${JSON.stringify(box)}`);
  assert.ok(Math.abs(box.y + box.height - (844 - 34)) < 1, `above the home bar: ${JSON.stringify(box)}`);
  // The game's own drawing follows the smaller canvas: a button is still where the game says.
  await tapButton(page, "OnPlayButton");
  await waitForState(page, (s) => s.phase === "GAME", "the day to start after a tap on the inset canvas");
  await context.close();
});
