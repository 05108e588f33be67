// Fetches the game's script, module and data side by side, counting their bytes for the loading
// screen, and hands them to the game: the module compiles while it downloads, and the script runs once
// the data it unpacks at start is here. Also keeps the page for playing offline.
(function () {
  "use strict";

  // _Response's body as a stream that reports each chunk's bytes to _OnBytes as it is read.
  function countedBody(_Response, _OnBytes) {
    var reader = _Response.body.getReader();
    return new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (chunk) {
          if (chunk.done) {
            controller.close();
            return;
          }
          _OnBytes(chunk.value.byteLength);
          controller.enqueue(chunk.value);
        });
      },
      cancel: function (reason) {
        return reader.cancel(reason);
      },
    });
  }

  function checked(_Url) {
    return fetch(_Url).then(function (response) {
      if (!response.ok)
        throw new Error(_Url + " answered " + response.status);
      return response;
    });
  }

  function fetchCounted(_Url, _Type, _OnBytes) {
    return checked(_Url).then(function (response) {
      return new Response(countedBody(response, _OnBytes), { headers: { "Content-Type": _Type } });
    });
  }

  // The module compiles from its own response, which lets the browser keep the compiled code for the
  // next start; a copy of the response is read alongside only to count its bytes.
  function fetchModule(_Url, _OnBytes) {
    return checked(_Url).then(function (response) {
      var counted = new Response(countedBody(response.clone(), _OnBytes)).arrayBuffer();
      var compiled = WebAssembly.compileStreaming && /^application\/wasm\b/.test(response.headers.get("Content-Type") || "")
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      return Promise.all([compiled, counted]).then(function (done) { return done[0]; });
    });
  }

  // _Files: name → { url, bytes }; _OnProgress(fraction of the bytes); _OnFailure(what) once.
  window.bagcheckLoad = function (_Files, _Module, _OnProgress, _OnFailure) {
    var total = 0;
    var loaded = 0;
    for (var name in _Files)
      total += _Files[name].bytes;
    var failed = false;
    function count(_Bytes) {
      loaded += _Bytes;
      _OnProgress(Math.min(1, loaded / total));
    }
    function fail(_Error) {
      if (failed)
        return;
      failed = true;
      console.error("bagcheck: " + (_Error && _Error.message ? _Error.message : _Error));
      _OnFailure();
    }
    _OnProgress(0);
    var module = fetchModule(_Files["bagcheck.wasm"].url, count);
    var data = fetchCounted(_Files["bagcheck.data"].url, "application/octet-stream", count).then(function (r) { return r.arrayBuffer(); });
    var script = fetchCounted(_Files["bagcheck.js"].url, "text/javascript", count).then(function (r) { return r.blob(); });
    module.catch(fail);

    _Module.instantiateWasm = function (_Imports, _Done) {
      module
        .then(function (compiled) {
          return WebAssembly.instantiate(compiled, _Imports).then(function (instance) { _Done(instance, compiled); });
        })
        .catch(fail);
      return {};
    };
    Promise.all([data, script])
      .then(function (parts) {
        _Module.getPreloadedPackage = function () {
          var bytes = parts[0];
          parts[0] = null;
          return bytes;
        };
        var tag = document.createElement("script");
        tag.src = URL.createObjectURL(parts[1]);
        tag.onerror = function () { fail("the game's script did not run"); };
        document.body.appendChild(tag);
      })
      .catch(fail);
  };

  // Once the game runs: keep this build for the next visit, with or without a network. A worker
  // already there is asked for the server's: a build published since replaces it now.
  window.bagcheckKeepOffline = function () {
    if (!("serviceWorker" in navigator))
      return;
    navigator.serviceWorker
      .register("sw.js")
      .then(function (registration) {
        return registration.active ? registration.update() : null;
      })
      .catch(function (error) {
        if (navigator.onLine)
          console.warn("bagcheck: the page cannot be kept offline: " + error.message);
      });
  };
})();
