#!/usr/bin/env python3
"""Checks an exported logbook report: it parses as HTML with every element closed in
order, refers to nothing outside itself, every image is a PNG that decodes to the
size the page gives it, and the texts given with --text appear as text (not markup).
Exit status 0 when all holds; the first fault is printed otherwise."""

import base64
import struct
import sys
import zlib
from html.parser import HTMLParser

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


class Fault(Exception):
    pass


def check_png(data, width, height):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Fault("an image is no PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise Fault("a PNG chunk's checksum is wrong")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise Fault("a PNG has no header")
    w, h, depth, colour = header[:4]
    if (w, h) != (width, height):
        raise Fault(f"an image is {w}x{h}, the page says {width}x{height}")
    raw = zlib.decompress(idat)
    row = 1 + (w * CHANNELS[colour] * depth + 7) // 8
    if len(raw) != row * h:
        raise Fault("a PNG's pixel data has the wrong length")


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.text, self.images, self.tags = [], [], 0, set()

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        a = dict(attrs)
        for name in ("href", "src", "action", "data", "poster"):
            if name in a and not (a[name] or "").startswith("data:"):
                raise Fault(f"<{tag} {name}={a[name]!r}> refers outside the file")
        if tag in ("script", "link", "iframe", "object"):
            raise Fault(f"<{tag}> in the report")
        if tag == "img":
            src = a.get("src", "")
            prefix = "data:image/png;base64,"
            if not src.startswith(prefix):
                raise Fault("an image is not an embedded PNG")
            check_png(base64.b64decode(src[len(prefix):], validate=True), int(a["width"]), int(a["height"]))
            self.images += 1
        if tag not in VOID:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID:
            self.stack.pop()

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            raise Fault(f"</{tag}> closes {self.stack[-1] if self.stack else 'nothing'}")
        self.stack.pop()

    def handle_data(self, data):
        self.text.append(data)


def main():
    args = sys.argv[1:]
    path, texts, min_images, no_tags = args[0], [], 0, []
    i = 1
    while i < len(args):
        if args[i] == "--text":
            texts.append(args[i + 1])
        elif args[i] == "--no-tag":
            no_tags.append(args[i + 1])
        elif args[i] == "--images":
            min_images = int(args[i + 1])
        i += 2
    with open(path, encoding="utf-8") as f:
        page = f.read()
    c = Checker()
    try:
        if not page.startswith("<!DOCTYPE html>"):
            raise Fault("no doctype")
        c.feed(page)
        c.close()
        if c.stack:
            raise Fault(f"unclosed <{c.stack[-1]}>")
        if c.images < min_images:
            raise Fault(f"{c.images} images, expected at least {min_images}")
        for t in no_tags:
            if t in c.tags:
                raise Fault(f"<{t}> is markup in the report")
        alltext = "".join(c.text)
        for t in texts:
            if t not in alltext:
                raise Fault(f"{t!r} does not appear as text")
    except Fault as e:
        print(f"{path}: {e}")
        return 1
    print(f"{path}: ok, {c.images} images")
    return 0


if __name__ == "__main__":
    sys.exit(main())
