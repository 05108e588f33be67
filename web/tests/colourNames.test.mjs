// The colour-names switch on the page: a tap turns it on, it is kept in the page's settings entry
// beside the sound setting (not among the progress), and a reload finds it on.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, openSite, storedEntries, tapButton, waitForState } from "../browser.mjs";

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

test("colour names are switched on from the menu and kept with the sound setting", async () => {
  const { context, page, log } = await openPhone(site.browser);
  await page.goto(site.url);
  await waitForState(page, (s) => s.texts.includes("COLOUR NAMES OFF"), "the switch, off");
  await tapButton(page, "OnColorBlindButton");
  await waitForState(page, (s) => s.texts.includes("COLOUR NAMES ON"), "the switch, on");
  const settings = await page.evaluate(() => localStorage.getItem("bagcheck-settings"));
  assert.match(settings ?? "", /(^|\n)colour_names=1(\n|$)/);
  assert.equal(Object.keys(await storedEntries(page)).some((key) => /colour/i.test(key)), false, "not a progress key");
  await page.reload();
  await waitForState(page, (s) => s.texts.includes("COLOUR NAMES ON"), "the switch still on after a reload");
  assert.deepEqual(log.errors, []);
  await context.close();
});
