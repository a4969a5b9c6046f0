#!/usr/bin/env python3
"""Cuts the title font down to the characters the game's sources and data use.

  subset_font.py --font SRC.ttf --out OUT.ttf --scan DIR [--scan DIR ...]

The output is rewritten only when its bytes would change, so a rebuild with the
same sources leaves the file alone. Without fontTools the whole font is copied.
"""
import argparse
import io
import os
import shutil
import sys

SCAN_SUFFIXES = ('.cpp', '.h', '.qml', '.js', '.json', '.txt', '.md')
# Always kept: printable ASCII, CJK punctuation and full-width forms.
ALWAYS = [(0x20, 0x7E), (0x3000, 0x303F), (0xFF01, 0xFF5E), (0x2014, 0x2026)]


def gather(dirs):
    chars = set()
    for top in dirs:
        for root, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(SCAN_SUFFIXES):
                    continue
                try:
                    with open(os.path.join(root, name), encoding='utf-8') as f:
                        chars.update(c for c in f.read() if ord(c) > 0x7E and c.isprintable())
                except (UnicodeDecodeError, OSError):
                    continue
    for lo, hi in ALWAYS:
        chars.update(chr(c) for c in range(lo, hi + 1))
    return chars


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, 'rb') as f:
            if f.read() == data:
                return False
    tmp = path + '.tmp'
    with open(tmp, 'wb') as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--font', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--scan', action='append', default=[])
    args = ap.parse_args()

    if not os.path.exists(args.font):
        print(f'subset_font: {args.font} not found (install fonts-smiley-sans)', file=sys.stderr)
        return 1
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    try:
        from fontTools import subset
        from fontTools.ttLib import TTFont
    except ImportError:
        print('subset_font: fontTools missing, copying the whole font', file=sys.stderr)
        with open(args.font, 'rb') as f:
            write_if_changed(args.out, f.read())
        return 0

    chars = gather(args.scan)
    font = TTFont(args.font, recalcTimestamp=False)
    cmap = font.getBestCmap()
    wanted = sorted(ord(c) for c in chars)
    missing = [c for c in wanted if c not in cmap and c > 0x7E]
    options = subset.Options()
    options.layout_features = ['*']
    options.name_IDs = ['*']
    options.name_languages = ['*']
    options.notdef_outline = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=wanted)
    sub.subset(font)
    buf = io.BytesIO()
    font.save(buf)  # head.modified stays the source font's: no build timestamp
    changed = write_if_changed(args.out, buf.getvalue())
    if changed:
        print(f'subset_font: {len(wanted) - len(missing)} characters kept, '
              f'{len(missing)} not in the font (fall back to the UI font)')
    return 0


if __name__ == '__main__':
    sys.exit(main())
