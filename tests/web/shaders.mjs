// Every program the renderer builds in the browser compiles and links in a real WebGL2: headless Chromium on
// SwiftShader, the same ANGLE shader compiler the browsers use. The programs come from the renderer's own assembly
// (orbalune-shaders --target web), so what is checked is what the game compiles, instanced forms and the library's
// preludes included; the desktop's Mesa checks GLSL ES too, but more leniently than ANGLE.
//   node tests/web/shaders.mjs SOURCES.json     (from: orbalune-shaders assets/shaders --target web --out SOURCES.json)
// Prints one line per program that fails, with its name and the compiler's log (lines named FILE:LINE), and a
// summary; exits 1 when any fails or there is none. CHROMIUM overrides the browser (default /usr/bin/chromium).
import { chromium } from 'playwright-core';
import fs from 'node:fs';

const file = process.argv[2];
if (!file) {
  console.error('usage: node shaders.mjs SOURCES.json');
  process.exit(2);
}
const doc = JSON.parse(fs.readFileSync(file, 'utf8'));
if (doc.target !== 'web') {
  console.error(`shaders.mjs: ${file} holds the ${doc.target} form; write it with --target web`);
  process.exit(2);
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
         '--disable-component-update', '--no-first-run'],
});
let results;
try {
  const page = await browser.newPage();
  await page.setContent('<canvas id=c></canvas>');
  results = await page.evaluate(({ programs, attributes }) => {
    const gl = document.getElementById('c').getContext('webgl2');
    if (!gl) return { error: 'no WebGL2 context' };
    const compile = (type, text) => {
      const s = gl.createShader(type);
      gl.shaderSource(s, text);
      gl.compileShader(s);
      return { s, ok: gl.getShaderParameter(s, gl.COMPILE_STATUS), log: gl.getShaderInfoLog(s) || '' };
    };
    const rows = programs.map((p) => {
      const vs = compile(gl.VERTEX_SHADER, p.vertex), fs = compile(gl.FRAGMENT_SHADER, p.fragment);
      const row = { name: p.name, ok: false, logs: [] };
      if (!vs.ok) row.logs.push(['vertex', vs.log]);
      if (!fs.ok) row.logs.push(['fragment', fs.log]);
      if (vs.ok && fs.ok) {
        const program = gl.createProgram();
        gl.attachShader(program, vs.s);
        gl.attachShader(program, fs.s);
        for (const [name, location] of Object.entries(attributes)) gl.bindAttribLocation(program, location, name);
        gl.linkProgram(program);
        row.ok = gl.getProgramParameter(program, gl.LINK_STATUS);
        if (!row.ok) row.logs.push(['link', gl.getProgramInfoLog(program) || '']);
        gl.deleteProgram(program);
      }
      gl.deleteShader(vs.s);
      gl.deleteShader(fs.s);
      return row;
    });
    return { renderer: gl.getParameter(gl.VERSION) + ', ' + gl.getParameter(gl.SHADING_LANGUAGE_VERSION), rows };
  }, { programs: doc.programs, attributes: doc.attributes });
} finally {
  await browser.close();
}
if (results.error) {
  console.error(`shaders.mjs: ${results.error}`);
  process.exit(1);
}

// ANGLE writes "ERROR: 0:LINE: message"; LINE counts from the "#line 1" before the shader's own text.
const where = (program, line) => {
  const origin = program.lines[Math.min(Math.max(line, 1), program.lines.length) - 1];
  return origin ? `${program.files[origin[0]]}:${origin[1]}` : `${program.name}:${line}`;
};
const named = (program, log) => log.split('\n').filter((l) => l.trim()).map((l) =>
  l.replace(/^(\s*(?:ERROR|WARNING):\s*)0:(\d+):/, (_, head, line) => `${head}${where(program, Number(line))}:`));
let failed = 0;
results.rows.forEach((row, i) => {
  if (row.ok) return;
  ++failed;
  console.log(`FAIL ${row.name}`);
  for (const [stage, log] of row.logs) for (const l of named(doc.programs[i], log)) console.log(`  ${stage}: ${l}`);
});
console.log(`${results.rows.length - failed} of ${results.rows.length} programs link in WebGL2 (${results.renderer})`);
process.exit(failed || results.rows.length === 0 ? 1 : 0);
