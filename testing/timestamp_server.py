#!/usr/bin/python3
"""A throwaway RFC 3161 time-stamp server on the loopback address, for the release's signing check.

Usage: testing/timestamp_server.py FOLDER

Makes a time-stamping certificate and key in FOLDER (tsa.pem, tsa.key), serves time-stamp requests
over HTTP on 127.0.0.1 at a free port, answering each with `openssl ts -reply`, and prints
"http://127.0.0.1:PORT/" on its first line once it listens. It serves until it is ended.
"""
import http.server
import os
import subprocess
import sys
import tempfile

CONFIG = """\
[ tsa ]
default_tsa = throwaway
[ throwaway ]
serial = {folder}/serial
signer_cert = {folder}/tsa.pem
signer_key = {folder}/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
"""


def make_authority(folder):
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=Vantrel Disp test time stamps",
         "-addext", "extendedKeyUsage=critical,timeStamping",
         "-keyout", f"{folder}/tsa.key", "-out", f"{folder}/tsa.pem"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(f"{folder}/serial", "w") as serial:
        serial.write("01\n")
    with open(f"{folder}/tsa.cnf", "w") as config:
        config.write(CONFIG.format(folder=folder))


def handler(folder):
    class Stamp(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            with tempfile.TemporaryDirectory() as work:
                with open(f"{work}/query.tsq", "wb") as file:
                    file.write(query)
                answer = subprocess.run(
                    ["openssl", "ts", "-reply", "-config", f"{folder}/tsa.cnf",
                     "-queryfile", f"{work}/query.tsq", "-out", f"{work}/reply.tsr"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                if answer.returncode != 0:
                    self.send_error(400)
                    return
                with open(f"{work}/reply.tsr", "rb") as file:
                    reply = file.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(reply)))
            self.end_headers()
            self.wfile.write(reply)

        def log_message(self, *args):
            pass

    return Stamp


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv[1])
    make_authority(folder)
    server = http.server.HTTPServer(("127.0.0.1", 0), handler(folder))
    print(f"http://127.0.0.1:{server.server_port}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
