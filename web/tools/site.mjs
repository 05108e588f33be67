// Builds the site from the compiled module and the page shell: every file but the page and its offline
// worker under a name holding its content's hash (so it can be cached for ever), the app manifest and
// its icons, the worker's list of the build's files, and a gzip and a brotli copy of each text file.
//   node site.mjs MODULE_FOLDER PAGE_FOLDER SITE_FOLDER
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { minify } from "terser";
import { c_Background, iconPng } from "./icon.mjs";

// The sizes phones and browsers ask for: Android's launcher and splash, iOS's home screen.
export const c_IconSizes = [180, 192, 512];
const c_Compressed = /\.(html|js|css|wasm|data|webmanifest|json|svg)$/;
const c_Module = ["bagcheck.js", "bagcheck.wasm", "bagcheck.data"];
const c_Shell = ["page.css", "page.js", "loader.js"];

function hashOf(_Bytes) {
  return createHash("sha256").update(_Bytes).digest("hex");
}

export function hashedName(_Name, _Bytes) {
  const dot = _Name.lastIndexOf(".");
  return `${_Name.slice(0, dot)}.${hashOf(_Bytes).slice(0, 10)}${_Name.slice(dot)}`;
}

function hex(_Color) {
  return "#" + _Color.map((c) => c.toString(16).padStart(2, "0")).join("");
}

function manifest(_Icons) {
  return JSON.stringify({
    name: "Bagcheck",
    short_name: "Bagcheck",
    description: "Run an airport security check.",
    id: "./",
    start_url: "./",
    scope: "./",
    display: "fullscreen",
    orientation: "portrait",
    background_color: hex(c_Background),
    theme_color: hex(c_Background),
    icons: _Icons.flatMap(({ size, url }) => [
      { src: url, sizes: `${size}x${size}`, type: "image/png", purpose: "any" },
      { src: url, sizes: `${size}x${size}`, type: "image/png", purpose: "maskable" },
    ]),
  });
}

// The module's script with its names shortened (its compiler leaves them whole), and the data
// loader's random id replaced by the data's hash to keep the build reproducible.
async function smallScript(_Script, _Data) {
  const steady = _Script.replace(/"package_uuid":"[^"]*"/, `"package_uuid":"${hashOf(_Data)}"`);
  // The page hands the script its settings through the global Module: that name stays.
  const { code } = await minify(steady, { ecma: 2017, compress: { passes: 2 }, mangle: { toplevel: true, reserved: ["Module"] } });
  return code;
}

// The site's files as name → bytes, and the table the page loads the module by.
export async function siteFiles(_ModuleFolder, _PageFolder) {
  const files = new Map();
  const hashed = new Map();
  const add = (_Name, _Bytes) => {
    const name = hashedName(_Name, _Bytes);
    files.set(name, _Bytes);
    hashed.set(_Name, name);
    return name;
  };
  const module = Object.fromEntries(c_Module.map((name) => [name, readFileSync(path.join(_ModuleFolder, name))]));
  module["bagcheck.js"] = Buffer.from(await smallScript(module["bagcheck.js"].toString("utf8"), module["bagcheck.data"]));
  const table = {};
  for (const name of c_Module)
    table[name] = { url: add(name, module[name]), bytes: module[name].length };
  for (const name of c_Shell)
    add(name, readFileSync(path.join(_PageFolder, name)));
  const icons = c_IconSizes.map((size) => ({ size, url: add(`icon-${size}.png`, iconPng(size)) }));
  add("manifest.webmanifest", Buffer.from(manifest(icons)));

  let page = readFileSync(path.join(_PageFolder, "index.html"), "utf8");
  page = page.replace(/(href|src)="([^"]+)"/g, (whole, attribute, url) => (hashed.has(url) ? `${attribute}="${hashed.get(url)}"` : whole));
  page = page.replace("<script ", `<script id="bagcheck-files" type="application/json">${JSON.stringify(table)}</script>\n<script `);
  const pageBytes = Buffer.from(page);
  files.set("index.html", pageBytes);

  // The page names every other file by its hash: its own hash names the build.
  const build = { cache: `bagcheck-${hashOf(pageBytes).slice(0, 16)}`, page: hashOf(pageBytes), files: [...hashed.values()] };
  const worker = readFileSync(path.join(_PageFolder, "sw.js"), "utf8").replace('"__BUILD__"', JSON.stringify(build));
  files.set("sw.js", Buffer.from(worker));
  return { files, build };
}

// Replaces _SiteFolder with the site: a build never leaves another build's files behind.
export async function buildSite(_ModuleFolder, _PageFolder, _SiteFolder) {
  const { files, build } = await siteFiles(_ModuleFolder, _PageFolder);
  rmSync(_SiteFolder, { recursive: true, force: true });
  mkdirSync(_SiteFolder, { recursive: true });
  for (const [name, bytes] of files) {
    writeFileSync(path.join(_SiteFolder, name), bytes);
    if (!c_Compressed.test(name))
      continue;
    writeFileSync(path.join(_SiteFolder, name + ".gz"), gzipSync(bytes, { level: 9 }));
    writeFileSync(path.join(_SiteFolder, name + ".br"), brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
  }
  return build;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [moduleFolder, pageFolder, siteFolder] = process.argv.slice(2);
  if (!moduleFolder || !pageFolder || !siteFolder) {
    console.error("usage: node site.mjs MODULE_FOLDER PAGE_FOLDER SITE_FOLDER");
    process.exit(2);
  }
  const build = await buildSite(moduleFolder, pageFolder, siteFolder);
  console.log(`site: ${build.files.length + 2} files, cache ${build.cache}`);
}
