#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""The repairs `qex repair` makes in undamaged text, each a false one: the
other side of bench/flip_misses.py. Writes each TEXT in the alphabet's
codes, cut into pieces of 20,000 symbols that are repaired side by side
with `qex repair --offset 0`, and lists per text how many symbols it has
and how many repairs were made, then each repair with the text around it,
as read and as repaired. A text is read as bench/flip_misses.py reads it:
its lines joined by blanks, symbols outside the alphabet left out.

bench/false_flips.py QEX TEXT...

Count them on the undamaged tuning texts (bench/validation_texts.py:
tuning-de.txt, tuning-names-de.txt, tuning-mixed-de.txt,
tuning-manuals-de.txt, tuning-more-de.txt) before and after a change; the
checking texts and the held-out one are for confirming, not for choosing.
"""
import json
import multiprocessing
import subprocess
import sys

from flip_misses import ALPHABET

PIECE = 20000
AROUND = 15


def repair_piece(args):
    qex, piece = args
    digits = "".join(format(ALPHABET.index(c), "05b") for c in piece)
    result = json.loads(subprocess.run([qex, "repair", "--format", "json", "--offset", "0"], input=digits,
                                       capture_output=True, text=True, check=True).stdout)
    made = []
    for repair in result["repairs"]:
        at = repair["position"] // 5
        made.append((repair["action"], piece[max(0, at - AROUND):at + AROUND],
                     result["text"][max(0, at - AROUND):at + AROUND]))
    return made


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().split("\n\n")[1])
    qex = sys.argv[1]
    with multiprocessing.Pool() as pool:
        for path in sys.argv[2:]:
            text = " ".join(line.rstrip("\n") for line in open(path, encoding="utf-8") if line.strip())
            text = "".join(c for c in text if c in ALPHABET)
            pieces = [text[at:at + PIECE] for at in range(0, len(text), PIECE)]
            made = [repair for repairs in pool.map(repair_piece, [(qex, piece) for piece in pieces])
                    for repair in repairs]
            print(f"{path}: {len(text)} symbols, {len(made)} repairs")
            for action, read, repaired in made:
                print(f"  {action}: {read!r} -> {repaired!r}")


if __name__ == "__main__":
    main()
