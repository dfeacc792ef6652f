// Serves a folder (web/dist/) on 127.0.0.1, as any static host would: for `make run-web`, and
// for the tests, which mount it below a folder of their own to show that the page runs from
// any folder and give each run its own free port.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

// `overrides` maps a path below the folder to other bytes, so that a test can offer a new
// build of one file.
export function serve(folder, { port = 0, prefix = '/', overrides = new Map() } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (!url.pathname.startsWith(prefix)) {
      response.writeHead(404).end();
      return;
    }
    let name = decodeURIComponent(url.pathname.slice(prefix.length));
    if (name === '' || name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.resolve(root, name);
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const body = overrides.get(name) ?? (fs.existsSync(file) && fs.statSync(file).isFile() ? fs.readFileSync(file) : null);
    if (body === null) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
    });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      resolve({
        url: `http://127.0.0.1:${bound}${prefix}`,
        close: () =>
          new Promise((done) => {
            server.close(done);
            server.closeAllConnections();
          }),
        server,
      });
    });
  });
}

// node web/scripts/serve.mjs FOLDER: on PORT, or on the first free port from 8080.
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] ?? 'dist';
  if (!fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`serve: ${folder} holds no index.html; run make web first`);
    process.exit(1);
  }
  const wanted = process.env.PORT ? Number(process.env.PORT) : 8080;
  for (let port = wanted; ; ++port) {
    try {
      const { url } = await serve(folder, { port });
      console.log(`Tethra is served at ${url} (Ctrl+C stops it)`);
      break;
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || process.env.PORT || port > wanted + 50) {
        console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
        process.exit(1);
      }
    }
  }
}
