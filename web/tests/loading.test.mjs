// The loading screen: it counts the game's bytes up to 100 %, and a file that does not arrive gives a
// message and a button that tries again, which starts the game once the file comes.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { openPhone, openSite, waitForState } from "../browser.mjs";

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

// Every text the loading line shows, in order.
function recordLoadingTexts() {
  window.bagcheckLoadingTexts = [];
  document.addEventListener("DOMContentLoaded", () => {
    const line = document.getElementById("loading-text");
    new MutationObserver(() => window.bagcheckLoadingTexts.push(line.textContent)).observe(line, { childList: true, characterData: true, subtree: true });
  });
}

test("the loading screen counts the bytes up to 100 %, never going back", async () => {
  const { context, page } = await openPhone(site.browser, recordLoadingTexts);
  // Small chunks of a slow link, so that the count has steps to show.
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 20, downloadThroughput: 2e6, uploadThroughput: 1e6 });
  await page.goto(site.url);
  await waitForState(page, (s) => s.frame > 0, "the first frame");
  const texts = await page.evaluate(() => window.bagcheckLoadingTexts);
  const percents = texts.map((text) => Number(text.match(/(\d+)%$/)?.[1]));
  assert.ok(percents.every((p) => Number.isInteger(p)), `each text a percentage: ${texts}`);
  assert.equal(percents[0], 0);
  assert.equal(percents.at(-1), 100);
  assert.ok(percents.some((p) => p > 0 && p < 100), `steps between: ${percents}`);
  assert.deepEqual(percents, percents.slice().sort((a, b) => a - b), "never going back");
  await context.close();
});

const c_Failures = [
  { name: "the module", file: /bagcheck\.[0-9a-f]+\.wasm$/, how: "the connection drops", answer: (route) => route.abort("internetdisconnected") },
  { name: "the data", file: /bagcheck\.[0-9a-f]+\.data$/, how: "the server answers 503", answer: (route) => route.fulfill({ status: 503, body: "busy" }) },
  { name: "the script", file: /bagcheck\.[0-9a-f]+\.js$/, how: "the connection drops", answer: (route) => route.abort("connectionreset") },
];

for (const failure of c_Failures) {
  test(`when ${failure.name} fails (${failure.how}) the page says so and tries again on a tap`, async () => {
    const { context, page, log } = await openPhone(site.browser);
    await page.route(failure.file, failure.answer);
    await page.goto(site.url);
    const message = page.locator("#message");
    await message.waitFor({ state: "visible", timeout: 20000 });
    assert.match(await message.textContent(), /could not load its files\. Please check the connection and try again/);
    assert.equal(await page.locator("#loading").isHidden(), true);
    assert.equal(await page.evaluate(() => window.bagcheckPage.firstFrameMs), null, "the game did not start");
    await page.unroute(failure.file);
    await Promise.all([page.waitForEvent("load"), page.locator("#retry").tap()]);
    await waitForState(page, (s) => s.texts.includes("DAY 1"), '"DAY 1" once the file comes');
    assert.equal(await message.isHidden(), true);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
}
