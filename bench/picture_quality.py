#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Draws groups of digits as pictures and measures how many digits qex ocr
and the plain tesseract command read right, and how long each takes.

picture_quality.py BITS FOLDER COUNT: takes the lines of BITS (groups of
five) eight at a time, draws COUNT pictures of each class into FOLDER and
prints a table. Run by bench/picture-quality."""

import random
import statistics
import subprocess
import sys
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
LINES_PER_PICTURE = 8
QEX = "build/cli/qex"


def draw(lines, font_path, size, light_on_dark):
    font = ImageFont.truetype(font_path, size)
    line_height = int(size * 1.5)
    width = max(int(font.getlength(line)) for line in lines) + 4 * size
    height = line_height * len(lines) + 4 * size
    ink, ground = (235, 25) if light_on_dark else (20, 245)
    picture = Image.new("L", (width, height), ground)
    pen = ImageDraw.Draw(picture)
    for i, line in enumerate(lines):
        pen.text((2 * size, 2 * size + i * line_height), line, font=font, fill=ink)
    return picture, ground


def as_photo(picture, ground, rng):
    """A phone photo of the sheet: finer pixels, a slight turn, blur,
    light falling off to one side, sensor noise, JPEG."""
    picture = picture.resize((picture.width * 2, picture.height * 2), Image.BICUBIC)
    picture = picture.rotate(rng.uniform(-2.5, 2.5), Image.BICUBIC, expand=True, fillcolor=ground)
    picture = picture.filter(ImageFilter.GaussianBlur(rng.uniform(0.8, 1.6)))
    pixels = np.asarray(picture, dtype=np.float32)
    ramp = np.linspace(1.0, rng.uniform(0.55, 0.8), pixels.shape[1], dtype=np.float32)
    pixels = pixels * ramp[np.newaxis, :] + np.random.default_rng(rng.randrange(1 << 30)).normal(
        0, rng.uniform(4, 10), pixels.shape)
    return Image.fromarray(np.clip(pixels, 0, 255).astype(np.uint8)), rng.randint(55, 75)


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


def main():
    bits_file, folder, count = sys.argv[1], Path(sys.argv[2]), int(sys.argv[3])
    lines = [line for line in Path(bits_file).read_text().splitlines() if line.strip()]
    rng = random.Random(20261216)
    readers = {
        "qex ocr": lambda path: [QEX, "ocr", path],
        "tesseract": lambda path: ["tesseract", path, "-", "--psm", "6", "-c", "tessedit_char_whitelist=01 "],
    }
    results = {}
    start = 0
    for kind in ("screenshot", "photo"):
        for n in range(count):
            chunk = lines[start:start + LINES_PER_PICTURE]
            start = (start + LINES_PER_PICTURE) % max(1, len(lines) - LINES_PER_PICTURE)
            font, size, light = rng.choice(FONTS), rng.randint(15, 30), n % 2 == 1
            picture, ground = draw(chunk, font, size, light)
            path = folder / f"{kind}-{n:03}"
            if kind == "photo":
                picture, quality = as_photo(picture, ground, rng)
                path = str(path) + ".jpg"
                picture.save(path, quality=quality)
            else:
                path = str(path) + ".png"
                picture.save(path)
            drawn = digits("\n".join(chunk))
            for reader, command in readers.items():
                text, seconds = timed(command(path))
                row = results.setdefault((kind, reader), {"wrong": 0, "total": 0, "exact": 0, "seconds": []})
                row["wrong"] += edit_distance(drawn, digits(text))
                row["total"] += len(drawn)
                row["exact"] += text.split() == " ".join(chunk).split()
                row["seconds"].append(seconds)
    print(f"{'class':<11} {'reader':<10} {'digits right':>13} {'groups exact':>13} {'median s':>9}")
    for (kind, reader), row in results.items():
        right = 100 * (1 - row["wrong"] / row["total"])
        exact = 100 * row["exact"] / len(row["seconds"])
        print(f"{kind:<11} {reader:<10} {right:>12.2f}% {exact:>12.0f}% {statistics.median(row['seconds']):>9.2f}")


if __name__ == "__main__":
    main()
