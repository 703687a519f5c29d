"""A headless Chromium driven through its debugging protocol, with the Python standard library only:
a local web server for a folder, the browser process, and one page's protocol session."""
import base64
import functools
import http.server
import json
import os
import queue
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class FolderServer:
    """Serves a folder on 127.0.0.1 at a free port, from a thread, until stopped."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map, **{".wasm": "application/wasm"})

    def log_message(self, *args):
        pass


class _WebSocket:
    """The client side of RFC 6455, text frames only, enough for the debugging protocol."""

    def __init__(self, url):
        match = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.sock = socket.create_connection((host, port), timeout=60)
        key = base64.b64encode(os.urandom(16)).decode()
        request = ("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n") % (path, host, port, key)
        self.sock.sendall(request.encode())
        answer = b""
        while b"\r\n\r\n" not in answer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("debugging protocol refused the connection")
            answer += chunk
        if b" 101 " not in answer.split(b"\r\n", 1)[0]:
            raise ConnectionError("no websocket upgrade: %r" % answer[:200])
        self.buffer = answer.split(b"\r\n\r\n", 1)[1]

    def send(self, text):
        payload = text.encode()
        header = bytearray([0x81])
        if len(payload) < 126:
            header.append(0x80 | len(payload))
        elif len(payload) < 65536:
            header += bytes([0x80 | 126]) + struct.pack(">H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(bytes(header) + mask + masked)

    def _read(self, count):
        while len(self.buffer) < count:
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise ConnectionError("debugging protocol connection closed")
            self.buffer += chunk
        data, self.buffer = self.buffer[:count], self.buffer[count:]
        return data

    def receive(self):
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 8:
                raise ConnectionError("debugging protocol connection closed")
            if opcode in (0, 1, 2):
                message += payload
                if first & 0x80:
                    return message.decode()


class Browser:
    """Debian's chromium, headless with software WebGL, and a session on its first page."""

    def __init__(self, width=1280, height=720):
        self.profile = tempfile.mkdtemp(prefix="quorvel-chromium-")
        arguments = [shutil.which("chromium") or "/usr/bin/chromium", "--headless=new", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--disable-extensions",
                     "--window-size=%d,%d" % (width, height), "--user-data-dir=" + self.profile,
                     "--remote-debugging-port=0", "about:blank"]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")  # chromium refuses to start as root with its sandbox
        self.process = subprocess.Popen(arguments, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.time() + 30
        while port is None and time.time() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                break
            found = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if found:
                port = int(found.group(1))
        if port is None:
            self.close()
            raise RuntimeError("chromium did not start its debugging protocol")
        threading.Thread(target=self._drain_stderr, daemon=True).start()
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port, timeout=10))
        page = next(t for t in targets if t.get("type") == "page")
        self.socket = _WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.events = queue.Queue()
        self.answers = {}
        self.answered = threading.Condition()
        threading.Thread(target=self._read_messages, daemon=True).start()
        self.console = []  # text of every console message, in order
        self.exceptions = []  # description of every uncaught exception
        self.call("Runtime.enable")
        self.call("Page.enable")

    def _drain_stderr(self):
        for _ in self.process.stderr:
            pass

    def _read_messages(self):
        try:
            while True:
                message = json.loads(self.socket.receive())
                if "id" in message:
                    with self.answered:
                        self.answers[message["id"]] = message
                        self.answered.notify_all()
                else:
                    self._note(message)
                    self.events.put(message)
        except (ConnectionError, OSError):
            with self.answered:
                self.answers[-1] = None
                self.answered.notify_all()

    def _note(self, event):
        if event["method"] == "Runtime.consoleAPICalled":
            parts = [str(a.get("value", a.get("description", ""))) for a in event["params"]["args"]]
            self.console.append(" ".join(parts))
        elif event["method"] == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            self.exceptions.append(details.get("exception", {}).get("description") or details.get("text", ""))

    def call(self, method, timeout=60, **params):
        self.next_id += 1
        call_id = self.next_id
        self.socket.send(json.dumps({"id": call_id, "method": method, "params": params}))
        deadline = time.time() + timeout
        with self.answered:
            while call_id not in self.answers:
                if -1 in self.answers or not self.answered.wait(max(0.0, deadline - time.time())):
                    raise TimeoutError("no answer to " + method)
            answer = self.answers.pop(call_id)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (method, answer["error"]))
        return answer.get("result", {})

    def wait_for_console(self, pattern, timeout):
        """The first console text matching `pattern` (a regular expression), waiting up to `timeout` s."""
        deadline = time.time() + timeout
        seen = 0
        while True:
            for text in self.console[seen:]:
                if re.search(pattern, text):
                    return text
            seen = len(self.console)
            if self.exceptions:
                raise RuntimeError("the page threw: " + self.exceptions[0])
            remaining = deadline - time.time()
            if remaining <= 0:
                return None
            try:
                self.events.get(timeout=min(remaining, 0.2))
            except queue.Empty:
                pass

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        return result.get("result", {}).get("value")

    def screenshot_png(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
