// A static server for the built page, on the loopback address only. Used by scripts/serve, the
// browser tests and the budgets script. It sends the build's precompressed copy of a file when the
// browser takes its encoding, keeps hashed files for a year and has the page revalidated.
import { createHash } from "node:crypto";
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const c_Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};

// Best first: brotli is the smaller.
const c_Encodings = [
  { name: "br", suffix: ".br" },
  { name: "gzip", suffix: ".gz" },
];

// A name with its content's hash ("page.0123456789.js") never changes content.
const c_Hashed = /\.[0-9a-f]{10}\.[a-z0-9]+$/;

// The encodings an Accept-Encoding header takes (those with q=0 refused).
export function acceptedEncodings(_Header) {
  const accepted = new Set();
  for (const part of String(_Header || "").split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0))
      accepted.add(name);
  }
  return accepted;
}

export function cacheControl(_File) {
  return c_Hashed.test(path.basename(_File)) ? "public, max-age=31536000, immutable" : "no-cache";
}

// The file to send for _File and its encoding: a precompressed copy when one exists and is taken.
async function chooseBody(_File, _AcceptEncoding) {
  const accepted = acceptedEncodings(_AcceptEncoding);
  for (const encoding of c_Encodings) {
    if (!accepted.has(encoding.name))
      continue;
    try {
      return { body: await readFile(_File + encoding.suffix), encoding: encoding.name };
    } catch {
      // No copy in this encoding: try the next.
    }
  }
  return { body: await readFile(_File), encoding: null };
}

// The file a request names inside _Root, or null when it would leave it (no "..", no absolute path).
export function resolveInside(_Root, _UrlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(_UrlPath.split("?")[0].split("#")[0]);
  } catch {
    return null;
  }
  if (decoded.includes("\0"))
    return null;
  const root = path.resolve(_Root);
  const file = path.resolve(root, "." + path.posix.normalize("/" + decoded));
  if (file !== root && !file.startsWith(root + path.sep))
    return null;
  return file;
}

export function startServer(_Root, _Port = 0) {
  const server = createServer(async (request, response) => {
    if (request.method !== "GET" && request.method !== "HEAD") {
      response.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    let file = resolveInside(_Root, request.url || "/");
    try {
      if (file && (await stat(file)).isDirectory())
        file = path.join(file, "index.html");
      if (!file || c_Encodings.some((e) => file.endsWith(e.suffix)))
        throw new Error("not a page file");
      const { body, encoding } = await chooseBody(file, request.headers["accept-encoding"]);
      const tag = `"${createHash("sha1").update(body).digest("base64url")}"`;
      const headers = {
        "Content-Type": c_Types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": cacheControl(file),
        ETag: tag,
        Vary: "Accept-Encoding",
        "X-Content-Type-Options": "nosniff",
      };
      if (encoding)
        headers["Content-Encoding"] = encoding;
      if (request.headers["if-none-match"] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(_Port, "127.0.0.1", () => {
      const { port } = server.address();
      // Open keep-alive connections would hold a closing server (and its port) for seconds.
      const close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      resolve({ url: `http://127.0.0.1:${port}/`, port, close });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error("usage: node server.mjs SITE_FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await startServer(root, port);
  console.log(`Bagcheck is served at ${url} (Ctrl+C stops it)`);
}
