#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Draws groups of digits as pictures and measures how many digits qex ocr
and the plain tesseract command read right, how much of the text qex repair
makes of their digits, and how long each reader takes.

picture_quality.py BITS FOLDER [COUNT]: takes the lines of BITS (groups of
five, as qex encode writes them) eight at a time, draws COUNT pictures of
each class into FOLDER and prints a table. bench/picture-quality runs it on
the held-out text; any other bits file draws pictures to tune on."""

import argparse
import csv
import random
import statistics
import subprocess
import time
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONTS = [
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
]
# "window": screenshots of the window's own input field, yellow on navy in
# the bold mono font that its Courier comes out as; drawn last, so that the
# other classes' pictures stay what they were.
CLASSES = ("screenshot", "photo", "window")
WINDOW_FONT = "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf"
WINDOW_INK, WINDOW_GROUND = (255, 255, 0), (0, 0, 128)
LINES_PER_PICTURE = 8
QEX = "build/cli/qex"
READERS = {
    "qex ocr": lambda path: [QEX, "ocr", path],
    "tesseract": lambda path: ["tesseract", path, "-", "--psm", "6", "-c", "tessedit_char_whitelist=01 "],
}


def draw(lines, font_path, size, light_on_dark, colours=None):
    font = ImageFont.truetype(font_path, size)
    line_height = int(size * 1.5)
    width = max(int(font.getlength(line)) for line in lines) + 4 * size
    height = line_height * len(lines) + 4 * size
    ink, ground = colours or ((235, 25) if light_on_dark else (20, 245))
    picture = Image.new("RGB" if colours else "L", (width, height), ground)
    pen = ImageDraw.Draw(picture)
    for i, line in enumerate(lines):
        pen.text((2 * size, 2 * size + i * line_height), line, font=font, fill=ink)
    return picture, ground


def photo_settings(rng):
    """How a phone would take the sheet: the turn, the blur, how far the
    light falls off, the noise and the JPEG quality."""
    return {"degrees": rng.uniform(-2.5, 2.5), "blur": rng.uniform(0.8, 1.6), "light": rng.uniform(0.55, 0.8),
            "noise_seed": rng.randrange(1 << 30), "noise": rng.uniform(4, 10), "quality": rng.randint(55, 75)}


def as_photo(picture, ground, settings):
    """A phone photo of the sheet: finer pixels, a slight turn, blur,
    light falling off to one side, sensor noise."""
    picture = picture.resize((picture.width * 2, picture.height * 2), Image.BICUBIC)
    picture = picture.rotate(settings["degrees"], Image.BICUBIC, expand=True, fillcolor=ground)
    picture = picture.filter(ImageFilter.GaussianBlur(settings["blur"]))
    pixels = np.asarray(picture, dtype=np.float32)
    ramp = np.linspace(1.0, settings["light"], pixels.shape[1], dtype=np.float32)
    noise = np.random.default_rng(settings["noise_seed"]).normal(0, settings["noise"], pixels.shape)
    return Image.fromarray(np.clip(pixels * ramp[np.newaxis, :] + noise, 0, 255).astype(np.uint8))


def digits(text):
    return "".join(c for c in text if c in "01")


def edit_distance(a, b):
    previous = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        current = [i]
        for j, y in enumerate(b, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (x != y)))
        previous = current
    return previous[-1]


def timed(command):
    start = time.perf_counter()
    finished = subprocess.run(command, capture_output=True, text=True, check=False)
    return finished.stdout, time.perf_counter() - start


def qex_text(command, digits_text):
    """What qex decode or qex repair, without a reading, makes of the digits."""
    finished = subprocess.run([QEX, command], input=digits_text, capture_output=True, text=True, check=False)
    return finished.stdout.strip("\n")


def pictures(lines, count, seed):
    """Each picture's class, number, lines and how it is drawn. The random
    draws are the same whichever classes are read, so a picture's number
    names the same picture in every run with the same seed."""
    rng = random.Random(seed)
    start = 0
    for kind in CLASSES:
        for n in range(count):
            chunk = lines[start:start + LINES_PER_PICTURE]
            start = (start + LINES_PER_PICTURE) % max(1, len(lines) - LINES_PER_PICTURE)
            font, size = rng.choice(FONTS), rng.randint(15, 30)
            if kind == "window":
                font, size = WINDOW_FONT, rng.randint(13, 20)
            settings = photo_settings(rng) if kind == "photo" else {}
            yield kind, n, chunk, {"font": Path(font).stem, "font_path": font, "size": size,
                                   "light_on_dark": n % 2 == 1, **settings}


def draw_picture(folder, kind, n, chunk, drawing):
    colours = (WINDOW_INK, WINDOW_GROUND) if kind == "window" else None
    picture, ground = draw(chunk, drawing["font_path"], drawing["size"], drawing["light_on_dark"], colours)
    if kind == "photo":
        path = folder / f"{kind}-{n:03}.jpg"
        as_photo(picture, ground, drawing).save(path, quality=drawing["quality"])
    else:
        path = folder / f"{kind}-{n:03}.png"
        picture.save(path)
    return str(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", maxsplit=1)[0])
    parser.add_argument("bits", help="groups of five digits, as qex encode writes them")
    parser.add_argument("folder", type=Path, help="where the pictures are drawn")
    parser.add_argument("count", type=int, nargs="?", default=20, help="pictures a class (20)")
    parser.add_argument("--seed", type=int, default=20261216, help="draws other fonts, sizes and photos")
    parser.add_argument("--classes", default=",".join(CLASSES), help="any of screenshot, photo and window (all by default)")
    parser.add_argument("--readers", default=",".join(READERS), help="qex ocr, tesseract or both (the default)")
    parser.add_argument("--draw-only", action="store_true", help="draw the pictures, read none")
    parser.add_argument("--no-repair", action="store_true", help="leave out qex repair, measure the digits only")
    parser.add_argument("--details", type=Path, metavar="CSV",
                        help="also write each picture's drawing and each reader's result to CSV")
    args = parser.parse_args()
    classes, readers = args.classes.split(","), [] if args.draw_only else args.readers.split(",")
    lines = [line for line in Path(args.bits).read_text().splitlines() if line.strip()]
    args.folder.mkdir(parents=True, exist_ok=True)

    results = {}
    details = []
    for kind, n, chunk, drawing in pictures(lines, args.count, args.seed):
        if kind not in classes:
            continue
        path = draw_picture(args.folder, kind, n, chunk, drawing)
        drawn = digits("\n".join(chunk))
        # Each picture starts at a line of BITS, so at a group's and a
        # symbol's beginning: decoding its digits in the usual reading gives
        # the text drawn, which repair must find without being told.
        text_drawn = "" if args.no_repair or not readers else qex_text("decode", "\n".join(chunk))
        for reader in readers:
            text, seconds = timed(READERS[reader](path))
            row = results.setdefault((kind, reader), {"wrong": 0, "total": 0, "exact": 0, "seconds": [],
                                                      "text_wrong": 0, "text_total": 0})
            wrong = edit_distance(drawn, digits(text))
            row["wrong"] += wrong
            row["total"] += len(drawn)
            row["exact"] += text.split() == " ".join(chunk).split()
            row["seconds"].append(seconds)
            text_wrong = 0
            if not args.no_repair:
                text_wrong = edit_distance(text_drawn, qex_text("repair", text))
                row["text_wrong"] += text_wrong
                row["text_total"] += len(text_drawn)
            details.append({"picture": Path(path).name, "reader": reader, "digits": len(drawn),
                            "read": len(digits(text)), "wrong": wrong, "text_wrong": text_wrong,
                            "lines_read": len([line for line in text.splitlines() if line.strip()]),
                            "seconds": round(seconds, 3),
                            **{key: (round(value, 2) if isinstance(value, float) else value)
                               for key, value in drawing.items() if key != "font_path"}})

    if args.details:
        with args.details.open("w", newline="") as out:
            writer = csv.DictWriter(out, fieldnames=list(dict.fromkeys(k for d in details for k in d)))
            writer.writeheader()
            writer.writerows(details)
    print(f"{'class':<11} {'reader':<10} {'digits right':>13} {'groups exact':>13} {'text right':>11} "
          f"{'median s':>9}")
    for (kind, reader), row in results.items():
        right = 100 * (1 - row["wrong"] / row["total"])
        exact = 100 * row["exact"] / len(row["seconds"])
        text = f"{100 * (1 - row['text_wrong'] / row['text_total']):>10.2f}%" if row["text_total"] else f"{'-':>11}"
        print(f"{kind:<11} {reader:<10} {right:>12.2f}% {exact:>12.0f}% {text} "
              f"{statistics.median(row['seconds']):>9.2f}")


if __name__ == "__main__":
    main()
