#!/usr/bin/env python3
"""Serves the page folder on the loopback address, gzip-compressed for browsers that take
it (as any web host would serve it), and prints the address.

    serve.py PAGE-DIR [--port N]     (port 0: any free port; the address is printed)
"""
import argparse
import gzip
import http.server
import mimetypes
import os
import sys
from pathlib import Path

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".html": "text/html; charset=utf-8", ".svg": "image/svg+xml", ".png": "image/png"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    root = Path(args.page).resolve()
    compressed = {}

    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, *_):
            pass

        def do_GET(self):
            name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
            path = (root / name).resolve()
            if root not in path.parents or not path.is_file():
                self.send_error(404)
                return
            body = path.read_bytes()
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(path.suffix, mimetypes.guess_type(path.name)[0]
                                                       or "application/octet-stream"))
            self.send_header("Cache-Control", "no-cache")
            if "gzip" in self.headers.get("Accept-Encoding", "") and path.suffix != ".png":
                key = (path, path.stat().st_mtime_ns)
                if key not in compressed:
                    compressed[key] = gzip.compress(body, 9)
                body = compressed[key]
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
