#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Builds the text model of qex's reading engine from Debian's man pages.

German running text comes from the package manpages-de, English from
manpages. Each page is rendered to plain text by groff (no hyphenation, one
line a paragraph); paragraphs that read like prose are kept, transliterated
into the 32-symbol alphabet and counted as symbol triples. The smoothed
log-probabilities are written, quantised, to text_model_tables.cpp beside
this folder. No text is kept or committed.

    coding/reading/model/generate_model.py            # regenerates the tables
    coding/reading/model/generate_model.py --held-out # prints the benchmark's text
    coding/reading/model/generate_model.py --tuning-split DIR # tables and text for tuning

Transliteration, as `qex encode` does it: letters are upper-cased; Ä, Ö, Ü,
ß and ẞ become AE, OE, UE and SS; line breaks and tabs become blanks. Beyond
that: other Latin letters lose their accents (é → E); every other character
outside the alphabet (digits, brackets, quotes, slashes, …) becomes a blank;
runs of blanks collapse into one.

--held-out prints German text the model never saw: the sayings of
fortunes-de, each transliterated the same way, one a line.
"""

import argparse
import gzip
import math
import multiprocessing
import os
import re
import subprocess
import sys
import unicodedata

ALPHABET = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#"
SYMBOLS = len(ALPHABET)
SPELLED_OUT = {"Ä": "AE", "Ö": "OE", "Ü": "UE", "ä": "AE", "ö": "OE", "ü": "UE", "ß": "SS", "ẞ": "SS"}
DISCOUNT = 0.75
# The man pages' vocabulary is narrow, so their triples are trusted only
# this much; the rest of a triple's probability comes from the pairs.
TRIPLE_WEIGHT = 0.6
RUN_PROBABILITY = 0.125
UNITS_PER_BIT = 8  # a table entry is -log2(p) in eighths of a bit
MAX_COST = 255

PLACEHOLDER = re.compile(r"([A-Z])\1\1")

# Fortune files that are pictures or lists, not running text.
HELD_OUT_SKIPPED = {"asciiart", "letzteworte"}


def transliterate(text):
    out = []
    for ch in text:
        if ch in SPELLED_OUT:
            out.append(SPELLED_OUT[ch])
            continue
        up = ch.upper()
        if len(up) == 1 and up in ALPHABET:
            out.append(up)
            continue
        base = unicodedata.normalize("NFD", ch)[0].upper()
        out.append(base if "A" <= base <= "Z" else " ")
    return re.sub(" +", " ", "".join(out)).strip()


def package_pages(package):
    listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=True).stdout
    return sorted(p for p in listing.split("\n") if re.search(r"/man/.*/[^/]+\.[0-9][^/]*\.gz$", p))


def render(path):
    try:
        with gzip.open(path, "rb") as f:
            source = f.read()
    except OSError:
        return ""
    if source.startswith(b".so "):
        return ""  # a link to another page
    rendered = subprocess.run(
        ["groff", "-k", "-Tutf8", "-mandoc", "-rHY=0", "-rcR=1", "-rLL=20000n", "-P-cbou"],
        input=source, capture_output=True, check=False).stdout.decode("utf-8", "replace")
    return "\n".join(p for p in rendered.split("\n") if reads_like_prose(p))


def reads_like_prose(line):
    line = line.strip()
    words = line.split()
    if len(words) < 6 or line.startswith("-"):
        return False
    letters = sum(1 for ch in line if ch.isalpha() or ch in " .,:")
    return letters >= 0.9 * len(line)


def symbol_stream(paragraphs):
    """Code values of all paragraphs, joined by a blank. Words with a letter
    three times in a row are left out: in man pages they are placeholders
    (JJJJ-MM-TT, XXXXXX), and counted they make such runs look like text."""
    index = {ch: i for i, ch in enumerate(ALPHABET)}
    values = []
    for paragraph in paragraphs:
        text = " ".join(w for w in transliterate(paragraph).split(" ") if not PLACEHOLDER.search(w))
        if text:
            values.extend(index[ch] for ch in text)
            values.append(0)
    return values


def smoothed_model(values):
    """Interpolated absolute discounting: triples back off to pairs, pairs to
    single symbols, single symbols add one."""
    uni = [0] * SYMBOLS
    bi = [0] * SYMBOLS ** 2
    tri = [0] * SYMBOLS ** 3
    for i, v in enumerate(values):
        uni[v] += 1
        if i >= 1:
            bi[values[i - 1] * SYMBOLS + v] += 1
        if i >= 2:
            tri[(values[i - 2] * SYMBOLS + values[i - 1]) * SYMBOLS + v] += 1
    total = sum(uni)
    p1 = [(n + 1) / (total + SYMBOLS) for n in uni]

    def interpolate(counts, base, lower):
        p = [0.0] * len(counts)
        for context in range(len(counts) // SYMBOLS):
            row = counts[context * SYMBOLS:(context + 1) * SYMBOLS]
            low = lower(context)
            seen = sum(row)
            if seen == 0:
                p[context * SYMBOLS:(context + 1) * SYMBOLS] = low
                continue
            kinds = sum(1 for n in row if n > 0)
            spare = DISCOUNT * kinds / seen
            for c in range(SYMBOLS):
                p[context * SYMBOLS + c] = max(row[c] - DISCOUNT, 0) / seen + spare * low[c]
        return p

    p2 = interpolate(bi, SYMBOLS, lambda context: p1)
    p3 = interpolate(tri, SYMBOLS, lambda context: p2[(context % SYMBOLS) * SYMBOLS:(context % SYMBOLS + 1) * SYMBOLS])
    p3 = [TRIPLE_WEIGHT * p + (1 - TRIPLE_WEIGHT) * p2[i % SYMBOLS ** 2] for i, p in enumerate(p3)]
    for c in range(SYMBOLS):
        with_run(p3, (c * SYMBOLS + c) * SYMBOLS, c)
    return p1, p2, p3, len(values)


def with_run(p3, row, c):
    """A symbol a third time in a row gets RUN_PROBABILITY, the rest of the
    row shrinks to make room. Runs (XXXXXX, -----, EEEEEEE) are rare in any
    text, but whoever types them means them: all runs alike, so that no run
    reads better than another one that a shifted reading would make of it."""
    old = p3[row + c]
    scale = (1 - RUN_PROBABILITY) / (1 - old)
    for i in range(row, row + SYMBOLS):
        p3[i] *= scale
    p3[row + c] = RUN_PROBABILITY


def costs(probabilities):
    return [min(MAX_COST, max(0, round(-math.log2(p) * UNITS_PER_BIT))) for p in probabilities]


def table_text(name, values):
    lines = []
    for start in range(0, len(values), 32):
        lines.append("    " + ",".join(str(v) for v in values[start:start + 32]) + ",")
    return f"    // {name}\n    {{{{\n" + "\n".join(lines) + "\n    }},\n"


def write_tables(path, models):
    parts = [
        "// SPDX-FileCopyrightText: 2026 The qex developers\n",
        "// SPDX-License-Identifier: MIT\n",
        "// Generated by coding/reading/model/generate_model.py from Debian's man pages; do not edit.\n",
        "// Each entry is -log2 of a probability in eighths of a bit, capped at 255.\n",
        '#include "text_model_tables.h"\n\n',
        "namespace qex {\n\n",
    ]
    for name, (p1, p2, p3, count), source in models:
        parts.append(f"// {source}: {count} symbols of running text.\n")
        parts.append(f"const LanguageTables {name}{{\n")
        parts.append(table_text("single symbols", costs(p1)))
        parts.append(table_text("pairs: [previous][symbol]", costs(p2)))
        parts.append(table_text("triples: [second to last][previous][symbol]", costs(p3)))
        parts.append("};\n\n")
    parts.append("} // namespace qex\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(parts))


def corpus(package, part=None):
    pages = package_pages(package)
    if part is not None:
        # A deterministic split for tuning: every tenth page is set aside.
        pages = [p for i, p in enumerate(pages) if (i % 10 == 0) == (part == "aside")]
    with multiprocessing.Pool(os.cpu_count() or 1) as pool:
        texts = pool.map(render, pages, chunksize=8)
    paragraphs = [p for t in texts for p in t.split("\n") if p]
    print(f"{package}: {len(pages)} pages, {len(paragraphs)} paragraphs", file=sys.stderr)
    return paragraphs


def held_out_sayings():
    folder = "/usr/share/games/fortunes/de"
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name in HELD_OUT_SKIPPED or name.endswith(".dat") or os.path.islink(path) or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for saying in f.read().split("\n%\n"):
                text = transliterate(saying.replace("%", " "))
                if text:
                    yield text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--held-out", action="store_true", help="print the held-out German text instead")
    parser.add_argument("--tuning-split", metavar="FOLDER",
                        help="write tables from 9/10 of the German pages and the text of the rest to FOLDER")
    parser.add_argument("--output", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                         "text_model_tables.cpp"))
    args = parser.parse_args()
    if args.held_out:
        for saying in held_out_sayings():
            print(saying)
        return
    if args.tuning_split:
        # Tables from nine tenths of the German pages and the text of the
        # tenth they never saw: costs are tuned on these, not on held-out text.
        os.makedirs(args.tuning_split, exist_ok=True)
        with open(os.path.join(args.tuning_split, "tuning-de.txt"), "w", encoding="utf-8") as f:
            for paragraph in corpus("manpages-de", "aside"):
                text = transliterate(paragraph)
                if text:
                    print(text, file=f)
        models = [
            ("GermanTables", smoothed_model(symbol_stream(corpus("manpages-de", "kept"))), "German, 9/10 of manpages-de"),
            ("EnglishTables", smoothed_model(symbol_stream(corpus("manpages"))), "English, manpages"),
        ]
        write_tables(os.path.join(args.tuning_split, "text_model_tables.cpp"), models)
        return
    models = [
        ("GermanTables", smoothed_model(symbol_stream(corpus("manpages-de"))), "German, manpages-de"),
        ("EnglishTables", smoothed_model(symbol_stream(corpus("manpages"))), "English, manpages"),
    ]
    write_tables(os.path.normpath(args.output), models)


if __name__ == "__main__":
    main()
