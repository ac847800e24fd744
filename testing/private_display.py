"""A private X server for the tests and benchmarks that need a real display.

Xvfb picks a free display number itself and, once it accepts connections, writes that number on
the file descriptor given with -displayfd. Taking the number from the server, not from a look at
/tmp/.X*-lock beforehand, means two runs side by side never share a server.
"""

import contextlib
import os
import select
import subprocess
import time

TIMEOUT = 20.0


@contextlib.contextmanager
def private_display(width=1280, height=1024, options=()):
    """Starts Xvfb with one screen of WIDTH x HEIGHT and yields its display name, ":N"."""
    reading, writing = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(writing), "-screen", "0", f"{width}x{height}x24",
         "-nolisten", "tcp", *options],
        pass_fds=[writing], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writing)
    try:
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([reading], [], [], left)[0]:
                raise RuntimeError("Xvfb did not start in time")
            piece = os.read(reading, 16)
            if not piece:
                raise RuntimeError(f"Xvfb ended at start with status {server.wait()}")
            number += piece
        yield f":{number.decode().strip()}"
    finally:
        os.close(reading)
        if server.poll() is None:
            server.terminate()
            try:
                server.wait(timeout=10)
            except subprocess.TimeoutExpired:
                server.kill()
                server.wait()
