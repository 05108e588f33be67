// The page around the game: a message instead of a blank page when the browser lacks what the game
// needs, and a frame loop that rests while the page is hidden.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, openSite, state, waitForState } from "../browser.mjs";

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

const c_Missing = [
  {
    name: "WebAssembly",
    script: () => {
      delete window.WebAssembly;
    },
    message: /needs WebAssembly/,
  },
  {
    name: "WebGL",
    script: () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (_Kind, ..._Rest) {
        return /webgl/.test(_Kind) ? null : original.call(this, _Kind, ..._Rest);
      };
    },
    message: /needs WebGL/,
  },
];

for (const missing of c_Missing) {
  test(`without ${missing.name} the page says so instead of staying blank`, async () => {
    const { context, page } = await openPhone(site.browser, missing.script);
    await page.goto(site.url);
    const message = page.locator("#message");
    await message.waitFor({ state: "visible", timeout: 10000 });
    assert.match(await message.textContent(), missing.message);
    assert.equal(await page.locator("#loading").isHidden(), true);
    await context.close();
  });
}

test("the frame loop rests while the page is hidden and picks up when it shows again", async () => {
  const { context, page } = await openPhone(site.browser);
  await page.goto(site.url);
  await waitForState(page, (s) => s.frame > 5, "the first frames");
  const setHidden = (_Hidden) =>
    page.evaluate((_Value) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => _Value });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (_Value ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, _Hidden);
  await setHidden(true);
  const hidden = (await state(page)).frame;
  await page.waitForTimeout(600);
  assert.equal((await state(page)).frame, hidden, "no frame while hidden");
  await setHidden(false);
  await waitForState(page, (s) => s.frame > hidden + 5, "frames again once shown");
  await context.close();
});

test("the page neither scrolls nor zooms and the canvas stands in portrait", async () => {
  const { context, page } = await openPhone(site.browser);
  await page.goto(site.url);
  await waitForState(page, (s) => s.frame > 0, "the first frame");
  const layout = await page.evaluate(() => {
    const style = getComputedStyle(document.body);
    const canvas = document.getElementById("canvas");
    return {
      touchAction: getComputedStyle(canvas).touchAction,
      overflow: style.overflow,
      userSelect: style.userSelect || style.webkitUserSelect,
      viewport: document.querySelector('meta[name="viewport"]').content,
      width: canvas.width,
      height: canvas.height,
      scrollable: document.documentElement.scrollHeight > innerHeight,
    };
  });
  assert.equal(layout.touchAction, "none");
  assert.equal(layout.overflow, "hidden");
  assert.equal(layout.userSelect, "none");
  assert.match(layout.viewport, /user-scalable=no/);
  assert.equal(layout.scrollable, false);
  // The backing store follows the page at the device's pixel ratio (2 here).
  assert.deepEqual([layout.width, layout.height], [780, 1688]);
  await context.close();
});

test("on a wide desktop window the mouse plays the game in a portrait column", async () => {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await context.newPage();
  await page.goto(site.url);
  const menu = await waitForState(page, (s) => s.buttons.some((b) => b.operation === "OnPlayButton"), "the play button");
  const box = await page.locator("#canvas").boundingBox();
  assert.ok(Math.abs(box.width - (720 * 9) / 16) < 1 && box.height === 720, `a portrait column: ${JSON.stringify(box)}`);
  const play = menu.buttons.find((b) => b.operation === "OnPlayButton");
  await page.mouse.click(box.x + play.x, box.y + play.y);
  await waitForState(page, (s) => s.phase === "GAME", "the day to start");
  await context.close();
});

// Space and U are development keys: a player's page ignores them, "?dev=1" turns them on.
for (const keys of [
  { query: "", airport: 0, name: "a player's page ignores" },
  { query: "?dev=1", airport: 1, name: "a page opened with ?dev=1 answers" },
]) {
  test(`${keys.name} U, the development key for the next airport level`, async () => {
    const { context, page } = await openPhone(site.browser);
    await page.goto(site.url + keys.query);
    await waitForState(page, (s) => s.phase === "MAIN_MENU" && s.airport === 0, "the main menu");
    await page.keyboard.press("KeyU");
    if (keys.airport > 0)
      await waitForState(page, (s) => s.airport === keys.airport, "the next airport level");
    else {
      await page.waitForTimeout(1000);
      assert.equal((await state(page)).airport, 0, "the airport stays where it was");
    }
    await context.close();
  });
}
