#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Texts for tuning and checking the repair of misread digits, from Debian
packages no table learns from and that are not the held-out sayings:

- tuning-de.txt: four fifths of the example sentences of trans-de-en (the
  Ding dictionary), by a hash of their entry: everyday German to tune on;
- tuning-mixed-de.txt: the same, every fourth sentence followed by its
  English translation, as in validation-de.txt: to count the flips made in
  English quoted in German text while tuning;
- validation-de.txt: the other fifth, every fourth sentence followed by its
  English translation, with the names and dates of the German calendar of
  `calendar` among them: to check on, never to tune on;
- validation-en.txt: the English sayings of `fortunes`;
- tuning-names-de.txt, where `widelands-data` and `freeciv-data` are
  installed: the German messages of both games, full of names, to count
  the flips made in undamaged text while tuning;
- tuning-manuals-de.txt, where `kicad-doc-de` and
  `ubuntu-packaging-guide-html-de` are installed: the German prose of two
  manuals no table learns from, to count the same in technical text;
- tuning-more-de.txt, where `debian-handbook` and `cataclysm-dda-data` are
  installed: the German of a book and of a game's items and dialogues,
  1.8 million symbols more to count the same in.

bench/validation_texts.py FOLDER
"""
import glob
import itertools
import os
import re
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "coding", "reading", "model"))
import generate_model  # noqa: E402

DING = "/usr/share/trans/de-en"
CALENDAR = "/usr/share/calendar/de_DE"
GAME_MESSAGES = ["/usr/share/games/widelands/data/locale/de/LC_MESSAGES/*.mo",
                 "/usr/share/locale/de/LC_MESSAGES/freeciv*.mo"]
MANUALS = ["kicad-doc-de", "ubuntu-packaging-guide-html-de"]
BOOK = ("debian-handbook", r"/de-DE/[^/]*\.html$")
GAME = "/usr/share/locale/de/LC_MESSAGES/cataclysm-dda.mo"
FORTUNES = "/usr/share/games/fortunes"
NOTES = re.compile(r"\s*(\{[^}]*\}|\[[^\]]*\]|/[^/ ][^/]*/)")
PLACEHOLDERS = ("sb.", "sth.", "etw.", "jdm.", "jdn.")


def sentences(side):
    """The whole sentences of one side of a Ding entry, without its notes."""
    for part in side.split(" | "):
        for sentence in part.split("; "):
            sentence = NOTES.sub("", sentence).strip()
            if (len(sentence.split()) >= 4 and sentence[0].isupper() and sentence[-1] in ".!?"
                    and not any(p in sentence for p in PLACEHOLDERS)):
                yield sentence


def ding_entries():
    with open(DING, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or " :: " not in line:
                continue
            german, english = line.rstrip("\n").split(" :: ", 1)
            yield zlib.crc32(line.encode()) % 5 == 0, list(sentences(german)), list(sentences(english))


def calendar_lines():
    for path in sorted(glob.glob(os.path.join(CALENDAR, "calendar.*"))):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line[:1].isdigit() and "\t" in line:
                    yield line.split("\t", 1)[1].strip()


def paragraphs(sentences_, every=3):
    for start in range(0, len(sentences_), every):
        text = generate_model.transliterate(" ".join(sentences_[start:start + every]))
        if text:
            yield text


def once(texts):
    """The texts that are not empty, each once."""
    seen = set()
    for text in texts:
        if text and text not in seen:
            seen.add(text)
            yield text


def game_paragraphs(patterns=GAME_MESSAGES):
    """The German paragraphs of the games' messages, each once."""
    texts = (generate_model.transliterate(paragraph)
             for pattern in patterns for path in sorted(glob.glob(pattern))
             for paragraph in generate_model.message_paragraphs(path))
    return once(text for text in texts if len(text.split()) >= 4 and generate_model.reads_german(text))


def manual_paragraphs(packages=MANUALS, pages=r"\.html$"):
    """The German prose of the manuals in `packages` that are installed, each
    paragraph once (a manual comes as pages and as one page)."""
    return once(generate_model.transliterate(paragraph)
                for package in packages if os.path.isfile(f"/var/lib/dpkg/info/{package}.list")
                for path in generate_model.package_files(package, pages)
                for paragraph in generate_model.document_paragraphs(path))


def more_paragraphs():
    """The German of BOOK and GAME, where installed, each paragraph once."""
    book = manual_paragraphs([BOOK[0]], BOOK[1])
    return once(text for text in itertools.chain(book, game_paragraphs([GAME]))
                if len(text.split()) >= 4 and generate_model.reads_german(text))


def write_lines(folder, name, texts):
    """Writes `texts` a line each to `name` in `folder`, unless there are none."""
    texts = list(texts)
    if texts:
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write("\n".join(texts) + "\n")


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    tuning, tuning_mixed, validation = [], [], []
    for checking, german, english in ding_entries():
        if not checking:
            tuning += german
        for i, sentence in enumerate(german):
            with_english = i < len(english) and zlib.crc32(sentence.encode()) % 4 == 0
            (validation if checking else tuning_mixed).append(sentence + (" " + english[i] if with_english else ""))
    for name, sentences_ in (("tuning-de.txt", tuning), ("tuning-mixed-de.txt", tuning_mixed)):
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            for text in paragraphs(sentences_):
                print(text, file=f)
    names = [generate_model.transliterate(line) for line in calendar_lines()]
    with open(os.path.join(folder, "validation-de.txt"), "w", encoding="utf-8") as f:
        for i, text in enumerate(paragraphs(validation)):
            print(text, file=f)
            if i % 3 == 2 and i // 3 < len(names) and names[i // 3]:
                print(names[i // 3], file=f)
    write_lines(folder, "tuning-names-de.txt", game_paragraphs())
    write_lines(folder, "tuning-manuals-de.txt", manual_paragraphs())
    write_lines(folder, "tuning-more-de.txt", more_paragraphs())
    with open(os.path.join(folder, "validation-en.txt"), "w", encoding="utf-8") as f:
        for path in sorted(glob.glob(os.path.join(FORTUNES, "*"))):
            name = os.path.basename(path)
            if "." in name or os.path.islink(path) or not os.path.isfile(path) or name in ("art", "ascii-art"):
                continue
            with open(path, encoding="utf-8", errors="replace") as saying_file:
                for saying in saying_file.read().split("\n%\n"):
                    text = generate_model.transliterate(saying.replace("%", " "))
                    if text:
                        print(text, file=f)


if __name__ == "__main__":
    main()
