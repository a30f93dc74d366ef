"""A small client of talewisp-term --lsp for the tests: frames messages, reads the answers
with a bound on every wait, and ends the server whatever happens."""
import json
import os
import select
import subprocess
import time

TIMEOUT = 60  # seconds for any one answer; the sanitizer build is slow


class Server:
    def __init__(self, program):
        self.proc = subprocess.Popen([program, "--lsp"], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.buffer = b""
        self.next_id = 1000
        self.notes = []  # notifications read while waiting for answers

    def __enter__(self):
        return self

    def __exit__(self, *rest):
        self.kill()

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait(timeout=TIMEOUT)
        for stream in (self.proc.stdin, self.proc.stdout, self.proc.stderr):
            try:
                stream.close()
            except OSError:
                pass

    @staticmethod
    def frame(message):
        body = message if isinstance(message, bytes) else json.dumps(message).encode()
        return b"Content-Length: %d\r\n\r\n" % len(body) + body

    def write(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, *messages):
        """Writes the messages in one write."""
        self.write(b"".join(self.frame(m) for m in messages))

    def read(self, deadline=None):
        """The next message from the server."""
        deadline = deadline or time.monotonic() + TIMEOUT
        while True:
            head, sep, rest = self.buffer.partition(b"\r\n\r\n")
            if sep:
                length = None
                for line in head.split(b"\r\n"):
                    name, _, value = line.partition(b":")
                    if name.strip().lower() == b"content-length":
                        length = int(value)
                assert length is not None, "a header without Content-Length: %r" % head
                if len(rest) >= length:
                    self.buffer = rest[length:]
                    return json.loads(rest[:length])
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("the server did not answer in time")
            ready, _, _ = select.select([self.proc.stdout], [], [], left)
            if ready:
                chunk = os.read(self.proc.stdout.fileno(), 1 << 20)
                if not chunk:
                    raise EOFError("the server closed its output")
                self.buffer += chunk

    def answer(self, id_):
        """The answer to the request `id_`; notifications read meanwhile are kept."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            message = self.read(deadline)
            if "method" in message and "id" not in message:
                self.notes.append(message)
            elif message.get("id") == id_:
                return message
            else:
                self.notes.append(message)

    def request(self, method, params=None):
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": self.next_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return self.answer(self.next_id)

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def diagnostics(self, uri, version=None):
        """The next diagnostics published for `uri` (of `version` when given)."""
        deadline = time.monotonic() + TIMEOUT
        while True:
            for k, note in enumerate(self.notes):
                params = note.get("params", {})
                if note.get("method") == "textDocument/publishDiagnostics" and \
                        params.get("uri") == uri and \
                        (version is None or params.get("version") == version):
                    del self.notes[:k + 1]
                    return params["diagnostics"]
            self.notes.append(self.read(deadline))

    def initialize(self, capabilities=None):
        result = self.request("initialize", {"processId": None, "rootUri": None,
                                             "capabilities": capabilities or {}})
        self.notify("initialized", {})
        return result["result"]

    def open(self, uri, text, version=1):
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "teg", "version": version, "text": text}})

    def end(self):
        """shutdown and exit; the exit status."""
        answer = self.request("shutdown")
        assert answer.get("result", "missing") is None, answer
        self.notify("exit", {})
        return self.proc.wait(timeout=TIMEOUT)
