// The progress in localStorage: what is stored is what the game shows, and a full or refused storage
// is reported once while the game goes on.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, openSite, tapButton, waitForState } from "../browser.mjs";

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

test("a stored day and gold are what the menu and the game show", async () => {
  const cases = [
    { entries: { Level: "i3", Gold: "i120" }, day: 3, gold: 120 },
    // A value of the other type or a damaged one reads as its default, with a warning naming it.
    { entries: { Level: "s3", Gold: "i12x" }, day: 1, gold: 0, warned: ["Level", "Gold"] },
    { entries: { "bagcheck-other/Level": "i9" }, day: 1, gold: 0, raw: true },
  ];
  for (const entry of cases) {
    const { context, page, log } = await openPhone(site.browser, {
      content: `(${(_Entries, _Raw) => {
        if (sessionStorage.getItem("seeded"))
          return;
        sessionStorage.setItem("seeded", "1");
        for (const [key, value] of Object.entries(_Entries))
          localStorage.setItem(_Raw ? key : "bagcheck/" + key, value);
      }})(${JSON.stringify(entry.entries)}, ${!!entry.raw})`,
    });
    await page.goto(site.url);
    const shown = await waitForState(page, (s) => s.texts.some((t) => t.startsWith("DAY ")), "the day's menu");
    assert.ok(shown.texts.includes(`DAY ${entry.day}`), `${JSON.stringify(entry.entries)}: ${shown.texts}`);
    assert.equal(shown.day, entry.day);
    assert.equal(shown.gold, entry.gold, JSON.stringify(entry.entries));
    for (const key of entry.warned ?? []) {
      const lines = log.console.filter((line) => line.text.includes(`The stored value ${key} is not one`));
      assert.equal(lines.length, 1, `one warning of ${key}: ${log.console.map((line) => line.text)}`);
    }
    await context.close();
  }
});

// Each case breaks localStorage before the page starts, the way a browser does.
const c_Broken = [
  {
    name: "full",
    message: "bagcheck: the browser's storage is full; progress is kept for this session only",
    script: () => {
      Storage.prototype.setItem = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    },
  },
  {
    name: "refused",
    message: "bagcheck: the browser refuses storage; progress is kept for this session only",
    script: () => {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("Access is denied for this document.", "SecurityError");
        },
      });
    },
  },
];

for (const broken of c_Broken) {
  test(`a ${broken.name} localStorage is reported once and the day goes on`, async () => {
    const { context, page, log } = await openPhone(site.browser, broken.script);
    await page.goto(site.url);
    await waitForState(page, (s) => s.texts.includes("DAY 1"), '"DAY 1" on screen');
    await tapButton(page, "OnPlayButton");
    const playing = await waitForState(page, (s) => s.phase === "GAME", "the day to start");
    const later = await waitForState(page, (s) => s.frame > playing.frame + 30, "frames to go on being drawn");
    assert.equal(later.phase, "GAME");
    const reports = log.console.filter((line) => line.text.startsWith("bagcheck:"));
    assert.deepEqual(reports.map((line) => line.text), [broken.message]);
    // The player is told on screen, once, while the game goes on behind the notice.
    const notice = page.locator("#notice");
    assert.equal(await notice.isVisible(), true, "the notice is on screen");
    assert.match(await notice.textContent(), /Progress will not be kept in this browser/);
    assert.equal((await page.evaluate(() => window.bagcheckPage.notices)).length, 1);
    const box = await notice.boundingBox();
    const viewport = page.viewportSize();
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
      `the notice lies within the screen: ${JSON.stringify(box)}`);
    assert.deepEqual(log.errors, []);
    assert.deepEqual(log.console.filter((line) => line.type === "error").map((line) => line.text), []);
    await context.close();
  });
}
