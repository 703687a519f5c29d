#!/usr/bin/env python3
"""Smoke test of the browser build in a headless Chromium: the page loads from a server on
127.0.0.1, the start scene draws (the screenshot shows the sky, the ground and the dark gate in the
middle), a frame budget from the page's query ends the loop, the preferences the app saves then
are kept in IndexedDB and found again after a reload, and nothing throws. Prints the measured
figures: download sizes (gzip), time to the first frame, work per frame.
Usage: web_smoke_test.py PAGE_FOLDER [--screenshot FILE]"""
import argparse
import gzip
import os
import re
import struct
import sys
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


def check_scene(image):
    """Failures of the start scene's screenshot: blank, or without sky above and gate in the middle."""
    width, height, _, _ = image
    failures = []
    samples = [pixel(image, x, y) for y in range(0, height, 8) for x in range(0, width, 8)]
    if len(set(samples)) < 20:
        failures.append("the screenshot is (nearly) blank: %d colours" % len(set(samples)))
    sky = pixel(image, width // 2, height // 20)
    if not (sky[2] > sky[0] + 20 and sky[2] > 150):
        failures.append("no blue sky at the top: %s" % (sky,))
    middle = [pixel(image, x, y) for y in range(height * 2 // 5, height * 3 // 5, 2)
              for x in range(width * 2 // 5, width * 3 // 5, 2)]
    dark = sum(1 for p in middle if max(p) < 90)
    if dark < len(middle) // 50:
        failures.append("no dark gate in the middle of the screen (%d dark pixels of %d)" % (dark, len(middle)))
    return failures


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
            failures += check_scene(read_png(png))
            loop = browser.wait_for_console(r"Frame loop: %d frames" % FRAMES, 2 * FIRST_FRAME_TIMEOUT)
            if not loop:
                failures.append("the frame loop did not end at the page's budget of %d frames" % FRAMES)
            stopped = browser.wait_for_console(r"configurator stopped after %d frames" % FRAMES, 10)
            if not stopped:
                failures.append("the app did not go on after its frame loop")
            failures += check_kept_after_reload(browser, server)
            first_ms = re.search(r"([\d.]+) ms", first).group(1)
            work_ms = re.search(r"([\d.]+) ms of work", loop).group(1) if loop else "?"
            print("web smoke: first frame after %s ms, product shown after about %.0f ms; %s ms of work per frame"
                  % (first_ms, shown_ms, work_ms))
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
