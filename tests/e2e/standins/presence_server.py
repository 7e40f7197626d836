#!/usr/bin/env python3
"""Stands in for the presence service in the end-to-end tests.

The program fetches its presence image over HTTP through WinINet; the tests point the Wine
prefix's proxy setting at this server, so every request reaches it in proxy form
("GET http://host:80/path HTTP/1.0"), whatever host the program names. Nothing leaves
127.0.0.1.

    presence_server.py --dir DIR --port-file FILE

The server listens on a free port of 127.0.0.1 and writes the port number to FILE once it
accepts connections (written to a temporary name and renamed, so a reader never sees half of it).

DIR is both the control panel and the record, read afresh for every request:
    requests.log   every request as received, byte for byte (request line, headers, the blank
                   line and any body announced by Content-Length), followed by SEPARATOR
    connections.log
                   a line "N open MODE" as the answer to the Nth request begins, and "N closed by
                   client" or "N closed by server" once its connection is over: by client when
                   the client closed it (or reset it) first
    mode           how to answer: normal (the default), empty, close, partial, hang, late,
                   stall-head, stall-body, trickle-head, trickle-body, endless-body,
                   flood-chunked, flood-length or redirect
    status         status code and reason for normal and partial, e.g. "404 Not Found";
                   "200 OK" when missing
    content-type   Content-Type of the answer; "image/gif" when missing
    body           the body bytes; a transparent 1x1 GIF when missing
    pause          seconds, for late and the stalls; 1.5 when missing
    hold           while it is there, a slow answer goes on whatever the mode file says, so
                   that other requests can be answered otherwise beside it
    location       where redirect sends the client, which is answered normally there; when
                   missing, the address asked for, so that every answer sends it to the same
                   place again

The modes:
    normal   the status, content type and body, with Content-Length
    empty    "200 OK" with Content-Length 0 and no body
    close    the connection is closed without an answer
    partial  headers announcing the whole body, half of the body, then the connection closes
    hang     nothing at all, until the client gives up, the server stops or the mode file stops
             saying hang; then the connection closes. Under Wine, WinINet never gives up by
             itself, so a test that hangs the program ends the hang this way.
    late           the normal answer, after a pause before its first byte
    stall-head     the normal answer, with a pause after the first half of its head
    stall-body     the normal answer, with a pause after its head and the first half of its body
    trickle-head   the normal answer, its head one byte a second
    trickle-body   the normal head at once, then its body one byte a second
    endless-body   a head announcing 2,000,000,000 bytes, then nothing, the connection open
    flood-chunked  a chunked answer: the body as its first chunk, then chunks of zeros as fast as
                   the client takes them, without end
    flood-length   a head announcing 2,000,000,000 bytes, the body, then zeros as fast as the
                   client takes them
    redirect       "302 Found" with a Location header and an empty body

The slow modes (hang, the trickles, endless-body and the floods) go on until the client leaves,
the server stops, or the mode file says something else while there is no hold file. The floods
stop sending then, but keep the connection open until the client closes it, so that the record
tells whether it does.

Each connection has its own thread, so a hanging client holds up nobody else. SIGTERM or SIGINT
stops the server: it stops accepting, ends the hanging connections and exits with 0.
"""

import argparse
import os
import signal
import socket
import socketserver
import sys
import threading
import time
from pathlib import Path

SEPARATOR = b"-- end of request --\n"

DEFAULT_STATUS = "200 OK"
DEFAULT_CONTENT_TYPE = "image/gif"
# A transparent 1x1 GIF, the usual answer of a presence counter.
DEFAULT_BODY = bytes.fromhex(
    "47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b"
)
MODES = ("normal", "empty", "close", "partial", "hang", "late", "stall-head", "stall-body",
         "trickle-head", "trickle-body", "endless-body", "flood-chunked", "flood-length",
         "redirect")
# The trickles send one byte this often.
TRICKLE_SECONDS = 1.0
DEFAULT_PAUSE_SECONDS = 1.5
# What an endless answer announces.
ENDLESS_LENGTH = 2_000_000_000
# The floods send zeros in pieces of this many bytes.
FLOOD_PIECE = bytes(64 * 1024)

# A request head larger than this is not one the program sends; it is logged as it is.
MAX_HEAD_BYTES = 64 * 1024
# How often waiting connections look whether the server is stopping.
POLL_SECONDS = 0.1


def read_text(path, default):
    try:
        text = path.read_text(encoding="utf-8").strip()
    except OSError:
        return default
    return text or default


def read_bytes(path, default):
    try:
        return path.read_bytes()
    except OSError:
        return default


def mode_still(server, mode):
    """A condition: whether a slow answer in mode goes on (the mode file still says mode, or a
    hold file is there), looked at every POLL_SECONDS at most (a flood asks between every two
    pieces)."""
    looked = [0.0, True]

    def still():
        now = time.monotonic()
        if now - looked[0] >= POLL_SECONDS:
            held = (server.directory / "hold").exists()
            looked[:] = [now, held or server.mode() == mode]
        return looked[1]
    return still


def head_end(data):
    """The length of the request head in data, blank line included; None while incomplete."""
    for terminator in (b"\r\n\r\n", b"\n\n"):
        index = data.find(terminator)
        if index >= 0:
            return index + len(terminator)
    return None


def announced_body_length(head):
    for line in head.split(b"\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            try:
                return max(0, int(value.strip()))
            except ValueError:
                return 0
    return 0


class Connection:
    """Reads from and writes to a client socket without ever blocking longer than POLL_SECONDS,
    so that a stopping server is noticed, and notes whether the client went away."""

    def __init__(self, sock, stopping):
        self.sock = sock
        self.stopping = stopping
        self.client_gone = False
        sock.settimeout(POLL_SECONDS)

    def receive(self, keep_waiting=lambda: True):
        """The next bytes; b"" when the client has closed, the server is stopping or
        keep_waiting() turns false."""
        while not self.stopping.is_set() and keep_waiting():
            try:
                data = self.sock.recv(4096)
            except socket.timeout:
                continue
            except OSError:
                data = b""
            self.client_gone = self.client_gone or not data
            return data
        return b""

    def read_request(self):
        """The raw request, head and announced body; None when nothing arrived."""
        data = b""
        while (end := head_end(data)) is None and len(data) < MAX_HEAD_BYTES:
            chunk = self.receive()
            if not chunk:
                return data or None
            data += chunk
        end = end or len(data)
        wanted = end + announced_body_length(data[:end])
        while len(data) < wanted:
            chunk = self.receive()
            if not chunk:
                break
            data += chunk
        return data

    def wait_while(self, condition):
        """Drops whatever arrives while condition() holds and the client stays."""
        while self.receive(condition):
            pass

    def send(self, data, keep_going=lambda: True):
        """Sends all of data, however slowly the client takes it, while keep_going() holds;
        whether it was all sent."""
        view = memoryview(data)
        while view:
            if self.stopping.is_set() or not keep_going():
                return False
            try:
                view = view[self.sock.send(view):]
            except socket.timeout:
                continue
            except OSError:
                self.client_gone = True
                return False
        return True

    def notice_if_client_left(self):
        """Notes a client that closed its end while nothing was read from it."""
        if self.client_gone:
            return
        try:
            self.sock.setblocking(False)
            self.client_gone = not self.sock.recv(1, socket.MSG_PEEK)
        except BlockingIOError:
            pass
        except OSError:
            self.client_gone = True

    def pause(self, seconds):
        """Waits; False when the server is stopping meanwhile."""
        return not self.stopping.wait(seconds)

    def trickle(self, data, keep_going):
        """Sends data a byte at a time, each after TRICKLE_SECONDS, while keep_going() holds."""
        for index in range(len(data)):
            if not self.pause(TRICKLE_SECONDS) or not keep_going():
                return False
            if not self.send(data[index:index + 1]):
                return False
        return True

    def flood(self, pieces, keep_going):
        """Sends the pieces one after the other, as fast as the client takes them, while
        keep_going() holds."""
        for piece in pieces:
            if not self.send(piece, keep_going):
                return


def response_head(status, content_type, length, location=None):
    """The head of an answer; a length of None announces a chunked body."""
    return (
        f"HTTP/1.0 {status}\r\n"
        f"Content-Type: {content_type}\r\n"
        + (f"Content-Length: {length}\r\n" if length is not None
           else "Transfer-Encoding: chunked\r\n")
        + (f"Location: {location}\r\n" if location else "")
        + "Connection: close\r\n"
        "\r\n"
    ).encode("latin-1")


def chunk(data):
    return b"%x\r\n" % len(data) + data + b"\r\n"


def flood_pieces(body, chunked):
    """The body, then zeros without end (as chunks when chunked)."""
    if body:
        yield chunk(body) if chunked else body
    filler = chunk(FLOOD_PIECE) if chunked else FLOOD_PIECE
    sent = len(body)
    while chunked or sent + len(filler) <= ENDLESS_LENGTH:
        sent += len(FLOOD_PIECE)
        yield filler


def requested_address(request_line):
    """The address of a request line: absolute in the proxy form, else a path."""
    parts = request_line.split(" ")
    return parts[1] if len(parts) >= 2 else "/"


def same_address(a, b):
    """Whether two web addresses name one place; the proxy form spells out port 80."""
    def without_default_port(address):
        scheme, separator, rest = address.partition("://")
        host, slash, path = rest.partition("/")
        return scheme.lower() + separator + host.lower().removesuffix(":80") + slash + path
    return without_default_port(a) == without_default_port(b)


class PresenceHandler(socketserver.BaseRequestHandler):
    def handle(self):
        server = self.server
        connection = Connection(self.request, server.stopping)
        request = connection.read_request()
        if request is None:
            return
        number = server.log_request(request)

        mode = server.mode()
        if mode not in MODES:
            print(f"presence_server: unknown mode {mode!r}, answering normally", file=sys.stderr)
            mode = "normal"
        server.record(number, f"open {mode}")
        try:
            self.answer(connection, mode, request)
        finally:
            connection.notice_if_client_left()
            server.record(number, "closed by " + ("client" if connection.client_gone else "server"))
        # The connection closes when handle returns.

    def answer(self, connection, mode, request):
        server = self.server
        status = read_text(server.directory / "status", DEFAULT_STATUS)
        content_type = read_text(server.directory / "content-type", DEFAULT_CONTENT_TYPE)
        body = read_bytes(server.directory / "body", DEFAULT_BODY)
        try:
            pause = float(read_text(server.directory / "pause", str(DEFAULT_PAUSE_SECONDS)))
        except ValueError:
            pause = DEFAULT_PAUSE_SECONDS
        request_line = request.split(b"\n", 1)[0].strip().decode("latin-1")
        print(f"presence_server: {request_line} -> {mode}", file=sys.stderr, flush=True)
        still = mode_still(server, mode)
        head = response_head(status, content_type, len(body))

        if mode == "normal":
            connection.send(head + body)
        elif mode == "empty":
            connection.send(response_head(DEFAULT_STATUS, content_type, 0))
        elif mode == "partial":
            connection.send(head + body[: len(body) // 2])
        elif mode == "hang":
            connection.wait_while(still)
        elif mode in ("late", "stall-head", "stall-body"):
            answer = head + body
            split = {"late": 0, "stall-head": len(head) // 2,
                     "stall-body": len(head) + len(body) // 2}[mode]
            if connection.send(answer[:split]) and connection.pause(pause):
                connection.send(answer[split:])
        elif mode == "trickle-head":
            if connection.trickle(head, still):
                connection.send(body)
        elif mode == "trickle-body":
            if connection.send(head):
                connection.trickle(body, still)
        elif mode == "endless-body":
            connection.send(response_head(status, content_type, ENDLESS_LENGTH))
            connection.wait_while(still)
        elif mode in ("flood-chunked", "flood-length"):
            chunked = mode == "flood-chunked"
            if connection.send(response_head(status, content_type,
                                             None if chunked else ENDLESS_LENGTH)):
                connection.flood(flood_pieces(body, chunked), still)
                if not connection.client_gone:
                    connection.wait_while(lambda: True)
        elif mode == "redirect":
            asked = requested_address(request_line)
            location = read_text(server.directory / "location", asked)
            if same_address(location, asked) and (server.directory / "location").exists():
                connection.send(head + body)
            else:
                connection.send(response_head("302 Found", "text/html", 0, location))
        # "close": nothing is sent.


class PresenceServer(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = False
    block_on_close = True  # server_close waits for the connection threads

    def __init__(self, directory):
        super().__init__(("127.0.0.1", 0), PresenceHandler)
        self.directory = directory
        self.stopping = threading.Event()
        self.log_lock = threading.Lock()
        self.requests = 0

    def mode(self):
        return read_text(self.directory / "mode", "normal")

    def log_request(self, request):
        """Logs the request; its number, from 1."""
        with self.log_lock, open(self.directory / "requests.log", "ab") as log:
            log.write(request + SEPARATOR)
            log.flush()
            self.requests += 1
            return self.requests

    def record(self, number, event):
        with self.log_lock, open(self.directory / "connections.log", "a", encoding="ascii") as log:
            log.write(f"{number} {event}\n")

    def stop(self):
        self.stopping.set()
        self.shutdown()
        self.server_close()


def write_port_file(path, port):
    temporary = path.with_name(path.name + ".tmp")
    temporary.write_text(f"{port}\n", encoding="ascii")
    os.replace(temporary, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", required=True, type=Path, help="control and log directory")
    parser.add_argument("--port-file", required=True, type=Path, help="where to write the port")
    arguments = parser.parse_args()
    arguments.dir.mkdir(parents=True, exist_ok=True)

    stop_requested = threading.Event()
    for signal_number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(signal_number, lambda *_: stop_requested.set())

    server = PresenceServer(arguments.dir)
    serving = threading.Thread(
        target=server.serve_forever, kwargs={"poll_interval": POLL_SECONDS}
    )
    serving.start()
    write_port_file(arguments.port_file, server.server_address[1])
    print(f"presence_server: listening on 127.0.0.1:{server.server_address[1]}", file=sys.stderr,
          flush=True)

    while not stop_requested.wait(POLL_SECONDS):
        pass
    server.stop()
    serving.join()
    return 0


if __name__ == "__main__":
    sys.exit(main())
