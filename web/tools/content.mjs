// Prepares the content for the page: every JSON file without its whitespace, the font cut down to the
// glyphs the game can show, the rest copied as it is. A text holding a character outside those glyphs
// stops the build, named by its file and JSON path.
//   node content.mjs CONTENT_FOLDER OUT_FOLDER
import { execFileSync } from "node:child_process";
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const c_GlyphsFile = "fonts/glyphs.txt";
export const c_FontFile = "fonts/DejaVuSans-Bold.ttf";

// The glyph list: every character of its lines but the comment lines, and space.
export function parseGlyphs(_Text) {
  const glyphs = new Set([" "]);
  for (const line of _Text.split(/\r?\n/))
    if (!line.startsWith("#"))
      for (const character of line)
        glyphs.add(character);
  return glyphs;
}

// Upper-case forms the list lacks, as the interface may show any text in capitals.
export function missingCapitals(_Glyphs) {
  const missing = new Set();
  for (const glyph of _Glyphs)
    for (const capital of glyph.toUpperCase())
      if (!_Glyphs.has(capital))
        missing.add(capital);
  return [...missing];
}

function pointerToken(_Key) {
  return String(_Key).replace(/~/g, "~0").replace(/\//g, "~1");
}

// Every string of a JSON value (keys too: names are shown as well) with its JSON pointer.
function* stringsOf(_Value, _Pointer = "") {
  if (typeof _Value === "string") {
    yield [_Pointer, _Value];
  } else if (Array.isArray(_Value)) {
    for (let i = 0; i < _Value.length; ++i)
      yield* stringsOf(_Value[i], `${_Pointer}/${i}`);
  } else if (_Value && typeof _Value === "object") {
    for (const [key, item] of Object.entries(_Value)) {
      yield [`${_Pointer}/${pointerToken(key)}`, key];
      yield* stringsOf(item, `${_Pointer}/${pointerToken(key)}`);
    }
  }
}

function codePoint(_Character) {
  return "U+" + _Character.codePointAt(0).toString(16).toUpperCase().padStart(4, "0");
}

// One line per string holding a character outside _Glyphs: "FILE: /json/path: ...".
export function glyphProblems(_File, _Json, _Glyphs) {
  const problems = [];
  for (const [pointer, text] of stringsOf(_Json)) {
    const outside = [...new Set([...text].filter((c) => !_Glyphs.has(c)))];
    if (outside.length)
      problems.push(`${_File}: ${pointer || "/"}: ${outside.map((c) => `"${c}" (${codePoint(c)})`).join(", ")} not among the glyphs of ${c_GlyphsFile}`);
  }
  return problems;
}

// The JSON text without a byte of whitespace outside its strings; numbers are kept as written.
export function minifyJson(_Text) {
  let out = "";
  let start = 0;
  let inString = false;
  for (let i = 0; i < _Text.length; ++i) {
    const c = _Text[i];
    if (inString) {
      if (c === "\\")
        ++i;
      else if (c === '"')
        inString = false;
    } else if (c === '"') {
      inString = true;
    } else if (c === " " || c === "\n" || c === "\r" || c === "\t") {
      out += _Text.slice(start, i);
      start = i + 1;
    }
  }
  return out + _Text.slice(start);
}

function filesUnder(_Root, _Relative = "") {
  const files = [];
  for (const entry of readdirSync(path.join(_Root, _Relative), { withFileTypes: true })) {
    const relative = path.posix.join(_Relative, entry.name);
    if (entry.isDirectory())
      files.push(...filesUnder(_Root, relative));
    else if (entry.isFile())
      files.push(relative);
  }
  return files.sort();
}

function subsetFont(_From, _To, _Glyphs) {
  const unicodes = [..._Glyphs].map((c) => c.codePointAt(0).toString(16)).join(",");
  // The renderer reads outlines and advances only: no hinting, kerning or layout tables.
  execFileSync("pyftsubset", [_From, `--output-file=${_To}`, `--unicodes=${unicodes}`, "--no-hinting", "--layout-features=",
    "--name-IDs=*", "--drop-tables+=FFTM,GDEF,GPOS,GSUB,kern"], { stdio: ["ignore", "ignore", "inherit"] });
}

// Writes _Out from _Content; the problems that stopped it otherwise (nothing is written then).
export function stageContent(_Content, _Out) {
  const glyphs = parseGlyphs(readFileSync(path.join(_Content, c_GlyphsFile), "utf8"));
  const problems = missingCapitals(glyphs).map((c) => `${path.join(_Content, c_GlyphsFile)}: "${c}" (${codePoint(c)}) is missing, the capital of a glyph listed there`);
  const files = filesUnder(_Content);
  const minified = new Map();
  for (const file of files.filter((f) => f.endsWith(".json"))) {
    const text = readFileSync(path.join(_Content, file), "utf8");
    let json;
    try {
      json = JSON.parse(text);
    } catch (error) {
      problems.push(`${path.join(_Content, file)}: /: not JSON: ${error.message}`);
      continue;
    }
    problems.push(...glyphProblems(path.join(_Content, file), json, glyphs));
    minified.set(file, minifyJson(text));
  }
  if (problems.length)
    return problems;
  rmSync(_Out, { recursive: true, force: true });
  for (const file of files) {
    if (file === c_GlyphsFile)
      continue;
    mkdirSync(path.dirname(path.join(_Out, file)), { recursive: true });
    if (minified.has(file))
      writeFileSync(path.join(_Out, file), minified.get(file));
    else if (file === c_FontFile)
      subsetFont(path.join(_Content, file), path.join(_Out, file), glyphs);
    else
      copyFileSync(path.join(_Content, file), path.join(_Out, file));
  }
  return [];
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [content, out] = process.argv.slice(2);
  if (!content || !out) {
    console.error("usage: node content.mjs CONTENT_FOLDER OUT_FOLDER");
    process.exit(2);
  }
  const problems = stageContent(content, out);
  for (const problem of problems)
    console.error(problem);
  process.exit(problems.length ? 1 : 0);
}
