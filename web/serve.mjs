// serve.mjs FOLDER [PORT]: serve the browser edition's site on 127.0.0.1,
// as a static web host would: each file gzip-compressed for a browser that
// takes it, and revalidated by its ETag on every visit (a file that has not
// changed costs a 304, no body). `make web-play` and the browser tests use
// it. Port 0 (the tests') takes any free port.
import crypto from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};
// What is worth compressing: text and code; pictures are compressed already.
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.css', '.wasm', '.webmanifest', '.svg']);

// A file as it is served, read and compressed once per change of the file.
const served = new Map();

function servedFile(file) {
  const stat = fs.statSync(file);
  const known = served.get(file);
  if (known && known.mtimeMs === stat.mtimeMs && known.size === stat.size) return known;
  const body = fs.readFileSync(file);
  const entry = {
    mtimeMs: stat.mtimeMs,
    size: stat.size,
    body,
    gzipped: COMPRESSED.has(path.extname(file)) ? zlib.gzipSync(body, { level: 9 }) : null,
    etag: `"${crypto.createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`,
  };
  served.set(file, entry);
  return entry;
}

function wantsGzip(request) {
  return /\bgzip\b/.test(request.headers['accept-encoding'] || '');
}

// serveSite: a server for the folder, listening; resolves to its address.
export function serveSite(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://here').pathname);
    const file = path.join(root, wanted.endsWith('/') ? wanted + 'index.html' : wanted);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end('not found\n');
      return;
    }
    const entry = servedFile(file);
    const gzip = entry.gzipped !== null && wantsGzip(request);
    const etag = gzip ? entry.etag.replace(/"$/, '-gzip"') : entry.etag;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = gzip ? entry.gzipped : entry.body;
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((ready) => server.listen(port, '127.0.0.1', () => {
    ready({ server, url: `http://127.0.0.1:${server.address().port}/` });
  }));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  const { url } = await serveSite(folder, Number(port || 8080));
  console.log(`Thalorian in the browser: open ${url} (Ctrl-C stops the server)`);
}
