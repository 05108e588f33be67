// Starts the game module once the browser is known to run it, and shows what happens meanwhile.
(function () {
  "use strict";

  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var loadingText = document.getElementById("loading-text");
  var message = document.getElementById("message");
  var notice = document.getElementById("notice");
  var c_NoticeMs = 6000;

  // What tests and the budget script read: when the first frame was drawn, and the game's state.
  var page = (window.bagcheckPage = { firstFrameMs: null, failure: null, notices: [], state: function () { return null; } });

  // A short line over the game that leaves by itself; each text is said once while the page is open.
  function showNotice(text) {
    if (page.notices.indexOf(text) >= 0)
      return;
    page.notices.push(text);
    notice.textContent = text;
    notice.hidden = false;
    setTimeout(function () { notice.hidden = true; }, c_NoticeMs);
  }

  function showMessage(text) {
    page.failure = text;
    loading.hidden = true;
    canvas.style.visibility = "hidden";
    message.textContent = text;
    message.hidden = false;
  }

  function hasWebGL() {
    try {
      var probe = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (probe.getContext("webgl") || probe.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    showMessage("Bagcheck needs WebAssembly, which this browser does not offer. Please try a recent browser.");
    return;
  }
  if (!hasWebGL()) {
    showMessage("Bagcheck needs WebGL, which this browser does not offer or has turned off. Please try a recent browser or turn on hardware acceleration.");
    return;
  }

  canvas.addEventListener("webglcontextlost", function (event) {
    event.preventDefault();
    showMessage("The graphics stopped working. Please reload the page.");
  });
  // No menu on a long press or a right click.
  canvas.addEventListener("contextmenu", function (event) { event.preventDefault(); });

  // "?dev=1" turns on the development keys: Space replays the day, U gives the next airport level.
  var developmentKeys = new URLSearchParams(window.location.search).get("dev") === "1";

  window.Module = {
    canvas: canvas,
    arguments: developmentKeys ? ["--dev"] : [],
    setStatus: function (text) {
      if (text)
        loadingText.textContent = text.replace(/\([\d/]+\)/, "").trim() || "Loading…";
    },
    onFirstFrame: function () {
      page.firstFrameMs = performance.now();
      loading.hidden = true;
    },
    onFatal: function (text) {
      showMessage("Bagcheck cannot start: " + text + ".");
    },
    onStorageRefused: function () {
      showNotice("Progress will not be kept in this browser: it does not allow the game to save.");
    },
    onAbort: function () {
      showMessage("Bagcheck stopped unexpectedly. Please reload the page.");
    },
    onRuntimeInitialized: function () {
      page.state = function () {
        var app = window.Module.bagcheckApp;
        if (!app)
          return null;
        return JSON.parse(window.Module.UTF8ToString(window.Module._bagcheck_state(app)));
      };
    },
  };

  var script = document.createElement("script");
  script.src = "bagcheck.js";
  script.async = true;
  script.onerror = function () {
    showMessage("Bagcheck could not be loaded. Please check the connection and reload the page.");
  };
  document.body.appendChild(script);
})();
