#!/usr/bin/python3
"""The browser page's yardstick (by hand, not part of `make test`): one run in headless Chromium.

Prints the site's transferred size (each file gzipped), the time from navigation to the first
drawn frame from a local server (the first load of the page in each of COLD fresh browsers, nothing
of it cached, and RUNS loads more in the last), a whole hover tick on the page beside the native
one (plix_bench's HoverTickOverCube, the median of three rounds each), and the CPU the browser uses
while the page sits idle, beside about:blank.

usage: web_measure.py SITE [PLIX_BENCH]      (make web; make build for plix_bench)
"""
import gzip
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import page_test  # noqa: E402  the test's server and browser

RUNS = int(os.environ.get("RUNS", "10"))
COLD = int(os.environ.get("COLD", "15"))
IDLE_SECONDS = float(os.environ.get("IDLE_SECONDS", "10"))
TICKS = 2000


def site_size(site):
    total = 0
    for folder, _, files in os.walk(site):
        for name in sorted(files):
            path = os.path.join(folder, name)
            with open(path, "rb") as file:
                size = len(gzip.compress(file.read(), 9))
            total += size
            print("  %-22s %8d bytes gzipped" % (os.path.relpath(path, site), size))
    print("site, gzipped:             %8d bytes (%.2f MB)" % (total, total / 1e6))


def load_times(driver, base, count):
    times = []
    for _ in range(count):
        driver.get(base + "index.html?lang=en")
        page_test.WebDriverWait(driver, 10).until(
            lambda d: d.execute_script("return window.plix.page.firstFrameMs !== null"))
        times.append(driver.execute_script("return window.plix.page.firstFrameMs"))
    return times


def first_frame(base):
    # A first load varies by a hundred milliseconds from one browser to the next on a shared
    # machine, so each of COLD fresh browsers loads the page once. The browser's own first
    # navigation starts its page machinery; it is no part of the page's.
    cold = []
    for run in range(COLD):
        driver = page_test.start_browser(tempfile.mkdtemp(prefix="plix-measure-"))
        try:
            driver.get(base + "no-such-page.html")
            cold += load_times(driver, base, 1)
            if run == COLD - 1:
                warm = load_times(driver, base, RUNS)
        finally:
            driver.quit()
    print("navigation to first frame: the first load (nothing cached) median %.0f ms of %d browsers "
          "(%.0f to %.0f); loaded again, median %.0f ms of %d" %
          (statistics.median(cold), COLD, min(cold), max(cold), statistics.median(warm), RUNS))


def page_tick(driver):
    """One round of TICKS hover ticks on the page, in microseconds a tick."""
    ms = driver.execute_async_script("""
        const [count, done] = arguments;
        const page = window.plix.page;
        page.measured = null;
        page.events.push({kind: 3, x: 238, y: 227});
        page.events.push({kind: 8, x: 295, y: 273, button: count});
        page.wake && page.wake();
        const poll = () => page.measured !== null ? done(page.measured) : setTimeout(poll, 50);
        poll();""", TICKS)
    return ms * 1000 / TICKS


def native_tick(plix_bench):
    """One run of the native HoverTickOverCube, in microseconds a tick."""
    result = subprocess.run([plix_bench, "--benchmark_filter=^HoverTickOverCube$",
                             "--benchmark_format=json"], capture_output=True, text=True)
    native = json.loads(result.stdout)["benchmarks"][0]
    return native["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[native["time_unit"]]


def hover_tick(driver, base, plix_bench):
    # Two places of buttons at the start-up view; every tick goes from one to the other. Page and
    # native rounds take turns, so that both see the machine alike.
    driver.get(base + "index.html?lang=en")
    time.sleep(2.5)  # past the opening
    page, native = [], []
    for _ in range(3):
        page.append(page_tick(driver))
        if plix_bench and os.path.exists(plix_bench):
            native.append(native_tick(plix_bench))
    line = "hover tick on the page:    %.0f µs" % statistics.median(page)
    if native:
        line += ", native %.0f µs: %.1f times" % (statistics.median(native),
                                                   statistics.median(page) / statistics.median(native))
    print(line)


def process_ticks(root_pid):
    """CPU ticks of a process and all its descendants."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as file:
                fields = file.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(pid), int(fields[11]) + int(fields[12])))
    total, pending = 0, [root_pid]
    while pending:
        for pid, ticks in children.get(pending.pop(), []):
            total += ticks
            pending.append(pid)
    return total


def idle_cpu_of(driver, url):
    """CPU of every browser process, in per cent of one core, while url sits idle."""
    driver.get(url)
    time.sleep(3)  # past the opening
    root = driver.service.process.pid
    before, started = process_ticks(root), time.monotonic()
    time.sleep(IDLE_SECONDS)
    used = (process_ticks(root) - before) / os.sysconf("SC_CLK_TCK")
    return 100 * used / (time.monotonic() - started)


def idle_cpu(driver, base):
    # The browser costs something idle with no page at all; the page's own share is the difference.
    blank = idle_cpu_of(driver, "about:blank")
    page = idle_cpu_of(driver, base + "index.html?lang=en")
    print("idle CPU over %.0f s:        %.2f %% of one core (every browser process), "
          "about:blank %.2f %%: the page's own %.2f %%" % (IDLE_SECONDS, page, blank, page - blank))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    site = os.path.abspath(sys.argv[1])
    plix_bench = os.path.abspath(sys.argv[2]) if len(sys.argv) == 3 else None
    site_size(site)
    server, base = page_test.start_server(site)
    try:
        first_frame(base)
        # Each in a browser of its own: thousands of ticks leave the browser busy for a while after.
        for measure in (lambda driver: hover_tick(driver, base, plix_bench),
                        lambda driver: idle_cpu(driver, base)):
            driver = page_test.start_browser(tempfile.mkdtemp(prefix="plix-measure-"))
            try:
                measure(driver)
            finally:
                driver.quit()
    finally:
        server.terminate()
        server.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
