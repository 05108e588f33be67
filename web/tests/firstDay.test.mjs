// A person's first minutes on a phone: the day's screen, play, steer, take a piece, and a reload
// that finds the progress where it was.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { c_Artifacts, canvasBox, Finger, openPhone, openSite, state, storedEntries, tapButton, waitForState } from "../browser.mjs";

// Pointer offsets at full deflection of the joystick, in CSS pixels on a 390-pixel-wide canvas.
const c_Reach = 45;
const c_StartOfDayClose = ["OnClose", "OnClosed"];

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

function distance(_A, _B) {
  return Math.hypot(_A.x - _B.x, _A.z - _B.z);
}

// Holds the finger on the canvas and pulls it towards the nearest waiting piece until the avatar
// carries one. Screen right and up are the world's +x and +z.
async function walkToAPiece(_Page, _Finger, _TimeoutMs) {
  const box = await canvasBox(_Page);
  const rest = { x: box.x + box.width / 2, y: box.y + box.height * 0.7 };
  await _Finger.down(rest.x, rest.y);
  const deadline = Date.now() + _TimeoutMs;
  let current = await state(_Page);
  try {
    while (!current.player.holding && Date.now() < deadline) {
      const target = current.offers.slice().sort((a, b) => distance(a, current.player) - distance(b, current.player))[0];
      if (target) {
        const dx = target.x - current.player.x;
        const dz = target.z - current.player.z;
        const length = Math.hypot(dx, dz) || 1;
        await _Finger.move(rest.x + (dx / length) * c_Reach, rest.y - (dz / length) * c_Reach);
      } else {
        await _Finger.move(rest.x, rest.y);
      }
      await _Page.waitForTimeout(60);
      current = await state(_Page);
    }
  } finally {
    await _Finger.up();
  }
  return current;
}

test("a first day on a phone: play, steer, take a piece, and the progress survives a reload", async () => {
  const { context, page, log } = await openPhone(site.browser);
  await page.goto(site.url);
  const menu = await waitForState(page, (s) => s.texts.includes("DAY 1"), '"DAY 1" on screen');
  assert.equal(menu.phase, "MAIN_MENU");
  assert.equal(await page.locator("#loading").isHidden(), true, "the loading indicator is gone once the game draws");

  await tapButton(page, "OnPlayButton");
  await waitForState(page, (s) => s.phase === "GAME", "the day to start");
  // The start-of-day screen lists the day's rules; it covers the game until closed.
  const screen = await waitForState(page, (s) => s.buttons.some((b) => c_StartOfDayClose.includes(b.operation)), "the start-of-day screen");
  await tapButton(page, screen.buttons.find((b) => c_StartOfDayClose.includes(b.operation)).operation);
  await waitForState(page, (s) => !s.buttons.some((b) => c_StartOfDayClose.includes(b.operation)), "the start-of-day screen to close");

  const finger = await Finger.on(page);
  const before = (await state(page)).player;
  const box = await canvasBox(page);
  const rest = { x: box.x + box.width / 2, y: box.y + box.height * 0.7 };
  await finger.down(rest.x, rest.y);
  for (let step = 1; step <= 5; ++step)
    await finger.move(rest.x + step * 9, rest.y);
  await page.waitForTimeout(500);
  await finger.up();
  const moved = (await state(page)).player;
  assert.ok(moved.x - before.x > 0.5, `a drag to the right moves the avatar along +x: ${JSON.stringify(before)} -> ${JSON.stringify(moved)}`);

  const carrying = await walkToAPiece(page, finger, 40000);
  assert.equal(carrying.player.holding, true, `the avatar took a piece: ${JSON.stringify(carrying)}`);

  mkdirSync(c_Artifacts, { recursive: true });
  await page.screenshot({ path: path.join(c_Artifacts, "first-day.png") });

  const stored = carrying.stored;
  const entries = await storedEntries(page);
  assert.ok(Object.keys(entries).length > 0, "the game wrote its progress to localStorage");
  await page.reload();
  const reloaded = await waitForState(page, (s) => s.texts.length > 0, "the page to draw again");
  assert.deepEqual(reloaded.stored, stored, "the stored day and gold are as before the reload");
  assert.equal(reloaded.day, stored.day);
  assert.equal(reloaded.gold, stored.gold);
  assert.ok(reloaded.texts.includes(`DAY ${stored.day}`), `the menu shows the stored day: ${reloaded.texts}`);
  assert.deepEqual(await storedEntries(page), entries, "a reload reads the progress and loses none of it");
  assert.deepEqual(log.errors, []);
  // The taps started the sound: it must play without a complaint on the console.
  assert.deepEqual(log.console.filter((line) => line.type === "error").map((line) => line.text), []);
  await context.close();
});
