// Sound and touch feedback on a phone: audio waits for the first gesture, the menu's sound switch is
// remembered in its own settings entry, and each verdict vibrates the phone.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { c_Artifacts, canvasBox, openPhone, openSite, play, state, storedEntries, tapButton, waitForState } from "../browser.mjs";

const c_SettingsItem = "bagcheck-settings";
// Right verdicts buzz once, wrong ones twice.
const c_Patterns = {
  OK_SEND: [40],
  NOTOK_NOTSEND: [40],
  NOTOK_SEND: [70, 80, 70],
  OK_NOTSEND: [70, 80, 70],
};

// Records every audio context the page makes, so a test sees when audio started and whether it runs.
function recordAudioContexts() {
  const Original = window.AudioContext || window.webkitAudioContext;
  window.bagcheckAudioContexts = [];
  window.AudioContext = class extends Original {
    constructor(..._Args) {
      super(..._Args);
      window.bagcheckAudioContexts.push(this);
    }
  };
  window.webkitAudioContext = window.AudioContext;
}

function recordVibrations() {
  window.bagcheckVibrations = [];
  Object.defineProperty(Navigator.prototype, "vibrate", {
    configurable: true,
    value: function (_Pattern) {
      window.bagcheckVibrations.push(Array.isArray(_Pattern) ? _Pattern.slice() : [_Pattern]);
      return true;
    },
  });
}

function consoleErrors(_Log) {
  return _Log.console.filter((line) => line.type === "error").map((line) => line.text);
}

function settingsOf(_Page) {
  return _Page.evaluate((_Item) => localStorage.getItem(_Item), c_SettingsItem);
}

let site;
before(async () => {
  site = await openSite();
});
after(async () => {
  await site?.close();
});

test("audio starts on the first tap, not before, rests while the page is hidden, and runs without errors", async () => {
  const { context, page, log } = await openPhone(site.browser, recordAudioContexts);
  await page.goto(site.url);
  await waitForState(page, (s) => s.frame > 30, "the menu's first frames");
  assert.equal(await page.evaluate(() => window.bagcheckAudioContexts.length), 0, "no audio before a gesture");
  // A tap on an empty corner of the menu: any gesture unlocks audio.
  const box = await canvasBox(page);
  await page.touchscreen.tap(box.x + 10, box.y + box.height - 10);
  await page.waitForFunction(() => window.bagcheckAudioContexts.length === 1 && window.bagcheckAudioContexts[0].state === "running", null, { timeout: 5000 });
  await tapButton(page, "OnPlayButton");
  const playing = await waitForState(page, (s) => s.phase === "GAME", "the day to start");
  await waitForState(page, (s) => s.frame > playing.frame + 30, "frames with sound");
  assert.equal(await page.evaluate(() => window.bagcheckAudioContexts.length), 1, "one audio device for the session");
  const audioWhen = async (_Hidden) => {
    await page.evaluate((_Value) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => _Value });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (_Value ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, _Hidden);
    const wanted = _Hidden ? "suspended" : "running";
    await page.waitForFunction((_State) => window.bagcheckAudioContexts[0].state === _State, wanted, { timeout: 5000 });
  };
  await audioWhen(true);
  await audioWhen(false);
  assert.deepEqual(consoleErrors(log), []);
  assert.deepEqual(log.errors, []);
  assert.equal(log.console.some((line) => /AudioContext was not allowed/.test(line.text)), false);
  await context.close();
});

test("the sound switch shows its state and is remembered in its own entry across reloads", async () => {
  const { context, page, log } = await openPhone(site.browser);
  await page.goto(site.url);
  await waitForState(page, (s) => s.texts.includes("SOUND ON"), '"SOUND ON" by default');
  assert.equal(await settingsOf(page), null, "nothing written before the switch is used");

  await tapButton(page, "OnSoundButton");
  await waitForState(page, (s) => s.texts.includes("SOUND OFF") && !s.texts.includes("SOUND ON"), '"SOUND OFF" once tapped');
  assert.equal(await settingsOf(page), "sound_on=0\n");
  assert.equal(Object.keys(await storedEntries(page)).some((key) => /sound/i.test(key)), false, "not among the progress");

  await page.reload();
  await waitForState(page, (s) => s.texts.includes("SOUND OFF"), '"SOUND OFF" after a reload');
  await tapButton(page, "OnSoundButton");
  await waitForState(page, (s) => s.texts.includes("SOUND ON"), '"SOUND ON" tapped again');
  assert.equal(await settingsOf(page), "sound_on=1\n");
  await page.reload();
  await waitForState(page, (s) => s.texts.includes("SOUND ON"), '"SOUND ON" after the second reload');
  assert.deepEqual(consoleErrors(log), []);
  assert.deepEqual(log.errors, []);
  await context.close();
});

test("a damaged settings entry reads as sound on and is rewritten whole", async () => {
  const { context, page } = await openPhone(site.browser, {
    content: `localStorage.setItem(${JSON.stringify(c_SettingsItem)}, "sound_on=off\\nbad key=1\\n")`,
  });
  await page.goto(site.url);
  await waitForState(page, (s) => s.texts.includes("SOUND ON"), '"SOUND ON" for a value it cannot read');
  await tapButton(page, "OnSoundButton");
  await waitForState(page, (s) => s.texts.includes("SOUND OFF"), '"SOUND OFF" once tapped');
  assert.equal(await settingsOf(page), "sound_on=0\n");
  await context.close();
});

const c_Broken = [
  {
    name: "full",
    message: "bagcheck: the browser's storage is full; settings are kept for this session only",
    script: () => {
      Storage.prototype.setItem = function () {
        throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
      };
    },
  },
  {
    name: "refused",
    message: "bagcheck: the browser refuses storage; settings are kept for this session only",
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
  test(`with a ${broken.name} storage the switch still works for the session, reported once`, async () => {
    const { context, page, log } = await openPhone(site.browser, broken.script);
    await page.goto(site.url);
    await tapButton(page, "OnSoundButton");
    await waitForState(page, (s) => s.texts.includes("SOUND OFF"), '"SOUND OFF" once tapped');
    await tapButton(page, "OnSoundButton");
    await waitForState(page, (s) => s.texts.includes("SOUND ON"), '"SOUND ON" tapped again');
    const reports = log.console.filter((line) => line.text.includes("settings are kept"));
    assert.deepEqual(reports.map((line) => line.text), [broken.message]);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
}

const c_Right = (_Verdict) => c_Patterns[_Verdict].length === 1;

const c_Days = [
  {
    name: "on the tutorial's day",
    seed: {},
    belt: null,
    done: (_Verdicts) => _Verdicts.length >= 2,
  },
  {
    // An ordinary day of several passengers holds at least one good and one bad piece: sending
    // every piece on is right once and wrong once before the day is out.
    name: "on an ordinary day with every piece sent on",
    seed: { Level: "i2", NbRankInLine_0: "i3", Tuto_Chara_Drugs: "i1", Tuto_Chara_Shape: "i1", Tuto_Chara_Weapon: "i1", Tuto_Chara_Weight: "i1" },
    belt: "send",
    done: (_Verdicts) => _Verdicts.some(c_Right) && _Verdicts.some((v) => !c_Right(v)),
  },
];

for (const day of c_Days) {
  test(`each verdict vibrates the phone, once when right and twice when wrong, ${day.name}`, async () => {
    const { context, page, log } = await openPhone(site.browser, {
      content: `(${recordVibrations})(); (${(_Entries) => {
        if (sessionStorage.getItem("seeded"))
          return;
        sessionStorage.setItem("seeded", "1");
        for (const [key, value] of Object.entries(_Entries))
          localStorage.setItem("bagcheck/" + key, value);
      }})(${JSON.stringify(day.seed)})`,
    });
    await page.goto(site.url);
    await tapButton(page, "OnPlayButton");
    await waitForState(page, (s) => s.phase === "GAME", "the day to start");
    assert.deepEqual(await page.evaluate(() => window.bagcheckVibrations), [], "no vibration before a verdict");

    const { current: played, trail } = await play(page, day.belt, (s) => day.done(s.verdicts), 120000);
    if (!day.done(played.verdicts)) {
      mkdirSync(c_Artifacts, { recursive: true });
      await page.screenshot({ path: path.join(c_Artifacts, `verdicts-${day.belt ?? "tutorial"}.png`) });
    }
    assert.ok(day.done(played.verdicts), `the pieces judged: ${JSON.stringify(played)}\nthe play every 3 s: ${JSON.stringify(trail)}`);
    // Read together, after the last verdict's frame.
    const { vibrations, verdicts } = await page.evaluate(() => ({
      vibrations: window.bagcheckVibrations,
      verdicts: window.bagcheckPage.state().verdicts,
    }));
    assert.deepEqual(vibrations, verdicts.map((v) => c_Patterns[v]), `patterns for ${verdicts}`);
    assert.deepEqual(consoleErrors(log), []);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
}
