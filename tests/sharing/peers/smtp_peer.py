"""An SMTP server for the tests, built on aiosmtpd: it keeps every message it receives.

usage: smtp_peer.py OUTDIR [--tls CERT KEY] [--require-tls] [--auth USER PASSWORD] [--refuse ADDRESS]

Prints "READY <port>" once it listens on 127.0.0.1. Each message lands in OUTDIR as N.eml (the data
as received) and N.json (envelope sender and recipients, whether TLS was on, who logged in).
"""
import json
import pathlib
import socket
import ssl
import sys
import logging

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult

logging.getLogger("mail.log").setLevel(logging.ERROR)  # aiosmtpd warns about its own use of login_data


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Keeper:
    def __init__(self, outdir, refused):
        self.outdir = pathlib.Path(outdir)
        self.refused = refused
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refused:
            return "550 5.1.1 No such user here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = self.outdir / str(self.count)
        (stem.with_suffix(".eml")).write_bytes(envelope.original_content or envelope.content)
        login = session.auth_data.login.decode() if session.authenticated and session.auth_data else None
        facts = {"mail_from": envelope.mail_from, "rcpt_tos": envelope.rcpt_tos,
                 "tls": session.ssl is not None, "login": login}
        (stem.with_suffix(".json")).write_text(json.dumps(facts))
        return "250 Message accepted for delivery"


def main(args):
    outdir, refused, kwargs = args[0], set(), {"data_size_limit": 64 * 1024 * 1024}
    rest = args[1:]
    while rest:
        option = rest.pop(0)
        if option == "--tls":
            context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
            context.load_cert_chain(rest.pop(0), rest.pop(0))
            kwargs["tls_context"] = context
        elif option == "--require-tls":
            kwargs["require_starttls"] = True
        elif option == "--auth":
            user, password = rest.pop(0).encode(), rest.pop(0).encode()

            def authenticator(server, session, envelope, mechanism, data, user=user, password=password):
                return AuthResult(success=data.login == user and data.password == password, auth_data=data)

            kwargs.update(authenticator=authenticator, auth_required=True)
        elif option == "--refuse":
            refused.add(rest.pop(0).lower())
    port = free_port()
    controller = Controller(Keeper(outdir, refused), hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print("READY", port, flush=True)
    try:
        sys.stdin.read()  # runs until the test closes our input or ends us
    finally:
        controller.stop()


main(sys.argv[1:])
