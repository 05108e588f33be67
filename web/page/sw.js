// Keeps one build of the page for playing offline: the page and its files, named by their hashes, in
// a cache of the build's own. A newer build installs beside it and takes over whole, so a page never
// runs with another build's files.
"use strict";

// The build's cache, the hash of its page and its files; written in by the site build.
const c_Build = "__BUILD__";
const c_Prefix = "bagcheck-";
const c_Page = new URL("./", self.registration.scope).href;

async function sha256(_Buffer) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", _Buffer));
  return Array.from(digest, (b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // The page is checked against this build: one published since would name files not kept here.
    const page = await fetch(c_Page, { cache: "no-cache" });
    if (!page.ok || (await sha256(await page.clone().arrayBuffer())) !== c_Build.page)
      throw new Error("the page on the server is not this build's");
    const cache = await caches.open(c_Build.cache);
    await cache.addAll(c_Build.files);
    await cache.put(c_Page, page);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(c_Prefix) && name !== c_Build.cache)
        await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page from the network while there is one (a new build shows at once), else the kept one; the
// hashed files from the cache, as they never change.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || !request.url.startsWith(self.registration.scope))
    return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(async () => (await caches.match(c_Page, { cacheName: c_Build.cache })) || Response.error()));
    return;
  }
  event.respondWith((async () => (await caches.match(request, { cacheName: c_Build.cache })) || fetch(request))());
});
