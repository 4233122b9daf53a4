#!/usr/bin/python3
"""Cuts the game's CJK font (face 0 of Debian's wqy-microhei.ttc, the face the game opens) down to the characters
its texts use: every string of the localisation tables, the printable ASCII, and the non-ASCII characters of the
sources' string literals (the language buttons name each language in its own script). The browser build ships
this cut; the desktop keeps the whole font. Hinting and layout tables go too: the game shapes nothing and asks
FreeType for nothing but outlines and advances.
Needs Debian's python3-fonttools (run with /usr/bin/python3).
Usage: subset-font.py SOURCE_ROOT OUT.ttf"""
import glob, json, os, re, sys
from fontTools import subset
from fontTools.ttLib import TTCollection

FONT = '/usr/share/fonts/truetype/wqy/wqy-microhei.ttc'
root, out = sys.argv[1], sys.argv[2]


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from strings(v)
    elif isinstance(node, list):
        for v in node:
            yield from strings(v)


chars = {chr(c) for c in range(0x20, 0x7F)}
for f in sorted(glob.glob(os.path.join(root, 'assets', 'i18n', '*.json'))):
    with open(f, encoding='utf-8') as fh:
        for s in strings(json.load(fh)):
            chars.update(s)
literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
for folder in ('app', 'engine', 'game', 'uikit'):
    for f in glob.glob(os.path.join(root, folder, '**', '*.[ch]*'), recursive=True):
        with open(f, encoding='utf-8', errors='replace') as fh:
            for m in literal.finditer(fh.read()):
                chars.update(c for c in m.group(1) if ord(c) > 0x7F)
chars -= {'\n', '\r', '\t'}

options = subset.Options()
options.font_number = 0
options.notdef_outline = True  # a character the cut lacks shows a box, not nothing
options.hinting = False
options.layout_features = []
options.drop_tables += ['GSUB', 'GPOS', 'GDEF', 'vhea', 'vmtx']
options.name_IDs = ['*']
options.name_languages = ['*']
font = subset.load_font(FONT, options)
cmap = TTCollection(FONT).fonts[0].getBestCmap()
missing = sorted(c for c in chars if ord(c) not in cmap and not c.isspace())
if missing:
    print('subset-font: the font has no glyph for ' + ''.join(missing), file=sys.stderr)
subsetter = subset.Subsetter(options)
subsetter.populate(unicodes=[ord(c) for c in chars])
subsetter.subset(font)
os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
subset.save_font(font, out, options)
print(f'subset-font: {len(chars)} characters, {os.path.getsize(out)} bytes')
