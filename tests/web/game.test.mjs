// The browser build as a player meets it, in headless Chromium on software WebGL: the page loads and draws, taps
// reach the widgets, the loop through the arcade comes back to the editor, saves survive a reload and a cut
// network, fingers, wheel and keys move the view, every phone shape can reach the main menu, a shared photo
// downloads, and a browser that refuses to store shows the notice and keeps what it held.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serve, launch, open, gameLog, waitForLog, frames, readGameFile, readStoredFile, storedPaths, litShare, state,
         point } from './support.mjs';

let server, browser;
before(async () => {
  server = await serve();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const shapes = {
  phonePortrait: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  phoneLandscape: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  tablet: { width: 820, height: 1180, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  desktop: { width: 1280, height: 720, deviceScaleFactor: 1, isMobile: false, hasTouch: true },
};
const newContext = (shape = shapes.desktop) =>
  browser.newContext({ viewport: { width: shape.width, height: shape.height }, deviceScaleFactor: shape.deviceScaleFactor,
                       isMobile: shape.isMobile, hasTouch: shape.hasTouch, acceptDownloads: true });


async function until(page, what, predicate, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await page.evaluate(() => typeof Module !== 'undefined' && Module.calledRun
      ? JSON.parse(Module.ccall('orbalune_state', 'string', [], [])) : null);
    if (s && predicate(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
    await page.waitForTimeout(50);
  }
}
const inScene = (page, scene, timeout) => until(page, `the scene ${scene}`, (s) => s.scene === scene, timeout);

// A finger's tap on the widget at a scene path, where the player sees it.
async function tap(page, path) {
  let p;
  const end = Date.now() + 15000;
  for (;;) {
    p = await point(page, path);
    if (p.active) break;
    if (Date.now() > end) throw new Error(`${path} is not shown: ${JSON.stringify(p)}`);
    await page.waitForTimeout(50);
  }
  await page.touchscreen.tap(p.x, p.y);
  await frames(page, 6);
  return p;
}

// Taps the widget at path until the widget at shown shows (a button that answers only once its scene is ready).
async function tapUntil(page, path, shown, timeout = 20000) {
  for (const end = Date.now() + timeout; ;) {
    await tap(page, path);
    await frames(page, 20);
    if ((await point(page, shown)).active) return;
    if (Date.now() > end) throw new Error(`${path} never opened ${shown}`);
  }
}

// Two fingers through the DevTools protocol: from (a, b) to (a2, b2), in steps.
async function twoFingers(page, from, to, steps = 10) {
  const cdp = await page.context().newCDPSession(page);
  const at = (t) => from.map((f, i) => ({ x: f.x + (to[i].x - f.x) * t, y: f.y + (to[i].y - f.y) * t, id: i + 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
    await frames(page, 2);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await frames(page, 10);
}

const editor = (url, extra = '') => `${url}?scene=MainScene&seed=1${extra}`;
// The editor has loaded its slot and shows its main menu.
const editorReady = async (page) => {
  await inScene(page, 'MainScene');
  await until(page, 'the main menu', () => true);
  for (const end = Date.now() + 20000; !(await point(page, 'UI Root/MainMenu/Bottom/PlayButton')).active;) {
    if (Date.now() > end) throw new Error('the editor\'s main menu never showed');
    await page.waitForTimeout(100);
  }
};

test('the page loads without a console error, draws the title, and a tap opens the editor', async () => {
  const context = await newContext();
  const page = await open(context, server.url);
  const firstFrame = await waitForLog(page, /first frame presented/);
  await inScene(page, 'StartScene');
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(size, [1280, 720], 'the canvas fills the page at its pixel ratio');
  // The title answers once its prompt shows, after the demonstration.
  for (const end = Date.now() + 60000; !(await point(page, 'UI Root/ScreenMessage')).text;) {
    if (Date.now() > end) throw new Error('the title\'s prompt never showed');
    await page.waitForTimeout(100);
  }
  const lit = await litShare(page);
  assert.ok(lit > 0.01, `the title is drawn, not black (${(100 * lit).toFixed(1)} % of the pixels lit)`);
  await page.touchscreen.tap(640, 360);
  await inScene(page, 'MainScene', 60000);
  assert.deepEqual(page.errors, [], 'no console error');
  console.log(`# ${firstFrame}`);
  await context.close();
});

test('the loop by taps: Play, the arcade, Option, Home, Yes, the editor with its GP; a reload keeps slot and GP', async () => {
  const context = await newContext();
  let page = await open(context, editor(server.url));
  await editorReady(page);
  await tap(page, 'UI Root/MainMenu/Bottom/PlayButton');
  await inScene(page, 'GameScene');
  await tapUntil(page, 'UI Root/Options/OptionButton', 'UI Root/OptionMenu/HomeButton'); // after the start-up
  await tap(page, 'UI Root/OptionMenu/HomeButton');
  await tap(page, 'UI Root/QuitMenu/YesButton');
  await inScene(page, 'MainScene');
  await editorReady(page);
  const { gp } = await until(page, 'the stored files', (s) => !s.storagePending && typeof s.gp === 'number');
  const shown = await point(page, 'UI Root/GP/Label');
  assert.ok(shown.active && shown.text.replace(/\D/g, '') === String(gp), `the GP is shown (${shown.text}, ${gp})`);

  // What the browser holds is what the game wrote, byte for byte; a reload reads it back.
  const slot = await readGameFile(page, 'data/Solar-00.bytes');
  const prefs = await readGameFile(page, 'config/prefs.json');
  assert.ok(slot && slot.length > 0, 'the slot was written');
  assert.deepEqual(await readStoredFile(page, 'data/Solar-00.bytes'), slot, 'the slot is stored');
  assert.deepEqual(await readStoredFile(page, 'config/prefs.json'), prefs, 'the preferences are stored');
  // Many files, as a player with a gallery has: a reload reads them all before anything is copied back.
  await page.evaluate(() => {
    for (let i = 0; i < 40; i++) Module.FS.writeFile(`/orbalune/data/keep-${i}.bin`, new Uint8Array(20000).fill(i));
  });
  await until(page, 'the files stored', (s) => !s.storagePending);
  const paths = await storedPaths(page);
  assert.ok(paths.length >= 43, `every file is stored (${paths.length})`);
  await page.close();
  page = await open(context, editor(server.url));
  await editorReady(page);
  await until(page, 'the files stored', (s) => !s.storagePending);
  assert.deepEqual(await storedPaths(page), paths, 'a reload keeps every stored file');
  assert.deepEqual(await readGameFile(page, 'data/Solar-00.bytes'), slot, 'the slot after a reload');
  assert.equal((await state(page)).gp, gp, 'the GP after a reload');
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a page hidden (another app, the screen off) saves the system at once, and plays on when shown', async () => {
  const context = await newContext();
  const page = await open(context, editor(server.url));
  await editorReady(page);
  await until(page, 'the start stored', (s) => !s.storagePending);
  assert.equal(await readStoredFile(page, 'data/Solar-00.bytes'), null, 'nothing saved before');
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { get: () => (h ? 'hidden' : 'visible'), configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  // No frame has to run for it: the save and its copy start in the page's own event.
  await until(page, 'the save stored', (s) => !s.storagePending);
  const stored = await readStoredFile(page, 'data/Solar-00.bytes');
  assert.ok(stored && stored.length > 0, 'the slot is in the browser\'s storage');
  assert.deepEqual(stored, await readGameFile(page, 'data/Solar-00.bytes'));
  await setHidden(false);
  const before = (await state(page)).frame;
  await frames(page, 30);
  assert.ok((await state(page)).frame > before, 'the game goes on');
  await tap(page, 'UI Root/MainMenu/Left/GPButton');
  await tap(page, 'UI Root/GPMenu/Content/BackButton'); // shown once the GP menu has opened on the tap
  assert.deepEqual(page.errors, []);
  await context.close();
});

test('a pinch and a two-finger drag change the view; the wheel and keys work too', async () => {
  const context = await newContext();
  const page = await open(context, editor(server.url));
  await editorReady(page);
  await frames(page, 60);
  const camera = async () => (await state(page)).camera;
  const c0 = await camera();
  await twoFingers(page, [{ x: 600, y: 360 }, { x: 680, y: 360 }], [{ x: 450, y: 360 }, { x: 830, y: 360 }]);
  await frames(page, 60);
  const c1 = await camera();
  assert.notDeepEqual(c1, c0, 'a pinch zooms');
  await twoFingers(page, [{ x: 560, y: 300 }, { x: 720, y: 300 }], [{ x: 560, y: 420 }, { x: 720, y: 420 }]);
  await frames(page, 60);
  const c2 = await camera();
  assert.notDeepEqual(c2, c1, 'two fingers dragged down tilt the view');
  await page.mouse.move(640, 360);
  await page.mouse.wheel(0, -240);
  await frames(page, 60);
  assert.notDeepEqual(await camera(), c2, 'the wheel zooms');
  await page.keyboard.press('Escape');
  await frames(page, 10);
  assert.ok((await point(page, 'UI Root/QuitMenu/YesButton')).active, 'Escape opens the quit menu');
  // The browser's back (a phone's back gesture) is the back key: it closes the quit menu again.
  await page.goBack();
  await frames(page, 10);
  assert.ok(!(await point(page, 'UI Root/QuitMenu/YesButton')).active, 'back closes it');
  assert.ok((await point(page, 'UI Root/MainMenu/Bottom/PlayButton')).active);
  await context.close();
});

test('at every shape of a phone, a tablet and a desktop, the main menu is on screen and answers a tap', async () => {
  const buttons = ['Bottom/PlayButton', 'Bottom/LoadButton', 'Left/GPButton', 'Left/OrbitButton', 'Top/CaptureButton'];
  for (const [name, shape] of Object.entries(shapes)) {
    const context = await newContext(shape);
    const page = await open(context, editor(server.url));
    await editorReady(page);
    for (const b of buttons) {
      const p = await point(page, 'UI Root/MainMenu/' + b);
      assert.ok(p.active && p.x > 0 && p.y > 0 && p.x < shape.width && p.y < shape.height,
                `${name}: ${b} is on screen (${JSON.stringify(p)})`);
    }
    await tap(page, 'UI Root/MainMenu/Left/GPButton');
    await tap(page, 'UI Root/GPMenu/Content/BackButton');
    await tap(page, 'UI Root/MainMenu/Bottom/LoadButton');
    await inScene(page, 'LoadScene');
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    const ratio = Math.min(shape.deviceScaleFactor, 2);
    assert.deepEqual(canvas, [shape.width * ratio, shape.height * ratio], `${name}: the canvas has the device's pixels`);
    assert.deepEqual(page.errors, [], name);
    await context.close();
  }
});

test('with the network cut after the first visit, a reload still starts the game', async () => {
  const context = await newContext();
  const page = await open(context, server.url);
  await inScene(page, 'StartScene');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null || caches.keys().then((k) => k.length > 0));
  await page.reload();
  await inScene(page, 'StartScene');
  await context.setOffline(true);
  await page.reload();
  await inScene(page, 'StartScene', 60000);
  await frames(page, 120);
  assert.ok(await litShare(page) > 0.02, 'drawn offline');
  await context.close();
});

test('Share in the photo menu downloads a JPEG that decodes', async () => {
  const context = await newContext();
  const page = await open(context, editor(server.url));
  await editorReady(page);
  await tap(page, 'UI Root/MainMenu/Top/CaptureButton');
  await tap(page, 'UI Root/CaptureMenu/MainMenu/CaptureButton');
  await frames(page, 30);
  await tap(page, 'UI Root/CaptureMenu/MainMenu/GalleryButton');
  await tap(page, 'UI Root/CaptureMenu/GalleryMenu/AllPhotoButton/Photo0');
  await tap(page, 'UI Root/CaptureMenu/GalleryMenu/ShareButton');
  const downloading = page.waitForEvent('download');
  await tap(page, 'UI Root/CaptureMenu/ShareMenu/Content/ShareConfirmButton');
  const download = await downloading;
  assert.match(download.suggestedFilename(), /\.jpg$/);
  const file = await download.path();
  const { readFile } = await import('node:fs/promises');
  const bytes = await readFile(file);
  assert.equal(bytes[0], 0xff);
  assert.equal(bytes[1], 0xd8);
  const decoded = await page.evaluate(async (b) => {
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(b)], { type: 'image/jpeg' }));
    return [bitmap.width, bitmap.height];
  }, Array.from(bytes));
  assert.ok(decoded[0] > 0 && decoded[1] > 0, `the photo decodes (${decoded})`);
  await context.close();
});

test('a browser that refuses to store shows "Could not save", keeps the player in the editor and keeps the old slot', async () => {
  const context = await newContext();
  let page = await open(context, editor(server.url));
  await editorReady(page);
  await until(page, 'the first save stored', (s) => !s.storagePending);
  await frames(page, 30);
  const stored = await readStoredFile(page, 'data/Solar-00.bytes');
  // From now on IndexedDB refuses every write, as a full quota does.
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException('the quota is full', 'QuotaExceededError'); };
  });
  await tap(page, 'UI Root/MainMenu/Left/GPButton');
  await tap(page, 'UI Root/GPMenu/Content/PriceButtons/Pack3');
  await tap(page, 'UI Root/GPMenu/Content/BackButton');
  await tap(page, 'UI Root/MainMenu/Bottom/PlayButton');
  await until(page, 'the failed copy', (s) => s.storageFailed && !s.storagePending);
  await frames(page, 30);
  assert.equal((await state(page)).scene, 'MainScene', 'the player stays in the editor');
  assert.ok((await gameLog(page)).some((l) => /did not store the game's files/.test(l)), 'the log says why');
  assert.equal((await point(page, 'UI Root/SaveNotice/Label')).text, 'Could not save', 'the notice shows');
  assert.deepEqual(await readStoredFile(page, 'data/Solar-00.bytes'), stored, 'what the browser held is kept');
  await page.close();
  page = await open(context, editor(server.url));
  await editorReady(page);
  assert.deepEqual(await readGameFile(page, 'data/Solar-00.bytes'), stored, 'the old slot after a reload');
  await context.close();
});
