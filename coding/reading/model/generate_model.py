#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Builds the text model of qex's reading engine from running text in Debian packages.

The pair and triple tables come from man pages: German from manpages-de,
English from manpages. Each page is rendered to plain text by groff (no
hyphenation, one line a paragraph); paragraphs that read like prose are
kept, transliterated into the 32-symbol alphabet and counted as symbol
triples. The smoothed log-probabilities are written, quantised, to
tables/text_model_tables.cpp beside this folder.

The long-context tables (tables/context_model_tables.cpp) give a symbol's
probability after up to LONG_ORDER - 1 symbols. They learn from more and
more varied text: for German the man pages, the HTML manuals and books of
GERMAN_HTML_PACKAGES and the messages of the game in GERMAN_MESSAGE_PACKAGES
(its story and help), for English the man pages. No text is kept or
committed. Both files hold the alphabet they were learnt in, which the
compiler holds against the symbol code table.

The word tables (tables/word_tables.cpp) hold the words of the same
running text with their frequencies, the pair tables
(tables/word_pair_tables.cpp) which two words it writes one after the
other and how much likelier the first makes the second; the dictionary tables
(tables/dictionary_tables.cpp) every other form the German and English
spelling dictionaries spell out (hunspell-de-de, hunspell-en-us, through
unmunch) or their word lists hold (wngerman, wamerican, wbritish), for the
repair of misread digits.

    coding/reading/model/generate_model.py            # regenerates the tables
    coding/reading/model/generate_model.py --held-out # prints the benchmark's text
    coding/reading/model/generate_model.py --tuning-split DIR # tables and text for tuning

Transliteration, as `qex encode` does it: letters are upper-cased; Ä, Ö, Ü,
ß and ẞ become AE, OE, UE and SS; line breaks and tabs become blanks. Beyond
that: other Latin letters lose their accents (é → E); every other character
outside the alphabet (digits, brackets, quotes, slashes, …) becomes a blank;
runs of blanks collapse into one.

--held-out prints German text the model never saw: the sayings of
fortunes-de, each transliterated the same way, one a line;
--held-out-telegraph prints them with their digits and the signs both
telegraph alphabets write, for streams in those alphabets.
"""

import argparse
import collections
import gzip
import html.parser
import math
import multiprocessing
import os
import re
import struct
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

# The long-context tables: symbols after up to LONG_ORDER - 1 others, kept
# where the whole run was seen at least LONG_MIN_COUNT times; the rest
# backs off to the triples.
LONG_ORDER = 5
LONG_MIN_COUNT = 3
SHORTEST_LONG_CONTEXT = 3
# A long-context entry is one character: a cost in quarter bits from "0" on;
# a back-off weight is stored the same way, BACKOFF_ZERO standing for 1.
COST_CHARACTERS = 64
BACKOFF_ZERO = 32
NODE_END = "|"

GERMAN_HTML_PACKAGES = ["libreoffice-help-de", "gimp-help-de", "debian-paketmanagement-buch", "debian-reference-de",
                        "debian-edu-doc-de", "debian-faq-de", "developers-reference-de", "maint-guide-de",
                        "lilypond-doc-html-de", "udo-doc-de"]
GERMAN_MESSAGE_PACKAGES = ["wesnoth-1.16-data", "wesnoth-1.16-did", "wesnoth-1.16-dm", "wesnoth-1.16-dw",
                           "wesnoth-1.16-ei", "wesnoth-1.16-httt", "wesnoth-1.16-l", "wesnoth-1.16-low",
                           "wesnoth-1.16-nr", "wesnoth-1.16-sof", "wesnoth-1.16-sota", "wesnoth-1.16-sotbe",
                           "wesnoth-1.16-thot", "wesnoth-1.16-trow", "wesnoth-1.16-tsg", "wesnoth-1.16-ttb",
                           "wesnoth-1.16-utbs", "freedroidrpg-data", "warzone2100-data", "naev-data", "ufoai-misc", "freedink-data"]
# Untranslated paragraphs are common in translated manuals: a paragraph
# counts as German when German function words outnumber English ones.
GERMAN_WORDS = set("der die das und ist nicht mit sie ein eine den dem des zu auf für von sich wird werden im in auch "
                   "als wenn oder es bei aus an wie nur kann dass über".split())
ENGLISH_WORDS = set("the and is of to a in that it for with as are be this on or by you can not from".split())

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


# Signs that the telegraph alphabets' figures hold besides . , : - ; in the
# telegraph model they and the digits are one class, written as "#".
TELEGRAPH_SIGNS = set("0123456789?'()/+=$!&#;\"")


def transliterate_for(text, model):
    """The text as a model learns it: "spaced" as qex's own alphabet writes
    text, "telegraph" with digits and the figures' signs kept as "#",
    "letters" with the letters alone, as Bacon's cipher and a0 write text."""
    if model == "telegraph":
        text = "".join("#" if ch in TELEGRAPH_SIGNS else ch for ch in text)
    text = transliterate(text)
    if model == "letters":
        text = re.sub("[^A-Z]", "", text)
    return text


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


def symbol_stream(paragraphs, model="spaced"):
    """Code values of all paragraphs, joined by a blank (nothing for the
    letters alone). Words with a letter three times in a row are left out: in
    man pages they are placeholders (JJJJ-MM-TT, XXXXXX), and counted they
    make such runs look like text."""
    index = {ch: i for i, ch in enumerate(ALPHABET)}
    values = []
    for paragraph in paragraphs:
        spaced = transliterate_for(paragraph, "telegraph" if model == "telegraph" else "spaced")
        text = " ".join(w for w in spaced.split(" ") if not PLACEHOLDER.search(w))
        if model == "letters":
            text = re.sub("[^A-Z]", "", text)
        if text:
            values.extend(index[ch] for ch in text)
            if model != "letters":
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
    # One row a context; the comment names the symbols before, so that a
    # reader finds a row, and rows of contexts that learnt the same stay apart.
    lines = []
    context_length = round(math.log(len(values), 32)) - 1
    for start in range(0, len(values), 32):
        row = start // 32
        context = "".join(ALPHABET[(row >> (5 * i)) & 31] for i in reversed(range(context_length)))
        label = f'/* "{context}" */ ' if context_length else ""
        lines.append("    " + label + ",".join(str(v) for v in values[start:start + 32]) + ",")
    return f"    // {name}\n    {{{{\n" + "\n".join(lines) + "\n    }},\n"


def alphabet_check(name):
    # Every table is indexed by code value: the alphabet they were learnt in
    # must be the code table's, symbol for symbol.
    return (f'// The alphabet learnt in, by code value.\nconstexpr std::string_view {name} = "{ALPHABET}";\n'
            f"static_assert(isCodeTableAlphabet({name}));\n\n")


def write_tables(path, models, header="text_model_tables.h", check="LanguageTablesAlphabet", note=""):
    parts = [
        "// SPDX-FileCopyrightText: 2026 The qex developers\n",
        "// SPDX-License-Identifier: MIT\n",
        "// Generated by coding/reading/model/generate_model.py from Debian's man pages; do not edit.\n",
        "// Each entry is -log2 of a probability in eighths of a bit, capped at 255.\n",
        note,
        f'#include "reading/tables/{header}"\n\n',
        "namespace qex {\n\n",
        alphabet_check(check),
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


def write_alphabet_tables(path, models):
    """The other alphabets' models, in the same layout as text_model_tables.cpp."""
    write_tables(path, models, "alphabet_model_tables.h", "AlphabetTablesAlphabet",
                 "// The telegraph tables learnt digits and the figures' signs as \"#\", the letters tables\n"
                 "// text of letters alone.\n")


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


def reads_german(paragraph):
    words = re.findall(r"[a-zäöüß]+", paragraph.lower())
    german = sum(1 for w in words if w in GERMAN_WORDS)
    english = sum(1 for w in words if w in ENGLISH_WORDS)
    return german >= 2 and german > 2 * english


class HtmlText(html.parser.HTMLParser):
    """The text of an HTML page, a paragraph for each block; code and
    preformatted text are left out."""
    BLOCKS = {"p", "li", "td", "th", "dd", "dt", "h1", "h2", "h3", "h4", "h5", "h6", "div", "br", "tr", "table",
              "ul", "ol", "dl", "blockquote", "title", "section", "article", "figcaption", "caption", "hr"}
    SKIPPED = {"script", "style", "pre", "code", "kbd", "samp", "tt", "head"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.paragraphs = []
        self.current = []
        self.skipping = 0

    def end_paragraph(self):
        text = " ".join("".join(self.current).split())
        if text:
            self.paragraphs.append(text)
        self.current = []

    def handle_starttag(self, tag, attrs):
        self.skipping += tag in self.SKIPPED
        if tag in self.BLOCKS:
            self.end_paragraph()

    def handle_endtag(self, tag):
        if tag in self.SKIPPED and self.skipping:
            self.skipping -= 1
        if tag in self.BLOCKS:
            self.end_paragraph()

    def handle_data(self, data):
        if not self.skipping:
            self.current.append(data)


def html_paragraphs(path):
    parser = HtmlText()
    with open(path, encoding="utf-8", errors="replace") as f:
        parser.feed(f.read())
    parser.end_paragraph()
    return parser.paragraphs


def message_paragraphs(path):
    """The translated messages of a gettext catalogue, markup and variables
    left out."""
    with open(path, "rb") as f:
        data = f.read()
    order = "<" if struct.unpack("<I", data[:4])[0] == 0x950412de else ">"
    count, _, translations = struct.unpack(order + "III", data[8:20])
    paragraphs = []
    for i in range(count):
        length, at = struct.unpack(order + "II", data[translations + 8 * i:translations + 8 * i + 8])
        for message in data[at:at + length].decode("utf-8", "replace").split("\0"):
            message = re.sub(r"<[^>]*>|\$[\w.|]+|\{[^}]*\}|\[[^]]*\]", " ", message)
            paragraphs.extend(message.split("\n"))
    return paragraphs


def package_files(package, pattern):
    listing = subprocess.run(["dpkg", "-L", package], capture_output=True, text=True, check=True).stdout
    return sorted(p for p in listing.split("\n") if re.search(pattern, p) and os.path.isfile(p))


def document_paragraphs(path):
    reader = html_paragraphs if path.endswith(".html") else message_paragraphs
    return [p for p in reader(path) if reads_like_prose(p) and reads_german(p)]


def more_german(part=None):
    """Paragraphs of the German manuals, books and game texts. For tuning,
    every tenth run of 20 paragraphs is set aside."""
    files = [f for package in GERMAN_HTML_PACKAGES for f in package_files(package, r"\.html$")]
    files += [f for package in GERMAN_MESSAGE_PACKAGES for f in package_files(package, r"/de/LC_MESSAGES/.*\.mo$")]
    with multiprocessing.Pool(os.cpu_count() or 1) as pool:
        texts = pool.map(document_paragraphs, files, chunksize=8)
    paragraphs = [p for t in texts for p in t]
    if part is not None:
        paragraphs = [p for i, p in enumerate(paragraphs) if ((i // 20) % 10 == 0) == (part == "aside")]
    print(f"German manuals, books and game texts: {len(files)} files, {len(paragraphs)} paragraphs", file=sys.stderr)
    return paragraphs


def running_text(paragraphs):
    """The paragraphs transliterated, each once, joined by blanks; words with
    a letter three times in a row are left out as in symbol_stream."""
    seen = set()
    texts = []
    for paragraph in paragraphs:
        text = " ".join(w for w in transliterate(paragraph).split(" ") if not PLACEHOLDER.search(w))
        if text and text not in seen:
            seen.add(text)
            texts.append(text)
    return " " + " ".join(texts) + " "


class KneserNey:
    """Interpolated Kneser-Ney estimates of a symbol after up to order - 1
    others, over text in the alphabet."""

    def __init__(self, text, order):
        self.order = order
        self.raw = [None] + [collections.Counter(text[i:i + n] for i in range(len(text) - n + 1))
                             for n in range(1, order + 1)]
        # Below the top order a run counts as often as it follows different symbols.
        self.counts = [None] * (order + 1)
        self.counts[order] = self.raw[order]
        for n in range(order - 1, 0, -1):
            continued = collections.Counter()
            for run in self.raw[n + 1]:
                continued[run[1:]] += 1
            self.counts[n] = continued
        self.totals = [None] + [collections.Counter() for _ in range(order)]
        self.kinds = [None] + [collections.Counter() for _ in range(order)]
        self.discounts = [None] * (order + 1)
        for n in range(1, order + 1):
            ones = twos = 0
            for run, count in self.counts[n].items():
                self.totals[n][run[:-1]] += count
                self.kinds[n][run[:-1]] += 1
                ones += count == 1
                twos += count == 2
            self.discounts[n] = ones / (ones + 2 * twos) if ones + twos else DISCOUNT
        self.memo = {}

    def p(self, context, symbol):
        context = context[max(0, len(context) - self.order + 1):]
        key = (context, symbol)
        if key not in self.memo:
            n = len(context) + 1
            discount = self.discounts[n]
            if n == 1:
                lower = 1 / SYMBOLS
            else:
                lower = self.p(context[1:], symbol)
            total = self.totals[n].get(context, 0)
            if total == 0:
                self.memo[key] = lower
            else:
                self.memo[key] = (max(self.counts[n].get(context + symbol, 0) - discount, 0)
                                  + discount * self.kinds[n][context] * lower) / total
        return self.memo[key]


def quarter_bits(p, offset=0):
    return min(COST_CHARACTERS - 1, max(0, round(-math.log2(p) * 4) + offset))


def context_tables(text, triple_costs):
    """The long-context tables as the text the C++ side reads: a trie of
    contexts, breadth first. First the 32768 contexts of three symbols in
    code order, then every stored longer context in the order it appears
    as a child. A node is its back-off weight, then each stored next symbol
    (in code order) with its cost, then NODE_END. The weights make the
    probabilities that the C++ side derives, from these entries and the
    triples, add up to one after every context."""
    model = KneserNey(text, LONG_ORDER)
    index = {ch: i for i, ch in enumerate(ALPHABET)}
    stored = {}  # run of SHORTEST_LONG_CONTEXT + 1 symbols or more -> quarter bits
    for n in range(SHORTEST_LONG_CONTEXT + 1, LONG_ORDER + 1):
        for run, count in model.raw[n].items():
            if count >= LONG_MIN_COUNT:
                stored[run] = quarter_bits(model.p(run[:-1], run[-1]))
    children = collections.defaultdict(list)
    for run in stored:
        children[run[:-1]].append(run[-1])
    for context in children:
        children[context].sort(key=index.get)
    backoff = {}

    def cost(context, symbol):
        """Eighths of a bit, as the C++ side computes it."""
        total = 0
        for k in range(min(len(context), LONG_ORDER - 1), SHORTEST_LONG_CONTEXT - 1, -1):
            tail = context[len(context) - k:]
            if tail + symbol in stored:
                return total + 2 * stored[tail + symbol]
            total += 2 * (backoff.get(tail, BACKOFF_ZERO) - BACKOFF_ZERO)
        tail = context[-2:]
        return total + triple_costs[(index[tail[0]] * SYMBOLS + index[tail[1]]) * SYMBOLS + index[symbol]]

    for n in range(SHORTEST_LONG_CONTEXT, LONG_ORDER):
        for context, symbols in children.items():
            if len(context) != n:
                continue
            left = 1 - sum(2 ** (-stored[context + s] / 4) for s in symbols)
            lower = 1 - sum(2 ** (-cost(context[1:], s) / 8) for s in symbols)
            weight = left / lower if left > 0 and lower > 0 else 2 ** -8
            backoff[context] = quarter_bits(weight, BACKOFF_ZERO)

    def node(context):
        parts = [chr(ord("0") + backoff.get(context, BACKOFF_ZERO))]
        for s in children.get(context, []):
            parts.append(s + chr(ord("0") + stored[context + s]))
        return "".join(parts) + NODE_END

    level = ["".join(ALPHABET[(i >> shift) & (SYMBOLS - 1)] for shift in (10, 5, 0)) for i in range(SYMBOLS ** 3)]
    nodes = []
    for n in range(SHORTEST_LONG_CONTEXT, LONG_ORDER):
        nodes.extend(node(c) for c in level)
        level = [c + s for c in level for s in children.get(c, [])]
    print(f"long-context tables: {len(stored)} entries, {len(nodes)} nodes", file=sys.stderr)
    return "".join(nodes)


def write_line_tables(path, head, models):
    """Tables as lines of text, for compilers that take no string literal
    longer than 64 KiB: `head` (the file's first lines, down to the
    anonymous namespace), then per model (name, encoded, comment) an array
    of lines and a span of it. `encoded` is text, cut anywhere into lines,
    or a list of its lines; a model may add, fourth, its own definition to
    stand instead of the span."""
    parts = list(head) + ["using namespace std::string_view_literals; // each line's length without counting it\n\n"]
    for name, encoded, comment, *_ in models:
        lines = encoded if isinstance(encoded, list) else [encoded[at:at + 120] for at in range(0, len(encoded), 120)]
        parts.append(f"// {comment}\n")
        parts.append(f"constexpr std::string_view {name}Lines[] = {{\n")
        for line in lines:
            escaped = line.replace("\\", "\\\\")
            parts.append(f'    "{escaped}"sv,\n')
        parts.append("};\n\n")
    parts.append("} // namespace\n\n")
    for name, _, _, *definition in models:
        span = f"const std::span<const std::string_view> {name} = {name}Lines;"
        parts.append((definition[0] if definition else span) + "\n")
    parts.append("\n} // namespace qex\n")
    with open(path, "w", encoding="utf-8") as f:
        f.write("".join(parts))


def write_context_tables(path, models):
    """The long-context tables, as lines of text."""
    write_line_tables(path, [
        "// SPDX-FileCopyrightText: 2026 The qex developers\n",
        "// SPDX-License-Identifier: MIT\n",
        "// Generated by coding/reading/model/generate_model.py from running text in Debian packages; do not edit.\n",
        "// The format is described in context_model.h.\n",
        '#include "reading/tables/context_model_tables.h"\n\n',
        "namespace qex {\n\n",
        alphabet_check("ContextTablesAlphabet"),
        "namespace {\n\n",
    ], models)


# The signs ITA2 and the US teletypewriter both write in their figures.
TELEGRAPH_SHARED_SIGNS = set("-?:().,/")


def telegraph_text(text):
    """Text as both telegraph alphabets can write it: letters (umlauts and
    sharp s kept for the encoder to spell out, other accents dropped),
    digits, the signs both share; anything else a blank."""
    out = []
    for ch in text:
        if ch in SPELLED_OUT or ch.isdigit() and ch.isascii() or ch in TELEGRAPH_SHARED_SIGNS:
            out.append(ch)
            continue
        base = unicodedata.normalize("NFD", ch)[0]
        out.append(base if base.isascii() and base.isalpha() else " ")
    return re.sub(" +", " ", "".join(out)).strip()


def held_out_sayings(raw=False):
    folder = "/usr/share/games/fortunes/de"
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if name in HELD_OUT_SKIPPED or name.endswith(".dat") or os.path.islink(path) or not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for saying in f.read().split("\n%\n"):
                saying = saying.replace("%", " ")
                text = telegraph_text(saying) if raw else transliterate(saying)
                if text:
                    yield text


WORD = re.compile(r"[A-Z]+")
# Words seen fewer times are left out: most are typos and one-off names.
MIN_WORD_COUNT = 3
# A word's cost is stored in half bits, from '0' on.
WORD_COST_BASE = ord("0")
WORD_COST_MOST = ord("~") - WORD_COST_BASE


# Two words in a row, one blank between them, seen at least this often are
# kept, each pair as a 32-bit FNV-1a hash of "FIRST SECOND": whether a word
# fits the words beside it tells a misread common word (DIE FIRMI, DIE
# FIRMA) from a name one digit from one, where the word alone cannot. Pairs
# seen once are mostly chance; a hash that two pairs share is rare enough
# (one in 30,000 pairs looked up) to do no harm.
MIN_PAIR_COUNT = 2
PAIR_DISCOUNT = 0.75
WORD_PAIR = re.compile(r"(?<![A-Z])(?=([A-Z]+ [A-Z]+)(?![A-Z]))")


# The spelling dictionaries spell out every form of far more words than the
# running text holds, if not how common each is: a rare word one digit from
# a common one must not be "corrected", and a common word the running text
# lacks (POLIZEI, WEIHNACHTEN) is worth putting right.
DICTIONARIES = {"German": ("/usr/share/hunspell/de_DE.dic", "/usr/share/hunspell/de_DE.aff"),
                "English": ("/usr/share/hunspell/en_US.dic", "/usr/share/hunspell/en_US.aff")}
# German builds most compounds by rule, and its spelling dictionary spells
# out few (not GEBURTSTAG, KREDITKARTE); the word list of the same project
# (wngerman) spells out the common ones. The English lists add British
# spellings (MOULDED) and forms the American dictionary lacks.
WORD_LISTS = {"German": ["/usr/share/dict/ngerman"],
              "English": ["/usr/share/dict/american-english", "/usr/share/dict/british-english"]}
# Words per line of a dictionary table: a line is looked up by its first
# word, then read word by word.
DICTIONARY_BLOCK = 32
# Longer forms are left out: the repair reads no longer words.
DICTIONARY_LONGEST = 32


def dictionary_words(language):
    """Every form of the language's spelling dictionary and word lists, transliterated."""
    dic, aff = DICTIONARIES[language]
    forms = subprocess.run(["unmunch", dic, aff], capture_output=True, check=True).stdout
    lines = forms.decode("utf-8", "replace").split("\n")
    for path in WORD_LISTS[language]:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines.extend(f.read().split("\n"))
    words = set()
    for line in lines:
        word = transliterate(line.split("/")[0].strip())
        if word and WORD.fullmatch(word) and len(word) <= DICTIONARY_LONGEST:
            words.add(word)
    return words


def word_table(text):
    """Every word (a run of letters) seen at least MIN_WORD_COUNT times, in
    code order, each as one character for its cost (-log2 of its share of
    all words, in half bits) followed by its letters and '|'; and the cost
    of a word seen once, for the words only the dictionary knows."""
    counts = collections.Counter(WORD.findall(text))
    total = sum(counts.values())
    entries = {}
    for word, count in counts.items():
        if count >= MIN_WORD_COUNT:
            cost = min(WORD_COST_MOST, round(-math.log2(count / total) * 2))
            entries[word] = chr(WORD_COST_BASE + cost)
    print(f"word table: {len(entries)} words of {len(counts)}, {total} in all", file=sys.stderr)
    encoded = "".join(entries[word] + word + "|" for word in sorted(entries))
    return encoded, set(entries), total, min(WORD_COST_MOST, round(math.log2(total) * 2))


def fnv1a(text):
    """The 32-bit FNV-1a hash of text in the alphabet, as word_model.cpp has it."""
    value = 2166136261
    for byte in text.encode("ascii"):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def word_pairs(text):
    """The pairs of words seen at least MIN_PAIR_COUNT times, each by its
    hash with how much likelier the second word is after the first than
    anywhere (log2, in quarter bits), sorted by hash; and per word that
    begins such a pair, by its hash, the same for any second word the table
    leaves out. A pair model by absolute discounting (PAIR_DISCOUNT) over
    the kept pairs, backing off to the words' shares."""
    counts = collections.Counter(m.group(1) for m in WORD_PAIR.finditer(text))
    kept = {tuple(pair.split(" ")): count for pair, count in counts.items() if count >= MIN_PAIR_COUNT}
    words = collections.Counter(WORD.findall(text))
    total, distinct = sum(words.values()), len(words) + 1
    share = lambda word: (words.get(word, 0) + 0.5) / (total + 0.5 * distinct)
    after = collections.Counter()
    kinds = collections.Counter()
    for (first, _), count in kept.items():
        after[first] += count
        kinds[first] += 1
    quantised = lambda bits: max(-128, min(127, round(bits * 4)))
    fits = {}
    for (first, second), count in kept.items():
        likelihood = (count - PAIR_DISCOUNT) / after[first] + PAIR_DISCOUNT * kinds[first] / after[first] * share(second)
        fits[fnv1a(first + " " + second)] = quantised(math.log2(likelihood / share(second)))
    left_out = {fnv1a(first): quantised(math.log2(PAIR_DISCOUNT * kinds[first] / after[first])) for first in after}
    print(f"word pairs: {len(fits)} of {len(counts)}, {len(left_out)} first words", file=sys.stderr)
    return sorted(fits.items()), sorted(left_out.items()), len(counts)


def pair_numbers(entries):
    """Sorted (hash, value) entries as text: each hash as its distance from
    the one before, then its value folded to a count (0, -1, 1, -2, ...);
    each number 5 bits a character from '0', most significant first, a
    character from 'P' on meaning that more follow."""
    def number(value):
        groups = [value & 31]
        while value >> 5:
            value >>= 5
            groups.append(value & 31)
        return "".join(chr(ord("0") + 32 + g) for g in reversed(groups[1:])) + chr(ord("0") + groups[0])
    text, before = [], 0
    for hash_, value in entries:
        text.append(number(hash_ - before) + number(2 * value if value >= 0 else -2 * value - 1))
        before = hash_
    return "".join(text)


def write_word_pair_tables(path, models):
    """Per language (name, word_pairs(), comment) the pairs and the first
    words as text (pair_numbers), cut into lines."""
    write_line_tables(path, [
        "// SPDX-FileCopyrightText: 2026 The qex developers\n",
        "// SPDX-License-Identifier: MIT\n",
        "// Generated by coding/reading/model/generate_model.py from running text in Debian packages; do not edit.\n",
        "// The format is described in word_model.h.\n",
        '#include "reading/tables/word_pair_tables.h"\n\n',
        "namespace qex {\nnamespace {\n\n",
    ], [entry for name, (pairs, firsts, seen), comment in models for entry in (
        (f"{name}Pairs", pair_numbers(pairs),
         f"{comment}: {len(pairs)} pairs seen at least {MIN_PAIR_COUNT} times, of {seen}.", ""),
        (f"{name}FirstWords", pair_numbers(firsts), f"{comment}: the {len(firsts)} words that begin them.",
         f"const WordPairTable {name} = {{{name}PairsLines, {name}FirstWordsLines}};"))])


def dictionary_lines(words):
    """The words, sorted, DICTIONARY_BLOCK to a line: each as a lowercase
    letter for how many letters it shares with the word before it on its
    line ('a' for none), then the rest of its letters."""
    words = sorted(words)
    lines = []
    for start in range(0, len(words), DICTIONARY_BLOCK):
        block = words[start:start + DICTIONARY_BLOCK]
        line = ["a" + block[0]]
        for before, word in zip(block, block[1:]):
            shared = 0
            while shared < min(len(before), len(word), 25) and before[shared] == word[shared]:
                shared += 1
            line.append(chr(ord("a") + shared) + word[shared:])
        lines.append("".join(line))
    return lines


def write_word_tables(path, models):
    """Like the long-context tables: lines of text, cut anywhere."""
    write_line_tables(path, [
        "// SPDX-FileCopyrightText: 2026 The qex developers\n",
        "// SPDX-License-Identifier: MIT\n",
        "// Generated by coding/reading/model/generate_model.py from running text in Debian packages; do not edit.\n",
        "// The format is described in word_model.h.\n",
        '#include "reading/tables/word_tables.h"\n\n',
        "namespace qex {\nnamespace {\n\n",
    ], [(name, encoded, f"{source}: {len(words)} words seen at least {MIN_WORD_COUNT} times, of {total} words.")
        for name, (encoded, words, total, _), source in models])


def write_dictionary_tables(path, models):
    """Per language (name, lines, cost of a word seen once, comment) the
    dictionary's lines and that cost."""
    write_line_tables(path, [
        "// SPDX-FileCopyrightText: 2026 The qex developers\n",
        "// SPDX-License-Identifier: MIT\n",
        "// Generated by coding/reading/model/generate_model.py from spelling dictionaries and word lists in Debian packages; do not edit.\n",
        "// The format is described in word_model.h.\n",
        '#include "reading/tables/dictionary_tables.h"\n\n',
        "namespace qex {\nnamespace {\n\n",
    ], [(name, lines, comment, f"const DictionaryTable {name} = {{{name}Lines, {cost}}};")
        for name, lines, cost, comment in models])


def write_word_model(folder, german_text, english_text, share=""):
    """The word tables, the pairs of words and the dictionaries of the words the tables lack."""
    words = {"German": word_table(german_text), "English": word_table(english_text)}
    write_word_tables(os.path.join(folder, "word_tables.cpp"), [
        ("GermanWords", words["German"], f"German, {share}manpages-de, the manuals, books and game texts"),
        ("EnglishWords", words["English"], "English, manpages"),
    ])
    write_word_pair_tables(os.path.join(folder, "word_pair_tables.cpp"), [
        ("GermanWordPairs", word_pairs(german_text), f"German, {share}manpages-de, the manuals, books and game texts"),
        ("EnglishWordPairs", word_pairs(english_text), "English, manpages"),
    ])
    models = []
    for language, (_, known, _, cost) in words.items():
        extra = dictionary_words(language) - known
        models.append((f"{language}Dictionary", dictionary_lines(extra), cost,
                       f"{language}, {', '.join(os.path.basename(path) for path in (DICTIONARIES[language][0], *WORD_LISTS[language]))}: "
                       f"{len(extra)} forms the word table lacks, a word seen once costs {cost} half bits."))
    write_dictionary_tables(os.path.join(folder, "dictionary_tables.cpp"), models)


def write_model(folder, part=None):
    """Both table files into `folder`; with part="kept", from nine tenths
    of the German text only (see --tuning-split)."""
    german_pages = corpus("manpages-de", part)
    english_pages = corpus("manpages")
    german = smoothed_model(symbol_stream(german_pages))
    english = smoothed_model(symbol_stream(english_pages))
    share = "9/10 of " if part else ""
    write_tables(os.path.join(folder, "text_model_tables.cpp"), [
        ("GermanTables", german, f"German, {share}manpages-de"),
        ("EnglishTables", english, "English, manpages"),
    ])
    write_alphabet_tables(os.path.join(folder, "alphabet_model_tables.cpp"), [
        (f"{language}{model.capitalize()}Tables", smoothed_model(symbol_stream(pages, model)),
         f"{language}, {share if language == 'German' else ''}{package}, {model}")
        for model in ("telegraph", "letters")
        for language, pages, package in (("German", german_pages, "manpages-de"), ("English", english_pages, "manpages"))
    ])
    german_text = running_text(german_pages + more_german(part))
    english_text = running_text(english_pages)
    write_context_tables(os.path.join(folder, "context_model_tables.cpp"), [
        ("GermanContexts", context_tables(german_text, costs(german[2])),
         f"German, {share}manpages-de, the manuals, books and game texts: {len(german_text)} symbols."),
        ("EnglishContexts", context_tables(english_text, costs(english[2])),
         f"English, manpages: {len(english_text)} symbols."),
    ])
    write_word_model(folder, german_text, english_text, share)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--held-out", action="store_true", help="print the held-out German text instead")
    parser.add_argument("--held-out-telegraph", action="store_true",
                        help="print it with its digits and the signs both telegraph alphabets write")
    parser.add_argument("--tuning-split", metavar="FOLDER",
                        help="write tables from 9/10 of the German text and the text of the rest to FOLDER")
    parser.add_argument("--output-folder",
                        default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tables"))
    args = parser.parse_args()
    if args.held_out or args.held_out_telegraph:
        for saying in held_out_sayings(raw=args.held_out_telegraph):
            print(saying)
        return
    if args.tuning_split:
        # Tables from nine tenths of the German text and the tenth they never
        # saw: costs are tuned on these, not on held-out text. tuning-de.txt
        # holds the man pages set aside, tuning-de-more.txt the rest.
        os.makedirs(args.tuning_split, exist_ok=True)
        for name, paragraphs in (("tuning-de.txt", corpus("manpages-de", "aside")),
                                 ("tuning-de-more.txt", more_german("aside"))):
            with open(os.path.join(args.tuning_split, name), "w", encoding="utf-8") as f:
                for paragraph in paragraphs:
                    text = transliterate(paragraph)
                    if text:
                        print(text, file=f)
        write_model(args.tuning_split, "kept")
        return
    write_model(os.path.normpath(args.output_folder))


if __name__ == "__main__":
    main()
