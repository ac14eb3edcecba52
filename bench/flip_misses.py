#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Which misread digits the repair finds, by what each flip does: a letter
for another where the word read is known or not, a blank read as a letter
or the other way, a letter read as a sign or the other way. Damages pieces
of a text as build/bench/reading_quality does (2000 symbols, a flip every
150 to 450 digits), repairs each with `qex repair --offset 0`, and lists the
share of each kind found (a flip within 5 digits) and the flips made far
from any true one, with the text around them. Known words are those of the
generated word and dictionary tables of German.

bench/flip_misses.py QEX TEXT [PIECES] [SEED]     (200 pieces, seed 1)

Tune on tuning-de.txt (bench/validation_texts.py), not on the checking
texts and never on the held-out one.
"""
import collections
import json
import multiprocessing
import os
import random
import re
import subprocess
import sys

ALPHABET = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#"
TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "coding", "reading", "tables")


def table_lines(path, name):
    source = open(os.path.join(TABLES, path), encoding="utf-8").read()
    body = source.split(f"{name}Lines[] = {{")[1].split("};")[0]
    return re.findall(r'"(.*?)"sv', body)


def known_words():
    words = {entry[1:] for entry in "".join(table_lines("word_tables.cpp", "GermanWords")).split("|") if entry}
    for line in table_lines("dictionary_tables.cpp", "GermanDictionary"):
        word = ""
        for shared, rest in re.findall(r"([a-z])([A-Z]*)", line):
            word = word[:ord(shared) - ord("a")] + rest
            words.add(word)
    return words


def kind(symbol):
    return "blank" if symbol == " " else "letter" if symbol.isalpha() else "sign"


def word_at(text, at):
    begin, end = at, at
    while begin > 0 and text[begin - 1].isalpha():
        begin -= 1
    while end < len(text) and text[end].isalpha():
        end += 1
    return text[begin:end]


def repair_piece(args):
    qex, text, seed = args
    rng = random.Random(seed)
    at = rng.randrange(0, len(text) - 2100)
    while text[at] != " ":
        at += 1
    original = text[at + 1:at + 2001]
    digits = list("".join(format(ALPHABET.index(c), "05b") for c in original))
    flips = []
    place = rng.randint(150, 450)
    while place < len(digits):
        digits[place] = "1" if digits[place] == "0" else "0"
        flips.append(place)
        place += rng.randint(150, 450)
    damaged = "".join(digits)
    result = json.loads(subprocess.run([qex, "repair", "--format", "json", "--offset", "0"], input=damaged,
                                       capture_output=True, text=True, check=True).stdout)
    made = [r["position"] for r in result["repairs"] if r["action"] == "flipped"]
    read = "".join(ALPHABET[int(damaged[i:i + 5], 2)] for i in range(0, len(damaged) - 4, 5))
    rows = []
    for flip in flips:
        symbol = flip // 5
        rows.append((original, read, symbol, any(abs(m - flip) <= 5 for m in made)))
    false = [(read[max(0, m // 5 - 12):m // 5 + 12], result["text"][max(0, m // 5 - 12):m // 5 + 12])
             for m in made if not any(abs(m - f) <= 5 for f in flips)]
    return rows, false


def main():
    qex, path = sys.argv[1], sys.argv[2]
    pieces = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    seed = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    text = " ".join(line.rstrip("\n") for line in open(path, encoding="utf-8") if line.strip())
    words = known_words()
    with multiprocessing.Pool() as pool:
        results = pool.map(repair_piece, [(qex, text, seed * 100003 + k) for k in range(pieces)])
    counts = collections.defaultdict(lambda: [0, 0])
    for rows, _ in results:
        for original, read, symbol, found in rows:
            was, now = original[symbol], read[symbol]
            name = f"{kind(was)} read as {kind(now)}"
            if was.isalpha() and now.isalpha():
                name = ("known" if word_at(original, symbol) in words else "unknown") + " word read as " + \
                       ("known" if word_at(read, symbol) in words else "unknown")
            counts[name][0] += 1
            counts[name][1] += found
    total = sum(n for n, _ in counts.values())
    found = sum(f for _, f in counts.values())
    print(f"{total} flips, {found} found ({100 * found / total:.2f} %)")
    for name, (n, f) in sorted(counts.items(), key=lambda item: -item[1][0]):
        print(f"  {name:34s} {n:6d} ({100 * n / total:5.1f} % of flips)  found {100 * f / n:5.1f} %")
    false = [pair for _, pairs in results for pair in pairs]
    print(f"{len(false)} flips far from any true one:")
    for read, repaired in false:
        print(f"  {read!r} -> {repaired!r}")


if __name__ == "__main__":
    main()
