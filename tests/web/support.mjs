// What the browser tests share: the built page served on a free local port, Debian's Chromium (or CHROMIUM)
// through playwright-core on software WebGL, and ways to read the game's state from the page.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import path from 'node:path';

export const site = process.env.ORBALUNE_SITE ?? path.resolve(import.meta.dirname, '../../build-web/site');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.json': 'application/json', '.txt': 'text/plain' };

// A static server of the site folder, as any host would serve it (no special headers).
export async function serve() {
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.join(site, decodeURIComponent(url.pathname));
    if (!file.startsWith(site)) { res.writeHead(403).end(); return; }
    try {
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                           'Cache-Control': 'no-cache' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no Chromium found: install Debian\'s chromium or set CHROMIUM');
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(), headless: true,
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-quic',
           '--disable-sync', '--autoplay-policy=user-gesture-required'],
  });
}

// A page of the game at a shape, with its console errors collected.
export async function open(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  page.on('pageerror', (e) => page.errors.push('page error: ' + e.message));
  await page.goto(url);
  return page;
}

// The game's state as the page reports it (scene, frame, GP, storage, camera, frame work, heap).
export const state = (page) => page.evaluate(() => JSON.parse(Module.ccall('orbalune_state', 'string', [], [])));
// Where the widget at a scene path is on the page (CSS pixels), whether it is shown, and a label's text.
export const point = (page, path) =>
  page.evaluate((p) => JSON.parse(Module.ccall('orbalune_point', 'string', ['string'], [p])), path);

// The game's log so far (what it writes on standard output and error).
export const gameLog = (page) => page.evaluate(() => window.orbaluneLog.slice());

// Waits until the game's log has a line matching re; returns the line.
export async function waitForLog(page, re, timeout = 30000) {
  const source = re.source, flags = re.flags;
  const handle = await page.waitForFunction(([s, f]) => {
    const r = new RegExp(s, f);
    return (window.orbaluneLog || []).find((l) => r.test(l));
  }, [source, flags], { timeout, polling: 50 });
  return handle.jsonValue();
}

// Frames drawn so far (the browser's animation frames that ran the game).
export async function frames(page, n, timeout = 30000) {
  await page.evaluate(({ n, timeout }) => new Promise((resolve, reject) => {
    let left = n;
    const t = setTimeout(() => reject(new Error(`fewer than ${n} frames in ${timeout} ms`)), timeout);
    const step = () => { if (--left <= 0) { clearTimeout(t); resolve(); } else requestAnimationFrame(step); };
    requestAnimationFrame(step);
  }), { n, timeout });
}

// A file of the game's folder as bytes (through the page's file system), or null.
export const readGameFile = (page, file) => page.evaluate((f) => {
  try { return Array.from(Module.FS.readFile('/orbalune/' + f)); } catch { return null; }
}, file);

// The same file as IndexedDB holds it (what a reload would read), or null.
export const readStoredFile = (page, file) => page.evaluate((f) => new Promise((resolve) => {
  const open = indexedDB.open('/orbalune');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { resolve(null); return; }
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/orbalune/' + f);
    // IndexedDB keeps the bytes as the file system held them (signed, at times): read as unsigned bytes.
    get.onsuccess = () => {
      const c = get.result && get.result.contents;
      resolve(c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) : null);
    };
    get.onerror = () => resolve(null);
  };
}), file);

// Whether the canvas shows a picture: the share of pixels brighter than near-black, read from a screenshot.
export async function litShare(page) {
  const png = await page.screenshot();
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, img.width, img.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 60) lit++;
    return lit / (d.length / 4);
  }, png.toString('base64'));
}

// Every path IndexedDB holds for the game's folder.
export const storedPaths = (page) => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/orbalune');
  open.onerror = () => resolve([]);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) { resolve([]); return; }
    const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
    keys.onsuccess = () => resolve(keys.result.map(String).sort());
    keys.onerror = () => resolve([]);
  };
}));
