// The page's build: web/dist/ as a static site that works from any folder of any host. Beside
// the bundle it holds the core's module (TETHRA_WASM, from make wasm), the icons rendered from
// the desktop's SVG icon, the web app manifest and a service worker that precaches every file.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..');
const wasm = process.env.TETHRA_WASM ?? path.join(root, 'build-wasm/web/tethra.wasm');
const desktopIcon = path.join(root, 'resources/desktop/com.vemorakordax.Tethra.svg');
const version = JSON.parse(fs.readFileSync(path.join(here, 'package.json'), 'utf8')).version;

// The colours of the field in the desktop's icon, for the installed app's frame.
const THEME = '#2d5e0c';
const BACKGROUND = '#f4f7f0';

// The icon on a square of the grass's colour, shrunk into the circle that every mask keeps.
function maskableIcon(svg) {
  const inner = svg.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  return (
    '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">' +
    `<rect width="128" height="128" fill="${THEME}"/>` +
    `<g transform="translate(16 16) scale(0.75)">${inner}</g></svg>`
  );
}

function render(svg, size) {
  return execFileSync('rsvg-convert', ['--width', String(size), '--height', String(size)], {
    input: svg,
  });
}

// Renders the icons, writes the manifest and the service worker with the list of every file of
// the build, and links the icons and the manifest from the page.
function tethraApp() {
  return {
    name: 'tethra-app',
    apply: 'build',
    transformIndexHtml() {
      return [
        { tag: 'link', attrs: { rel: 'icon', href: 'icons/tethra.svg', type: 'image/svg+xml' }, injectTo: 'head' },
        { tag: 'link', attrs: { rel: 'apple-touch-icon', href: 'icons/tethra-180.png' }, injectTo: 'head' },
        { tag: 'link', attrs: { rel: 'manifest', href: 'manifest.webmanifest' }, injectTo: 'head' },
      ];
    },
    generateBundle(_options, bundle) {
      const svg = fs.readFileSync(desktopIcon, 'utf8');
      const files = {
        'icons/tethra.svg': svg,
        'icons/tethra-180.png': render(svg, 180),
        'icons/tethra-192.png': render(svg, 192),
        'icons/tethra-512.png': render(svg, 512),
        'icons/tethra-maskable-512.png': render(maskableIcon(svg), 512),
        'manifest.webmanifest': JSON.stringify(
          {
            name: 'Tethra',
            short_name: 'Tethra',
            description:
              'The calculator for the control lines of a control-line model aircraft, offline.',
            id: './',
            start_url: './',
            scope: './',
            display: 'standalone',
            orientation: 'any',
            theme_color: THEME,
            background_color: BACKGROUND,
            categories: ['utilities', 'sports'],
            icons: [
              { src: 'icons/tethra.svg', sizes: 'any', type: 'image/svg+xml' },
              { src: 'icons/tethra-192.png', sizes: '192x192', type: 'image/png' },
              { src: 'icons/tethra-512.png', sizes: '512x512', type: 'image/png' },
              {
                src: 'icons/tethra-maskable-512.png',
                sizes: '512x512',
                type: 'image/png',
                purpose: 'maskable',
              },
            ],
          },
          null,
          2,
        ),
      };
      for (const [fileName, source] of Object.entries(files)) {
        this.emitFile({ type: 'asset', fileName, source });
      }
    },
    // Last, when index.html and every asset are written: the worker names them all, and its
    // version is the hash of their bytes, so that any change to the build installs anew.
    writeBundle(options, bundle) {
      const names = Object.keys(bundle)
        .filter((name) => name !== 'sw.js')
        .sort();
      const hash = createHash('sha256');
      for (const name of names) {
        hash.update(name);
        hash.update(fs.readFileSync(path.join(options.dir, name)));
      }
      const worker = fs
        .readFileSync(path.join(here, 'src/sw.js'), 'utf8')
        .replace("'__TETHRA_VERSION__'", JSON.stringify(`${version}-${hash.digest('hex').slice(0, 12)}`))
        .replace("['__TETHRA_FILES__']", JSON.stringify(names));
      fs.writeFileSync(path.join(options.dir, 'sw.js'), worker);
    },
  };
}

export default defineConfig({
  base: './',
  resolve: { alias: [{ find: /^tethra-core\.wasm/, replacement: wasm }] },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    assetsInlineLimit: 0,
    reportCompressedSize: false,
  },
  server: { fs: { allow: [here, path.dirname(wasm)] } },
  plugins: [tethraApp()],
});
