// A static server for the built page, on the loopback address only. Used by scripts/serve, the
// browser tests and the budgets script.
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
};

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
      const body = file ? await readFile(file) : null;
      if (!body)
        throw new Error("outside");
      response.writeHead(200, {
        "Content-Type": c_Types[path.extname(file)] || "application/octet-stream",
        "Content-Length": body.length,
        "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
      });
      response.end(request.method === "HEAD" ? undefined : body);
    } catch {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(_Port, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({ url: `http://127.0.0.1:${port}/`, close: () => new Promise((done) => server.close(done)) });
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
