#!/usr/bin/python3
"""A web server on 127.0.0.1 for the update-check tests and benchmark.

Serves the files below --root. --mode picks how it misbehaves:
  files      answers HEAD and GET with the file and its length (404 when missing)
  no-length  like files, but announces no length (the body ends when the connection closes)
  html       answers every path with 200 and an HTML page
  truncate   announces the whole length, sends half of the file, then closes the connection
  huge       announces 200 MB and then sends the file
  endless    announces no length and sends bytes until the client goes away
  slow       sends the file in pieces of --piece bytes, --delay seconds apart
  stall      reads the request and never answers
  redirect   sends every path through --hops redirects (/hop/N/PATH) before serving it
With --certificate and --key it speaks https. The chosen port is printed on the first line of standard output. Every request line is appended
to --log when given.
"""
import argparse
import http.server
import os
import socket
import ssl
import sys
import threading
import time
import urllib.parse

HUGE = 200 * 1024 * 1024
HTML = b"<html><head><title>Welcome</title></head><body><p>Our shop</p></body></html>\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "UpdateTestServer/1.0"
    options = None

    def log_message(self, format, *args):
        pass  # http.server's own log lines; every request is recorded once by record()

    def record(self):
        if self.options.log:
            with open(self.options.log, "a", encoding="utf-8") as log:
                log.write("%s %s %s\n" % (self.command, self.path, self.headers.get("User-Agent", "")))

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body):
        self.record()
        mode = self.options.mode
        path = self.path.split("?", 1)[0]
        if mode == "stall":
            time.sleep(3600)
            return
        if mode == "html":
            return self.send_bytes(HTML, "text/html", send_body)
        if mode == "redirect":
            return self.redirect(path, send_body)
        file = self.file_for(path)
        if file is None:
            return self.send_bytes(b"<html><body>Not Found</body></html>", "text/html", send_body, status=404)
        size = os.path.getsize(file)
        if mode == "no-length" or mode == "endless":
            self.send_response(200)
            self.send_header("Content-Type", "image/gif")
            self.send_header("Connection", "close")
            self.end_headers()
            if send_body:
                self.send_file(file, size)
                while mode == "endless":
                    self.wfile.write(b"\0" * 65536)
            self.close_connection = True
            return
        announced = HUGE if mode == "huge" else size
        self.send_response(200)
        self.send_header("Content-Type", "image/gif")
        self.send_header("Content-Length", str(announced))
        self.send_header("Last-Modified", "Mon, 01 Jan 2024 10:00:00 GMT")
        if mode == "truncate":
            self.send_header("Connection", "close")
        self.end_headers()
        if not send_body:
            return
        if mode == "truncate":
            self.send_file(file, size // 2)
            self.wfile.flush()
            self.connection.shutdown(socket.SHUT_RDWR)
            self.close_connection = True
        elif mode == "slow":
            self.send_slowly(file, size)
        else:
            self.send_file(file, size)

    def file_for(self, path):
        root = os.path.realpath(self.options.root)
        file = os.path.realpath(os.path.join(root, urllib.parse.unquote(path).lstrip("/")))
        if not file.startswith(root + os.sep) or not os.path.isfile(file):
            return None
        return file

    def redirect(self, path, send_body):
        hops = 0
        if path.startswith("/hop/"):
            rest = path[len("/hop/"):]
            number, _, tail = rest.partition("/")
            hops, path = int(number), "/" + tail
        if hops < self.options.hops:
            self.send_response(302)
            self.send_header("Location", "/hop/%d%s" % (hops + 1, path))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        file = self.file_for(path)
        if file is None:
            return self.send_bytes(b"missing", "text/plain", send_body, status=404)
        size = os.path.getsize(file)
        self.send_response(200)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if send_body:
            self.send_file(file, size)

    def send_bytes(self, data, content_type, send_body, status=200):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if send_body:
            self.wfile.write(data)

    def send_file(self, file, count):
        self.wfile.flush()
        with open(file, "rb") as source:
            self.connection.sendfile(source, 0, count)

    def send_slowly(self, file, size):
        with open(file, "rb") as source:
            while True:
                piece = source.read(self.options.piece)
                if not piece:
                    return
                self.wfile.write(piece)
                self.wfile.flush()
                time.sleep(self.options.delay)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Clients that hang up early are what several modes provoke; anything else is reported.
        if not isinstance(sys.exc_info()[1], (ConnectionError, ssl.SSLError)):
            super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--mode", default="files")
    parser.add_argument("--hops", type=int, default=1)
    parser.add_argument("--piece", type=int, default=4096)
    parser.add_argument("--delay", type=float, default=0.2)
    parser.add_argument("--log")
    parser.add_argument("--certificate")
    parser.add_argument("--key")
    Handler.options = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if Handler.options.certificate:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(Handler.options.certificate, Handler.options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    # Ends with its parent: the tests close standard input when they are done.
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
