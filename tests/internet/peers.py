#!/usr/bin/python3
"""Real network peers for the Internet tests, on 127.0.0.1 only.

    peers.py smtp|http|ftp FOLDER

The peer listens on a free port and writes its number to FOLDER/port. It serves while the file
FOLDER/lease exists (the test removes it, also when it fails) and never longer than two minutes;
it removes FOLDER/port when it has stopped.

smtp  stores every accepted message as FOLDER/mail-N.eml (its bytes as the server received
      them, transparency undone) with FOLDER/mail-N.env ("MAIL FROM" and each "RCPT TO",
      one a line); a recipient whose address starts with "refused" is refused.
http  serves FOLDER/www: /files/NAME as it is, /nolength/NAME without a Content-Length,
      /held/NAME sends its header at once and its body only once FOLDER/release-NAME exists,
      /short/NAME says the whole length but ends the connection halfway.
ftp   user "tester", password "secret", home FOLDER/ftp with every right; every connection
      it takes adds a line to FOLDER/ftp-connections.
"""
import asyncio
import http.server
import os
import sys
import threading
import time

LIFETIME = 120


def write_atomically(path, data):
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


def announce(folder, port):
    write_atomically(os.path.join(folder, "port"), str(port).encode())


def leased(folder, started):
    return os.path.exists(os.path.join(folder, "lease")) and time.time() - started < LIFETIME


def run_smtp(folder, started):
    from aiosmtpd.smtp import SMTP

    class Store:
        count = 0

        async def handle_RCPT(self, server, session, envelope, address, options):
            if address.startswith("refused"):
                return "550 5.1.1 Mailbox refused"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            Store.count += 1
            base = os.path.join(folder, "mail-%d" % Store.count)
            lines = ["MAIL FROM " + envelope.mail_from] + ["RCPT TO " + r for r in envelope.rcpt_tos]
            write_atomically(base + ".env", ("\n".join(lines) + "\n").encode())
            write_atomically(base + ".eml", envelope.original_content)
            return "250 Message accepted"

    async def main():
        loop = asyncio.get_running_loop()
        handler = Store()
        server = await loop.create_server(lambda: SMTP(handler, hostname="peer.test"), "127.0.0.1", 0)
        announce(folder, server.sockets[0].getsockname()[1])
        while leased(folder, started):
            await asyncio.sleep(0.1)
        server.close()

    asyncio.run(main())


def run_http(folder, started):
    www = os.path.join(folder, "www")

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *args):
            pass

        def do_GET(self):
            parts = self.path.strip("/").split("/")
            path = os.path.join(www, parts[-1])
            if len(parts) != 2 or not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                data = f.read()
            kind = parts[0]
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if kind != "nolength":
                self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            if kind == "held":
                self.wfile.flush()
                while leased(folder, started) and not os.path.exists(os.path.join(folder, "release-" + parts[-1])):
                    time.sleep(0.05)
            if kind == "short":
                data = data[: len(data) // 2]
            self.wfile.write(data)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    announce(folder, server.server_address[1])
    while leased(folder, started):
        time.sleep(0.1)
    server.shutdown()


def run_ftp(folder, started):
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler
    from pyftpdlib.servers import FTPServer
    import logging

    logging.disable(logging.CRITICAL)
    home = os.path.join(folder, "ftp")
    os.makedirs(home, exist_ok=True)
    authorizer = DummyAuthorizer()
    authorizer.add_user("tester", "secret", home, perm="elradfmwMT")
    class Handler(FTPHandler):
        def on_connect(self):
            with open(os.path.join(folder, "ftp-connections"), "a") as f:
                f.write("connected\n")

    Handler.authorizer = authorizer
    Handler.auth_failed_timeout = 0.1  # a refused login answers at once
    server = FTPServer(("127.0.0.1", 0), Handler)
    announce(folder, server.address[1])
    while leased(folder, started):
        server.serve_forever(timeout=0.05, blocking=False)
    server.close_all()


def main():
    kind, folder = sys.argv[1], sys.argv[2]
    runners = {"smtp": run_smtp, "http": run_http, "ftp": run_ftp}
    try:
        runners[kind](folder, time.time())
    finally:
        # Tells the test that the peer is gone and its folder may go.
        if os.path.exists(os.path.join(folder, "port")):
            os.remove(os.path.join(folder, "port"))


if __name__ == "__main__":
    main()
