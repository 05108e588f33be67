// The local server: the build's precompressed copies by the browser's Accept-Encoding, caching that
// keeps hashed files and has the page revalidated, and nothing served from outside the site folder.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from "node:zlib";
import { acceptedEncodings, startServer } from "../server.mjs";

const c_Script = "let x = 1;\n".repeat(50);
let root;
let server;

before(async () => {
  const parent = mkdtempSync(path.join(tmpdir(), "bagcheck-serve-"));
  root = path.join(parent, "site");
  mkdirSync(root);
  writeFileSync(path.join(parent, "secret.txt"), "outside");
  writeFileSync(path.join(root, "index.html"), "<!doctype html><p>page</p>");
  writeFileSync(path.join(root, "game.0123456789.js"), c_Script);
  writeFileSync(path.join(root, "game.0123456789.js.gz"), gzipSync(c_Script));
  writeFileSync(path.join(root, "game.0123456789.js.br"), brotliCompressSync(c_Script));
  writeFileSync(path.join(root, "manifest.0123456789.webmanifest"), "{}");
  server = await startServer(root);
});
after(async () => {
  await server?.close();
  rmSync(path.dirname(root), { recursive: true, force: true });
});

// The raw answer: status, headers and the body as sent (still encoded).
function get(_Path, _Headers = {}, _Method = "GET") {
  return new Promise((resolve, reject) => {
    const url = new URL(server.url);
    const call = request({ host: url.hostname, port: url.port, path: _Path, method: _Method, headers: _Headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    call.on("error", reject);
    call.end();
  });
}

test("the server listens on the loopback address only", () => {
  assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});

const c_Encodings = [
  { accept: "gzip, deflate, br", encoding: "br", decode: brotliDecompressSync },
  { accept: "gzip", encoding: "gzip", decode: gunzipSync },
  { accept: "br;q=0, gzip;q=0.5", encoding: "gzip", decode: gunzipSync },
  { accept: "BR", encoding: "br", decode: brotliDecompressSync },
  { accept: "br;q=0, gzip;q=0", encoding: undefined, decode: (b) => b },
  { accept: "identity", encoding: undefined, decode: (b) => b },
  { accept: undefined, encoding: undefined, decode: (b) => b },
];

for (const { accept, encoding, decode } of c_Encodings) {
  test(`Accept-Encoding ${JSON.stringify(accept)} gets ${encoding ?? "the file as it is"}`, async () => {
    const answer = await get("/game.0123456789.js", accept === undefined ? {} : { "Accept-Encoding": accept });
    assert.equal(answer.status, 200);
    assert.equal(answer.headers["content-encoding"], encoding);
    assert.equal(answer.headers["vary"], "Accept-Encoding");
    assert.equal(answer.headers["content-type"], "text/javascript; charset=utf-8");
    assert.equal(Number(answer.headers["content-length"]), answer.body.length);
    assert.equal(decode(answer.body).toString(), c_Script);
  });
}

test("the encodings a header takes, q=0 refused", () => {
  assert.deepEqual([...acceptedEncodings("gzip;q=1.0, br ; q=0 ,deflate")], ["gzip", "deflate"]);
  assert.deepEqual([...acceptedEncodings("")], []);
});

test("hashed files are kept for a year, the page is revalidated and answers 304 when unchanged", async () => {
  const hashed = await get("/game.0123456789.js");
  assert.match(hashed.headers["cache-control"], /max-age=31536000/);
  assert.match(hashed.headers["cache-control"], /immutable/);
  const page = await get("/", { "Accept-Encoding": "gzip" });
  assert.equal(page.headers["cache-control"], "no-cache");
  assert.equal(page.headers["content-type"], "text/html; charset=utf-8");
  const again = await get("/", { "If-None-Match": page.headers.etag, "Accept-Encoding": "gzip" });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const changed = await get("/", { "If-None-Match": '"another"' });
  assert.equal(changed.status, 200);
  assert.equal(changed.body.toString(), "<!doctype html><p>page</p>");
});

test("the manifest is served as one", async () => {
  assert.equal((await get("/manifest.0123456789.webmanifest")).headers["content-type"], "application/manifest+json");
});

const c_Refused = [
  { path: "/../secret.txt", status: 404 },
  { path: "/%2e%2e/secret.txt", status: 404 },
  { path: "/..%2fsecret.txt", status: 404 },
  { path: "/game.0123456789.js.gz", status: 404 },
  { path: "/missing.js", status: 404 },
  { path: "/%E0%A4%A", status: 404 },
];

for (const refused of c_Refused) {
  test(`${refused.path} is not served`, async () => {
    const answer = await get(refused.path);
    assert.equal(answer.status, refused.status);
    assert.doesNotMatch(answer.body.toString(), /outside/);
  });
}

test("only GET and HEAD are answered; HEAD without a body", async () => {
  assert.equal((await get("/", {}, "POST")).status, 405);
  const head = await get("/game.0123456789.js", { "Accept-Encoding": "br" }, "HEAD");
  assert.equal(head.status, 200);
  assert.equal(head.body.length, 0);
});
