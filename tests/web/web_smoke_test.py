#!/usr/bin/env python3
"""Smoke test of the browser build in a headless Chromium: the page loads from a server on
127.0.0.1, the start scene draws (the screenshot shows the sky, the ground and the dark gate in the
middle), a frame budget from the page's query ends the loop, the preferences the app saves then
are kept in IndexedDB and found again after a reload, a script given in the query (the desktop's
script mode) loads another product and writes its screenshot, a script's download from the server
goes through the browser's fetch into the data folder and out as a browser download, the
workspace's Capture with its preview kept gives a browser download of the screen, a picture
dropped onto the page becomes the site photo (and one above the size limit is refused), and
nothing throws. Prints the measured figures: download sizes (gzip), time to the first frame, work
per frame.
Usage: web_smoke_test.py PAGE_FOLDER [--screenshot FILE]"""
import argparse
import base64
import gzip
import os
import re
import shutil
import struct
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, FolderServer  # noqa: E402

FIRST_FRAME_TIMEOUT = 60  # seconds; a two-core CI machine with software WebGL is slow to start
FRAMES = 150
PREFERENCES = "/data/preferences.txt"
READ_PREFERENCES = ("FS.analyzePath('%s').exists ? FS.readFile('%s', {encoding: 'utf8'}) : null"
                    % (PREFERENCES, PREFERENCES))


def read_png(data):
    """Width, height and rows of RGB(A) bytes of an 8-bit non-interlaced PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    position, chunks, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unexpected PNG format")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def pixel(image, x, y):
    width, height, channels, rows = image
    return tuple(rows[y][x * channels:x * channels + 3])


def check_scene(image, dark_middle=True):
    """Failures of a scene's screenshot: blank, without sky above, or (with dark_middle) without the
    start scene's dark gate in the middle."""
    width, height, _, _ = image
    failures = []
    samples = [pixel(image, x, y) for y in range(0, height, 8) for x in range(0, width, 8)]
    if len(set(samples)) < 20:
        failures.append("the screenshot is (nearly) blank: %d colours" % len(set(samples)))
    # Along the top row: a product may stand in front of part of the sky (a shutter in its wall).
    top = [pixel(image, x, height // 50) for x in range(0, width, 16)]
    sky = sum(1 for p in top if p[2] > p[0] + 20 and p[2] > 150)
    if sky < len(top) // 4:
        failures.append("no blue sky at the top: %d sky pixels of %d, such as %s" % (sky, len(top), top[len(top) // 2]))
    middle = [pixel(image, x, y) for y in range(height * 2 // 5, height * 3 // 5, 2)
              for x in range(width * 2 // 5, width * 3 // 5, 2)]
    dark = sum(1 for p in middle if max(p) < 90)
    if dark_middle and dark < len(middle) // 50:
        failures.append("no dark gate in the middle of the screen (%d dark pixels of %d)" % (dark, len(middle)))
    return failures


def check_capture_download(browser, server):
    """Capture in the workspace (which a new project opens) shows the preview of the screen;
    keeping it ("Enregistrer", left of the middle, just above the bar) makes the browser download the JPEG
    of the screen."""
    width = browser.evaluate("Module.canvas.width")
    height = browser.evaluate("Module.canvas.height")
    keep = (width * 200 // 640, height * 295 // 360)  # where the preview puts its first answer
    folder = tempfile.mkdtemp(prefix="quorvel-downloads-")
    try:
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=folder)
        end = run_page_script(browser, server, "project-new Essai\nwait-idle\ntap-text Capture\nframes 8\n"
                              "log Read screenshot pixels\ntap %d %d\nframes 3\nlog Screenshot kept\n" % keep)
        if not end or "failed" in end:
            return ["the capture script did not finish: %s" % end]
        deadline = time.time() + FIRST_FRAME_TIMEOUT
        while time.time() < deadline:
            done = [name for name in os.listdir(folder) if re.match(r"scr_.*\.jpg$", name)]
            if done:
                time.sleep(0.5)  # the browser renames its partial file when it is complete
                with open(os.path.join(folder, done[0]), "rb") as f:
                    shot = f.read()
                if not shot.startswith(b"\xff\xd8\xff") or len(shot) < 10000:
                    return ["the downloaded capture %s is no picture of the screen (%d bytes)" % (done[0], len(shot))]
                return []
            time.sleep(0.2)
        return ["no capture was downloaded after keeping the preview: %s" % os.listdir(folder)]
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check_kept_after_reload(browser, server):
    """The preferences file written at the end of the run is in IndexedDB: a reload finds it
    before the app writes anything (the first run of a fresh browser profile had none)."""
    if not browser.wait_for_console(r"Storage: data folder kept in IndexedDB", 10):
        return ["the data folder was not copied to IndexedDB after the preferences were saved"]
    written = browser.evaluate(READ_PREFERENCES)
    if written is None:
        return ["the app wrote no %s" % PREFERENCES]
    browser.console.clear()
    browser.call("Page.navigate", url=server.url + "index.html")
    if not browser.wait_for_console(r"First frame drawn", FIRST_FRAME_TIMEOUT):
        return ["no first frame after the reload"]
    found = browser.evaluate(READ_PREFERENCES)
    if found != written:
        return ["after a reload %s holds %r instead of %r" % (PREFERENCES, found, written)]
    return []


SCRIPT = "product VoletPersienne\nwait-idle\nlog Product shown: VoletPersienne\nscreenshot /tmp/volet.png\n"
READ_SCRIPT_SHOT = ("(function () { var d = FS.readFile('/tmp/volet.png'), s = '';"
                    " for (var i = 0; i < d.length; ++i) s += String.fromCharCode(d[i]); return btoa(s); })()")


def check_script_in_query(browser, server):
    """The query's script runs as on the desktop: the shutter loads, its screenshot is written."""
    browser.console.clear()
    browser.call("Page.navigate", url=server.url + "index.html?" + urllib.parse.urlencode({"script": SCRIPT}))
    end = browser.wait_for_console(r"Script done|Script failed", 2 * FIRST_FRAME_TIMEOUT)
    if not end or "failed" in end:
        return ["the query's script did not finish: %s" % end]
    try:
        shot = read_png(base64.b64decode(browser.evaluate(READ_SCRIPT_SHOT)))
    except (ValueError, TypeError, zlib.error) as error:
        return ["the script's screenshot cannot be read: %s" % error]
    return ["script screenshot: " + failure for failure in check_scene(shot, dark_middle=False)]


KEPT_COPY = "/data/Downloads/page copy.html"
READ_KEPT_COPY = ("(function () { if (!FS.analyzePath('%s').exists) return null; var d = FS.readFile('%s'), s = '';"
                  " for (var i = 0; i < d.length; ++i) s += String.fromCharCode(d[i]); return btoa(s); })()"
                  % (KEPT_COPY, KEPT_COPY))


def run_page_script(browser, server, script):
    """The console line that ends a script given in the page's query."""
    browser.console.clear()
    browser.call("Page.navigate", url=server.url + "index.html?" + urllib.parse.urlencode({"script": script}))
    return browser.wait_for_console(r"Script done|Script failed", 2 * FIRST_FRAME_TIMEOUT)


def check_web_transfers(browser, server, page_folder):
    """The browser's fetch carries the download layer: the script's download of the page itself
    from the test's server is kept in the data folder and offered as a download of the browser,
    both byte for byte; a missing file on the server fails the script with its HTTP status."""
    with open(os.path.join(page_folder, "index.html"), "rb") as f:
        served = f.read()
    folder = tempfile.mkdtemp(prefix="quorvel-transfers-")
    try:
        browser.call("Page.setDownloadBehavior", behavior="allow", downloadPath=folder)
        end = run_page_script(browser, server, "download %sindex.html page copy.html\nlog Offered as a download: page copy.html\n"
                              % server.url)
        if not end or "failed" in end:
            return ["the download script did not finish: %s" % end]
        failures = []
        kept = browser.evaluate(READ_KEPT_COPY)
        if kept is None or base64.b64decode(kept) != served:
            failures.append("the data folder's %s is not the served index.html" % KEPT_COPY)
        path = os.path.join(folder, "page copy.html")
        deadline = time.time() + 10
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.2)
        time.sleep(0.5)  # the browser renames its partial file when it is complete
        if not os.path.exists(path):
            failures.append("the browser did not download page copy.html: %s" % os.listdir(folder))
        else:
            with open(path, "rb") as f:
                if f.read() != served:
                    failures.append("the browser's download of page copy.html is not the served index.html")
        missing = run_page_script(browser, server, "download %smissing.txt missing.txt\n" % server.url)
        if not missing or "Script failed" not in missing or "HTTP 404" not in missing:
            failures.append("a download of a missing file did not fail the script with HTTP 404: %s" % missing)
        return failures
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def solid_png(width, height, rgb):
    """An 8-bit RGB PNG of one colour."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def drop_file(browser, path, x, y):
    for kind in ("dragEnter", "dragOver", "drop"):
        browser.call("Input.dispatchDragEvent", type=kind, x=x, y=y, data={"items": [], "files": [path], "dragOperationsMask": 1})


def check_drop(browser, server):
    """A picture dropped onto the page (the debugging protocol's drag events) goes through the page's
    drop script in Base64 chunks and becomes the site photo behind the products; a file above the
    app's size limit is not read: the page shows the app's message and nothing arrives."""
    # The site photo shows in the workspace, which a new project opens; the script's frames keep
    # the page running meanwhile.
    browser.console.clear()
    browser.call("Page.navigate", url=server.url + "index.html?" + urllib.parse.urlencode(
        {"script": "project-new Chantier\nwait-idle\nlog Product shown: \nframes 2000\n"}))
    if not browser.wait_for_console(r"Product shown: ", 2 * FIRST_FRAME_TIMEOUT):
        return ["no product shown before the drop"]
    browser.wait_for_console(r"NO SUCH LINE", 1.0)
    folder = tempfile.mkdtemp(prefix="quorvel-drop-")
    try:
        photo = os.path.join(folder, "chantier.png")
        with open(photo, "wb") as f:
            f.write(solid_png(64, 48, (200, 30, 30)))
        width, height = 1280, 720
        drop_file(browser, photo, width // 2, height // 2)
        if not browser.wait_for_console(r"received 1 of 1 files", 20):
            return ["the dropped picture did not arrive"]
        browser.wait_for_console(r"NO SUCH LINE", 1.0)
        image = read_png(browser.screenshot_png())
        # Between the workspace's top tool bar and its placement tools on the right, clear of the
        # products: only the site photo shows there.
        top = pixel(image, image[0] * 41 // 50, image[1] * 3 // 20)
        failures = []
        if not (top[0] > 150 and top[1] < 80 and top[2] < 80):
            failures.append("the dropped picture is not the site photo: the screen beside the products is %s" % (top,))
        large = os.path.join(folder, "enorme.jpg")
        with open(large, "wb") as f:
            f.truncate((33 << 20))  # above the app's 32 MB
        browser.console.clear()
        drop_file(browser, large, width // 2, height // 2)
        browser.wait_for_console(r"NO SUCH LINE", 2.0)
        shown = browser.evaluate("document.getElementById('status').hidden ? '' : document.getElementById('status').textContent")
        if "enorme.jpg" not in (shown or ""):
            failures.append("the page did not show the size limit for a file above it: %r" % shown)
        if any("bytes received" in line or "received 1 of 1" in line for line in browser.console):
            failures.append("a file above the size limit arrived")
        return failures
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def gzip_size(path):
    with open(path, "rb") as f:
        return len(gzip.compress(f.read(), 9))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_folder")
    parser.add_argument("--screenshot")
    args = parser.parse_args()

    sizes = {name: gzip_size(os.path.join(args.page_folder, "index." + name)) for name in ("wasm", "js", "data")}
    server = FolderServer(args.page_folder)
    browser = Browser(1280, 720)
    failures = []
    try:
        browser.call("Page.navigate", url=server.url + "index.html?frames=%d" % FRAMES)
        first = browser.wait_for_console(r"First frame drawn", FIRST_FRAME_TIMEOUT)
        if not first:
            failures.append("no first frame within %d s" % FIRST_FRAME_TIMEOUT)
        elif browser.evaluate(READ_PREFERENCES) is not None:
            failures.append("a fresh browser profile already has %s" % PREFERENCES)
        else:
            # The product loads over the first frames: the picture is taken once it is shown.
            shown = browser.wait_for_console(r"Product shown: ", FIRST_FRAME_TIMEOUT)
            shown_ms = browser.evaluate("performance.now()")
            if not shown:
                failures.append("no product shown within %d s of the first frame" % FIRST_FRAME_TIMEOUT)
            browser.wait_for_console(r"NO SUCH LINE", 0.5)
            png = browser.screenshot_png()
            if args.screenshot:
                with open(args.screenshot, "wb") as f:
                    f.write(png)
            image = read_png(png)
            failures += check_scene(image)
            # The browser build offers no camera view: its own setting switches the AR button off.
            if not browser.wait_for_console(r"APPCFG - Applying AppConfigValue \(enableAR#WebGL=>False\)", 5):
                failures.append("the browser's enableAR#WebGL setting did not reach the AR button")
            loop = browser.wait_for_console(r"Frame loop: %d frames" % FRAMES, 2 * FIRST_FRAME_TIMEOUT)
            if not loop:
                failures.append("the frame loop did not end at the page's budget of %d frames" % FRAMES)
            stopped = browser.wait_for_console(r"configurator stopped after %d frames" % FRAMES, 10)
            if not stopped:
                failures.append("the app did not go on after its frame loop")
            failures += check_kept_after_reload(browser, server)
            failures += check_script_in_query(browser, server)
            failures += check_web_transfers(browser, server, args.page_folder)
            failures += check_capture_download(browser, server)
            failures += check_drop(browser, server)
            first_ms = re.search(r"([\d.]+) ms", first).group(1)
            work_ms = re.search(r"([\d.]+) ms of work", loop).group(1) if loop else "?"
            wall = re.search(r"\(([\d.]+) ms per frame\)", stopped or "")
            print("web smoke: first frame after %s ms, product shown after about %.0f ms; %s ms of work per frame,"
                  " %s ms per frame on the page's clock" % (first_ms, shown_ms, work_ms, wall.group(1) if wall else "?"))
        failures += ["the page threw: " + e for e in browser.exceptions]
    except (RuntimeError, TimeoutError, ConnectionError) as error:
        failures.append(str(error))
    finally:
        browser.close()
        server.stop()
    print("web smoke: download (gzip) wasm %.2f MB, js %.2f MB, data %.2f MB, total %.2f MB" % (
        sizes["wasm"] / 1e6, sizes["js"] / 1e6, sizes["data"] / 1e6, sum(sizes.values()) / 1e6))
    if failures:
        for line in browser.console[-30:]:
            print("  console: " + line)
        for failure in failures:
            print("web smoke FAILED: " + failure)
        return 1
    print("web smoke: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
