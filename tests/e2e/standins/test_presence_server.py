"""Tests of presence_server.py through its command line and raw sockets on 127.0.0.1.

    python3 -m unittest discover -s tests/e2e/standins -p 'test_*.py'
"""

import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import presence_server  # noqa: E402  (found through the path set just above)

PROXY_REQUEST = (
    b"GET http://presence.example.invalid:80/pa?p=2:12345:50 HTTP/1.0\r\n"
    b"Accept: */*\r\n"
    b"User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)\r\n"
    b"x-Odd-Case:   kept  as sent \r\n"
    b"Pragma: no-cache\r\n"
    b"\r\n"
)
# How long a step the server must take may last: generous, as a busy machine may hold it up for
# seconds; the waits end as soon as the step is done.
WAIT_SECONDS = 60


class PresenceServerTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory(prefix="presence-server-test-")
        self.addCleanup(self.scratch.cleanup)
        self.directory = Path(self.scratch.name) / "presence"
        port_file = Path(self.scratch.name) / "port"
        self.process = subprocess.Popen(
            [sys.executable, str(HERE / "presence_server.py"), "--dir", str(self.directory),
             "--port-file", str(port_file)],
            stderr=subprocess.DEVNULL,
        )
        self.addCleanup(self.stop_server)
        deadline = time.monotonic() + WAIT_SECONDS
        while not port_file.exists() and time.monotonic() < deadline:
            time.sleep(0.02)
        self.port = int(port_file.read_text())

    def stop_server(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def control(self, **files):
        for name, content in files.items():
            data = content if isinstance(content, bytes) else content.encode()
            (self.directory / name.replace("_", "-")).write_bytes(data)

    def connect(self):
        client = socket.create_connection(("127.0.0.1", self.port), timeout=WAIT_SECONDS)
        self.addCleanup(client.close)
        return client

    def hanging_client(self):
        """A client whose request the server, in hang mode, leaves unanswered."""
        self.control(mode="hang")
        client = self.connect()
        client.sendall(PROXY_REQUEST)
        client.settimeout(0.3)
        with self.assertRaises(socket.timeout):
            client.recv(1)
        client.settimeout(WAIT_SECONDS)
        return client

    def exchange(self, request=PROXY_REQUEST):
        """Everything the server sends back until it closes the connection."""
        client = self.connect()
        client.sendall(request)
        answer = b""
        while chunk := client.recv(4096):
            answer += chunk
        return answer

    def logged_requests(self):
        log = (self.directory / "requests.log").read_bytes()
        return log.split(presence_server.SEPARATOR)[:-1]

    def connection_records(self):
        try:
            return (self.directory / "connections.log").read_text().splitlines()
        except OSError:
            return []

    def wait_for_record(self, record):
        deadline = time.monotonic() + WAIT_SECONDS
        while record not in self.connection_records() and time.monotonic() < deadline:
            time.sleep(0.02)
        self.assertIn(record, self.connection_records())

    def receive_exactly(self, client, count):
        data = b""
        while len(data) < count:
            piece = client.recv(min(count - len(data), 1 << 20))
            self.assertTrue(piece, f"closed after {len(data)} of {count} bytes")
            data += piece
        return data

    def receive_head(self, client):
        data = b""
        while b"\r\n\r\n" not in data:
            piece = client.recv(1)
            self.assertTrue(piece)
            data += piece
        return data

    def test_logs_each_request_byte_for_byte_before_answering(self):
        post = b"POST http://h:80/x HTTP/1.0\r\nContent-Length: 5\r\n\r\nhello"
        self.exchange()
        self.exchange(post)
        self.assertEqual(self.logged_requests(), [PROXY_REQUEST, post])

    def test_answers_as_the_control_files_say_at_the_time(self):
        gif = presence_server.DEFAULT_BODY
        # As in a suite, a control file stays in force until it is changed.
        cases = [
            ("defaults", {},
             b"HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: 43\r\n"
             b"Connection: close\r\n\r\n" + gif),
            ("normal with status, type and body",
             {"mode": "normal\n", "status": "404 Not Found\n", "content_type": "text/plain",
              "body": b"gone\r\n"},
             b"HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 6\r\n"
             b"Connection: close\r\n\r\ngone\r\n"),
            ("empty", {"mode": "empty", "status": "500 Oops", "body": b"ignored"},
             b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n"
             b"Connection: close\r\n\r\n"),
            ("partial", {"mode": "partial", "status": "200 OK", "body": b"0123456789"},
             b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 10\r\n"
             b"Connection: close\r\n\r\n01234"),
            ("close", {"mode": "close"}, b""),
            ("unknown mode answers normally", {"mode": "sideways", "body": b"x"},
             b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n"
             b"Connection: close\r\n\r\nx"),
            ("a redirect to the address asked for", {"mode": "redirect"},
             b"HTTP/1.0 302 Found\r\nContent-Type: text/html\r\nContent-Length: 0\r\n"
             b"Location: http://presence.example.invalid:80/pa?p=2:12345:50\r\n"
             b"Connection: close\r\n\r\n"),
            ("a redirect to another place", {"mode": "redirect", "location": "file:///C:/x"},
             b"HTTP/1.0 302 Found\r\nContent-Type: text/html\r\nContent-Length: 0\r\n"
             b"Location: file:///C:/x\r\nConnection: close\r\n\r\n"),
            ("the place redirected to is answered normally",
             {"mode": "redirect", "location": "http://presence.example.invalid:80/pa?p=2:12345:50",
              "body": b"x"},
             b"HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 1\r\n"
             b"Connection: close\r\n\r\nx"),
        ]
        for label, files, expected in cases:
            with self.subTest(label):
                self.control(**files)
                self.assertEqual(self.exchange(), expected)
        self.assertEqual(len(self.logged_requests()), len(cases))

    def test_a_hanging_client_holds_up_nobody_and_the_server_still_stops(self):
        hanging = self.hanging_client()

        self.control(mode="normal", body=b"ok")
        self.assertTrue(self.exchange().endswith(b"\r\n\r\nok"))

        self.process.send_signal(signal.SIGTERM)
        self.assertEqual(self.process.wait(timeout=WAIT_SECONDS), 0)
        self.assertEqual(hanging.recv(1), b"")
        self.assertEqual(len(self.logged_requests()), 2)

    def test_a_hang_ends_when_the_mode_changes(self):
        hanging = self.hanging_client()

        self.control(mode="normal")
        self.assertEqual(hanging.recv(1), b"")

    def slow_answer(self, mode):
        """A client of a slow mode, and the first bytes it gets."""
        self.control(mode=mode, status="200 OK", content_type="image/gif", body=b"GIF")
        client = self.connect()
        client.sendall(PROXY_REQUEST)
        return client, client.recv(4096)

    def test_a_trickled_body_comes_after_the_whole_head_a_byte_at_a_time(self):
        client, first = self.slow_answer("trickle-body")
        self.assertEqual(first, b"HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n"
                                b"Content-Length: 3\r\nConnection: close\r\n\r\n")
        self.assertEqual([client.recv(4096) for _ in range(4)], [b"G", b"I", b"F", b""])

    def test_a_trickled_head_comes_a_byte_at_a_time_until_the_mode_changes(self):
        client, first = self.slow_answer("trickle-head")
        self.assertEqual((first, client.recv(4096)), (b"H", b"T"))
        self.control(mode="normal")
        self.assertEqual(client.recv(4096), b"")

    def test_a_held_trickle_goes_on_beside_other_answers_until_the_hold_goes(self):
        self.control(hold="")
        client, first = self.slow_answer("trickle-head")
        self.control(mode="normal", body=b"ok")
        self.assertTrue(self.exchange().endswith(b"\r\n\r\nok"))
        self.assertEqual((first, client.recv(4096)), (b"H", b"T"))
        (self.directory / "hold").unlink()
        self.assertEqual(client.recv(4096), b"")

    def test_an_endless_body_is_announced_and_never_comes(self):
        client, first = self.slow_answer("endless-body")
        self.assertIn(b"Content-Length: 2000000000\r\n", first)
        self.assertTrue(first.endswith(b"\r\n\r\n"))
        client.settimeout(0.3)
        with self.assertRaises(socket.timeout):
            client.recv(1)
        client.settimeout(WAIT_SECONDS)
        self.control(mode="normal")
        self.assertEqual(client.recv(1), b"")

    def test_records_each_connection_and_whether_the_client_closed_it_first(self):
        self.exchange()
        hanging = self.hanging_client()
        hanging.close()
        self.wait_for_record("2 closed by client")
        self.assertEqual(self.connection_records(),
                         ["1 open normal", "1 closed by server", "2 open hang",
                          "2 closed by client"])

    def test_a_late_or_stalled_answer_pauses_where_its_mode_says_and_comes_whole(self):
        body = bytes(range(256)) * 4
        head = presence_server.response_head("200 OK", "image/gif", len(body))
        pause = 0.5
        # Where the pause falls: the bytes from there on come no sooner than the pause after
        # the request (a busy machine only makes them later).
        cases = [("late", 0), ("stall-head", len(head) // 2),
                 ("stall-body", len(head) + len(body) // 2)]
        for mode, before in cases:
            with self.subTest(mode):
                self.control(mode=mode, pause=str(pause), status="200 OK",
                             content_type="image/gif", body=body)
                client = self.connect()
                asked = time.monotonic()
                client.sendall(PROXY_REQUEST)
                first = self.receive_exactly(client, before)
                rest = self.receive_exactly(client, 1)
                self.assertGreaterEqual(time.monotonic() - asked, pause)
                while piece := client.recv(4096):
                    rest += piece
                self.assertEqual(first + rest, head + body)

    def test_a_flood_comes_as_fast_as_it_is_taken_until_the_mode_changes_then_waits(self):
        body = b"GIF89a-picture"
        flood = 20 << 20
        for mode, announced in (("flood-chunked", b"Transfer-Encoding: chunked\r\n"),
                                ("flood-length", b"Content-Length: 2000000000\r\n")):
            with self.subTest(mode):
                self.control(mode=mode, status="200 OK", content_type="image/gif", body=body)
                client = self.connect()
                client.sendall(PROXY_REQUEST)
                self.assertIn(announced, self.receive_head(client))
                if mode == "flood-chunked":
                    self.assertEqual(self.receive_exactly(client, len(body) + 5),
                                     b"e\r\n" + body + b"\r\n")
                    for _ in range(flood // len(presence_server.FLOOD_PIECE)):
                        self.assertEqual(self.receive_exactly(client, 65536 + 9),
                                         b"10000\r\n" + bytes(65536) + b"\r\n")
                else:
                    self.assertEqual(self.receive_exactly(client, len(body)), body)
                    self.assertEqual(self.receive_exactly(client, flood), bytes(flood))
                # Once the mode changes the flood stops (what was under way still comes), and
                # the connection stays open until the client closes it.
                self.control(mode="normal")
                client.settimeout(1)
                after = 0
                try:
                    while piece := client.recv(1 << 20):
                        after += len(piece)
                        self.assertLess(after, 200 << 20, "the flood goes on")
                except socket.timeout:
                    pass
                number = len(self.logged_requests())
                self.assertNotIn(f"{number} closed by server", self.connection_records())
                client.close()
                self.wait_for_record(f"{number} closed by client")


if __name__ == "__main__":
    unittest.main()
