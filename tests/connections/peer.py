#!/usr/bin/env python3
"""A far end for the connection tests, driven line by line by the test program.

The test program listens on 127.0.0.1 and starts this script with its port; the script connects
back and answers one line per command. It reads frames itself (four hexadecimal digits of
length, then the bytes), so the program's framing is checked by code other than its own. It
ends, closing every connection and stopping socat, when the test program's connection closes
or after a minute at most, so a test that fails leaves nothing behind.

Commands (bytes travel as hexadecimal text):
  connect PORT            -> ok ID | fail
  send ID HEX             -> ok               (one write, exactly these bytes)
  frame ID TIMEOUT_MS     -> frame HEX | eof | timeout
  reset ID                -> ok               (closed with a reset instead of a goodbye)
  close ID                -> ok
  pty                     -> ok PATH          (socat pair; COM5 of the Wine prefix is one end)
  ptywrite HEX            -> ok
  ptyread COUNT TIMEOUT_MS -> bytes HEX       (what arrived, up to COUNT bytes)
  quit                    -> ok               (once everything is closed and put back)
"""
import os
import select
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

LIFETIME = 60


def read_exactly(sock, count, deadline):
    data = b""
    while len(data) < count:
        left = deadline - time.monotonic()
        if left <= 0:
            return data, "timeout"
        sock.settimeout(left)
        try:
            chunk = sock.recv(count - len(data))
        except socket.timeout:
            return data, "timeout"
        except OSError:
            return data, "eof"
        if not chunk:
            return data, "eof"
        data += chunk
    return data, None


class Peer:
    def __init__(self):
        self.connections = {}
        self.next_id = 0
        self.socat = None
        self.pty_fd = None
        self.link = None
        self.target = None
        self.saved_link = None
        self.folder = tempfile.mkdtemp(prefix="ztx-peer-")

    def connect(self, port):
        try:
            sock = socket.create_connection(("127.0.0.1", int(port)), timeout=10)
        except OSError:
            return "fail"
        self.next_id += 1
        self.connections[self.next_id] = sock
        return "ok %d" % self.next_id

    def send(self, ident, hexbytes):
        sock = self.connections[int(ident)]
        sock.settimeout(10)
        sock.sendall(bytes.fromhex(hexbytes))
        return "ok"

    def frame(self, ident, timeout_ms):
        sock = self.connections[int(ident)]
        deadline = time.monotonic() + int(timeout_ms) / 1000
        header, failure = read_exactly(sock, 4, deadline)
        if failure:
            return failure
        payload, failure = read_exactly(sock, int(header.decode("ascii"), 16), deadline)
        if failure:
            return failure
        return "frame " + payload.hex()

    def reset(self, ident):
        sock = self.connections.pop(int(ident))
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        sock.close()
        return "ok"

    def close(self, ident):
        self.connections.pop(int(ident)).close()
        return "ok"

    def pty(self):
        near = os.path.join(self.folder, "near")
        far = os.path.join(self.folder, "far")
        self.socat = subprocess.Popen(
            ["socat", "pty,raw,echo=0,link=" + near, "pty,raw,echo=0,link=" + far],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not (os.path.exists(near) and os.path.exists(far)):
            if time.monotonic() > deadline or self.socat.poll() is not None:
                return "fail"
            time.sleep(0.02)
        self.pty_fd = os.open(far, os.O_RDWR | os.O_NOCTTY)
        self.link = os.path.join(os.environ["WINEPREFIX"], "dosdevices", "com5")
        self.target = os.path.realpath(near)
        if os.path.islink(self.link):
            self.saved_link = os.readlink(self.link)
            os.unlink(self.link)
        os.symlink(self.target, self.link)
        return "ok " + self.target

    def ptywrite(self, hexbytes):
        os.write(self.pty_fd, bytes.fromhex(hexbytes))
        return "ok"

    def ptyread(self, count, timeout_ms):
        deadline = time.monotonic() + int(timeout_ms) / 1000
        data = b""
        while len(data) < int(count):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.pty_fd], [], [], left)[0]:
                break
            data += os.read(self.pty_fd, int(count) - len(data))
        return "bytes " + data.hex()

    def quit(self):
        self.finish()
        return "ok"

    def finish(self):
        for sock in self.connections.values():
            sock.close()
        self.connections = {}
        # Only our own link goes, and only a device of the prefix's own comes back.
        if self.link and os.path.islink(self.link) and os.readlink(self.link) == self.target:
            os.unlink(self.link)
            if self.saved_link and not self.saved_link.startswith("/dev/pts/"):
                os.symlink(self.saved_link, self.link)
        self.link = None
        if self.pty_fd is not None:
            os.close(self.pty_fd)
            self.pty_fd = None
        if self.socat:
            self.socat.terminate()
            self.socat.wait()
            self.socat = None
        if os.path.isdir(self.folder):
            for name in os.listdir(self.folder):
                os.unlink(os.path.join(self.folder, name))
            os.rmdir(self.folder)


def main():
    signal.alarm(LIFETIME)  # the last resort when the test program never closes
    control = socket.create_connection(("127.0.0.1", int(sys.argv[1])), timeout=10)
    control.settimeout(None)
    peer = Peer()
    try:
        for line in control.makefile("r", encoding="ascii"):
            words = line.split()
            if not words:
                continue
            try:
                answer = getattr(peer, words[0])(*words[1:])
            except Exception as error:  # the test sees the failure as its answer
                answer = "error " + type(error).__name__
            control.sendall((answer + "\n").encode("ascii"))
            if words[0] == "quit":
                break
    finally:
        peer.finish()


if __name__ == "__main__":
    signal.signal(signal.SIGALRM, lambda *_: sys.exit(1))
    main()
