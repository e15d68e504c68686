// The page around the game: the canvas and its scale, the mouse, touch and key events the game's
// loop takes from a queue, the win sound, the browser's storage of the score file, the messages
// the page has for the player, and the scripted runs of the tests.
// It shares one script element with the program's glue, which is not strict code, so strict mode
// is asked for inside.
var plixPage = (function () {
  "use strict";

  const Size = 433;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("plix");
  const context = canvas.getContext("2d", { alpha: false });
  const stage = document.getElementById("plix-stage");
  const banner = document.getElementById("plix-message");
  const output = document.getElementById("plix-output");
  const page = { events: [], shots: {}, firstFrameMs: null, started: false };

  // ---- The player's language ----

  const Spoken = ["hu", "en", "de"];
  // The language of a tag such as "de-AT" or "en_GB", when the game speaks it.
  function spokenLanguage(tag) {
    const language = String(tag).split(/[-_.@]/)[0].toLowerCase();
    return Spoken.includes(language) ? language : null;
  }
  // The first of the browser's languages that the game speaks; otherwise, as the window reads a
  // locale of another language, English, and Hungarian, the game's own, when none is named.
  function browserLanguage() {
    const named = (navigator.languages && navigator.languages.length ? navigator.languages
                                                                      : [navigator.language])
      .filter(Boolean);
    for (const tag of named) {
      const language = spokenLanguage(tag);
      if (language) {
        return language;
      }
    }
    return named.length ? "en" : "hu";
  }
  const askedLanguage = params.get("lang");
  let language = (askedLanguage !== null && spokenLanguage(askedLanguage)) || browserLanguage();
  document.documentElement.lang = language;

  // ---- Messages ----

  // The page's own texts, one table per language. A message says what happened, what it means for
  // the player's scores and what they can do; the program's own words, when it has any, go under
  // its details for a bug report.
  const PageTexts = {
    hu: {
      close: "Bezárás",
      details: "Részletek",
      reload: "Újratöltés",
      playAgain: "Újra játszom",
      ended: "A játék véget ért.",
      cannotStart: "A PLIX nem tudott elindulni. Ellenőrizze a hálózati kapcsolatot, és töltse " +
        "be újra az oldalt.",
      noStorage: "Ez a böngésző nem tárol adatot ennek az oldalnak (privát ablak vagy letiltott " +
        "webhelyadatok), ezért a legjobb idők és a név csak az oldal bezárásáig maradnak meg.",
      scoresNotKept: "A legjobb időket nem sikerült elmenteni ebben a böngészőben: a tárhelye " +
        "megtelt, vagy le van tiltva. Amíg az oldal nyitva van, megmaradnak, és a következő " +
        "győzelem újra megpróbálja menteni őket; ehhez szabadítson fel helyet a böngésző " +
        "beállításaiban a webhelyadatoknak.",
      dataNotKept: "A játék beállításait nem sikerült elmenteni ebben a böngészőben: a tárhelye " +
        "megtelt, vagy le van tiltva. Amíg az oldal nyitva van, megmaradnak, és a játék a " +
        "következő változásukkor újra megpróbálja menteni őket.",
      scoresDamaged: "Az ebben a böngészőben mentett legjobb idők sérültek. Ami kiolvasható volt, " +
        "az a listákon áll, a többi hely az alapértékekkel indul. A következő rögzített győzelem " +
        "újra ép listákat ment, a sérült példányt pedig félreteszi.",
      scoresTrouble: "A legjobb időket most nem sikerült beolvasni vagy elmenteni. A játék " +
        "folytatódik, és a következő győzelem újra megpróbálja.",
      settingsDamaged: "A mentett beállításokat (a győzelemkor felajánlott nevet) nem lehetett " +
        "teljesen kiolvasni. A játék azt használja, ami kiolvasható volt, és a következő " +
        "változáskor újra elmenti őket.",
      pictureMissing: "A szabályok egyik képét nem sikerült betölteni, ezért a súgó kép nélkül " +
        "mutatja a szabályokat. Az oldal újratöltése újra megpróbálja.",
      unknownLanguage: "A cím a(z) „{0}” nyelvet kéri, ezen a játék nem szól; magyarul " +
        "játszik. Választható: ?lang=hu (magyar), ?lang=en (English), ?lang=de (Deutsch).",
      scriptRefused: "Ez a cím olyan szkriptet nevez meg, amelyet az oldal nem játszik le, ezért " +
        "nem indult el semmi.",
      other: "Váratlan hiba történt; a játék folytatódik. Az alábbi részletek segítenek egy " +
        "hibajelentésben.",
    },
    en: {
      close: "Close",
      details: "Details",
      reload: "Reload",
      playAgain: "Play again",
      ended: "The game has ended.",
      cannotStart: "PLIX could not start. Check the connection and reload the page.",
      noStorage: "This browser keeps no data for this page (a private window, or site data " +
        "blocked), so your high scores and your name last only until the page is closed.",
      scoresNotKept: "Your high scores could not be saved in this browser: its storage is full " +
        "or switched off. They stay while this page is open, and the next win tries to save them " +
        "again; freeing some room for site data in the browser's settings lets it succeed.",
      dataNotKept: "The game's settings could not be saved in this browser: its storage is full " +
        "or switched off. They stay while this page is open, and the game tries again when they " +
        "next change.",
      scoresDamaged: "The high scores saved in this browser are damaged. What could be read is " +
        "listed; the other places start afresh. Your next recorded win saves whole lists again " +
        "and keeps the damaged copy aside.",
      scoresTrouble: "Your high scores could not be read or saved this time. The game goes on, " +
        "and the next win tries again.",
      settingsDamaged: "The saved settings (the name offered at a win) could not be read in " +
        "full. The game uses what it could read and saves them afresh when they next change.",
      pictureMissing: "A picture of the rules could not be loaded, so the help shows the rules " +
        "without it. Reloading the page tries again.",
      unknownLanguage: "The address asks for the language \"{0}\", which the game does not " +
        "speak, so it plays in English. The languages are ?lang=hu (magyar), ?lang=en (English) " +
        "and ?lang=de (Deutsch).",
      scriptRefused: "This address names a script that the page does not play, so nothing was " +
        "started.",
      other: "Something unexpected happened; the game goes on. The details below help a bug " +
        "report.",
    },
    de: {
      close: "Schließen",
      details: "Einzelheiten",
      reload: "Neu laden",
      playAgain: "Noch einmal spielen",
      ended: "Das Spiel ist beendet.",
      cannotStart: "PLIX konnte nicht starten. Prüfen Sie die Verbindung und laden Sie die Seite " +
        "neu.",
      noStorage: "Dieser Browser speichert für diese Seite keine Daten (ein privates Fenster oder " +
        "gesperrte Website-Daten); Ihre Bestzeiten und Ihr Name bleiben nur, bis die Seite " +
        "geschlossen wird.",
      scoresNotKept: "Ihre Bestzeiten konnten in diesem Browser nicht gespeichert werden: sein " +
        "Speicher ist voll oder abgeschaltet. Solange die Seite offen ist, bleiben sie erhalten, " +
        "und der nächste Sieg versucht es erneut; machen Sie in den Einstellungen des Browsers " +
        "Platz für Website-Daten, damit es gelingt.",
      dataNotKept: "Die Einstellungen des Spiels konnten in diesem Browser nicht gespeichert " +
        "werden: sein Speicher ist voll oder abgeschaltet. Solange die Seite offen ist, bleiben " +
        "sie erhalten, und das Spiel versucht es bei ihrer nächsten Änderung erneut.",
      scoresDamaged: "Die in diesem Browser gespeicherten Bestzeiten sind beschädigt. Was sich " +
        "lesen ließ, steht in den Listen; die übrigen Plätze beginnen von vorn. Ihr nächster " +
        "eingetragener Sieg speichert wieder vollständige Listen und legt die beschädigte Kopie " +
        "beiseite.",
      scoresTrouble: "Ihre Bestzeiten konnten diesmal nicht gelesen oder gespeichert werden. Das " +
        "Spiel geht weiter, und der nächste Sieg versucht es erneut.",
      settingsDamaged: "Die gespeicherten Einstellungen (der bei einem Sieg angebotene Name) " +
        "ließen sich nicht vollständig lesen. Das Spiel nimmt, was es lesen konnte, und " +
        "speichert sie bei der nächsten Änderung neu.",
      pictureMissing: "Ein Bild der Spielregeln konnte nicht geladen werden; die Hilfe zeigt die " +
        "Regeln ohne es. Neu laden versucht es noch einmal.",
      unknownLanguage: "Die Adresse verlangt die Sprache „{0}“, die das Spiel nicht spricht; es " +
        "spielt auf Deutsch. Die Sprachen sind ?lang=hu (magyar), ?lang=en (English) und " +
        "?lang=de (Deutsch).",
      scriptRefused: "Diese Adresse nennt ein Skript, das die Seite nicht abspielt; es wurde " +
        "nichts gestartet.",
      other: "Etwas Unerwartetes ist geschehen; das Spiel geht weiter. Die Einzelheiten unten " +
        "helfen bei einer Fehlermeldung.",
    },
  };
  function pageText(name, value) {
    return PageTexts[language][name].replace("{0}", value === undefined ? "" : value);
  }

  // One message for each cause, newest last. A message goes when the player closes it or when its
  // cause is resolved (a kept file kept at last); the banner takes room of its own beside the
  // picture, which is fitted again whenever the banner comes, goes or changes.
  const notices = new Map();
  function showNotices() {
    banner.replaceChildren();
    for (const notice of notices.values()) {
      banner.append(noticeElement(notice));
    }
    banner.hidden = notices.size === 0;
    if (page.firstFrameMs !== null) {
      fit();
    }
  }
  function noticeElement(notice) {
    const item = document.createElement("div");
    item.className = "plix-notice";
    item.dataset.kind = notice.kind;
    const text = document.createElement("p");
    text.textContent = pageText(notice.kind, notice.value);
    item.append(text);
    if (notice.detail) {
      const details = document.createElement("details");
      const summary = document.createElement("summary");
      summary.textContent = pageText("details");
      const words = document.createElement("pre");
      words.textContent = notice.detail;
      details.append(summary, words);
      item.append(details);
    }
    if (notice.reload) {
      item.append(actionButton(pageText("reload"), function () { location.reload(); }));
    } else {
      const close = actionButton("×", function () { resolve(notice.cause); });
      close.className = "plix-close";
      close.title = pageText("close");
      close.setAttribute("aria-label", close.title);
      item.append(close);
    }
    return item;
  }
  function actionButton(label, action) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    button.addEventListener("click", action);
    return button;
  }
  // Tells the player of kind's message; a message of the same cause gives way to it. Messages of
  // one kind and cause gather their details, each once.
  function tell(cause, kind, detail, options) {
    const earlier = notices.get(cause);
    const lines = earlier && earlier.kind === kind ? earlier.detail.split("\n") : [];
    const details = [...new Set(lines.concat(detail || ""))].filter(Boolean).join("\n");
    notices.delete(cause);
    notices.set(cause, Object.assign({ cause: cause, kind: kind, detail: details }, options));
    showNotices();
  }
  function resolve(cause) {
    if (notices.delete(cause)) {
      showNotices();
    }
  }

  // What the program reports on its error stream, sorted by what it is about. The score file is
  // "/plixhigh.scr" in the program's file system, the settings "plix.cfg"; a file the storage
  // refused was told of when it refused.
  function tellReport(line) {
    const words = line.replace(/^plix: /, "");
    const about = /^\/?([^\s:]+)/.exec(words);
    const file = about ? about[1] : "";
    if (/ cannot be kept in the browser's storage/.test(words)) {
      return;
    }
    if (file === "plixhigh.scr") {
      if (/: the damaged score file is kept as /.test(words)) {
        return; // said by a save that succeeded: the damage is resolved
      }
      tell("scores", / is damaged /.test(words) ? "scoresDamaged" : "scoresTrouble", words);
    } else if (file.startsWith("plix.cfg")) {
      tell("settings", "settingsDamaged", words);
    } else if (/^no picture /.test(words)) {
      tell("pictures", "pictureMissing", words);
    } else {
      tell("other", "other", words);
    }
  }
  page.failed = function (what) {
    tell("start", "cannotStart", what, { reload: true });
    document.body.dataset.done = "1";
  };
  if (askedLanguage !== null && !spokenLanguage(askedLanguage)) {
    tell("language", "unknownLanguage", "", { value: askedLanguage.slice(0, 32) });
  }
  // The player's language, also when the game changes it: the page's texts follow it.
  page.setLanguage = function (code) {
    if (Spoken.includes(code) && code !== language) {
      language = code;
      document.documentElement.lang = language;
      showNotices();
      showEnd();
    }
  };

  // ---- The picture's size ----

  // The picture takes the largest size that fits the room beside the messages. Enlarged by a whole
  // number of device pixels every pixel stays sharp; where that leaves more than a tenth of the
  // short side unused, the picture takes the whole short side instead, each pixel drawn as the
  // nearest of the picture's (no smoothing), in a whole number of device pixels. It is centred on
  // whole device pixels too: half a pixel off, a whole enlargement would show uneven pixels. The
  // page is first laid out when the first frame is shown: measuring the window while the page
  // still loads would lay it out once more.
  const WholeShare = 0.9;
  function fittedDevicePixels(room) {
    const whole = Math.floor(room / Size);
    return whole >= 1 && whole * Size >= WholeShare * room ? whole * Size : Math.floor(room);
  }
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = banner.hidden
      ? { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight }
      : stage.getBoundingClientRect();
    const side = fittedDevicePixels(Math.min(room.width, room.height) * ratio);
    const start = function (from, across) {
      return Math.floor(from * ratio + (across * ratio - side) / 2) / ratio - from + "px";
    };
    canvas.style.width = canvas.style.height = side / ratio + "px";
    canvas.style.left = start(room.left, room.width);
    canvas.style.top = start(room.top, room.height);
  }
  window.addEventListener("resize", fit);
  // Browser zoom and a move to a display of another density change the device pixel ratio, which
  // a resize need not follow: a query on the present ratio says when it changes. It is asked from
  // the first frame on, as the page is laid out then.
  function watchDensity() {
    matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)")
      .addEventListener("change", function () {
        fit();
        watchDensity();
      }, { once: true });
  }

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
      watchDensity();
      fetchPictures();
      keepSiteForOffline();
    }
  };

  // The service worker (sw.js) keeps the site's files, so that the next start needs no network;
  // it is registered once the first frame is shown, as its fetches would only slow that frame.
  // A scripted run is the tests' and leaves the worker alone. Without one the page plays online.
  function keepSiteForOffline() {
    if (scripted || !("serviceWorker" in navigator) || !window.isSecureContext) {
      return;
    }
    navigator.serviceWorker.register("sw.js").catch(function (error) {
      console.warn("PLIX: the page cannot be kept for playing offline: " + error);
    });
  }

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
  // Once the player has quit, the page says plainly that the game has ended and offers another.
  const end = document.getElementById("plix-end");
  function showEnd() {
    if (!page.hasEnded) {
      return;
    }
    const said = document.createElement("p");
    said.textContent = pageText("ended");
    const again = actionButton(pageText("playAgain"), function () { location.reload(); });
    end.replaceChildren(said, again);
    canvas.hidden = true;
    end.hidden = false;
    again.focus();
  }
  page.ended = function () {
    page.hasEnded = true;
    showEnd();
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

  // Touch: a finger plays as the left mouse button does. Where it lands decides, in the game's
  // own order of events: on a button or a panel's item it presses, off them a drag turns the cube.
  // A finger that lands just off the picture, within reach of its edge, acts on the edge's pixel;
  // one that lands beside a small control (the corner cells: about, quit, a panel's close box)
  // acts on it, which the game decides from its controls' places. Only the first
  // finger plays; nothing of it scrolls, zooms or selects the page.
  const FingerReachCss = 12;
  let finger = null; // the identifier of the finger that plays
  let touched = false; // a finger has played: the page offers what fingers need
  function fingerPoint(changed) {
    for (const each of changed) {
      if (each.identifier === finger) {
        return pointOf(each.clientX, each.clientY);
      }
    }
    return null;
  }
  function withinReach(point) {
    const reach = (FingerReachCss * Size) / canvas.getBoundingClientRect().width;
    const clamped = { x: Math.min(Math.max(point.x, 0), Size - 1),
                      y: Math.min(Math.max(point.y, 0), Size - 1) };
    return Math.hypot(point.x - clamped.x, point.y - clamped.y) <= reach ? clamped : null;
  }
  // The canvas and the black margin around it are the game's; the page's own elements (the name
  // input, the touch controls, messages) take their fingers themselves.
  function playedByFingers(target) {
    return target === canvas || target === document.body || target === document.documentElement;
  }
  document.addEventListener("touchstart", function (event) {
    if (!playedByFingers(event.target)) {
      return;
    }
    event.preventDefault();
    unlockSound();
    if (finger !== null) {
      return;
    }
    const first = event.changedTouches[0];
    finger = first.identifier;
    const point = withinReach(fingerPoint(event.changedTouches));
    if (!point) {
      finger = null;
      return;
    }
    fingersPlay();
    if (document.activeElement !== canvas) {
      canvas.focus();
    }
    const reach = Math.round((FingerReachCss * Size) / canvas.getBoundingClientRect().width);
    queue({ kind: 9, button: reach, x: point.x, y: point.y });
  }, { passive: false });
  document.addEventListener("touchmove", function (event) {
    const point = finger !== null ? fingerPoint(event.changedTouches) : null;
    if (point) {
      event.preventDefault();
      queue({ kind: 10, x: point.x, y: point.y });
    }
  }, { passive: false });
  function fingerLifted(event) {
    const point = finger !== null ? fingerPoint(event.changedTouches) : null;
    if (point) {
      event.preventDefault();
      finger = null;
      queue({ kind: 11, x: point.x, y: point.y });
    }
  }
  document.addEventListener("touchend", fingerLifted, { passive: false });
  document.addEventListener("touchcancel", fingerLifted, { passive: false });

  function fingersPlay() {
    if (!touched) {
      touched = true;
      document.body.classList.add("plix-touched");
      followPicture();
      if (window.ResizeObserver) {
        new ResizeObserver(followPicture).observe(canvas);
      }
    }
  }

  // The name box of the win panel: a finger types into a real text input kept over it, so that
  // the phone's keyboard comes up; what it holds is the box's text. The game says where the box
  // is and what it holds after each of its steps that changed them.
  const nameInput = document.getElementById("plix-name");
  let nameBox = null;
  page.nameBox = function (box) {
    nameBox = box;
    placeNameInput();
  };
  function placeNameInput() {
    if (!nameBox || !touched) {
      if (nameInput.style.display !== "none") {
        nameInput.blur();
        nameInput.style.display = "none";
      }
      return;
    }
    const picture = canvas.getBoundingClientRect();
    const scale = picture.width / Size;
    nameInput.style.left = picture.left + nameBox.left * scale + "px";
    nameInput.style.top = picture.top + nameBox.top * scale + "px";
    nameInput.style.width = (nameBox.right - nameBox.left) * scale + "px";
    nameInput.style.height = (nameBox.bottom - nameBox.top) * scale + "px";
    nameInput.style.display = "block";
    if (nameInput.value !== nameBox.text) {
      nameInput.value = nameBox.text;
    }
  }
  nameInput.addEventListener("input", function () {
    queue({ kind: 12, key: nameInput.value });
  });
  // The input edits itself; only the keys that finish the name (Enter, Esc) go to the game.
  function typedIntoName(event) {
    return event.target === nameInput && event.key !== "Enter" && event.key !== "Escape";
  }

  // Undo, redo and the hint for fingers: a row of the frame's colours beside the picture, in the
  // margin the picture leaves on a phone's long side; each gives the game the key it stands for.
  const touchControls = document.getElementById("plix-touch");
  const TouchLabels = [
    ["Vissza", "Előre", "Tipp"],
    ["Undo", "Redo", "Hint"],
    ["Zurück", "Vor", "Tipp"],
  ];
  const TouchKeys = [
    { code: "KeyZ", key: "z", ctrl: true },
    { code: "KeyY", key: "y", ctrl: true },
    { code: "KeyH", key: "h", ctrl: false },
  ];
  const TouchControlsCss = 44; // the row's thickness: a fingertip and some
  function placeTouchControls() {
    if (!touched) {
      return;
    }
    let language = 0;
    try {
      language = JSON.parse(window.plix.state()).language || 0;
    } catch (error) {
      language = 0;
    }
    touchControls.querySelectorAll("button").forEach(function (button, i) {
      button.textContent = (TouchLabels[language] || TouchLabels[1])[i];
    });
    // A row under the picture on a phone held upright, a column right of it on one held across:
    // wherever the margin is wider.
    const picture = canvas.getBoundingClientRect();
    const below = window.innerHeight - picture.bottom;
    const beside = window.innerWidth - picture.right;
    const column = beside > below;
    const room = column ? beside : below;
    const style = touchControls.style;
    if (room < TouchControlsCss) {
      style.display = "none";
      return;
    }
    style.display = "flex";
    touchControls.classList.toggle("plix-touch-column", column);
    const gap = Math.min(8, room - TouchControlsCss);
    if (column) {
      const height = Math.min(picture.height, 4 * TouchControlsCss);
      style.left = picture.right + gap + "px";
      style.top = picture.top + (picture.height - height) / 2 + "px";
      style.width = Math.min(room - 2 * gap, 4 * TouchControlsCss) + "px";
      style.height = height + "px";
    } else {
      style.left = picture.left + "px";
      style.top = picture.bottom + gap + "px";
      style.width = picture.width + "px";
      style.height = TouchControlsCss + "px";
    }
  }
  touchControls.querySelectorAll("button").forEach(function (button, i) {
    button.addEventListener("click", function (event) {
      event.preventDefault();
      // The key goes down with its Ctrl and comes up alone, so that no Ctrl stays held.
      const key = TouchKeys[i];
      queue({ kind: 4, code: key.code, key: key.key, ctrl: key.ctrl });
      queue({ kind: 5, code: key.code, key: key.key });
    });
  });
  // Both follow the picture wherever it is fitted anew (a resize, a zoom, another display).
  function followPicture() {
    placeTouchControls();
    placeNameInput();
  }
  window.addEventListener("resize", followPicture);

  // Keys: the game takes the keys it uses where the player is, and only those are kept from the
  // browser; every other key keeps what the browser does with it (zoom, find, back, a new tab).
  // Letters go by what the layout puts on the key, as the game reads them.
  const GameKeys = {
    // The game screen: turning, the highlight and its press, the hint, help and a new deal; with
    // Ctrl, undo, redo, restart and the deal's code copied (a code pasted comes by the paste event).
    game: ["ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Tab", " ", "Enter", "h", "F1",
           "F2"],
    gameWithCtrl: ["z", "y", "r", "c"],
    // The win panel's name box: every character typed, the editing keys, Enter records the name
    // and Esc closes the panel; Ctrl+A selects the name.
    nameBox: ["Backspace", "Delete", "ArrowLeft", "ArrowRight", "Home", "End", "Enter",
              "Escape"],
    nameBoxWithCtrl: ["a"],
    // Every other panel closes with Esc, the welcome also with Enter.
    panel: ["Escape"],
    welcome: ["Escape", "Enter"],
  };
  // Where the player is, as the game's keys go: its screen, by the state line's numbers.
  function placeOfKeys() {
    const screen = JSON.parse(window.plix.state()).screen;
    return screen === undefined ? "" : screen === 0 ? "game" : screen === 16 ? "nameBox"
      : screen === 6 ? "welcome" : "panel";
  }
  function isCharacter(key) {
    return [...key].length === 1;
  }
  function gameTakesKey(event) {
    const place = placeOfKeys();
    const name = isCharacter(event.key) ? event.key.toLowerCase() : event.key;
    if (event.ctrlKey) {
      return (GameKeys[place + "WithCtrl"] || []).includes(name);
    }
    return (place === "nameBox" && isCharacter(event.key)) ||
      (GameKeys[place] || []).includes(name);
  }
  // Keys with Alt or the system's key, and the function keys the game has no use for, are the
  // browser's alone: the game does not see them (Alt+Left goes back and turns no cube). Neither
  // does it see keys for the page's own buttons, nor any once it has ended.
  function browserOnly(event) {
    return (event.altKey && !event.ctrlKey) || event.metaKey ||
      (/^F[0-9]+$/.test(event.key) && event.key !== "F1" && event.key !== "F2") ||
      (event.target instanceof Element && event.target.closest("#plix-message, #plix-end")) ||
      page.hasEnded;
  }
  window.addEventListener("keydown", function (event) {
    if (typedIntoName(event) || browserOnly(event)) {
      return;
    }
    // Ctrl+V is left to the browser, whose paste event brings the clipboard's text with it.
    if (event.ctrlKey && event.key.toLowerCase() === "v" && placeOfKeys() === "game") {
      return;
    }
    if (gameTakesKey(event)) {
      event.preventDefault();
    }
    unlockSound();
    const modifiers = { ctrl: event.ctrlKey, shift: event.shiftKey };
    queue(Object.assign({ kind: 4, code: event.code, key: event.key }, modifiers));
    if (isCharacter(event.key) && !event.ctrlKey && !event.altKey && !event.metaKey) {
      queue({ kind: 6, key: event.key });
    }
  });
  window.addEventListener("keyup", function (event) {
    if (!typedIntoName(event) && !browserOnly(event)) {
      queue({ kind: 5, code: event.code, key: event.key, ctrl: event.ctrlKey,
              shift: event.shiftKey });
    }
  });
  window.addEventListener("focus", function () {
    queue({ kind: 7 });
  });
  // A deal's code pasted on the game screen plays as Ctrl+V does in the window; a short line holds
  // any code. A paste into the name input, a message or elsewhere is the browser's.
  window.addEventListener("paste", function (event) {
    const elsewhere = event.target instanceof Element &&
      event.target.closest("#plix-name, #plix-message, #plix-end");
    if (elsewhere || page.hasEnded || placeOfKeys() !== "game") {
      return;
    }
    event.preventDefault();
    const text = event.clipboardData ? event.clipboardData.getData("text") : "";
    queue({ kind: 13, key: text.slice(0, 60), ctrl: true });
  });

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
  // The browser may refuse the clipboard (no permission, or not a secure page): the page says so in
  // the console, and the game goes on.
  page.copyText = function (text) {
    if (!navigator.clipboard) {
      console.warn("PLIX: no clipboard here");
      return 0;
    }
    navigator.clipboard.writeText(text).catch(function (error) {
      console.warn("PLIX: the clipboard took nothing: " + error);
    });
    return 1;
  };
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
    tell("script", "scriptRefused", refusal);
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
    tell("storage", "noStorage");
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
    } catch (error) {
      const reason = error && error.name === "QuotaExceededError" ? "the storage is full"
        : String(error);
      fileKept(name, reason);
      return reason;
    }
    fileKept(name, "");
    return "";
  };
  // The files the storage refused are told of in one message until each is kept at last; the
  // score file and the settings kept whole also end what was said of their damage.
  const refusedFiles = new Map();
  function fileKept(name, reason) {
    if (reason) {
      refusedFiles.set(name, name + ": " + reason);
      const scores = [...refusedFiles.keys()].some(function (file) {
        return file.startsWith("plixhigh.scr");
      });
      notices.delete("keep");
      tell("keep", scores ? "scoresNotKept" : "dataNotKept", [...refusedFiles.values()].join("\n"));
      return;
    }
    if (refusedFiles.delete(name) && refusedFiles.size === 0) {
      resolve("keep");
    }
    if (name === "plixhigh.scr") {
      resolve("scores");
    } else if (name === "plix.cfg") {
      resolve("settings");
    }
  }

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

  // The script has a folder of its own, so that no name can stand for one of the program's files.
  const scriptFile = "/script/" + scriptName;
  const argumentsOf = ["--lang", language];
  // A language chosen in the game wins over the browser's own, not over the address's.
  if (!params.get("lang")) {
    argumentsOf.push("--browser-lang");
  }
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
      tellReport(text);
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
