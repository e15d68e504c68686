// The page around the game: the canvas and its scale, the mouse, touch and key events the game's
// loop takes from a queue, the win sound, the browser's storage of the score file, and the
// scripted runs of the tests.
// It shares one script element with the program's glue, which is not strict code, so strict mode
// is asked for inside.
var plixPage = (function () {
  "use strict";

  const Size = 433;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("plix");
  const context = canvas.getContext("2d", { alpha: false });
  const messageBox = document.getElementById("plix-message");
  const output = document.getElementById("plix-output");
  const page = { events: [], shots: {}, firstFrameMs: null, started: false };

  function message(text) {
    messageBox.textContent += (messageBox.textContent ? "\n" : "") + text;
  }
  page.message = message;
  page.failed = function (what) {
    message("PLIX cannot start: " + what + ". Reload the page to try again.");
    document.body.dataset.done = "1";
  };

  // The picture is enlarged by whole numbers of device pixels, so every pixel stays sharp. The page
  // is first laid out when the first frame is shown: measuring the window while the page still
  // loads would lay it out once more.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = Math.min(window.innerWidth, window.innerHeight) * ratio;
    const scale = room >= Size ? Math.floor(room / Size) : room / Size;
    canvas.style.width = canvas.style.height = (Size * scale) / ratio + "px";
  }
  window.addEventListener("resize", fit);

  // The program's picture, seen in place in its memory; made anew only when the memory has grown.
  let image = null;
  page.putPixels = function (buffer, address, left, top, width, height) {
    if (!image || image.data.buffer !== buffer || image.data.byteOffset !== address) {
      image = new ImageData(new Uint8ClampedArray(buffer, address, Size * Size * 4), Size, Size);
    }
    const first = page.firstFrameMs === null;
    if (first) {
      fit();
    }
    context.putImageData(image, 0, 0, left, top, width, height);
    if (first) {
      page.firstFrameMs = performance.now();
      fetchPictures();
    }
  };

  const cursors = ["default", "pointer", "text"];
  page.setCursor = function (cursor) {
    canvas.style.cursor = cursors[cursor] || "default";
  };

  // Events wait in the queue until the game's loop takes them; one arriving wakes the loop. Until
  // the help pictures are in, they are held back, so that help never opens without its picture.
  let held = [];
  function queue(event) {
    if (held) {
      held.push(event);
      return;
    }
    page.events.push(event);
    page.wake();
  }
  function releaseEvents() {
    const waiting = held || [];
    held = null;
    waiting.forEach(queue);
  }
  // The game's loop runs in steps: each delivers the queued events, runs what is due and says in
  // how many milliseconds the next is due (-1 once the game has ended). An event brings the next
  // step forward to now; between steps the browser has its turn.
  let game = null;
  let nextStep = null;
  function step() {
    nextStep = null;
    const delay = Module._plix_step(game);
    if (delay >= 0) {
      nextStep = setTimeout(step, delay);
    } else {
      game = null;
    }
  }
  page.startSteps = function (host) {
    game = host;
    nextStep = setTimeout(step, 0);
  };
  page.wake = function () {
    if (game !== null) {
      clearTimeout(nextStep);
      nextStep = setTimeout(step, 0);
    }
  };
  page.ended = function () {
    message("PLIX has ended. Reload the page to play again.");
  };

  // Client pixels of the 433 x 433 picture, whatever its size on the page.
  function pointOf(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.floor(((clientX - box.left) * Size) / box.width),
      y: Math.floor(((clientY - box.top) * Size) / box.height),
    };
  }
  function mouseEvent(kind, event) {
    const point = pointOf(event.clientX, event.clientY);
    queue({ kind: kind, button: event.button, x: point.x, y: point.y,
            ctrl: event.ctrlKey, shift: event.shiftKey });
  }

  // While a button is held the canvas keeps the mouse, as a window does.
  let buttonsHeld = 0;
  canvas.addEventListener("mousedown", function (event) {
    event.preventDefault();
    canvas.focus();
    unlockSound();
    buttonsHeld++;
    mouseEvent(1, event);
  });
  window.addEventListener("mouseup", function (event) {
    if (buttonsHeld > 0) {
      buttonsHeld--;
      mouseEvent(2, event);
    }
  });
  window.addEventListener("mousemove", function (event) {
    if (buttonsHeld > 0 || event.target === canvas) {
      mouseEvent(3, event);
    }
  });
  canvas.addEventListener("contextmenu", function (event) {
    event.preventDefault();
  });

  // Touch: a tap presses where it lands; a drag of one finger turns the cube, as the mouse does
  // with Ctrl held, unless it starts on a button that can be pressed: that one is a press changed
  // into nothing, as a finger that slides off a button is. Nothing of it scrolls or zooms the page.
  const DragStart = 6; // pixels of the picture a finger moves before a touch is a drag
  let touch = null;
  function touchPoint(event) {
    const finger = event.changedTouches[0];
    return pointOf(finger.clientX, finger.clientY);
  }
  function fingerOnButton() {
    try {
      const hot = JSON.parse(window.plix.state()).hot;
      return hot >= 0 && hot < 24;
    } catch (error) {
      return false;
    }
  }
  canvas.addEventListener("touchstart", function (event) {
    event.preventDefault();
    unlockSound();
    if (event.touches.length !== 1) {
      touch = null;
      return;
    }
    const point = touchPoint(event);
    touch = { x: point.x, y: point.y, dragging: false };
    queue({ kind: 3, x: point.x, y: point.y });
  }, { passive: false });
  canvas.addEventListener("touchmove", function (event) {
    event.preventDefault();
    if (!touch) {
      return;
    }
    const point = touchPoint(event);
    if (!touch.dragging && Math.hypot(point.x - touch.x, point.y - touch.y) < DragStart) {
      return;
    }
    if (!touch.dragging) {
      // The move at the touch's start has lit what lies under the finger by now.
      touch.onButton = fingerOnButton();
    }
    touch.dragging = true;
    if (!touch.onButton) {
      queue({ kind: 3, x: point.x, y: point.y, ctrl: true });
    }
  }, { passive: false });
  canvas.addEventListener("touchend", function (event) {
    event.preventDefault();
    if (!touch) {
      return;
    }
    const point = touchPoint(event);
    if (touch.dragging) {
      if (!touch.onButton) {
        queue({ kind: 3, x: point.x, y: point.y });
      }
    } else {
      queue({ kind: 1, button: 0, x: touch.x, y: touch.y });
      queue({ kind: 2, button: 0, x: touch.x, y: touch.y });
    }
    touch = null;
  }, { passive: false });
  canvas.addEventListener("touchcancel", function () {
    touch = null;
  });

  // Keys: every key goes to the game, less the browser's own reload and developer keys; a key
  // that types a character types it, as the desktop's text input does.
  function browserKeeps(event) {
    return event.key === "F5" || event.key === "F11" || event.key === "F12";
  }
  window.addEventListener("keydown", function (event) {
    if (browserKeeps(event)) {
      return;
    }
    // Ctrl+V is left to the browser, whose paste event brings the clipboard's text with it.
    if (event.ctrlKey && event.code === "KeyV") {
      return;
    }
    event.preventDefault();
    unlockSound();
    const modifiers = { ctrl: event.ctrlKey, shift: event.shiftKey };
    queue(Object.assign({ kind: 4, code: event.code, key: event.key }, modifiers));
    if ([...event.key].length === 1 && !event.ctrlKey && !event.altKey && !event.metaKey) {
      queue({ kind: 6, key: event.key });
    }
  });
  window.addEventListener("keyup", function (event) {
    if (!browserKeeps(event)) {
      event.preventDefault();
      queue({ kind: 5, code: event.code, key: event.key, ctrl: event.ctrlKey,
              shift: event.shiftKey });
    }
  });
  window.addEventListener("focus", function () {
    queue({ kind: 7 });
  });
  // A deal's code pasted plays as Ctrl+V does in the window; a short line holds any code.
  window.addEventListener("paste", function (event) {
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData("text") : "";
    queue({ kind: 9, key: text.slice(0, 60), ctrl: true });
  });
  page.copyText = function (text) {
    if (!navigator.clipboard) {
      return 0;
    }
    navigator.clipboard.writeText(text).catch(function (error) {
      console.warn("PLIX: the clipboard did not take the code (" + error.message + ")");
    });
    return 1;
  };

  // The win sound plays through Web Audio, which a browser lets start only after a gesture;
  // without it the game plays on silently.
  let audio = null;
  let sound = null;
  let playing = null;
  function unlockSound() {
    if (audio) {
      return;
    }
    try {
      audio = new (window.AudioContext || window.webkitAudioContext)();
    } catch (error) {
      console.warn("PLIX: no sound: " + error);
      audio = false;
      return;
    }
    sound = fetch("wav/plix.wav")
      .then(function (response) {
        if (!response.ok) {
          throw new Error("wav/plix.wav: " + response.status);
        }
        return response.arrayBuffer();
      })
      .then(function (bytes) {
        return audio.decodeAudioData(bytes);
      })
      .catch(function (error) {
        console.warn("PLIX: no sound: " + error);
        return null;
      });
  }
  page.playSound = function () {
    unlockSound();
    if (!audio || !sound) {
      return;
    }
    audio.resume();
    sound.then(function (buffer) {
      if (!buffer) {
        return;
      }
      if (playing) {
        playing.stop();
      }
      playing = audio.createBufferSource();
      playing.buffer = buffer;
      playing.connect(audio.destination);
      playing.start();
    });
  };

  // A scripted run plays a file of this site: a link to the page cannot make it fetch a script
  // from another site, nor from another folder of this one. The name is a bare file name beside
  // the page; percent escapes, which could spell a slash or "..", are refused with the rest.
  const scriptName = params.get("script");
  const scripted = scriptName !== null;
  function scriptRefusal(name) {
    if (/^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)*$/.test(name)) {
      return "";
    }
    const shown = name.length > 32 ? name.slice(0, 32) + "…" : name;
    return "The script " + JSON.stringify(shown) + " is refused: a script is named by the bare " +
      "name of a file beside the page, such as ?script=win.txt: letters, digits, \"_\" and " +
      "\"-\", with single dots between them; no scheme, host, \"/\", \"\\\", \"..\" or \"%\".";
  }
  const refusal = scripted ? scriptRefusal(scriptName) : "";
  if (refusal) {
    message(refusal);
    output.textContent += refusal + "\n";
    document.body.dataset.done = "1";
  }

  // The score file is kept in the browser's storage byte for byte (in base64, as the storage
  // holds text); a value that is not base64 is handed to the game as it stands, which finds it
  // damaged and keeps it aside at the next save, as it does a damaged file. A browser that denies
  // the page its storage throws here; storage that is full refuses the first save, which the game
  // reports then.
  function storageArea() {
    try {
      const area = window.localStorage;
      return area.length >= 0 ? area : null;
    } catch (error) {
      return null;
    }
  }
  const storage = storageArea();
  if (!storage) {
    message("The browser keeps no storage for this page: the high scores last only until it is closed.");
  }
  // A scripted run keeps its files apart from the player's, under keys of its own that are
  // cleared as it starts: it never reads or writes the player's records, and two runs of one
  // script start alike. Every file the program keeps is stored under this one prefix.
  const storageSpace = scripted ? "plix:scripted:" : "plix:";
  const storagePrefix = storageSpace + "file:";
  if (scripted && !refusal && storage) {
    const left = [];
    for (let i = 0; i < storage.length; i++) {
      if (storage.key(i).startsWith(storageSpace)) {
        left.push(storage.key(i));
      }
    }
    left.forEach(function (key) { storage.removeItem(key); });
  }
  function bytesOfStored(text) {
    try {
      return Uint8Array.from(atob(text), function (c) { return c.charCodeAt(0); });
    } catch (error) {
      return new TextEncoder().encode(text);
    }
  }
  function storedFiles() {
    const files = [];
    for (let i = 0; storage && i < storage.length; i++) {
      const key = storage.key(i);
      if (key.startsWith(storagePrefix)) {
        const name = key.slice(storagePrefix.length);
        if (/^[A-Za-z0-9._-]+$/.test(name)) {
          files.push({ name: name, bytes: bytesOfStored(storage.getItem(key)) });
        }
      }
    }
    return files;
  }
  page.storeFile = function (name, bytes) {
    if (!storage) {
      return "the browser keeps no storage for this page";
    }
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    try {
      storage.setItem(storagePrefix + name, btoa(text));
      return "";
    } catch (error) {
      return error && error.name === "QuotaExceededError" ? "the storage is full" : String(error);
    }
  };

  // Scripted runs: the state lines go into the output block, each shot is what the canvas holds.
  page.removeFile = function (name) {
    if (storage) {
      storage.removeItem(storagePrefix + name);
    }
  };
  page.scriptOutput = function (line) {
    output.textContent += line + "\n";
  };
  page.takeShot = function (name) {
    page.shots[name] = canvas.toDataURL("image/png");
  };
  page.scriptDone = function () {
    document.body.dataset.done = "1";
  };

  function fetchBytes(path, name) {
    return fetch(path).then(function (response) {
      if (!response.ok) {
        throw new Error(path + " could not be fetched (" + response.status + ")");
      }
      return response.arrayBuffer();
    }).then(function (buffer) {
      return { name: name, bytes: new Uint8Array(buffer) };
    });
  }

  const language = params.get("lang") || navigator.language || "";
  // The script has a folder of its own, so that no name can stand for one of the program's files.
  const scriptFile = "/script/" + scriptName;
  const argumentsOf = ["--lang", language];
  if (scripted) {
    argumentsOf.push("--script", scriptFile);
  }
  if (params.get("now")) {
    argumentsOf.push("--now", params.get("now"));
  }
  if (params.get("welcome") === "1") {
    argumentsOf.push("--welcome");
  }
  if (params.get("keep") === "1") {
    argumentsOf.push("--keep-game");
  }
  if (params.get("deal")) {
    argumentsOf.push("--deal", params.get("deal"));
  }

  // The glyph table comes inside the program's code. The help pictures are no part of the first
  // frame: a played page fetches them once that is shown, and a picture that cannot be fetched is
  // missing, which the game reports when it would show it; a page that does not answer within
  // seconds holds the player's input back no longer. A scripted run has them, or knows them
  // missing, and has its script before it starts.
  const pictureNames = ["pix/game0.bmp", "pix/game1.bmp", "pix/game2.bmp", "pix/game3.bmp"];
  function fetchPicture(name) {
    return fetchBytes(name, "/" + name).catch(function (error) {
      console.warn("PLIX: " + error.message);
      return null;
    });
  }
  // Into the program's file system, less those that could not be fetched.
  function writeFiles(files) {
    for (const file of files.filter(Boolean)) {
      Module.FS.writeFile(file.name, file.bytes);
    }
  }
  const wanted = [];
  if (scripted && !refusal) {
    wanted.push(fetchBytes(scriptName, scriptFile));
    wanted.push(...pictureNames.map(fetchPicture));
    held = null;
  }
  // A refused run never starts.
  const files = refusal ? new Promise(function () {}) : Promise.all(wanted);
  files.catch(function () {});
  const PictureWaitMs = 3000;
  function fetchPictures() {
    if (!held) {
      return;
    }
    const giveUp = setTimeout(releaseEvents, PictureWaitMs);
    Promise.all(pictureNames.map(fetchPicture)).then(function (pictures) {
      writeFiles(pictures);
      clearTimeout(giveUp);
      releaseEvents();
    });
  }

  window.Module = {
    arguments: argumentsOf,
    plixPage: page,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.warn(text);
      message(text.replace(/^plix: /, ""));
    },
    // The code compiling since the page's head is made the program's instance.
    instantiateWasm: function (imports, receive) {
      window.plixCode.then(function (code) {
        return WebAssembly.instantiate(code, imports);
      }).then(receive, function (error) {
        page.failed("the game could not be loaded (" + error.message + ")");
      });
      return {};
    },
    onRuntimeInitialized: function () {
      page.started = true;
    },
    onAbort: function (what) {
      page.failed("the game could not be loaded (" + what + ")");
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir("/pix");
      FS.mkdir("/script");
      Module.addRunDependency("plix-files");
      files.then(function (fetched) {
        writeFiles(fetched);
        for (const file of storedFiles()) {
          FS.writeFile("/" + file.name, file.bytes);
        }
        Module.removeRunDependency("plix-files");
      }, function (error) {
        page.failed(error.message);
      });
    }],
  };

  window.plix = {
    // Until the program has started there is no game to tell of.
    state: function () {
      return page.started ? Module.UTF8ToString(Module._plix_state()) : "{}";
    },
    shots: page.shots,
    page: page,
  };
  // The game in progress is kept whenever the page may go for good: hidden (a phone may discard a
  // hidden tab without another word), reloaded or closed.
  function keepGame() {
    if (page.started) {
      Module._plix_keep_game();
    }
  }
  window.addEventListener("pagehide", keepGame);
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      keepGame();
    }
  });
  window.addEventListener("error", function (event) {
    if (!document.body.dataset.done) {
      page.failed(event.message || "an error in the page");
    }
  });
  return page;
})();
