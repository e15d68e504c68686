#!/usr/bin/python3
"""The browser page in headless Chromium against the native program.

Each script runs twice: headless in the native program and on the page (index.html?script=...),
both from no score file. Their state lines must be identical, and every shot the page's canvas
holds must equal the native PNG pixel for pixel. Then the page is played by real mouse and touch
events, a played win is kept in the player's storage and read by the next visit, a scripted win
leaves that storage as it was, a script from elsewhere is refused without a request, and a page
that cannot start or keep its scores says so.

usage: page_test.py SITE PLIX_BINARY
"""
import base64
import json
import os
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


def open_played_page(driver, base, language="en"):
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
    width = driver.execute_script("return document.getElementById('plix').clientWidth")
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

    _, _, scale = css_offset(driver, 0, 0)
    check(scale == 2, "the 433-pixel picture is shown twice enlarged in a 1000 x 1100 window, "
          "not %s times" % scale)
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
    check("no picture pix/game" in said, "missing pictures: the page says %r" % said)
    driver.get(base + "site-missing-pictures/index.html?now=%s&script=panels.txt&lang=en" % NOW)
    if wait_done(driver, "missing pictures, scripted"):
        said = page_message(driver)
        check("no picture pix/game0.bmp" in said and "cannot start" not in said,
              "missing pictures, scripted: the page says %r" % said)


def touch(driver, kind, x, y):
    dx, dy, _ = css_offset(driver, x, y)
    box = driver.execute_script(
        "const b = document.getElementById('plix').getBoundingClientRect();"
        "return [b.left + b.width / 2, b.top + b.height / 2];")
    points = [] if kind == "touchEnd" else [{"x": box[0] + dx, "y": box[1] + dy}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def touch_play(driver, base):
    open_played_page(driver, base)
    def tap(x, y):
        touch(driver, "touchStart", x, y)
        touch(driver, "touchEnd", x, y)

    button, place = out_button(driver, lambda x, y: touch_tap_hover(driver, x, y), tap)
    if not check(button is not None, "touch: no button found"):
        return
    before = state(driver)
    touch(driver, "touchStart", *place)
    time.sleep(0.2)  # the finger's place lights its button
    for step in range(1, 6):
        touch(driver, "touchMove", place[0] + 8 * step, place[1] + 3 * step)
    touch(driver, "touchEnd", place[0] + 40, place[1] + 15)
    time.sleep(0.3)
    after = state(driver)
    check(after["eye"] == before["eye"] and after["buttons"] == before["buttons"],
          "touch: a drag that starts on a button turned the cube or pressed")
    tap(*place)
    check(wait_state(driver, lambda s: s["buttons"][button] == "1"),
          "touch: a tap did not press button %d" % button)
    eye = state(driver)["eye"]
    touch(driver, "touchStart", 216, 60)
    for step in range(1, 6):
        touch(driver, "touchMove", 216 + 12 * step, 60 + 4 * step)
    touch(driver, "touchEnd", 276, 80)
    check(wait_state(driver, lambda s: s["eye"] != eye), "touch: a drag did not turn the cube")
    scroll = driver.execute_script("return [window.scrollX, window.scrollY]")
    check(scroll == [0, 0], "touch: the page scrolled to %s" % scroll)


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
        driver.get(base + "site-%s/index.html" % change)
        wait_done(driver, change, 20)
        check("PLIX cannot start" in page_message(driver),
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
        check("cannot be kept in the browser's storage (the storage is full)" in
              page_message(driver), "refused storage: the page says %r" % page_message(driver))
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


def played_scores(driver, base):
    """A played page's list of high scores, opened as scores.txt opens it: its picture."""
    open_played_page(driver, base, "hu")
    time.sleep(1.5)  # past the opening
    canvas = driver.find_element("id", "plix")
    dx, dy, _ = css_offset(driver, 25, 400)
    ActionChains(driver).move_to_element_with_offset(canvas, dx, dy).click().perform()
    check(wait_state(driver, lambda s: s["screen"] == 4), "played scores: the list did not open")
    time.sleep(0.6)
    return driver.execute_script("return arguments[0].toDataURL('image/png')", canvas)


def damaged_scores(driver, base, plix, folder):
    """A damaged stored score table is reported as the native game reports the damaged file."""
    stored = b"\x00\x50\x00\x00" + b"\x07Damaged"
    native = os.path.join(folder, "damaged")
    reported = native_scores(plix, native, stored)
    open_origin(driver, base)
    driver.execute_script("localStorage.clear(); localStorage.setItem(arguments[0], arguments[1])",
                          PLAYER_SCORES, base64.b64encode(stored).decode())
    picture = played_scores(driver, base)
    check(page_message(driver) == reported, "damaged scores: the page says %r, the program %r"
          % (page_message(driver), reported))
    compare_pictures(driver, os.path.join(native, "scores.png"), picture,
                     "damaged scores: the list", PLAYED_OWN)


def played_win(driver, base, plix, folder):
    """A deal won by keys (H hints the next press, Enter presses it; Enter on the win panel
    records the win) is kept in the player's storage, and the next visit lists it as the native
    game lists that file."""
    open_origin(driver, base)
    driver.execute_script("localStorage.clear()")
    open_played_page(driver, base, "hu")
    time.sleep(1.5)  # past the opening

    def keys(*names):
        press_keys(driver, *names)

    for _ in range(60):
        now = state(driver)
        if now["screen"] == 16:
            break
        keys("h")
        if wait_state(driver, lambda s: s["hint"] >= 0):
            keys(Keys.ENTER)
            wait_state(driver, lambda s: s["presses"] > now["presses"] or s["screen"] == 16)
    if not check(state(driver)["screen"] == 16, "played win: the hinted presses did not win"):
        return
    keys(Keys.ENTER)
    try:
        WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return localStorage.getItem(arguments[0])", PLAYER_SCORES))
    except TimeoutException:
        check(False, "played win: the scores were not kept in the player's storage")
        return
    stored = base64.b64decode(
        driver.execute_script("return localStorage.getItem(arguments[0])", PLAYER_SCORES))
    native = os.path.join(folder, "played")
    reported = native_scores(plix, native, stored)
    check(len(stored) == 20484 and reported == "", "played win: %d bytes kept, which the native "
          "game reports as %r" % (len(stored), reported))
    compare_pictures(driver, os.path.join(native, "scores.png"), played_scores(driver, base),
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
    check(wait_state(driver, lambda s: s["screen"] == 6, 10), "first start: no welcome opened")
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
        said = page_message(driver)
        output = driver.execute_script("return document.getElementById('plix-output').textContent")
        check("is refused" in said and "bare name" in said and said in output,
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
            mouse_play(driver, base)
            touch_play(driver, base)
            animations_played(driver, base)
            kept_across_reload(driver, base)
            help_pictures(driver, base, native)
            failing_pages(driver, base)
            refused_scripts(driver, base, other)
            damaged_scores(driver, base, plix, folder)
            played_win(driver, base, plix, folder)
            scripted_win_apart(driver, base)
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
