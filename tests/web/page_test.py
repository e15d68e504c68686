#!/usr/bin/python3
"""The browser page in headless Chromium against the native program.

Each script runs twice: headless in the native program and on the page (index.html?script=...),
both from no score file. Their state lines must be identical, and every shot the page's canvas
holds must equal the native PNG pixel for pixel. Then the page is played by real mouse and touch
events, a played win is kept in the player's storage and read by the next visit, a scripted win
leaves that storage as it was, a script from elsewhere is refused without a request, and a page
that cannot start or keep its scores says so in the player's language. The picture is fitted to
common screens (PLIX_PAGE_TEST_SHOTS=folder keeps a shot of each), the browser keeps its own keys,
the browser's languages choose the game's, and quitting ends in a page that offers another game.

usage: page_test.py SITE PLIX_BINARY
"""
import base64
import hashlib
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

HERE = os.path.dirname(os.path.abspath(__file__))
NOW = "2026-03-01T10:00:00"
SIZE = 433

# (script, language). Each starts from no score file: the page clears a scripted run's storage.
SCRIPTS = [
    ("game.txt", "hu"),
    ("panels.txt", "en"),
    ("quit.txt", "de"),
    ("about.txt", "en"),
    ("credits.txt", "hu"),
    ("scores.txt", "hu"),
    ("win.txt", "hu"),
    ("win.txt", "hu"),  # again: the first run's wins are not in the second's list
]

# Where a scripted run keeps its files in the browser's storage, apart from the player's.
SCRIPTED_STORAGE = "plix:scripted:"
PLAYER_SCORES = "plix:file:plixhigh.scr"
PLAYER_SETTINGS = "plix:file:plix.cfg"
PLAYER_GAME = "plix:file:plix.game"
PLAYER_STATISTICS = "plix:file:plixstat.dat"

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, flush=True)
    return condition


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def start_server(folder):
    port = free_port()
    server = subprocess.Popen(
        ["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory", folder,
         str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.1):
                return server, "http://127.0.0.1:%d/" % port
        except OSError:
            time.sleep(0.05)
    server.kill()
    raise RuntimeError("the test's web server did not start")


def start_browser(profile):
    options = webdriver.ChromeOptions()
    for argument in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--window-size=1000,1100",
                     "--user-data-dir=" + profile):
        options.add_argument(argument)
    # The requests the pages make, as the DevTools protocol reports them.
    options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    options.binary_location = "/usr/bin/chromium"
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def run_native(plix, script, language, folder):
    # Each run starts as the page's scripted run does, with storage of its own cleared.
    for name in os.listdir(folder):
        if name.startswith(("plixhigh.scr", "plix.cfg")):
            os.remove(os.path.join(folder, name))
    environment = dict(os.environ, TZ="UTC")
    result = subprocess.run(
        [plix, "--headless", "--lang", language, "--now", NOW, "--script",
         os.path.join(HERE, "scripts", script)],
        cwd=folder, env=environment, capture_output=True, text=True, timeout=120)
    check(result.returncode == 0, "%s: the native run failed: %s" % (script, result.stderr))
    return result.stdout.splitlines()


def wait_done(driver, what, seconds=60):
    try:
        WebDriverWait(driver, seconds).until(
            lambda d: d.execute_script("return document.body.dataset.done === '1'"))
        return True
    except TimeoutException:
        return check(False, what + ": the page did not finish")


def page_message(driver):
    return driver.execute_script("return document.getElementById('plix-message').textContent")


def notices(driver):
    """The page's messages: their kinds and the program's words under their details."""
    return driver.execute_script(
        "return [...document.querySelectorAll('#plix-message .plix-notice')].map((notice) => "
        "[notice.dataset.kind, (notice.querySelector('pre') || {}).textContent || ''])")


def kinds(driver):
    return [kind for kind, _ in notices(driver)]


# Decodes both pictures in the browser and counts the pixels that differ.
COMPARE = """
const [left, right, ignored, done] = arguments;
const counts = (x, y) => !ignored || ignored.every((r) =>
    x < r[0] || y < r[1] || x >= r[2] || y >= r[3]);
const load = (source) => new Promise((resolve, reject) => {
  const image = new Image();
  image.onload = () => resolve(image);
  image.onerror = () => reject(new Error("cannot decode"));
  image.src = source;
});
Promise.all([load(left), load(right)]).then(([a, b]) => {
  if (a.width !== b.width || a.height !== b.height) {
    done({error: `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`});
    return;
  }
  const canvas = document.createElement("canvas");
  canvas.width = a.width;
  canvas.height = a.height;
  const context = canvas.getContext("2d");
  context.drawImage(a, 0, 0);
  const p = context.getImageData(0, 0, a.width, a.height).data;
  context.drawImage(b, 0, 0);
  const q = context.getImageData(0, 0, a.width, a.height).data;
  let differing = 0, first = null;
  for (let i = 0; i < p.length; i += 4) {
    const x = (i / 4) % a.width, y = Math.floor(i / 4 / a.width);
    if ((p[i] !== q[i] || p[i + 1] !== q[i + 1] || p[i + 2] !== q[i + 2]) && counts(x, y)) {
      if (first === null) first = [x, y];
      differing++;
    }
  }
  done({differing: differing, first: first});
}, (error) => done({error: String(error)}));
"""


def compare_pictures(driver, native_png, page_url, what, ignored=None):
    """Pixel for pixel, but for the rectangles ignored (each left, top, right, bottom) when
    given."""
    with open(native_png, "rb") as file:
        native_url = "data:image/png;base64," + base64.b64encode(file.read()).decode()
    result = driver.execute_async_script(COMPARE, native_url, page_url, ignored)
    if check("error" not in result, "%s: %s" % (what, result.get("error"))):
        if not check(result["differing"] == 0, "%s: %d pixels differ, the first at %s" %
                     (what, result["differing"], result["first"])):
            keep_pictures(native_png, page_url, what)


def keep_pictures(native_png, page_url, what):
    """Keeps both pictures of a failed comparison in PLIX_PAGE_TEST_KEEP, when it is set."""
    folder = os.environ.get("PLIX_PAGE_TEST_KEEP")
    if not folder:
        return
    os.makedirs(folder, exist_ok=True)
    name = "".join(c if c.isalnum() or c in ".-" else "_" for c in what)
    shutil.copy(native_png, os.path.join(folder, name + "-native.png"))
    with open(os.path.join(folder, name + "-page.png"), "wb") as file:
        file.write(base64.b64decode(page_url.split(",", 1)[1]))


def scripted_runs(driver, base, plix, native_folder):
    for script, language in SCRIPTS:
        started = time.monotonic()
        native_lines = run_native(plix, script, language, native_folder)
        driver.get(base + "index.html?now=%s&script=%s&lang=%s" % (NOW, script, language))
        if not wait_done(driver, script):
            continue
        page_lines = driver.execute_script(
            "return document.getElementById('plix-output').textContent").splitlines()
        check(page_lines == native_lines, "%s: the state lines differ:\npage   %s\nnative %s" %
              (script, page_lines, native_lines))
        shots = driver.execute_script("return window.plix.shots")
        with open(os.path.join(HERE, "scripts", script), encoding="utf-8") as file:
            names = [line.split()[1] for line in file if line.startswith("shot ")]
        for name in names:
            if check(name in shots, "%s: the page took no shot %s" % (script, name)):
                compare_pictures(driver, os.path.join(native_folder, name), shots[name],
                                 "%s %s" % (script, name))
        check(page_message(driver) == "", "%s: the page says %r" % (script, page_message(driver)))
        print("%-12s %d state lines, %d shots, %.1f s" %
              (script, len(page_lines), len(names), time.monotonic() - started), flush=True)


def state(driver):
    return json.loads(driver.execute_script("return window.plix.state()"))


def wait_state(driver, condition, seconds=5):
    try:
        WebDriverWait(driver, seconds).until(lambda d: condition(state(d)))
        return True
    except TimeoutException:
        return False


def press_keys(driver, *names):
    """Keys typed at the game without a click: a click to focus the canvas would press whatever
    button a turned cube shows under its centre."""
    driver.execute_script("document.getElementById('plix').focus()")
    ActionChains(driver).send_keys(*names).perform()


def seen_welcome(driver, base):
    """The player's storage as after a first start: the settings kept, so no welcome opens, and
    no game kept by the page before, so each played page starts on a fresh deal."""
    open_origin(driver, base)
    driver.execute_script("localStorage.removeItem(arguments[0])", PLAYER_GAME)
    driver.execute_script("if (!localStorage.getItem(arguments[0])) "
                          "localStorage.setItem(arguments[0], arguments[1])", PLAYER_SETTINGS,
                          base64.b64encode(b"name=Anonymous\n").decode())


def open_played_page(driver, base, language="en", online=True):
    if online:
        seen_welcome(driver, base)
    driver.get(base + "index.html?lang=" + language)
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return window.plix.page.firstFrameMs !== null"))


# The strip the clock is drawn in and the band's end where the deal's code stands: a page played by
# hand shows its own time, presses, par and deal there.
CLOCK_STRIP = (108, 385, 325, 414)
DEAL_CODE = (245, 19, 325, 45)
PLAYED_OWN = [CLOCK_STRIP, DEAL_CODE]

# Places of buttons on the cube as it first stands: one of them is out in every deal.
BUTTON_PLACES = [(295, 273), (238, 227), (136, 278), (193, 134), (167, 299)]


def css_offset(driver, x, y):
    """The offset from the canvas's centre, in CSS pixels, of the picture's pixel (x, y)."""
    width = driver.execute_script(
        "return document.getElementById('plix').getBoundingClientRect().width")
    scale = width / SIZE
    return round((x + 0.5) * scale - width / 2), round((y + 0.5) * scale - width / 2), scale


def out_button(driver, hover, press):
    """Hovers the places in turn; the first lit button that is out, and its place. A deal with
    all of them in is dealt again with the new-game corner."""
    for _ in range(5):
        for x, y in BUTTON_PLACES:
            hover(x, y)
            if wait_state(driver, lambda s: s["hot"] < 24):
                now = state(driver)
                if now["buttons"][now["hot"]] == "0":
                    return now["hot"], (x, y)
        hover(400, 30)
        press(400, 30)
        time.sleep(0.5)
    return None, None


def mouse_play(driver, base):
    open_played_page(driver, base)
    canvas = driver.find_element("id", "plix")

    def hover(x, y):
        dx, dy, _ = css_offset(driver, x, y)
        ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).perform()

    def press(x, y):
        hover(x, y)
        ActionChains(driver).click().perform()

    button, place = out_button(driver, hover, press)
    if not check(button is not None, "mouse: no button lit under the pointer"):
        return
    ActionChains(driver).click_and_hold().perform()
    check(wait_state(driver, lambda s: s["buttons"][button] == "1" and s["heights"][button] > 0),
          "mouse: the press did not sink button %d" % button)
    ActionChains(driver).release().perform()
    eye = state(driver)["eye"]
    dx, dy, _ = css_offset(driver, 216, 216)
    ActionChains(driver).key_down("\ue009").move_to_element_with_offset(canvas, dx, dy) \
        .move_by_offset(60, 20).move_by_offset(60, 20).key_up("\ue009").perform()
    check(wait_state(driver, lambda s: s["eye"] != eye), "mouse: Ctrl + move did not turn the cube")
    keys_kept(driver, "the game screen", GAME_KEYS)


# Keys as (key, code, modifiers). The browser keeps its own wherever the player is: zoom, find, the
# address bar, tabs, history, and the function keys the game has no use for.
BROWSER_KEYS = [("+", "Equal", "ctrl"), ("-", "Minus", "ctrl"), ("0", "Digit0", "ctrl"),
                ("f", "KeyF", "ctrl"), ("l", "KeyL", "ctrl"), ("t", "KeyT", "ctrl"),
                ("w", "KeyW", "ctrl"), ("Tab", "Tab", "ctrl"), ("ArrowLeft", "ArrowLeft", "alt"),
                ("ArrowRight", "ArrowRight", "alt"), ("F3", "F3", ""), ("F5", "F5", ""),
                ("F6", "F6", ""), ("F11", "F11", ""), ("F12", "F12", "")]
# The keys the game takes (True) and leaves to the browser (False), where the player is.
GAME_KEYS = [(key, False) for key in BROWSER_KEYS] + [
    (("ArrowLeft", "ArrowLeft", ""), True), (("Tab", "Tab", "shift"), True),
    ((" ", "Space", ""), True), (("h", "KeyH", ""), True), (("F1", "F1", ""), True),
    (("z", "KeyZ", "ctrl"), True), (("Z", "KeyZ", "ctrl shift"), True),
    (("y", "KeyY", "ctrl"), True), (("r", "KeyR", "ctrl"), True)]
NAME_BOX_KEYS = [(key, False) for key in BROWSER_KEYS] + [
    (("x", "KeyX", ""), True), (("ö", "Digit0", ""), True), (("Backspace", "Backspace", ""), True),
    (("Home", "Home", "shift"), True), (("a", "KeyA", "ctrl"), True)]
PANEL_KEYS = [(key, False) for key in BROWSER_KEYS] + [
    (("ArrowLeft", "ArrowLeft", ""), False), (("z", "KeyZ", "ctrl"), False),
    (("F1", "F1", ""), False), (("Escape", "Escape", ""), True)]


def keys_kept(driver, where, table):
    """Dispatches each key in the page at once (the game takes them only afterwards, so all meet
    the same screen) and checks which the page cancelled."""
    cancelled = driver.execute_script("""
        const canvas = document.getElementById("plix");
        return arguments[0].map(([key, code, modifiers]) => {
          const init = {key: key, code: code, bubbles: true, cancelable: true,
                        ctrlKey: modifiers.includes("ctrl"), altKey: modifiers.includes("alt"),
                        shiftKey: modifiers.includes("shift")};
          const kept = canvas.dispatchEvent(new KeyboardEvent("keydown", init));
          canvas.dispatchEvent(new KeyboardEvent("keyup", init));
          return !kept;
        });""", [list(key) for key, _ in table])
    wrong = ["%s%s" % (modifiers + "+" if modifiers else "", key)
             for ((key, _, modifiers), taken), was in zip(table, cancelled) if taken != was]
    check(not wrong, "%s: the page cancelled wrongly (or let through) %s" % (where, wrong))


def animations_played(driver, base):
    """Every way the game animates while the page's loop waits between frames: a press by key,
    undo, redo and restart, the bar lighting up and dimming, a new deal, another game chosen.
    Each must come back to the loop and leave the page answering."""
    open_played_page(driver, base)
    canvas = driver.find_element("id", "plix")
    time.sleep(1.5)  # past the opening
    start = state(driver)

    def keys(*names):
        press_keys(driver, *names)

    def ctrl(letter):
        ActionChains(driver).key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL).perform()

    def hover(x, y):
        dx, dy, _ = css_offset(driver, x, y)
        ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).perform()

    keys(Keys.TAB, Keys.SPACE)
    check(wait_state(driver, lambda s: s["presses"] == 1), "keys: Tab and Space pressed nothing")
    pressed = state(driver)["buttons"]
    ctrl("z")
    check(wait_state(driver, lambda s: s["buttons"] == start["buttons"]),
          "keys: Ctrl+Z did not take the press back")
    ctrl("y")
    check(wait_state(driver, lambda s: s["buttons"] == pressed), "keys: Ctrl+Y did not press again")
    ctrl("r")
    check(wait_state(driver, lambda s: s["buttons"] == start["buttons"]),
          "keys: Ctrl+R did not restart the deal")
    hover(30, 40)
    check(wait_state(driver, lambda s: s["bar_fade"] == 0.25),
          "mouse: the bar did not light up under the pointer")
    hover(216, 216)
    check(wait_state(driver, lambda s: s["bar_fade"] == 0.45), "mouse: the bar did not dim again")
    keys(Keys.F2)
    time.sleep(1)
    hover(30, 40)
    ActionChains(driver).click().perform()
    check(wait_state(driver, lambda s: s["screen"] == 3), "mouse: the game selection did not open")
    hover(126, 308)
    ActionChains(driver).click().perform()
    check(wait_state(driver, lambda s: s["screen"] == 0 and s["game"] == 3),
          "mouse: choosing Omega did not start it")
    check(page_message(driver) == "", "animations: the page says %r" % page_message(driver))


def kept_across_reload(driver, base):
    """A game played halfway continues after a reload: the same deal, position, presses and a
    clock that went on from where it stood. A deal's code in the address plays its position, and
    a mistyped one is refused with a message on the page."""
    open_played_page(driver, base)
    time.sleep(1.5)  # past the opening
    press_keys(driver, Keys.TAB, Keys.SPACE)
    check(wait_state(driver, lambda s: s["presses"] == 1), "kept: Tab and Space pressed nothing")
    time.sleep(2)
    before = state(driver)
    driver.refresh()
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return window.plix.page.firstFrameMs !== null"))
    after = state(driver)
    for name in ("game", "deal", "buttons", "presses"):
        check(after[name] == before[name],
              "kept: after a reload %s is %r, not %r" % (name, after[name], before[name]))
    check(after["elapsed"] >= before["elapsed"] and after["elapsed"] != "00:00",
          "kept: the clock stands at %s after a reload, %s before" %
          (after["elapsed"], before["elapsed"]))
    code = before["deal"]
    seen_welcome(driver, base)
    driver.get(base + "index.html?lang=en&deal=" + code.lower())
    check(wait_state(driver, lambda s: s.get("deal") == code and s["presses"] == 0),
          "codes: ?deal=%s did not play its deal" % code)
    mistyped = code[:2] + code[3] + code[2] + code[4:]
    if mistyped != code:
        driver.get(base + "index.html?lang=en&deal=" + mistyped)
        check(wait_state(driver, lambda s: s.get("screen") == 0),
              "codes: the page did not play on after a mistyped code")
        check(mistyped in page_message(driver),
              "codes: a mistyped code is not told on the page: %r" % page_message(driver))
    check(state(driver).get("deal") != mistyped, "codes: a mistyped code was played")


def help_at_once(driver, base, site, what):
    """F1 the moment the first frame is shown, before the help pictures can have come: the key
    waits for them, so help opens with its picture; a site without them says which is missing."""
    pressed = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        const waitForFrame = setInterval(function () {
          if (window.plix && window.plix.page.firstFrameMs !== null) {
            clearInterval(waitForFrame);
            for (const kind of ["keydown", "keyup"]) {
              window.dispatchEvent(new KeyboardEvent(kind, { key: "F1", code: "F1" }));
            }
          }
        }, 0);"""})
    seen_welcome(driver, base)
    try:
        driver.get(base + site + "index.html?lang=en")
        opened = wait_state(driver, lambda s: s.get("screen") == 5, 10)
    finally:
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": pressed["identifier"]})
    check(opened, "%s: F1 at the first frame did not open help" % what)
    return page_message(driver)


def help_pictures(driver, base, native_folder):
    said = help_at_once(driver, base, "", "help at once")
    check(said == "", "help at once: the page says %r" % said)
    # Alfa's help chosen by mouse from the game selection: its picture box and text boxes drawn over
    # the page's canvas as the scripted run's window shows them.
    open_played_page(driver, base)
    time.sleep(1.5)  # past the opening
    canvas = driver.find_element("id", "plix")
    for (x, y), screen in (((30, 40), 3), ((307, 155), 5)):
        dx, dy, _ = css_offset(driver, x, y)
        ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).click().perform()
        check(wait_state(driver, lambda s: s["screen"] == screen),
              "played help: the click at (%d, %d) did not open screen %d" % (x, y, screen))
    time.sleep(0.6)
    compare_pictures(driver, os.path.join(native_folder, "help-alfa.png"),
                     driver.execute_script("return arguments[0].toDataURL('image/png')", canvas),
                     "played help", PLAYED_OWN)
    said = help_at_once(driver, base, "site-missing-pictures/", "missing pictures")
    check("no picture pix/game" in said and kinds(driver) == ["pictureMissing"],
          "missing pictures: the page says %r" % said)
    driver.get(base + "site-missing-pictures/index.html?now=%s&script=panels.txt&lang=en" % NOW)
    if wait_done(driver, "missing pictures, scripted"):
        said = page_message(driver)
        check("no picture pix/game0.bmp" in said and kinds(driver) == ["pictureMissing"],
              "missing pictures, scripted: the page says %r" % said)


# (CSS width, height, device pixels a CSS pixel, a phone, the picture's side in device pixels): a
# whole enlargement where that fills nine tenths of the short side, otherwise the whole short side.
FITS = [
    (1366, 625, 1, False, 625),
    (1280, 577, 1.5, False, 865),
    (1920, 937, 1, False, 866),  # twice: 92 % of the height
    (900, 900, 1.5, False, 1299),  # three times
    (1000, 901, 1, False, 866),  # twice, centred half a pixel off
    (390, 844, 3, True, 1170),
    (844, 390, 3, True, 1170),
]


def emulate(driver, width, height, ratio, phone):
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone})


def picture_box(driver):
    """The canvas's place in device pixels: left, top, width, height."""
    return driver.execute_script(
        "const b = document.getElementById('plix').getBoundingClientRect();"
        "const r = window.devicePixelRatio;"
        "return [b.left * r, b.top * r, b.width * r, b.height * r];")


def next_frame(driver):
    """A frame of the page drawn: headless, the browser learns of an emulated density then."""
    driver.execute_async_script("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")


def wait_fitted(driver, side):
    next_frame(driver)
    try:
        WebDriverWait(driver, 5).until(lambda d: abs(picture_box(d)[2] - side) < 0.1)
        return True
    except TimeoutException:
        return False


def keep_shot(driver, name):
    """A shot of the page as the browser shows it, kept in PLIX_PAGE_TEST_SHOTS when it is set."""
    folder = os.environ.get("PLIX_PAGE_TEST_SHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        shot = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})
        with open(os.path.join(folder, name + ".png"), "wb") as file:
            file.write(base64.b64decode(shot["data"]))


# Every device pixel of the picture on the screen, at (left, top) of the page's shot, against the
# canvas's pixel it enlarges.
SHARP = """
const [shown, left, top, drawn, scale, done] = arguments;
const load = (source) => new Promise((resolve, reject) => {
  const image = new Image();
  image.onload = () => resolve(image);
  image.onerror = () => reject(new Error("cannot decode"));
  image.src = source;
});
const pixels = (image) => {
  const canvas = document.createElement("canvas");
  canvas.width = image.width;
  canvas.height = image.height;
  const context = canvas.getContext("2d");
  context.drawImage(image, 0, 0);
  return context.getImageData(0, 0, image.width, image.height).data;
};
Promise.all([load(shown), load(drawn)]).then(([a, b]) => {
  if (left + b.width * scale > a.width || top + b.height * scale > a.height) {
    done({error: `the shot is ${a.width}x${a.height}`});
    return;
  }
  const p = pixels(a), q = pixels(b);
  let differing = 0, first = null;
  for (let y = 0; y < b.height * scale; y++) {
    for (let x = 0; x < b.width * scale; x++) {
      const i = ((top + y) * a.width + left + x) * 4;
      const j = (Math.floor(y / scale) * b.width + Math.floor(x / scale)) * 4;
      if (p[i] !== q[j] || p[i + 1] !== q[j + 1] || p[i + 2] !== q[j + 2]) {
        if (first === null) first = [x, y];
        differing++;
      }
    }
  }
  done({differing: differing, first: first});
}, (error) => done({error: String(error)}));
"""


def fitted_pictures(driver, base):
    """The picture fitted to common screens, desktop and phone, as their size and density change;
    at a whole enlargement each of its pixels is a sharp square of device pixels. (Headless, a shot
    of a denser emulated screen is not what a screen shows: pixels are checked at one device pixel
    a CSS pixel.)"""
    driver.get(base + "index.html?now=%s&script=game.txt&lang=en" % NOW)
    if not wait_done(driver, "fitted pictures"):
        return
    drawn = driver.execute_script("return document.getElementById('plix').toDataURL()")
    try:
        for width, height, ratio, phone, side in FITS:
            emulate(driver, width, height, ratio, phone)
            what = "%d x %d at %s" % (width, height, ratio)
            if not check(wait_fitted(driver, side), "%s: the picture is %s, not %d device pixels "
                         "wide" % (what, picture_box(driver), side)):
                continue
            left, top, _, _ = picture_box(driver)
            check(left >= 0 and top >= 0 and left + side <= width * ratio + 0.1 and
                  top + side <= height * ratio + 0.1, "%s: the picture is not inside the page at "
                  "%s" % (what, picture_box(driver)))
            keep_shot(driver, "%dx%d@%s" % (width, height, ratio))
            if side % SIZE == 0 and ratio == 1:
                left, top, _, _ = picture_box(driver)
                shown = driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
                result = driver.execute_async_script(
                    SHARP, "data:image/png;base64," + shown, round(left), round(top), drawn,
                    side // SIZE)
                check(result.get("differing") == 0, "%s: the picture on the screen is not the "
                      "canvas enlarged %d times: %s" % (what, side // SIZE, result))
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


# (the browser's languages, the address's lang or None, the game's language, the page's messages)
LANGUAGES = [
    (["fr-FR", "de"], None, "de", []),
    (["de-AT"], None, "de", []),
    (["en-GB"], None, "en", []),
    (["hu"], None, "hu", []),
    (["es", "pt"], None, "en", []),
    (["es", "pt"], "de-CH", "de", []),
    (["de-AT"], "xx", "de", ["unknownLanguage"]),
    ([], "fr", "hu", ["unknownLanguage"]),
]
LANGUAGE_NUMBERS = {"hu": 0, "en": 1, "de": 2}


def languages(driver, base):
    """The first of the browser's languages that the game speaks picks it, otherwise English; an
    address's lang the game does not speak is said and left to the same rule. The page's own
    language follows."""
    seen_welcome(driver, base)
    for browser, asked, language, said in LANGUAGES:
        told = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
            const list = Object.freeze(%s);
            Object.defineProperty(Navigator.prototype, "languages", {get: () => list});
            Object.defineProperty(Navigator.prototype, "language", {get: () => list[0]});
            """ % json.dumps(browser)})
        try:
            driver.get(base + "index.html" + ("?lang=" + asked if asked is not None else ""))
            WebDriverWait(driver, 10).until(
                lambda d: d.execute_script("return window.plix.page.firstFrameMs !== null"))
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": told["identifier"]})
        shown = (driver.execute_script("return document.documentElement.lang"),
                 state(driver)["language"], kinds(driver))
        check(shown == (language, LANGUAGE_NUMBERS[language], said),
              "languages %s, lang=%s: the page's language, the game's and the messages are %s" %
              (browser, asked, shown))


def quit_ends(driver, base):
    """The quit panel's yes ends the game in a page that says so and offers another game, which
    starts when it is taken. The panel takes Esc and leaves the browser its keys."""
    open_played_page(driver, base, "de")
    time.sleep(1.5)  # past the opening
    canvas = driver.find_element("id", "plix")

    def click(x, y):
        dx, dy, _ = css_offset(driver, x, y)
        ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).click().perform()

    click(424, 9)
    if not check(wait_state(driver, lambda s: s["screen"] == 2), "quit: the cross asked nothing"):
        return
    keys_kept(driver, "the quit panel", PANEL_KEYS)
    check(wait_state(driver, lambda s: s["screen"] == 0), "quit: Esc did not close the panel")
    click(424, 9)
    check(wait_state(driver, lambda s: s["screen"] == 2), "quit: the cross asked nothing again")
    click(160, 275)
    try:
        WebDriverWait(driver, 5).until(lambda d: d.find_element("id", "plix-end").is_displayed())
    except TimeoutException:
        check(False, "quit: no end page after yes")
        return
    end = driver.find_element("id", "plix-end")
    keep_shot(driver, "quit-end")
    check(end.text.splitlines() == ["Das Spiel ist beendet.", "Noch einmal spielen"] and
          not canvas.is_displayed(), "quit: the end page shows %r" % end.text)
    end.find_element("tag name", "button").click()
    try:
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return window.plix.page.firstFrameMs !== null && !window.plix.page.hasEnded"))
    except TimeoutException:
        check(False, "quit: playing again started no game")


def touch_css(driver, kind, x, y):
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def touch(driver, kind, x, y):
    """A finger at the picture's pixel (x, y)."""
    dx, dy, _ = css_offset(driver, x, y)
    box = driver.execute_script(
        "const b = document.getElementById('plix').getBoundingClientRect();"
        "return [b.left + b.width / 2, b.top + b.height / 2];")
    touch_css(driver, kind, box[0] + dx, box[1] + dy)


def tap(driver, x, y, hold=0.0):
    touch(driver, "touchStart", x, y)
    time.sleep(hold)
    touch(driver, "touchEnd", x, y)


def tap_element(driver, selector):
    """A finger on the middle of the page's element; false when it is not shown."""
    box = driver.execute_script(
        "const e = document.querySelector(arguments[0]); const b = e.getBoundingClientRect();"
        "return getComputedStyle(e).display === 'none' ? null :"
        " [b.left + b.width / 2, b.top + b.height / 2];", selector)
    if box is None:
        return False
    touch_css(driver, "touchStart", *box)
    touch_css(driver, "touchEnd", *box)
    return True


# The picture's pixels around its middle, nearest first, every 15 pixels: one of them lies on
# any button that faces the player.
PROBES = sorted(((x, y) for x in range(66, 370, 15) for y in range(66, 370, 15)),
                key=lambda p: (p[0] - 216) ** 2 + (p[1] - 216) ** 2)

# Hovers the places in turn, each with a whole hover tick, until the wanted item is lit.
PROBE = """
const [wanted, places, done] = arguments;
const page = window.plix.page;
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
(async () => {
  for (const [x, y] of places) {
    page.events.push({ kind: 8, button: 1, x: x, y: y });
    page.wake();
    for (let i = 0; i < 400 && page.events.length; i++) await pause(1);
    await pause(0);
    if (JSON.parse(window.plix.state()).hot === wanted) { done([x, y]); return; }
  }
  done(null);
})();
"""


def place_of(driver, item):
    """Where the picture shows the button or control item, or None."""
    found = driver.execute_async_script(PROBE, item, PROBES)
    return tuple(found) if found else None


def touch_play(driver, base):
    """Fingers play. Where a finger lands decides, whatever comes when: on a button it presses,
    and the drag that follows never turns the cube; a tap on a panel's item takes it at once; a
    drag off the buttons turns. The touch controls undo; a finger just off the picture's edge
    reaches the small quit cell there."""
    open_played_page(driver, base)
    time.sleep(1.5)  # past the opening
    button, place = out_button(driver, lambda x, y: touch_tap_hover(driver, x, y),
                               lambda x, y: tap(driver, x, y))
    if not check(button is not None, "touch: no button found"):
        return
    tap(driver, *place)
    check(wait_state(driver, lambda s: s["buttons"][button] == "1"),
          "touch: a tap did not press button %d" % button)
    check(tap_element(driver, "#plix-touch button:nth-child(1)"),
          "touch: the touch controls are not shown")
    check(wait_state(driver, lambda s: s["buttons"][button] == "0"),
          "touch: the undo control did not take the press back")
    for delay in (0, 0.008, 0.016, 0.05):
        before = state(driver)
        touch(driver, "touchStart", *place)
        time.sleep(delay)
        for step in range(1, 6):
            touch(driver, "touchMove", place[0] + 8 * step, place[1] + 3 * step)
        touch(driver, "touchEnd", place[0] + 40, place[1] + 15)
        pressed = wait_state(driver, lambda s: s["buttons"][button] == "1")
        after = state(driver)
        check(pressed and after["eye"] == before["eye"], "touch: a drag %d ms after landing on a "
              "button turned the cube or did not press it" % (delay * 1000))
        tap_element(driver, "#plix-touch button:nth-child(1)")
        wait_state(driver, lambda s: s["buttons"][button] == "0")
    eye = state(driver)["eye"]
    touch(driver, "touchStart", 216, 60)
    for step in range(1, 6):
        touch(driver, "touchMove", 216 + 12 * step, 60 + 4 * step)
    touch(driver, "touchEnd", 276, 80)
    check(wait_state(driver, lambda s: s["eye"] != eye), "touch: a drag did not turn the cube")
    scroll = driver.execute_script("return [window.scrollX, window.scrollY]")
    check(scroll == [0, 0], "touch: the page scrolled to %s" % scroll)
    # The quit cell at the top right is smaller than a fingertip: a finger 8 CSS pixels above the
    # picture reaches it (12 do), one 30 pixels above does not.
    top = driver.execute_script("return document.getElementById('plix').getBoundingClientRect()"
                                ".top")
    cell_x = css_offset(driver, 424, 8)[0] + driver.execute_script(
        "const b = document.getElementById('plix').getBoundingClientRect();"
        "return b.left + b.width / 2")
    for above, screen in ((30, 0), (8, 2)):
        touch_css(driver, "touchStart", cell_x, top - above)
        touch_css(driver, "touchEnd", cell_x, top - above)
        time.sleep(0.3)
        check(wait_state(driver, lambda s: s["screen"] == screen), "touch: a finger %d CSS pixels "
              "above the quit cell opened screen %d" % (above, state(driver)["screen"]))
    press_keys(driver, Keys.ESCAPE)
    check(wait_state(driver, lambda s: s["screen"] == 0), "touch: Esc left the quit question open")
    # On a phone the quit cell is smaller than a fingertip inside the picture too: a finger on
    # the ring just left of it, nearer to it than to the new-game corner, reaches it; one farther
    # along, nearer to the large corner, does not.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    try:
        time.sleep(0.3)  # the picture fitted anew
        for x, screen in ((385, 0), (409, 2)):
            tap(driver, x, 5)
            time.sleep(0.3)
            check(wait_state(driver, lambda s: s["screen"] == screen), "touch: on a phone, a "
                  "finger on the ring at (%d, 5) opened screen %d" % (x, state(driver)["screen"]))
        press_keys(driver, Keys.ESCAPE)
        check(wait_state(driver, lambda s: s["screen"] == 0),
              "touch: Esc left the quit question open")
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    try:
        WebDriverWait(driver, 5).until(lambda d: css_offset(d, 0, 0)[2] == 2)
    except TimeoutException:
        check(False, "touch: the picture was not fitted again after the phone")
    # Panels' items taken by a tap at once and by a slow one.
    for hold, game in ((0, 3), (0.05, 0)):
        tap(driver, 30, 40, hold)
        check(wait_state(driver, lambda s: s["screen"] == 3),
              "touch: a tap of %d ms did not open the game selection" % (hold * 1000))
        tap(driver, *((126, 308) if game == 3 else (126, 155)), hold)
        check(wait_state(driver, lambda s: s["screen"] == 0 and s["game"] == game),
              "touch: a tap of %d ms did not choose game %d" % (hold * 1000, game))
        time.sleep(1)


def touch_win(driver, base, plix, folder):
    """A whole game by touch: the hint control shows the next press and a finger makes it, one
    press is undone by the undo control, and the name is typed into the text input that stands
    over the name box (a real input, so that a phone shows its keyboard) and recorded by Enter."""
    open_origin(driver, base)
    driver.execute_script("localStorage.clear()")
    open_played_page(driver, base)
    time.sleep(1.5)  # past the opening
    tap(driver, 216, 60)  # the first finger brings the touch controls
    undone = []

    def press(now):
        if not tap_element(driver, "#plix-touch button:nth-child(3)"):
            return
        if not wait_state(driver, lambda s: s["hint"] >= 0):
            return
        hinted = state(driver)["hint"]
        time.sleep(0.6)  # the cube turns to the button
        place = place_of(driver, hinted)
        if place is None:
            return
        tap(driver, *place)
        if not undone and wait_state(driver, lambda s: s["presses"] > now["presses"]):
            undone.append(state(driver)["buttons"])
            tap_element(driver, "#plix-touch button:nth-child(1)")
            check(wait_state(driver, lambda s: s["buttons"] == now["buttons"]),
                  "touch win: the undo control did not take the press back")
            tap(driver, *place)

    if not check(win_by_hints(driver, press), "touch win: the hinted taps did not win"):
        return
    time.sleep(0.5)
    if not check(tap_element(driver, "#plix-name"), "touch win: no text input over the name box"):
        return
    check(driver.execute_script("return document.activeElement.id") == "plix-name",
          "touch win: a finger on the name box did not give its input the focus")
    driver.execute_script("document.getElementById('plix-name').select()")
    driver.execute_cdp_cmd("Input.insertText", {"text": "Ujjas Ödön"})
    check(wait_state(driver, lambda s: s["name"] == "Ujjas Ödön".encode("cp1250").decode("latin-1")
                     or s["name"] == "Ujjas Ödön"),
          "touch win: the name box holds %r" % state(driver)["name"])
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    try:
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return localStorage.getItem(arguments[0])", PLAYER_SCORES))
    except TimeoutException:
        check(False, "touch win: the win was not kept")
        return
    stored = base64.b64decode(
        driver.execute_script("return localStorage.getItem(arguments[0])", PLAYER_SCORES))
    check("Ujjas Ödön".encode("cp1250") in stored, "touch win: the typed name was not recorded")
    statistics = driver.execute_script("return localStorage.getItem(arguments[0])",
                                       PLAYER_STATISTICS)
    games = [line.split() for line in
             base64.b64decode(statistics or "").decode("utf-8").splitlines()
             if line.startswith("game ")]
    check(any(int(fields[3]) >= 1 for fields in games),
          "touch win: the win is not in the statistics kept: %r" % games)
    check(driver.execute_script(
        "return getComputedStyle(document.getElementById('plix-name')).display") == "none",
        "touch win: the text input stayed after the panel closed")


def touch_tap_hover(driver, x, y):
    """Touch gives no hover; a mouse move that the page reports the same way stands in for it."""
    canvas = driver.find_element("id", "plix")
    dx, dy, _ = css_offset(driver, x, y)
    ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).perform()


def damaged_site(site, folder, change):
    copy = os.path.join(folder, "site-" + change)
    shutil.copytree(site, copy)
    if change == "missing-wasm":
        os.remove(os.path.join(copy, "plix.wasm"))
    elif change == "missing-pictures":
        shutil.rmtree(os.path.join(copy, "pix"))
        shutil.copy(os.path.join(HERE, "scripts", "panels.txt"), copy)
    elif change == "corrupt-wasm":
        with open(os.path.join(copy, "plix.wasm"), "r+b") as file:
            file.write(b"not wasm")
    return copy


def failing_pages(driver, base):
    for change in ("missing-wasm", "corrupt-wasm"):
        driver.get(base + "site-%s/index.html?lang=de" % change)
        wait_done(driver, change, 20)
        check(kinds(driver) == ["cannotStart"] and "Neu laden" in page_message(driver),
              "%s: the page says %r" % (change, page_message(driver)))
    driver.get(base + "site/index.html?script=nowhere.txt")
    wait_done(driver, "a missing script", 20)
    check("nowhere.txt could not be fetched" in page_message(driver),
          "a missing script: the page says %r" % page_message(driver))


def refused_storage(driver, base, plix, folder):
    """Storage that refuses the scores: the page says so, and the win still counts in the page."""
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": """
        const keep = Storage.prototype.setItem;
        Storage.prototype.setItem = function (key, value) {
          if (key.startsWith("plix:")) {
            throw new DOMException("full", "QuotaExceededError");
          }
          return keep.call(this, key, value);
        };"""})
    driver.get(base + "index.html?now=%s&script=win.txt&lang=hu" % NOW)
    if wait_done(driver, "refused storage"):
        said = notices(driver)
        check(len(said) == 1 and said[0][0] == "scoresNotKept" and
              sorted(said[0][1].splitlines()) == ["plix.cfg: the storage is full",
                                                  "plixhigh.scr: the storage is full"],
              "refused storage: the page says %r" % said)
        shots = driver.execute_script("return window.plix.shots")
        compare_pictures(driver, os.path.join(folder, "win-scores.png"), shots["win-scores.png"],
                         "refused storage: the scores the page still shows")


def open_origin(driver, base):
    """A document of the page's origin, to reach its storage, that runs no game."""
    driver.get(base + "scores.txt")


def native_scores(plix, folder, stored):
    """What the native game reports at start-up of a score file holding stored, and its list of
    high scores, left in folder as scores.png."""
    os.makedirs(folder)
    with open(os.path.join(folder, "plixhigh.scr"), "wb") as file:
        file.write(stored)
    result = subprocess.run([plix, "--headless", "--lang", "hu", "--now", NOW, "--script",
                             os.path.join(HERE, "scripts", "scores.txt")], cwd=folder,
                            capture_output=True, text=True, env=dict(os.environ, TZ="UTC"))
    check(result.returncode == 0, "scores of %s: the native run failed" % folder)
    return result.stderr.strip().replace("plix: ", "", 1)


def played_scores(driver, base, online=True):
    """A played page's list of high scores, opened as scores.txt opens it: its picture."""
    open_played_page(driver, base, "hu", online)
    time.sleep(1.5)  # past the opening
    canvas = driver.find_element("id", "plix")
    dx, dy, _ = css_offset(driver, 25, 400)
    ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).click().perform()
    check(wait_state(driver, lambda s: s["screen"] == 4), "played scores: the list did not open")
    time.sleep(0.6)
    return driver.execute_script("return arguments[0].toDataURL('image/png')", canvas)


DAMAGED_SCORES = b"\x00\x50\x00\x00" + b"\x07Damaged"


def damaged_scores(driver, base, plix, folder):
    """A damaged stored score table is listed as the native game lists the damaged file, and the
    player is told in their language, with the program's words under the details. On a phone the
    message stands beside or above the picture, never over it, and it closes."""
    native = os.path.join(folder, "damaged")
    reported = native_scores(plix, native, DAMAGED_SCORES)
    open_origin(driver, base)
    driver.execute_script("localStorage.clear(); localStorage.setItem(arguments[0], arguments[1])",
                          PLAYER_SCORES, base64.b64encode(DAMAGED_SCORES).decode())
    picture = played_scores(driver, base)
    check(notices(driver) == [["scoresDamaged", reported]], "damaged scores: the page says %r, "
          "the program %r" % (notices(driver), reported))
    check("böngésző" in page_message(driver), "damaged scores: not said in Hungarian: %r" %
          page_message(driver))
    compare_pictures(driver, os.path.join(native, "scores.png"), picture,
                     "damaged scores: the list", PLAYED_OWN)
    try:
        for width, height in ((844, 390), (390, 844)):
            emulate(driver, width, height, 3, True)
            what = "damaged scores on a %d x %d phone" % (width, height)
            check(wait_fitted(driver, 1170), "%s: the picture is %s" % (what, picture_box(driver)))
            apart = driver.execute_script("""
                const a = document.getElementById("plix-message").getBoundingClientRect();
                const b = document.getElementById("plix").getBoundingClientRect();
                return a.width > 0 && (a.right <= b.left || a.bottom <= b.top);""")
            check(apart, "%s: the message covers the picture" % what)
            keep_shot(driver, "phone-%dx%d-message" % (width, height))
        driver.find_element("css selector", "#plix-message .plix-close").click()
        check(notices(driver) == [], "damaged scores: the message did not close")
        check(wait_fitted(driver, 1170), "damaged scores: the picture is %s once the message closed"
              % picture_box(driver))
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def win_by_hints(driver, press):
    """Presses the hinted button until the deal is won: press(hint) makes one press."""
    for _ in range(60):
        now = state(driver)
        if now["screen"] == 16:
            return True
        press(now)
        wait_state(driver, lambda s: s["presses"] > now["presses"] or s["screen"] == 16)
    return state(driver)["screen"] == 16


def keep_site_offline(driver, base):
    """The first visit of a page: its manifest parses and Chromium finds it installable, and its
    service worker keeps the site's files. False when it did not."""
    open_origin(driver, base)
    driver.execute_script("localStorage.clear()")
    seen_welcome(driver, base)
    driver.get(base + "index.html?lang=hu")
    kept = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.ready.then(() => caches.keys()).then((names) => {
          const name = names.find((each) => each.startsWith("plix " + location.href.replace(/[^/]*$/, "")));
          return name ? caches.open(name).then((cache) => cache.keys()) : [];
        }).then((requests) => done(requests.map((request) => request.url)),
                (error) => done(String(error)));""")
    wanted = ["index.html", "plix.wasm", "wav/plix.wav", "pix/game3.bmp", "manifest.webmanifest",
              "icons/plix-512.png"]
    if not check(isinstance(kept, list) and all(base + name in kept for name in wanted),
                 "offline: the service worker did not keep the site: %s" % kept):
        return False
    manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
    check(not manifest.get("errors") and manifest.get("url") == base + "manifest.webmanifest",
          "manifest: %s" % manifest)
    parsed = json.loads(manifest.get("data") or "{}")
    check(parsed.get("name") == "PLIX" and parsed.get("display") == "standalone",
          "manifest: it reads %s" % parsed)
    installable = driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})
    check(installable.get("installabilityErrors") == [],
          "manifest: Chromium finds the page not installable: %s" % installable)
    title = driver.execute_script(
        "return [document.title, document.querySelector('meta[name=description]').content,"
        " document.querySelector('link[rel=icon]').href]")
    check(title[0] == "PLIX" and "PLIX" in title[1] and title[2] == base + "icons/plix-32.png",
          "the page's title, description and icon are %s" % title)
    return True


def played_win(driver, served, plix, folder):
    """A page visited once plays offline: with its server stopped and the network switched off,
    a deal won by keys (H hints the next press, Enter presses it; Enter on the win panel records
    the win) is kept in the player's storage, and the next visit lists it as the native game
    lists that file."""
    server, base = start_server(served)
    try:
        if not keep_site_offline(driver, base):
            return
    finally:
        server.terminate()
        server.wait()
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    try:
        played_win_offline(driver, base, plix, folder)
    finally:
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def kept_versions(driver):
    """The caches of the page's own scope, once its service worker is ready."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const scope = "plix " + location.href.replace(/[^/]*$/, "") + " ";
        navigator.serviceWorker.ready.then(() => caches.keys()).then(
          (names) => done(names.filter((name) => name.startsWith(scope))),
          (error) => done(String(error)));""")


def waiting_worker(driver):
    """Whether a new version of the service worker has been installed and waits."""
    return driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        navigator.serviceWorker.getRegistration().then((r) => done(Boolean(r && r.waiting)),
                                                       () => done(false));""")


def updated_site(driver, site, folder):
    """A changed site is a new version of the service worker: the next visit while a page of the
    old one is open still runs the old one, whole; once none is, the next start runs the new
    one, and the old version's cache is gone."""
    copy = os.path.join(folder, "updated-site")
    shutil.copytree(site, copy)
    server, base = start_server(copy)
    try:
        driver.get(base + "index.html?lang=en")
        before = kept_versions(driver)
        if not check(isinstance(before, list) and len(before) == 1,
                     "update: the first visit kept %s" % before):
            return
        # A new build: another title in the page, and the worker that lists its hash.
        page = os.path.join(copy, "index.html")
        with open(page, encoding="utf-8") as file:
            html = file.read().replace("<title>PLIX</title>", "<title>PLIX 2</title>", 1)
        with open(page, "w", encoding="utf-8") as file:
            file.write(html)
        worker = os.path.join(copy, "sw.js")
        with open(worker, encoding="utf-8") as file:
            script = file.read()
        old_hash = re.search(r'"index.html": "([0-9a-f]{64})"', script).group(1)
        new_hash = hashlib.sha256(html.encode("utf-8")).hexdigest()
        script = re.sub(r'const Version = "[0-9a-f]+";', 'const Version = "0000000000000002";',
                        script.replace(old_hash, new_hash))
        with open(worker, "w", encoding="utf-8") as file:
            file.write(script)
        later = time.time() + 10  # past the second the first files were served in
        for changed in (page, worker):
            os.utime(changed, (later, later))
        driver.get(base + "index.html?lang=en")
        check(driver.title == "PLIX", "update: a visit while the old version runs showed %r" %
              driver.title)
        try:
            WebDriverWait(driver, 20).until(waiting_worker)
        except TimeoutException:
            check(False, "update: the new version was not installed")
            return
        driver.get("about:blank")
        time.sleep(0.5)
        driver.get(base + "index.html?lang=en")
        check(driver.title == "PLIX 2", "update: the next start showed %r" % driver.title)
        after = kept_versions(driver)
        check(isinstance(after, list) and len(after) == 1 and after != before,
              "update: the caches kept are %s, before %s" % (after, before))
    finally:
        server.terminate()
        server.wait()


def played_win_offline(driver, base, plix, folder):
    """The stored scores were damaged: the message of it goes once the win has saved whole
    lists."""
    damaged = base64.b64encode(DAMAGED_SCORES).decode()
    driver.execute_script("localStorage.setItem(arguments[0], arguments[1])", PLAYER_SCORES,
                          damaged)
    open_played_page(driver, base, "hu", online=False)
    time.sleep(1.5)  # past the opening
    check(kinds(driver) == ["scoresDamaged"], "played win: the page says %r" % notices(driver))

    def keys(*names):
        press_keys(driver, *names)

    def press(now):
        keys("h")
        if wait_state(driver, lambda s: s["hint"] >= 0):
            keys(Keys.ENTER)

    if not check(win_by_hints(driver, press), "played win: the hinted presses did not win"):
        return
    keys_kept(driver, "the name box", NAME_BOX_KEYS)
    keys(Keys.ENTER)
    try:
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return localStorage.getItem(arguments[0])", PLAYER_SCORES) != damaged)
    except TimeoutException:
        check(False, "played win: the scores were not kept in the player's storage")
        return
    stored = base64.b64decode(
        driver.execute_script("return localStorage.getItem(arguments[0])", PLAYER_SCORES))
    native = os.path.join(folder, "played")
    reported = native_scores(plix, native, stored)
    check(len(stored) == 20484 and reported == "", "played win: %d bytes kept, which the native "
          "game reports as %r" % (len(stored), reported))
    check(notices(driver) == [], "played win: the page still says %r" % notices(driver))
    check(driver.execute_script("return localStorage.getItem(arguments[0])",
                                PLAYER_SCORES + ".bad") == damaged,
          "played win: the damaged scores were not kept aside")
    compare_pictures(driver, os.path.join(native, "scores.png"),
                     played_scores(driver, base, online=False),
                     "played win: the list of the next visit", PLAYED_OWN)


def stored_items(driver):
    return driver.execute_script("return Object.fromEntries(Object.keys(localStorage).map("
                                 "(key) => [key, localStorage.getItem(key)]))")


def players_items(items):
    return {key: value for key, value in items.items() if not key.startswith(SCRIPTED_STORAGE)}


def first_start(driver, base):
    """A page with nothing in the player's storage opens the welcome; Enter closes it, and the
    settings kept then keep it closed at the next visit."""
    open_origin(driver, base)
    driver.execute_script("localStorage.clear()")
    driver.get(base + "index.html?lang=en")
    check(wait_state(driver, lambda s: s.get("screen") == 6, 10), "first start: no welcome opened")
    press_keys(driver, Keys.ENTER)
    check(wait_state(driver, lambda s: s["screen"] == 0), "first start: Enter did not close it")
    try:
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return localStorage.getItem(arguments[0])",
                                       PLAYER_SETTINGS))
    except TimeoutException:
        check(False, "first start: the settings were not kept in the player's storage")
        return
    driver.get(base + "index.html?lang=en")
    WebDriverWait(driver, 10).until(
        lambda d: d.execute_script("return window.plix.page.firstFrameMs !== null"))
    time.sleep(1.5)  # past the opening, when the welcome would open
    check(state(driver)["screen"] == 0, "first start: the welcome opened again")


def scripted_win_apart(driver, base):
    """A scripted win keeps its scores in storage of its own: the player's storage is byte for
    byte as it was, and a played page does not see the scripted run's keys."""
    open_origin(driver, base)
    before = players_items(stored_items(driver))
    check(PLAYER_SCORES in before, "scripted win: the player has no scores to keep apart")
    driver.get(base + "index.html?now=%s&script=win.txt&lang=hu" % NOW)
    if not wait_done(driver, "scripted win beside the player's scores"):
        return
    after = stored_items(driver)
    changed = sorted(set(before.items()) ^ set(players_items(after).items()))
    check(not changed, "scripted win: the player's storage changed under the keys %s" %
          sorted(set(key for key, _ in changed)))
    check(SCRIPTED_STORAGE + "file:plixhigh.scr" in after,
          "scripted win: its scores were not kept in its own storage: %s" % sorted(after))


def requests_seen(driver):
    """The addresses requested since the last call, as the DevTools protocol reported them."""
    addresses = []
    for entry in driver.get_log("performance"):
        event = json.loads(entry["message"])["message"]
        if event["method"] == "Network.requestWillBeSent":
            addresses.append(event["params"]["request"]["url"])
    return addresses


def refused_scripts(driver, base, other):
    """A script named by anything but a bare file name is refused, on the page and in its output,
    and never requested: neither from another origin (the test's second server, which serves the
    same scripts) nor from another folder of this one."""
    host = urllib.parse.urlsplit(other).netloc
    names = [other + "win.txt", "//%s/win.txt" % host, "https:%s/win.txt" % host, "/win.txt",
             "../win.txt", "scripts/win.txt", "..\\win.txt", "..", "%2e%2e%2fwin.txt", ""]
    requests_seen(driver)
    for name in names:
        driver.get(base + "site/index.html?now=%s&lang=en&script=%s" %
                   (NOW, urllib.parse.quote(name, safe="")))
        if not wait_done(driver, "script %r" % name, 20):
            continue
        said = notices(driver)
        output = driver.execute_script("return document.getElementById('plix-output').textContent")
        check(len(said) == 1 and said[0][0] == "scriptRefused" and "is refused" in said[0][1] and
              "bare name" in said[0][1] and said[0][1] in output,
              "script %r: the page says %r, its output %r" % (name, said, output))
    driver.get("about:blank")
    seen = requests_seen(driver)
    check(base + "site/plix.wasm" in seen, "the DevTools protocol reported none of the page's "
          "requests: %s" % seen)
    stray = [address for address in seen if urllib.parse.urlsplit(address).netloc == host or
             urllib.parse.urlsplit(address).path.endswith("win.txt")]
    check(not stray, "refused scripts were requested: %s" % stray)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    site, plix = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    if not os.path.exists(os.path.join(site, "plix.wasm")):
        print("page_test: %s holds no built page: run `make web` first" % site)
        return 1
    with tempfile.TemporaryDirectory(prefix="plix-page-test-") as folder:
        served = os.path.join(folder, "served")
        os.makedirs(served)
        shutil.copytree(site, os.path.join(served, "site"))
        for name in os.listdir(site):
            os.symlink(os.path.join(site, name), os.path.join(served, name))
        for name in os.listdir(os.path.join(HERE, "scripts")):
            shutil.copy(os.path.join(HERE, "scripts", name), served)
        for change in ("missing-wasm", "corrupt-wasm", "missing-pictures"):
            damaged_site(site, served, change)
        native = os.path.join(folder, "native")
        os.makedirs(native)
        server, base = start_server(served)
        other_server, other = start_server(served)
        driver = start_browser(os.path.join(folder, "profile"))
        try:
            started = time.monotonic()
            scripted_runs(driver, base, plix, native)
            fitted_pictures(driver, base)
            languages(driver, base)
            mouse_play(driver, base)
            touch_play(driver, base)
            touch_win(driver, base, plix, folder)
            animations_played(driver, base)
            kept_across_reload(driver, base)
            help_pictures(driver, base, native)
            failing_pages(driver, base)
            refused_scripts(driver, base, other)
            damaged_scores(driver, base, plix, folder)
            played_win(driver, served, plix, folder)
            updated_site(driver, site, folder)
            scripted_win_apart(driver, base)
            quit_ends(driver, base)
            first_start(driver, base)  # clears the player's storage
            refused_storage(driver, base, plix, native)
            print("page tests: %.1f s" % (time.monotonic() - started))
        finally:
            driver.quit()
            for running in (server, other_server):
                running.terminate()
                running.wait()
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
