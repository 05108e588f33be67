// The web build's own steps: the content packed for the page (whitespace gone, the font cut to the
// glyphs, a text outside them named by file and JSON path), and the site with hashed names, its
// offline worker's list and its precompressed copies.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { cpSync, existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, test } from "node:test";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { c_Site } from "../browser.mjs";
import { c_FontFile, glyphProblems, minifyJson, missingCapitals, parseGlyphs, stageContent } from "../tools/content.mjs";
import { buildSite, hashedName } from "../tools/site.mjs";

const c_Here = import.meta.dirname;
const c_Content = path.join(c_Here, "..", "..", "content");
const c_Tool = path.join(c_Here, "..", "tools", "content.mjs");
const c_Module = path.join(c_Site, "..", "module");
const folders = [];

function scratch(_Name) {
  const folder = mkdtempSync(path.join(tmpdir(), `bagcheck-${_Name}-`));
  folders.push(folder);
  return folder;
}
after(() => folders.forEach((folder) => rmSync(folder, { recursive: true, force: true })));

const c_Minified = [
  { name: "spaces, tabs and line ends between tokens", text: '{\n\t"a" : [ 1 ,\r\n 2 ] }\n', packed: '{"a":[1,2]}' },
  { name: "spaces inside strings kept", text: '{ "m_Text": "DAY  1 " }', packed: '{"m_Text":"DAY  1 "}' },
  { name: "escaped quotes and backslashes", text: '[ "a \\" b", "c \\\\", " d" ]', packed: '["a \\" b","c \\\\"," d"]' },
  { name: "numbers as written", text: "[ 1.0 , -0.50, 1e-7, 12345678901234567890 ]", packed: "[1.0,-0.50,1e-7,12345678901234567890]" },
];

for (const { name, text, packed } of c_Minified)
  test(`packed JSON: ${name}`, () => {
    assert.equal(minifyJson(text), packed);
    assert.deepEqual(JSON.parse(minifyJson(text)), JSON.parse(text));
  });

test("the glyph list: its lines but the comments, and space", () => {
  const glyphs = parseGlyphs("# a comment with é\nab#\n\ncd\n");
  assert.deepEqual([...glyphs].sort(), [" ", "#", "a", "b", "c", "d"]);
  assert.deepEqual(missingCapitals(glyphs).sort(), ["A", "B", "C", "D"]);
  assert.deepEqual(missingCapitals(parseGlyphs("éÉß\nSs")), [], "ß's capital is SS");
  assert.deepEqual(missingCapitals(parseGlyphs("ñ")), ["Ñ"]);
});

test("a text outside the glyphs is named by its file and JSON path, keys and values alike", () => {
  const glyphs = parseGlyphs("abcdefghijklmnopqrstuvwxyzT_/");
  const json = { entities: [{ components: [{ m_Text: "café", "m_a/b": "ok" }] }], "clé": "x" };
  assert.deepEqual(glyphProblems("c/Screens.json", json, glyphs), [
    'c/Screens.json: /entities/0/components/0/m_Text: "é" (U+00E9) not among the glyphs of fonts/glyphs.txt',
    'c/Screens.json: /clé: "é" (U+00E9) not among the glyphs of fonts/glyphs.txt',
  ]);
  assert.deepEqual(glyphProblems("f.json", { "m_a/b": ["Ü Ü!"] }, parseGlyphs("m_ab/")), ['f.json: /m_a~1b/0: "Ü" (U+00DC), "!" (U+0021) not among the glyphs of fonts/glyphs.txt']);
});

test("the game's content packs: every JSON file the same value with less bytes, the font far smaller", () => {
  const out = path.join(scratch("content"), "content");
  assert.deepEqual(stageContent(c_Content, out), []);
  const walk = (_Folder) => readdirSync(_Folder, { recursive: true }).filter((f) => f.endsWith(".json"));
  const sources = walk(c_Content);
  assert.deepEqual(walk(out).sort(), sources.sort());
  for (const file of sources) {
    const source = readFileSync(path.join(c_Content, file), "utf8");
    const packed = readFileSync(path.join(out, file), "utf8");
    assert.deepEqual(JSON.parse(packed), JSON.parse(source), file);
    assert.doesNotMatch(packed.replace(/"(?:[^"\\]|\\.)*"/g, '""'), /\s/, `${file} has whitespace outside its strings`);
  }
  const font = readFileSync(path.join(out, c_FontFile));
  assert.ok(font.length < readFileSync(path.join(c_Content, c_FontFile)).length / 10, `the font cut to ${font.length} bytes`);
  assert.equal(font.readUInt32BE(0), 0x00010000, "still a TrueType font");
  assert.ok(existsSync(path.join(out, "fonts", "LICENSE")), "the font's licence goes along");
});

test("a content text with a glyph outside the list stops the build, naming file and path, and writes nothing", () => {
  const content = path.join(scratch("bad"), "content");
  cpSync(c_Content, content, { recursive: true });
  const screens = path.join(content, "prefabs", "ui", "Screens.json");
  const json = JSON.parse(readFileSync(screens, "utf8"));
  json.entities[0].m_Name = "Caf\u00e9";
  writeFileSync(screens, JSON.stringify(json));
  const out = path.join(path.dirname(content), "out");
  const run = spawnSync(process.execPath, [c_Tool, content, out], { encoding: "utf8" });
  assert.equal(run.status, 1);
  assert.match(run.stderr, new RegExp(`${screens.replace(/[.\\/]/g, "\\$&")}: /entities/0/m_Name: "é" \\(U\\+00E9\\)`));
  assert.equal(existsSync(out), false);
});

test("the site: hashed names that follow the content, the worker's list, compressed copies of the same bytes", async () => {
  const site = scratch("site");
  const build = await buildSite(c_Module, path.join(c_Here, "..", "page"), site);
  const names = readdirSync(site);
  const served = names.filter((n) => !/\.(gz|br)$/.test(n));
  assert.deepEqual(served.filter((n) => !build.files.includes(n)).sort(), ["index.html", "sw.js"]);
  for (const name of build.files)
    assert.equal(name, hashedName(name.replace(/\.[0-9a-f]{10}\./, "."), readFileSync(path.join(site, name))), name);
  const page = readFileSync(path.join(site, "index.html"), "utf8");
  for (const [, url] of page.matchAll(/(?:href|src)="([^"]+)"/g))
    assert.ok(build.files.includes(url), `the page names ${url}, a file of the build`);
  const table = JSON.parse(page.match(/<script id="bagcheck-files" type="application\/json">(.*?)<\/script>/)[1]);
  for (const [name, { url, bytes }] of Object.entries(table))
    assert.equal(readFileSync(path.join(site, url)).length, bytes, name);
  assert.ok(readFileSync(path.join(site, "sw.js"), "utf8").includes(JSON.stringify(build)));
  for (const name of served.filter((n) => !n.endsWith(".png"))) {
    const bytes = readFileSync(path.join(site, name));
    assert.deepEqual(gunzipSync(readFileSync(path.join(site, name + ".gz"))), bytes, name);
    assert.deepEqual(brotliDecompressSync(readFileSync(path.join(site, name + ".br"))), bytes, name);
  }
  // Built again from the same inputs: the same names, so a rebuild costs a visitor nothing.
  const again = await buildSite(c_Module, path.join(c_Here, "..", "page"), scratch("again"));
  assert.deepEqual(again, build);
});

test("the icons are PNGs of the sizes they are named by", () => {
  for (const name of readdirSync(c_Site).filter((n) => /^icon-\d+\./.test(n))) {
    const png = readFileSync(path.join(c_Site, name));
    const size = Number(name.match(/^icon-(\d+)\./)[1]);
    assert.equal(png.toString("latin1", 1, 4), "PNG");
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], name);
  }
});
