"""A POP3 responder of our own for the tests: it accepts any log-in and records the commands.

usage: pop3_peer.py LOGFILE [--tls CERT KEY]
Prints "READY <port>" once it listens on 127.0.0.1; appends every command line to LOGFILE. With
--tls it offers STLS and logs "TLS" once the connection is encrypted.
"""
import socketserver
import ssl
import sys

LOG = sys.argv[1]
CONTEXT = None
if sys.argv[2:3] == ["--tls"]:
    CONTEXT = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    CONTEXT.load_cert_chain(sys.argv[3], sys.argv[4])


def log(line):
    with open(LOG, "a") as out:
        out.write(line + "\n")


class Session(socketserver.StreamRequestHandler):
    def reply(self, line):
        self.wfile.write(line.encode() + b"\r\n")

    def handle(self):
        self.reply("+OK test responder ready")
        while True:
            raw = self.rfile.readline()
            if not raw:
                return
            line = raw.decode(errors="replace").rstrip("\r\n")
            log(line)
            command = line.split(" ", 1)[0].upper()
            if command == "CAPA":
                self.reply("+OK\r\nUSER\r\n" + ("STLS\r\n" if CONTEXT else "") + ".")
            elif command == "STLS" and CONTEXT:
                self.reply("+OK begin TLS")
                self.request = CONTEXT.wrap_socket(self.request, server_side=True)
                self.rfile = self.request.makefile("rb")
                self.wfile = self.request.makefile("wb", buffering=0)
                log("TLS")
            elif command == "QUIT":
                self.reply("+OK bye")
                return
            elif command in ("USER", "PASS", "NOOP", "STAT"):
                self.reply("+OK")
            elif command == "LIST":
                self.reply("+OK\r\n.")
            else:
                self.reply("-ERR unknown command")


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


with Server(("127.0.0.1", 0), Session) as server:
    print("READY", server.server_address[1], flush=True)
    server.serve_forever()
