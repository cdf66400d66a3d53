"""The link check tests' web server on 127.0.0.1: one path per case the checker must judge.

Prints its port on the first line of standard output and ends when standard input closes.
GET /stats answers with the most requests that were in flight at the same time (JSON).
"""
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit, parse_qs

lock = threading.Lock()
in_flight = 0
most_in_flight = 0
seen = {}

REDIRECTS = {
    "/moved": (301, "/moved-2"),
    "/moved-2": (308, "/ok"),
    "/moved-then-temporary": (301, "/temporary"),
    "/temporary": (302, "/ok"),
    "/see-other": (303, "/ok"),
    "/to-missing": (301, "/missing"),
    "/circle": (301, "/circle-2"),
    "/circle-2": (301, "/circle"),
}

STATUS = {"/missing": 404, "/removed": 410, "/forbidden": 403, "/login": 401, "/broken": 500,
          "/unavailable": 503}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, headers=(), body=b""):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def respond(self):
        url = urlsplit(self.path)
        path, query = url.path, parse_qs(url.query)
        with lock:
            seen[path] = seen.get(path, 0) + 1
            times_seen = seen[path]
        if path == "/stats":
            return self.answer(200, [("Content-Type", "application/json")],
                               json.dumps({"mostInFlight": most_in_flight}).encode())
        if path in REDIRECTS:
            status, target = REDIRECTS[path]
            return self.answer(status, [("Location", target)])
        if path in STATUS:
            return self.answer(STATUS[path], body=b"<html>no</html>")
        if path == "/rate-limited":
            return self.answer(429, [("Retry-After", "3600")])
        if path == "/rate-limited-briefly":
            if times_seen == 1:
                return self.answer(429, [("Retry-After", "1")])
            return self.answer(200, body=b"ok")
        if path == "/stall":
            time.sleep(30)
            return self.answer(200)
        if path == "/no-head":
            return self.answer(405 if self.command == "HEAD" else 200, body=b"page")
        if path == "/head-says-missing":
            return self.answer(404 if self.command == "HEAD" else 200, body=b"page")
        if path == "/slow":
            time.sleep(int(query.get("ms", ["0"])[0]) / 1000.0)
            return self.answer(200, body=b"page")
        if path == "/ok" or path.startswith("/page"):
            return self.answer(200, [("Content-Type", "text/html")], b"<html>page</html>" * 64)
        return self.answer(404)

    def counted(self):
        global in_flight, most_in_flight
        with lock:
            in_flight += 1
            most_in_flight = max(most_in_flight, in_flight)
        try:
            self.respond()
        finally:
            with lock:
                in_flight -= 1

    def do_GET(self):
        if self.path == "/stats":
            return self.respond()
        self.counted()

    def do_HEAD(self):
        self.counted()


def main():
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.request_queue_size = 128
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
