#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1 as any static host would: .wasm as application/wasm (else the
browser compiles it only after a second download), and nothing cached by the browser (a rebuilt game is fetched
again; the service worker keeps the offline copy).
Usage: serve.py SITE_DIR [PORT]"""
import functools, http.server, sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, *args):
        pass


if __name__ == '__main__':
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=site))
    print(f'Orbalune is served on http://127.0.0.1:{port}/ (Ctrl+C stops it)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
