// The browser build's figures, measured in headless Chromium on software WebGL (SwiftShader), beside the desktop
// build on Mesa's llvmpipe in the same run:
//   - transfer of a first visit (gzip -9 of every file the page loads), against 6 MB;
//   - the first frame after navigation (median of 5 fresh visits), against 1.5 s, and where that time goes;
//   - the title and the editor with the 60-body, 12-belt system at 1280x720: the main thread's work a frame and the
//     frames a second, against the 16.7 ms budget, beside the desktop's drawn benchmarks of the same scenes;
//   - the wasm heap during MINUTES of arcade play (default 10), sampled each minute: it should stay flat.
// Usage (from the source tree, after tools/web/build.sh and a release build):
//   node tools/bench/web_bench.mjs [--release build-release] [--minutes N] [--skip-desktop]
// (run it with NODE_PATH=tests/web/node_modules, or from tests/web after npm ci there)
import { serve, launch, open, site, waitForLog, state, point } from '../../tests/web/support.mjs';
import { execFileSync } from 'node:child_process';
import { readFileSync, mkdtempSync, existsSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';

const argv = process.argv.slice(2);
const option = (name, fallback) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : fallback; };
const release = path.resolve(option('--release', 'build-release'));
const minutes = Number(option('--minutes', '10'));
const skipDesktop = argv.includes('--skip-desktop');
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const budget = 1000 / 60;
const line = (text) => console.log(text);

// Transfer.
// Every file the page loads: the service worker's list (the build writes it), and the worker itself.
const worker = readFileSync(path.join(site, 'sw.js'), 'utf8');
const files = [...JSON.parse(worker.match(/const FILES = (\[.*\]);/)[1]).filter((f) => f !== './'), 'sw.js'];
let transfer = 0;
line('## transfer of a first visit (gzip -9)');
for (const f of files) {
  const bytes = readFileSync(path.join(site, f));
  const packed = gzipSync(bytes, { level: 9 }).length;
  transfer += packed;
  line(`  ${f.padEnd(34)} ${(bytes.length / 1e6).toFixed(2)} MB -> ${(packed / 1e6).toFixed(2)} MB`);
}
line(`  all: ${(transfer / 1e6).toFixed(2)} MB of the 6 MB budget (${(100 * transfer / 6e6).toFixed(0)} %)`);

const server = await serve();
const browser = await launch();
const context = async (extra = {}) => browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, ...extra });

// First frame, and where the time goes.
line('\n## first frame after navigation (5 fresh visits)');
const firsts = [];
let split;
for (let i = 0; i < 5; i++) {
  const ctx = await context();
  const page = await open(ctx, server.url);
  await page.waitForFunction(() => window.orbaluneFirstFrameMs !== undefined, null, { timeout: 60000 });
  const t = await page.evaluate(() => {
    const res = Object.fromEntries(performance.getEntriesByType('resource')
      .map((r) => [r.name.split('/').pop(), Math.round(r.responseEnd)]));
    const nav = performance.getEntriesByType('navigation')[0];
    return { first: window.orbaluneFirstFrameMs, runtime: window.orbaluneRuntimeMs, res,
             page: Math.round(nav.responseEnd), log: window.orbaluneLog.filter((l) => l.includes('start-up:')) };
  });
  firsts.push(t.first);
  if (i === 2) split = t;
  await ctx.close();
}
line(`  median ${median(firsts).toFixed(0)} ms of the 1.5 s budget (runs: ${firsts.map((x) => x.toFixed(0)).join(', ')} ms)`);
line(`  one visit: page ${split.page} ms, orbalune.js ${split.res['orbalune.js']} ms, orbalune.data ` +
     `${split.res['orbalune.data']} ms, orbalune.wasm ${split.res['orbalune.wasm']} ms (fetched), runtime ready ` +
     `${split.runtime.toFixed(0)} ms, first frame ${split.first.toFixed(0)} ms; the game's own steps from main:`);
for (const l of split.log) line(`    ${l}`);

// A scene's frames: the main thread's work (the game's median over the last 120 frames) and frames a second.
async function sceneFrames(page, seconds = 6) {
  const fps = await page.evaluate((s) => new Promise((resolve) => {
    let n = 0; const t0 = performance.now();
    const step = () => { n++; if (performance.now() - t0 < s * 1000) requestAnimationFrame(step); else resolve(n / s); };
    requestAnimationFrame(step);
  }), seconds);
  return { work: (await state(page)).frameMs, fps };
}

line('\n## frames at 1280x720 (browser: SwiftShader; desktop: llvmpipe)');
const title = await context();
let page = await open(title, server.url + '?seed=1');
await waitForLog(page, /first frame presented/);
await page.waitForTimeout(4000);
const titleWeb = await sceneFrames(page);
await title.close();

// The editor's large system: the desktop's benchmark writes the slot it draws, and the page stores it before the
// editor opens.
let editorDesk, titleDesk, slotFile;
if (!skipDesktop) {
  const tmp = mkdtempSync(path.join(os.tmpdir(), 'orbalune-web-bench-'));
  const run = (bench, filter, env = {}) => JSON.parse(execFileSync('xvfb-run', ['-a', '-s', '-screen 0 1920x1080x24',
    path.join(release, 'tools/bench', bench), `--benchmark_filter=${filter}`, '--benchmark_format=json'],
    { env: { ...process.env, ...env }, maxBuffer: 1 << 26 }).toString());
  const ms = (doc) => { const b = doc.benchmarks.find((x) => x.run_type !== 'aggregate') ?? doc.benchmarks[0];
                        return b.frame_ms ?? b.ms_per_frame ?? b.real_time; };
  editorDesk = ms(run('editor_bench', 'BM_EditorFrame/12/', { ORBALUNE_BENCH_SLOT: path.join(tmp, 'slot') }));
  titleDesk = ms(run('render_bench', 'BM_TitleDemoFrame'));
  slotFile = path.join(tmp, 'slot-12.bytes');
}
let editorWeb;
if (slotFile && existsSync(slotFile)) {
  const ctx = await context();
  page = await open(ctx, server.url + '?seed=1&scene=MainScene');
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  const bytes = Array.from(readFileSync(slotFile));
  await page.evaluate((b) => {
    try { Module.FS.mkdir('/orbalune/data'); } catch { /* there already */ }
    Module.FS.writeFile('/orbalune/data/Solar-00.bytes', new Uint8Array(b));
  }, bytes);
  await page.waitForFunction(() => !JSON.parse(Module.ccall('orbalune_state', 'string', [], [])).storagePending);
  await page.evaluate(() => { window.orbaluneLog.length = 0; });
  await page.reload();
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  await page.waitForTimeout(6000);
  editorWeb = await sceneFrames(page);
  await ctx.close();
}
const row = (name, web, desk) => line(`  ${name.padEnd(34)} browser ${web.work.toFixed(2)} ms work ` +
  `(${(100 * web.work / budget).toFixed(0)} % of 16.7 ms), ${web.fps.toFixed(0)} frames/s` +
  (desk !== undefined ? `; desktop ${desk.toFixed(2)} ms (${(100 * desk / budget).toFixed(0)} %), ratio ${(web.work / desk).toFixed(2)}` : ''));
row('title', titleWeb, titleDesk);
if (editorWeb) row('editor, 12 orbits / 60 bodies / 12 belts', editorWeb, editorDesk);

// Taps the widget at path if it is shown; whether it was.
async function tapIfShown(page, path) {
  const p = await point(page, path);
  if (!p.active) return false;
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForTimeout(300);
  return true;
}

// The heap during arcade play: a finger taps beside the system every half second (one page throughout).
if (minutes > 0) {
  line(`\n## wasm heap during ${minutes} min of arcade play`);
  const ctx = await context();
  page = await open(ctx, server.url + '?seed=1&scene=GameScene');
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, null, { timeout: 60000 });
  const samples = [];
  let runs = 1;
  for (let m = 0; m <= minutes; m++) {
    const s = await state(page);
    samples.push(s);
    line(`  ${String(m).padStart(2)} min: heap ${(s.heapBytes / 1048576).toFixed(1)} MB, in use ` +
         `${(s.heapUsed / 1048576).toFixed(1)} MB, frame ${s.frame}, runs ${runs}`);
    if (m === minutes) break;
    const end = Date.now() + 60000;
    for (let i = 0; Date.now() < end; i++) {
      await page.touchscreen.tap(640 + 200 * Math.cos(i), 360 + 150 * Math.sin(i));
      await page.waitForTimeout(500);
      // A run that has ended: home from its game-over menu and another run from the editor, in the same page.
      if (i % 10 === 0 && (await tapIfShown(page, 'UI Root/GameoverMenu/HomeButton'))) {
        for (let t = 0; t < 40 && !(await tapIfShown(page, 'UI Root/MainMenu/Bottom/PlayButton')); t++)
          await page.waitForTimeout(250);
        runs++;
      }
    }
  }
  const used = samples.slice(1).map((s) => s.heapUsed);
  line(`  in use from minute 1: ${(Math.min(...used) / 1048576).toFixed(1)} to ${(Math.max(...used) / 1048576).toFixed(1)} MB`);
  await ctx.close();
}
await browser.close();
await server.close();
