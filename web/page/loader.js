// Fetches the game's script, module and data side by side, counting their bytes for the loading
// screen, and hands them to the game: the module compiles while it downloads, and the script runs once
// the data it unpacks at start is here. Also keeps the page for playing offline.
(function () {
  "use strict";

  // A response whose body reports each chunk's bytes to _OnBytes as it is read.
  function fetchCounted(_Url, _Type, _OnBytes) {
    return fetch(_Url).then(function (response) {
      if (!response.ok)
        throw new Error(_Url + " answered " + response.status);
      var reader = response.body.getReader();
      var counted = new ReadableStream({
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
      return new Response(counted, { headers: { "Content-Type": _Type } });
    });
  }

  function compile(_Response) {
    if (WebAssembly.compileStreaming)
      return WebAssembly.compileStreaming(_Response);
    return _Response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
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
    var module = fetchCounted(_Files["bagcheck.wasm"].url, "application/wasm", count).then(compile);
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
