// Pictures of the browser build at the shapes of a phone (portrait and landscape), a tablet and a desktop, in a
// language: the title, the editor, the arcade and the save slots, each as a player reaches it.
// Usage (after tools/web/build.sh; with NODE_PATH=tests/web/node_modules): node tools/web/screenshots.mjs OUT [LANG]
import { serve, launch, open, waitForLog } from '../../tests/web/support.mjs';
import { mkdirSync } from 'node:fs';

const [out, lang = 'en'] = process.argv.slice(2);
mkdirSync(out, { recursive: true });
const shapes = { portrait: [390, 844, 3], landscape: [844, 390, 3], tablet: [820, 1180, 2], desktop: [1280, 720, 1] };
const scenes = { title: ['StartScene', 14000], editor: ['MainScene', 5000], arcade: ['GameScene', 6000],
                 slots: ['LoadScene', 3000] };
const server = await serve();
const browser = await launch();
for (const [shape, [width, height, scale]] of Object.entries(shapes)) {
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             isMobile: scale > 1, hasTouch: true });
  for (const [name, [scene, wait]] of Object.entries(scenes)) {
    const page = await open(context, `${server.url}?lang=${lang}&seed=1&scene=${scene}`);
    await waitForLog(page, /first frame presented/);
    await page.waitForTimeout(wait);
    const file = `${out}/${shape}-${name}-${lang}.png`;
    await page.screenshot({ path: file });
    if (page.errors.length) console.log(`${file}: ${page.errors.join('; ')}`);
    await page.close();
  }
  await context.close();
}
await browser.close();
await server.close();
console.log(`pictures in ${out}`);
