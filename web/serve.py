#!/usr/bin/env python3
"""Serves the built site: Python's http.server, sending a file's precompressed
.br or .gz twin with Content-Encoding when the browser accepts it. It speaks
HTTP/1.1 and keeps connections open, so a page's files do not each pay for a
new connection (a round trip or more on a phone's link). A page's preloads go
out as Link headers too, so the browser asks for them as the page's first
bytes arrive, not once it has all of it.
    python3 web/serve.py FOLDER [--port N] [--no-store]
--port 0 picks a free port; the line "port N" tells which. --no-store tells the
browser to keep nothing in its HTTP cache (the tests: what a page shows offline
can then only come from the service worker)."""
import argparse
import email.utils
import functools
import http.server
import os
import re

TYPES = {'.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
         '.js': 'text/javascript', '.skin': 'application/octet-stream', '.txt': 'text/plain; charset=utf-8',
         '.ttf': 'font/ttf', '.json': 'application/json'}


PRELOAD = re.compile(r'<link rel="preload" href="([^"<>]+)" as="(\w+)"( crossorigin)?>')


@functools.lru_cache(maxsize=64)
def preload_links(path, modified):
    """The Link header of the page at path (as of its modification time): its preloads."""
    with open(path, encoding='utf-8', errors='replace') as page:
        found = PRELOAD.findall(page.read())
    return ', '.join(f'<{href}>; rel=preload; as={kind}' + ('; crossorigin' if cross else '')
                     for href, kind, cross in found)


class Handler(http.server.SimpleHTTPRequestHandler):
    # Every answer says its length (files, twins, errors, redirects; a 304 has
    # no body), which keeping the connection needs.
    protocol_version = 'HTTP/1.1'
    no_store = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        self.links = ''
        if path.endswith('.html') and os.path.isfile(path):
            self.links = preload_links(path, os.stat(path).st_mtime_ns)
        accepted = [part.split(';')[0].strip() for part in self.headers.get('Accept-Encoding', '').split(',')]
        for suffix, encoding in (('.br', 'br'), ('.gz', 'gzip')):
            # Only a twin the build made: the path itself stays inside the folder.
            if encoding in accepted and os.path.isfile(path) and os.path.isfile(path + suffix):
                return self.send_twin(path, path + suffix, encoding)
        return super().send_head()

    def send_twin(self, path, twin, encoding):
        modified = int(os.stat(path).st_mtime)
        since = self.headers.get('If-Modified-Since')
        try:
            unchanged = since and email.utils.parsedate_to_datetime(since).timestamp() >= modified
        except (TypeError, ValueError):
            unchanged = False
        if unchanged:  # the browser's copy is current: headers only
            self.send_response(304)
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            return None
        body = open(twin, 'rb')
        self.send_response(200)
        self.send_header('Last-Modified', self.date_time_string(modified))
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(os.fstat(body.fileno()).st_size))
        self.send_header('Vary', 'Accept-Encoding')
        self.end_headers()
        return body

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1]) or super().guess_type(path)

    def end_headers(self):
        self.send_header('Cache-Control', 'no-store' if self.no_store else 'no-cache')
        if getattr(self, 'links', ''):
            self.send_header('Link', self.links)
            self.links = ''  # the next answer on this connection is another file's
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('folder')
    parser.add_argument('--port', type=int, default=8080)
    parser.add_argument('--no-store', action='store_true')
    args = parser.parse_args()
    handler = functools.partial(type('H', (Handler,), {'no_store': args.no_store}), directory=args.folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', args.port), handler)
    print('port', server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
