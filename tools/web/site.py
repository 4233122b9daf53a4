#!/usr/bin/env python3
"""Finishes the browser build's folder after the game is linked: the page, the web app manifest (with the icons the
game painted) and the service worker, whose cache is named after the build's contents so that a new build replaces
the old offline copy. Prints what a first visit downloads (gzip -9).
Usage: site.py SITE_DIR PAGE_SOURCES_DIR VERSION"""
import gzip, hashlib, json, os, shutil, sys

site, sources, version = sys.argv[1], sys.argv[2], sys.argv[3]
shutil.copyfile(os.path.join(sources, 'index.html'), os.path.join(site, 'index.html'))
icons = [(n, f'icons/{n}x{n}/apps/orbalune.png') for n in (192, 512)]
manifest = {
    'name': 'Orbalune',
    'short_name': 'Orbalune',
    'description': 'Build and evolve a solar system of your own.',
    'start_url': './',
    'scope': './',
    'display': 'fullscreen',
    'orientation': 'any',
    'background_color': '#05060d',
    'theme_color': '#05060d',
    'icons': [{'src': src, 'sizes': f'{n}x{n}', 'type': 'image/png', 'purpose': 'any'} for n, src in icons],
}
with open(os.path.join(site, 'manifest.webmanifest'), 'w') as f:
    json.dump(manifest, f, indent=1)

files = ['index.html', 'orbalune.js', 'orbalune.wasm', 'orbalune.data', 'manifest.webmanifest'] + [s for _, s in icons]
digest = hashlib.sha256(version.encode())
for name in files:
    with open(os.path.join(site, name), 'rb') as f:
        digest.update(f.read())
build = 'orbalune-' + digest.hexdigest()[:16]
with open(os.path.join(sources, 'sw.js')) as f:
    worker = f.read().replace('@BUILD@', build).replace('@FILES@', json.dumps(['./'] + files))
with open(os.path.join(site, 'sw.js'), 'w') as f:
    f.write(worker)

# What a first visit downloads, as the build's last line (tools/bench/web_bench.mjs measures it file by file).
total = 0
for name in files + ['sw.js']:
    with open(os.path.join(site, name), 'rb') as f:
        total += len(gzip.compress(f.read(), 9))
print(f'web: {site}, {build}, first visit {total / 1e6:.2f} MB gzipped')
