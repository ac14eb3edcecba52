// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/word_flips.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace qex {
namespace {

// Symbols read past a word before it is judged, and kept before the first
// word still to judge: the words on both sides of a flipped sign are read
// with it.
constexpr std::size_t Ahead = 32;
// Symbols read past an unknown word for the same word again: a name comes
// back, a misread word hardly ever does.
constexpr std::size_t LookAhead = 300;
constexpr std::size_t Behind = 40;
constexpr std::size_t LongestWord = 24;

// How much better the words and letters together must read with a flip
// than without.
constexpr long Margin = 14 * ScoreUnitsPerBit;
// And the letters alone, by the long contexts and by the triples: a word
// the word model does not know is often an inflected form of one it knows,
// or a rare word, and only the letters tell a misread word from it. The
// long contexts know the running text they learnt from almost word by word
// and take many a rare word for a misread one; the triples see less and
// guess less.
constexpr long LetterMargin = 12 * ScoreUnitsPerBit;
constexpr long TripleMargin = 6 * ScoreUnitsPerBit;
// The long contexts' margin is not asked where the flip makes a word of
// this many letters that the running text holds (INTERESSIGRT,
// INTERESSIERT): what it guards against are rare forms only the
// dictionary knows, and short words.
constexpr std::size_t LearntTarget = 6;
// Where the flip makes a word that the running text writes beside the word
// before or after it (ICH GLAUBE for ICH WLAUBE), the letters need show less:
// a name one flip from a common word seldom stands where that word would.
// Less still, and the words and letters together too, where that word is
// this much likelier beside its neighbours than anywhere.
constexpr long PairedLetterMargin = 10 * ScoreUnitsPerBit;
constexpr long PairedTripleMargin = 2 * ScoreUnitsPerBit;
constexpr long FittingContext = 2 * ScoreUnitsPerBit;
constexpr long FittingLetterMargin = 4 * ScoreUnitsPerBit;
constexpr long FittingTripleMargin = -4 * ScoreUnitsPerBit;
constexpr long FittingMargin = 10 * ScoreUnitsPerBit;
// The triples see a misread letter of a word only in the three triples
// around it, and the rare words and names they guard against are short and
// one flip from a common word. Where the flip makes a word this common, or
// one of this many letters, the triples need not agree.
constexpr long CommonTarget = WordModel::CommonCost;
constexpr std::size_t LongWord = 8;
// Where it makes one of that many letters that no table holds but two
// words make (HAUSAUFGABE, MITWIRKUNG), the triples need agree a little
// less than elsewhere.
constexpr long CompoundTripleMargin = 4 * ScoreUnitsPerBit;
// A letter read as a blank or a sign cuts a word in two pieces, mostly
// neither a word (REP RIERT, STA T). Where a flip of that blank or sign
// joins them into a word the running text holds, the triples need not
// agree; and where that word has this many letters, it is tried though the
// piece under review is short (SAC E).
constexpr std::size_t JoinedWord = 5;
// A sign between letters (HEI.SEN, .EINE) costs the words on either side
// little, as both are known, though no text writes it there: a flip of it
// to a letter that the long contexts and the triples both find this much
// likelier is made though the words and letters together gain less.
constexpr long SignLetterMargin = 16 * ScoreUnitsPerBit;
constexpr long SignTripleMargin = 8 * ScoreUnitsPerBit;
// A blank or a sign read where a letter was cuts a word, and text seldom
// has a blank or sign where a flip of it to a letter reads better: such a
// flip needs from the words and letters together only JoinMargin, where
// the long contexts find it no less likely and the triples not clearly
// less (a blank: FLUESSIGKEITSZUFU R), or the long contexts a little
// likelier and the triples too (a sign).
constexpr long JoinMargin = 10 * ScoreUnitsPerBit;
constexpr long BlankJoinTripleMargin = -8 * ScoreUnitsPerBit;
constexpr long SignJoinLetterMargin = 10 * ScoreUnitsPerBit;
constexpr long SignJoinTripleMargin = 2 * ScoreUnitsPerBit;
// A blank so only where the word it makes has this many letters: dialect
// writes W AT for WHAT and T INK for THINK. A sign so not before a dash,
// which ends a saying before whom it is by (DEARIE. --).
constexpr std::size_t BlankJoinWord = 6;
// Where a flip of a letter to another makes the text this much likelier by
// the long contexts and by the words and letters together, the triples need
// show little: a misread letter that clear is seldom a name. In a word of
// ClearWord letters or more they need show nothing: the triples know few
// long words' inner letters (UNANNEHOLICHKEITEN reads better to them than
// UNANNEHMLICHKEITEN), and few names are that long.
constexpr long ClearLetterMargin = 20 * ScoreUnitsPerBit;
constexpr long ClearMargin = 24 * ScoreUnitsPerBit;
constexpr long ClearTripleMargin = 2 * ScoreUnitsPerBit;
constexpr std::size_t ClearWord = 7;
// In a word of LongWord letters or more a flip that clear by the words and
// letters together (ClearMargin) needs only this much from the long
// contexts, where the triples find it likelier by SureTripleMargin.
constexpr long LongWordLetterMargin = 10 * ScoreUnitsPerBit;
constexpr long SureTripleMargin = 4 * ScoreUnitsPerBit;
// A flip is made only in text: where the symbols around the word cost at
// most this much on average (random symbols cost five bits or more each).
constexpr long TextLikeCost = 9 * ScoreUnitsPerBit / 2;
// A word that two known words make, the first perhaps with a linking S, is
// a compound the tables lack, not a misread word; each part has at least
// this many letters. And in a language that writes compounds as one word,
// a word of this many letters or more that a flip makes such a compound
// counts as known (English has too many short words for it).
constexpr std::size_t CompoundPart = WordModel::CompoundPart;
constexpr std::size_t LongCompound = 8;
// But a word a flip makes that the running text holds, and that is this
// much likelier than the compound (WordModel::compoundCost), is tried.
constexpr long CheaperThanCompound = 20 * ScoreUnitsPerBit;
// An unknown word that two words the running text writes side by side make,
// joined by a letter one flip from a blank (WIEBES, ICHPBIN), is those two
// words where the letters read no worse so; each has at least this many
// letters.
constexpr std::size_t PairWord = 2;
// A word joined to a letter that the running text saw this rarely or less
// is taken for no word where a blank may have been read as that letter.
constexpr long RareJoined = 16 * ScoreUnitsPerBit;
// A word this common that a letter one flip from a blank joins to a known
// word is taken for two words though the running text never wrote them
// side by side.
constexpr long CommonFirstPart = 12 * ScoreUnitsPerBit;
// A word of up to three letters it does not know is mostly an abbreviation
// or a name; a flip makes it one of the commonest words or nothing, or a
// common word (CommonTarget) that fits its neighbours (FittingContext):
// ICH JIN is ICH BIN.
constexpr std::size_t ShortWord = 3;
constexpr long ShortWordTarget = 11 * ScoreUnitsPerBit;
// A short word it knows but rarely saw in the running text is mostly a
// token of the manuals it learnt from (DHE, ISP), and a misread common word
// makes many of them (DIE, IST): such a word is reviewed too.
constexpr long RareShortWord = 13 * ScoreUnitsPerBit;
// German writes few compounds this short, and two short words make many a
// misread one (WIEDEP is no WIE DEP).
constexpr std::size_t ShortestCompound = 7;
// A word of the other language is English quoted in German text (or German
// in English) where it is this long, or where a word this near it is more
// the other language's than this one's. A short one alone is mostly a
// misread word of this language: its dictionary holds many abbreviations
// (ICJ, MKT, EZ) that a flip of a common word makes.
constexpr std::size_t LongForeignWord = 4;
// German quotes an English word alone, but one of four or five letters
// alone is as often a misread German word (SIGH, NOSH for SICH, NOCH): only
// the commonest words are tried for it, as for a short unknown word.
constexpr std::size_t LongQuotedWord = 6;
constexpr int ForeignReach = 2;
// Unknown words remembered. A text's names come back, and a name one flip
// from a common word would be "corrected" every time; the same digit read
// wrong in the same word twice is too rare to weigh.
constexpr std::size_t UnknownWordsKept = 4096;
// An unknown word's place among those remembered: FNV-1a, never 0, which
// marks a free place.
std::uint64_t unknownHash(std::string_view word)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : word)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
    return hash | 1U;
}
// A dash before a name ends many a saying (-- MARK TWAIN, . - MELVIN
// KONNER): the first words after it, but for initials, are left alone like
// any name, as far as this many symbols back.
constexpr int AttributionWords = 2;
constexpr std::size_t AttributionReach = 48;
// How often a digit is read wrong where nothing says otherwise.
constexpr double BaseDoubt = 1.0 / 300;
// A stream copied with many digits read wrong has more of them than the
// margins above let through: they are set for text where nothing is
// known, in which a flip in some 20,000 symbols is a name "corrected".
// Where the DamageBehind symbols before a word the first review left alone
// and the DamageAhead after it hold DamageRepairs repairs or more, one of
// them at least a flip of the first review, the stream is damaged there,
// and the word is reviewed again with its margins lower by DamageBits, and
// by a bit more for each further repair up to MostDamageBits. The second
// review's own flips do not count, or a few names "corrected" would lower
// the margins for more; nor do the search's lost and stray digits alone: a
// stream that lost digits may still have every digit read right.
constexpr std::size_t DamageBehind = 600;
constexpr std::size_t DamageAhead = 300;
constexpr long DamageRepairs = 3;
constexpr long DamageBits = 7 * ScoreUnitsPerBit;
constexpr long MostDamageBits = 9 * ScoreUnitsPerBit;
// Where the stream is damaged, the second review also reads words the first
// passes over for what they are, with its margins lower by GatedBits less:
// a known word one flip from a common word, for common words that fit its
// neighbours (TOR DER for VOR DER), and a compound of known words, for words
// (BERUFSBAHRE for BERUFSJAHRE).
constexpr long GatedBits = 4 * ScoreUnitsPerBit;

} // namespace

WordFlips::WordFlips(Reading reading, const ContextModel &contexts, const WordModel &words, const WordModel &otherWords,
                     std::span<const float> confidence)
    : reading_(reading)
    , transform_(reading.transform())
    , contexts_(contexts)
    , words_(words)
    , otherWords_(otherWords)
    , confidence_(confidence)
    , unknownSeen_(UnknownWordsKept, 0)
{
    history_.fill(static_cast<std::uint8_t>(TextStart));
}

void WordFlips::take(RepairedPiece &piece, RepairedPiece &out)
{
    std::size_t r = 0;
    const std::vector<Repair> &repairs = piece.repairs;
    const auto movesHere = [&] {
        return r < repairs.size() && repairs[r].position == nextInput_ && repairs[r].action != Repair::Action::Flipped;
    };
    std::size_t j = 0;
    while (true) {
        while (movesHere()) {
            const std::size_t count = repairs[r].digits.size();
            if (repairs[r].action == Repair::Action::Removed) {
                nextInput_ += count;
            } else {
                inputOf_.insert(inputOf_.end(), count, -1);
                j += count;
            }
            ++r;
        }
        if (j >= piece.digits.size())
            break;
        if (r < repairs.size() && repairs[r].position == nextInput_)
            ++r; // a flip: the digit stays the input's
        inputOf_.push_back(static_cast<std::int64_t>(nextInput_++));
        ++j;
    }
    pending_ += piece.digits;
    for (const Repair &repair : repairs) {
        if (repair.action != Repair::Action::Flipped)
            shifted_.push_back(repair.position);
    }
    repairs_.insert(repairs_.end(), repairs.begin(), repairs.end());
    readSymbols();
    check(false);
    reviewAgain(false);
    std::size_t keep = checked_;
    for (const Candidate &c : candidates_)
        keep = std::min(keep, c.begin);
    keep = keep > Behind ? keep - Behind : 0;
    if (keep > 0)
        giveTo(keep, out);
}

void WordFlips::finish(RepairedPiece &out)
{
    readSymbols();
    check(true);
    reviewAgain(true);
    out.digits += pending_;
    out.repairs.insert(out.repairs.end(), repairs_.begin(), repairs_.end());
    repairedGiven_ += pending_.size();
    inputGiven_ = nextInput_;
    pending_.clear();
    inputOf_.clear();
    repairs_.clear();
    symbols_.clear();
    checked_ = 0;
    flipped_.clear();
    shifted_.clear();
}

void WordFlips::readSymbols()
{
    std::size_t at = 0;
    if (!symbols_.empty()) {
        at = symbols_.back().digit + GroupLength;
    } else if (repairedGiven_ < reading_.offset) {
        at = reading_.offset - repairedGiven_;
    } else {
        at = (GroupLength - (repairedGiven_ - reading_.offset) % GroupLength) % GroupLength;
    }
    for (; at + GroupLength <= pending_.size(); at += GroupLength) {
        const unsigned written = writtenAt(at);
        const std::int64_t first = inputOf_[at];
        const std::int64_t last = inputOf_[at + GroupLength - 1];
        bool flippable = first >= 0 && last - first == GroupLength - 1;
        if (flippable) {
            flippable = std::none_of(repairs_.begin(), repairs_.end(), [&](const Repair &repair) {
                return repair.action == Repair::Action::Flipped &&
                       static_cast<std::int64_t>(repair.position) >= first &&
                       static_cast<std::int64_t>(repair.position) <= last;
            });
        }
        symbols_.push_back({CodeValueUnder[transform_][written], static_cast<std::uint32_t>(at), flippable});
    }
}

void WordFlips::check(bool all)
{
    std::size_t k = checked_;
    while (k < symbols_.size()) {
        if (!isLetterCode(symbols_[k].code)) {
            if (!all && k + std::max(Ahead, LookAhead) > symbols_.size())
                break;
            reviewSign(k);
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < symbols_.size() && end - k < LongestWord && isLetterCode(symbols_[end].code))
            ++end;
        if (!all && end + std::max(Ahead, LookAhead) > symbols_.size())
            break;
        // A word at the stream's start or end may be cut off, and one longer
        // than any word is none: neither is read whole.
        const bool started =
            k > 0 ? !isLetterCode(symbols_[k - 1].code) : repairedGiven_ > 0 && !isLetterCode(history_.back());
        const bool whole = started && end < symbols_.size() && !isLetterCode(symbols_[end].code);
        std::optional<std::size_t> only;
        std::optional<std::size_t> blankAt;
        Targets targets = Targets::Any;
        Gate gate = Gate::None;
        if (whole && mayBeMisread(k, end, only, blankAt, targets, gate)) {
            lo_ = k - std::min(k, Behind / 2);
            hi_ = std::min(symbols_.size(), end + Ahead);
            review(k, end, only, blankAt, targets);
        } else if (whole && gate != Gate::None) {
            candidates_.push_back({k, end, only, blankAt, targets, gate, codesAround(k, end)});
        }
        k = end;
    }
    checked_ = k;
}

// Reviews again, with the damage around it, each word left alone whose
// flips after it are all known: a first review flips symbols up to a word
// behind the one it reads.
void WordFlips::reviewAgain(bool all)
{
    while (!candidates_.empty()) {
        const Candidate &c = candidates_.front();
        if (!all && c.begin + DamageAhead + LongestWord + 2 > checked_)
            break;
        long bonus = damageBonus(c.begin, std::min(c.begin + DamageAhead, symbols_.size() - 1));
        if (c.gate != Gate::None)
            bonus -= GatedBits;
        if (bonus > 0 && codesAround(c.begin, c.end) == c.codes) {
            lo_ = c.begin - std::min(c.begin, Behind / 2);
            hi_ = std::min(symbols_.size(), c.end + Ahead);
            bonus_ = bonus;
            againGate_ = c.gate;
            review(c.begin, c.end, c.only, c.blankAt, c.targets);
            bonus_ = 0;
            againGate_ = Gate::None;
        }
        candidates_.pop_front();
    }
    // The damage no word still to review again can count.
    std::size_t next = checked_ > LongestWord + 2 ? checked_ - LongestWord - 2 : 0;
    for (const Candidate &c : candidates_)
        next = std::min(next, c.begin);
    if (next < symbols_.size()) {
        const std::uint64_t from = inputAt(next);
        for (std::deque<std::uint64_t> *damage : {&flipped_, &shifted_}) {
            while (!damage->empty() && damage->front() + DamageBehind * GroupLength < from)
                damage->pop_front();
        }
    }
}

// What the damage from DamageBehind symbols before the symbol at `begin` up
// to the one at `until` takes off the margins of a word there.
long WordFlips::damageBonus(std::size_t begin, std::size_t until) const
{
    if (flipped_.empty())
        return 0; // most words of most streams
    const std::uint64_t from = inputAt(begin);
    const std::uint64_t to = inputAt(until);
    const auto within = [&](const std::deque<std::uint64_t> &damage) {
        return static_cast<long>(std::count_if(damage.begin(), damage.end(), [&](std::uint64_t at) {
            return at + DamageBehind * GroupLength >= from && at <= to;
        }));
    };
    long damage = within(flipped_);
    if (damage > 0)
        damage += within(shifted_);
    if (damage < DamageRepairs)
        return 0;
    return std::min(MostDamageBits, DamageBits + (damage - DamageRepairs) * ScoreUnitsPerBit);
}

std::string WordFlips::codesAround(std::size_t begin, std::size_t end) const
{
    std::string codes;
    for (std::size_t k = begin > 0 ? begin - 1 : 0; k < std::min(end + 1, symbols_.size()); ++k)
        codes.push_back(static_cast<char>(symbols_[k].code));
    return codes;
}

// The input's digit of the symbol at `symbol`, or the next one the input
// has where the search put in all of its group's.
std::uint64_t WordFlips::inputAt(std::size_t symbol) const
{
    for (std::size_t d = symbols_[symbol].digit; d < inputOf_.size(); ++d) {
        if (inputOf_[d] >= 0)
            return static_cast<std::uint64_t>(inputOf_[d]);
    }
    return nextInput_;
}

// Whether the whole word [begin, end) may be a misread one. A word the
// word model knows is none, but for a rare short one; nor is a word the
// other language knows, where it is quoted (LongForeignWord), nor a
// compound of known words, nor one read before or again soon: a name.
// `targets`: which words may be tried for it; `gate`: why a word turned
// down is still reviewed where the stream is damaged.
bool WordFlips::mayBeMisread(std::size_t begin, std::size_t end, std::optional<std::size_t> &only,
                             std::optional<std::size_t> &blankAt, Targets &targets, Gate &gate)
{
    const std::optional<int> cost = wordCostOf(begin, end);
    const std::string word = word_;
    if (inAttribution(begin))
        return false;
    if (cost && (word.size() > ShortWord || *cost < RareShortWord)) {
        if (words_.nearCommon(word)) {
            gate = Gate::Known;
            targets = Targets::Fitting;
        }
        return false;
    }
    // A short word only the dictionary spells is mostly a rare word (LAS,
    // HIT), but a misread common word too where that word fits its
    // neighbours: DER ARZT HIT GESAGT is HAT GESAGT, SIE LAS no SIE DAS.
    if (cost && !words_.learnt(word))
        targets = Targets::Fitting;
    if (otherWords_.isWord(word)) {
        const std::size_t longest = words_.joinsCompounds() ? LongQuotedWord : LongForeignWord;
        if (word.size() >= longest || foreignNearby(begin, end))
            return false;
        if (word.size() >= LongForeignWord)
            targets = Targets::Commonest;
    }
    if (words_.isZuInfinitive(word))
        return false;
    if (const std::optional<long> compound = compoundCostOf(word)) {
        only = blankBetweenPair(begin, end, false);
        if (!only && !flipBeats(begin, end, *compound)) {
            if (!remembered(word) && !comesAgain(begin, end))
                gate = Gate::Compound;
            return false;
        }
    } else if (!cost) {
        only = blankAt = blankBetweenPair(begin, end, true);
    }
    return !seenBefore(word) && !comesAgain(begin, end);
}

// Whether the word at `begin` is among the first AttributionWords of two
// letters or more after a dash that names whom a saying is by: "--" after a
// blank, or "-" after a full stop and a blank. Initials and a comma after a
// word (M. DEVINE, KIRK, ELAAN) are stepped over.
bool WordFlips::inAttribution(std::size_t begin) const
{
    const auto symbol = [&](std::size_t at) { return outputSymbolOf(symbols_[at].code); };
    int words = 0;
    for (std::size_t at = begin; at >= 2 && begin - at < AttributionReach;) {
        if (symbol(at - 1) != ' ')
            return false;
        if (symbol(at - 2) == '-') {
            if (at >= 3 && symbol(at - 3) == '-')
                return at == 3 || symbol(at - 4) == ' ';
            return at >= 4 && symbol(at - 3) == ' ' && symbol(at - 4) == '.';
        }
        std::size_t end = at - 1;
        if (symbol(end - 1) == '.' || symbol(end - 1) == ',')
            --end;
        std::size_t start = end;
        while (start > 0 && isLetterCode(symbols_[start - 1].code))
            --start;
        if (start == end || (end - start >= 2 && ++words >= AttributionWords))
            return false;
        at = start;
    }
    return false;
}

// Where the word [begin, end) is two words that the running text writes
// one after the other, or the first of them a common one, joined by a
// letter one flip from a blank (DIE SOFTWARE read as DIEPSOFTWARE), that
// letter: the compound may be a blank read wrong. `unknown`: the word is
// none, and only two words written side by side, of PairWord letters or
// more, are taken.
std::optional<std::size_t> WordFlips::blankBetweenPair(std::size_t begin, std::size_t end, bool unknown) const
{
    const std::size_t shortest = unknown ? PairWord : CompoundPart;
    for (std::size_t at = begin + shortest; at + shortest < end; ++at) {
        if (!symbols_[at].flippable)
            continue;
        const unsigned written = writtenAt(symbols_[at].digit);
        bool blank = false;
        for (unsigned place = 0; place < GroupLength; ++place)
            blank = blank || CodeValueUnder[transform_][written ^ (1U << place)] == TextStart;
        if (!blank)
            continue;
        const std::string before = lettersOf(begin, at);
        const std::string after = lettersOf(at + 1, end);
        // Or where the first is one of the commonest words (DIE NACHSPEISE
        // read as DIEPNACHSPEISE): few compounds start with one.
        if (!(words_.seenTogether(before, after) || (!unknown && commonFirstPart(before))) || !words_.isWord(before) ||
            !words_.isWord(after))
            continue;
        // A word that is none is no compound whose joining letter makes a
        // word with either part: WIEBES is WIE ES, though BES is a word.
        if (unknown)
            return at;
        // But not where the letter makes a word with the words either side:
        // HAUSHUND is no HAUS UND, while DIEP is too rare to count.
        const std::optional<int> joinedBefore = wordCostOf(begin, at + 1);
        if ((!joinedBefore || *joinedBefore >= RareJoined) && !words_.isWord(lettersOf(at, end)))
            return at;
    }
    return std::nullopt;
}

// Whether a flip of a letter makes the word [begin, end), which reads as
// a compound costing `compound`, a learnt word CheaperThanCompound cheaper:
// many a misread word reads as one through a part only the dictionary
// spells (STPASSE, STP and ASSE, for STRASSE).
bool WordFlips::flipBeats(std::size_t begin, std::size_t end, long compound) const
{
    std::string word = lettersOf(begin, end);
    std::optional<int> cheapest;
    for (std::size_t at = begin; at < end; ++at) {
        if (!symbols_[at].flippable)
            continue;
        const char read = word[at - begin];
        const unsigned written = writtenAt(symbols_[at].digit);
        for (unsigned place = 0; place < GroupLength; ++place) {
            const std::uint8_t code = CodeValueUnder[transform_][written ^ (1U << place)];
            if (!isLetterCode(code))
                continue;
            word[at - begin] = outputSymbolOf(code);
            if (words_.learnt(word)) {
                const std::optional<int> cost = words_.cost(word);
                cheapest = cheapest ? std::min(*cheapest, *cost) : cost;
            }
        }
        word[at - begin] = read;
    }
    return cheapest && *cheapest + CheaperThanCompound <= compound;
}

// Whether a word of two letters or more among the ForeignReach nearest on
// either side of [begin, end) is more the other language's than this one's.
bool WordFlips::foreignNearby(std::size_t begin, std::size_t end) const
{
    const auto foreign = [&](std::size_t b, std::size_t e) {
        if (e - b < 2)
            return false;
        const std::string word = lettersOf(b, e);
        const std::optional<int> other = otherWords_.cost(word);
        const std::optional<int> own = words_.cost(word);
        return other && (!own || *other < *own);
    };
    // Steps over the signs after a word (at most two) and reads the next.
    int read = 0;
    for (std::size_t at = begin; read < ForeignReach && at > 0 && !isLetterCode(symbols_[at - 1].code);) {
        std::size_t e = at - 1;
        while (e > 0 && !isLetterCode(symbols_[e - 1].code) && at - e < 3)
            --e;
        std::size_t b = e;
        while (b > 0 && isLetterCode(symbols_[b - 1].code) && e - b < LongestWord)
            --b;
        if (b == e || b == 0)
            break;
        if (foreign(b, e))
            return true;
        read += e - b >= 2 ? 1 : 0;
        at = b;
    }
    read = 0;
    for (std::size_t at = end; read < ForeignReach && at < symbols_.size() && !isLetterCode(symbols_[at].code);) {
        std::size_t b = at + 1;
        while (b < symbols_.size() && !isLetterCode(symbols_[b].code) && b - at < 3)
            ++b;
        std::size_t e = b;
        while (e < symbols_.size() && isLetterCode(symbols_[e].code) && e - b < LongestWord)
            ++e;
        if (b == e || e >= symbols_.size())
            break;
        if (foreign(b, e))
            return true;
        read += e - b >= 2 ? 1 : 0;
        at = e;
    }
    return false;
}

// Where the symbol at `at` is a sign that text never writes so, tries its
// flips that make it a letter or a blank, reading the letters around it as
// one word. Such a sign stands between two letters, but for a hyphen between
// two words (CO-FOUNDER): a letter read as a sign cuts a word where both
// parts may be words (I.T, MU.S), and only the sign shows it.
void WordFlips::reviewSign(std::size_t at)
{
    if (symbols_[at].code == TextStart || at == 0 || at + 1 >= symbols_.size())
        return;
    const bool letterBefore = isLetterCode(symbols_[at - 1].code);
    const bool letterAfter = isLetterCode(symbols_[at + 1].code);
    const bool blankBefore = symbols_[at - 1].code == TextStart;
    const bool blankAfter = symbols_[at + 1].code == TextStart;
    if (!(letterBefore && (letterAfter || blankAfter)) && !(letterAfter && blankBefore))
        return;
    std::size_t begin = at;
    while (begin > 0 && isLetterCode(symbols_[begin - 1].code) && at - begin < LongestWord)
        --begin;
    std::size_t end = at + 1;
    while (end < symbols_.size() && isLetterCode(symbols_[end].code) && end - at < LongestWord)
        ++end;
    if (begin == 0 || end >= symbols_.size() || !symbols_[at].flippable)
        return; // perhaps cut off
    if (!letterBefore || !letterAfter) {
        // A sign at a word's end (KAN- DIR, JETZ, DIE) but for a full stop,
        // which ends many a sentence where a word with an S would read as
        // well (MAU. ZU, MAUS ZU); at a word's start #, which no prose puts
        // there (#ARUM), and in German any but a comma (.EINE, -ERSCHOSSEN):
        // in English they start many a word of program text (:P, -OID).
        const char sign = outputSymbolOf(symbols_[at].code);
        const bool startTried = sign == '#' || (words_.joinsCompounds() && sign != ',');
        lo_ = begin - std::min(begin, Behind / 2);
        hi_ = std::min(symbols_.size(), end + Ahead);
        if (!(letterBefore ? sign == '.' : !startTried) && makesLearntWord(at, begin, end))
            review(begin, end, at);
        // A # that ends a German word before a blank, and that no letter
        // made a word of, is a full stop read wrong: German prose writes no
        // # there (HAUS# DIE), while in English C# and F# are names.
        if (letterBefore && blankAfter && outputSymbolOf(symbols_[at].code) == '#' && symbols_[at].flippable &&
            words_.joinsCompounds() && at - begin >= PairWord && words_.isWord(lettersOf(begin, at)))
            signToFullStop(at, begin);
        return;
    }
    if (outputSymbolOf(symbols_[at].code) == '-' && words_.isWord(lettersOf(begin, at)) &&
        words_.isWord(lettersOf(at + 1, end)))
        return;
    // A letter right after . , or : between two words (HERUM.DER KONNTE)
    // is a blank read wrong where the rest is a common word: text puts a
    // blank there, and dotted names (COMP.UNIX.AIX) stand between no blanks.
    const char sign = outputSymbolOf(symbols_[at].code);
    const bool betweenWords = symbols_[begin - 1].code == TextStart &&
                              (symbols_[end].code == TextStart || outputSymbolOf(symbols_[end].code) == ',');
    const bool letterAfterSign =
        (sign == '.' || sign == ',' || sign == ':') && betweenWords && at - begin >= 2 && end >= at + 4;
    lo_ = begin - std::min(begin, Behind / 2);
    hi_ = std::min(symbols_.size(), end + Ahead);
    review(begin, end, at, letterAfterSign ? std::optional<std::size_t>(at + 1) : std::nullopt);
}

// Flips the sign at `at`, after the word from `begin`, to a full stop where
// one flip makes it one, the letters read no worse so and the symbols
// around read as text.
void WordFlips::signToFullStop(std::size_t at, std::size_t begin)
{
    if (lettersCost(lo_, hi_) > TextLikeCost * static_cast<long>(hi_ - lo_))
        return;
    const std::uint8_t code = symbols_[at].code;
    const unsigned written = writtenAt(symbols_[at].digit);
    const std::size_t to = std::min(hi_, at + 1 + ContextModel::LongestContext);
    const long asRead = lettersCost(begin, to);
    for (unsigned place = 0; place < GroupLength; ++place) {
        symbols_[at].code = CodeValueUnder[transform_][written ^ (1U << (GroupLength - 1 - place))];
        const bool fullStop = outputSymbolOf(symbols_[at].code) == '.' && lettersCost(begin, to) <= asRead;
        symbols_[at].code = code;
        if (fullStop) {
            putRight(at, place);
            return;
        }
    }
}

// Whether a flip of the symbol at `at` makes the word [begin, end) one the
// word table learnt. A comma ends many a word, and this look-up spares the
// review of most of them.
bool WordFlips::makesLearntWord(std::size_t at, std::size_t begin, std::size_t end)
{
    const std::uint8_t code = symbols_[at].code;
    const unsigned written = writtenAt(symbols_[at].digit);
    bool learnt = false;
    for (unsigned place = 0; place < GroupLength && !learnt; ++place) {
        symbols_[at].code = CodeValueUnder[transform_][written ^ (1U << place)];
        learnt = isLetterCode(symbols_[at].code) && words_.learnt(lettersOf(begin, end));
    }
    symbols_[at].code = code;
    return learnt;
}

// Tries every flip of the word [begin, end) and of the signs beside it, or
// only of the symbol at `only`, and of the letter at `blankAt` to a blank;
// of them those that make `targets` (a short word's the commonest).
void WordFlips::review(std::size_t begin, std::size_t end, std::optional<std::size_t> only,
                       std::optional<std::size_t> blankAt, Targets targets)
{
    const std::size_t first = begin > 0 ? begin - 1 : begin;
    const std::size_t last = std::min(end + 1, hi_);
    // What is read: the words on both sides of those signs, and the symbols
    // whose history the flip is in.
    std::size_t from = first;
    while (from > lo_ && isLetterCode(symbols_[from - 1].code))
        --from;
    std::size_t wordsTo = last;
    while (wordsTo < hi_ && isLetterCode(symbols_[wordsTo].code))
        ++wordsTo;
    const std::size_t to = std::min(hi_, wordsTo + 1 + ContextModel::LongestContext);
    // Most unknown words have no known word one flip away: the costs are
    // read only for those that have.
    std::vector<std::pair<std::size_t, unsigned>> flips;
    // A word joined to another by a hyphen is mostly part of a name or of
    // a compound whose parts the word model cannot know: only the hyphen,
    // if misread, is put right.
    const auto isHyphen = [&](std::size_t at) {
        return at < symbols_.size() && outputSymbolOf(symbols_[at].code) == '-';
    };
    const bool hyphened = (begin > 0 && isHyphen(begin - 1)) || isHyphen(end);
    if (targets == Targets::Any && end - begin <= ShortWord)
        targets = Targets::Commonest;
    readParts(begin, end);
    for (std::size_t s = first; s < last; ++s) {
        const bool toBlank = s == blankAt;
        if (!symbols_[s].flippable || (hyphened && s >= begin && s < end) || (only && s != *only && !toBlank))
            continue;
        // The letter after a sign is taken for a blank only where a common
        // word is left (REISE.ALS is no REISE. LS); the letter joining two
        // words written side by side (blankBetweenPair) has them both.
        if (toBlank && s != only) {
            const std::optional<int> rest = wordCostOf(s + 1, end);
            if (!rest || *rest > CommonTarget)
                continue;
        }
        const std::uint8_t code = symbols_[s].code;
        const unsigned written = writtenAt(symbols_[s].digit);
        for (unsigned place = 0; place < GroupLength; ++place) {
            const std::uint8_t now = CodeValueUnder[transform_][written ^ (1U << (GroupLength - 1 - place))];
            symbols_[s].code = now;
            // A compound's joining letter (blankBetweenPair) is tried as a
            // blank only, and the words either side of it are known.
            const bool joiningLetter = only && s == *only && isLetterCode(code);
            // A letter at a word's first or last place read as a hyphen
            // would leave a word of fewer letters that is mostly a name or
            // an abbreviation (NPCS, USBV): such a word is seldom misread.
            const bool edgeHyphen = isLetterCode(code) && (s == begin || s + 1 == end) && outputSymbolOf(now) == '-';
            const bool wanted = (toBlank || joiningLetter)
                                    ? now == TextStart
                                    : !edgeHyphen && (!only || isLetterCode(now) || now == TextStart);
            const bool joins =
                (s < begin || s >= end) && !isLetterCode(code) && isLetterCode(now) && joinsLearntWord(s, JoinedWord);
            if (wanted && !oddBlank(s) &&
                (joiningLetter || touchingKnown(s, secondBlank(s, code) || joins ? Targets::Any : targets)))
                flips.emplace_back(s, place);
        }
        symbols_[s].code = code;
    }
    if (flips.empty() || lettersCost(lo_, hi_) > TextLikeCost * static_cast<long>(hi_ - lo_))
        return;
    const long asRead = cost(from, to);
    const long lettersAsRead = lettersCost(from, to);
    const long triplesAsRead = lettersCost(from, to, true);
    long bestExcess = -1;
    std::size_t bestSymbol = 0;
    unsigned bestPlace = 0;
    for (const auto &[s, place] : flips) {
        const std::uint8_t code = symbols_[s].code;
        symbols_[s].code = CodeValueUnder[transform_][writtenAt(symbols_[s].digit) ^ (1U << (GroupLength - 1 - place))];
        std::size_t wordsEnd = wordsTo;
        while (wordsEnd < hi_ && isLetterCode(symbols_[wordsEnd].code))
            ++wordsEnd;
        const std::size_t until = std::max(to, std::min(hi_, wordsEnd + 1 + ContextModel::LongestContext));
        const long doubt = doubtOf(inputOf_[symbols_[s].digit + place]) + bonus_;
        if (s == blankAt) {
            // Taken where the letters read no worse; any flip that clears
            // the margins goes first.
            if (lettersAsRead >= lettersCost(from, until) && bestExcess < 0) {
                bestExcess = 0;
                bestSymbol = s;
                bestPlace = place;
            }
        } else {
            const Margins margins = marginsFor(s, begin, end);
            // What the flip gains, the reader's doubt added.
            const long letters = lettersAsRead - lettersCost(from, until) + doubt;
            const bool toLetter = isLetterCode(symbols_[s].code);
            const bool letterForLetter = toLetter && isLetterCode(code);
            const bool blankForLetter = toLetter && code == TextStart;
            const bool signForLetter = toLetter && !isLetterCode(code) && code != TextStart;
            const bool beforeDash = s + 2 < symbols_.size() && symbols_[s + 1].code == TextStart &&
                                    outputSymbolOf(symbols_[s + 2].code) == '-';
            // The damage's bonus lowers the margins, not this way around them.
            bool mayJoin = signForLetter && letters - bonus_ >= SignJoinLetterMargin && !beforeDash;
            if (blankForLetter && letters >= 0) {
                // The word it joins is read only for a blank that may join one.
                const auto [joinedBegin, joinedEnd] = wordAround(s, s + 1);
                mayJoin = joinedEnd - joinedBegin >= BlankJoinWord;
            }
            const bool longWord =
                letterForLetter && s >= begin && s < end && end - begin >= LongWord && letters >= LongWordLetterMargin;
            const long triples = letters >= margins.letters || mayJoin || longWord
                                     ? triplesAsRead - lettersCost(from, until, true) + doubt
                                     : 0;
            const bool clear = (letterForLetter && letters >= ClearLetterMargin &&
                                (triples >= ClearTripleMargin || end - begin >= ClearWord)) ||
                               (longWord && triples >= SureTripleMargin);
            const bool joinsPieces =
                mayJoin && triples >= (blankForLetter ? BlankJoinTripleMargin : SignJoinTripleMargin);
            if ((letters >= margins.letters || clear || joinsPieces) &&
                (triples >= margins.triples || clear || joinsPieces)) {
                const long total = asRead - cost(from, until) + doubt;
                long excess = total - margins.total;
                if (joinsPieces && total >= JoinMargin)
                    excess = std::max(excess, 0L);
                else if ((triples < margins.triples || letters < margins.letters) && total < ClearMargin)
                    excess = -1;
                else if (excess < 0 && signForLetter && letters >= SignLetterMargin && triples >= SignTripleMargin)
                    excess = 0;
                if (excess > bestExcess) {
                    bestExcess = excess;
                    bestSymbol = s;
                    bestPlace = place;
                }
            }
        }
        symbols_[s].code = code;
    }
    if (bestExcess >= 0)
        putRight(bestSymbol, bestPlace);
    else if (bonus_ == 0)
        candidates_.push_back({begin, end, only, blankAt, targets, Gate::None, codesAround(begin, end)});
}

// Flips the digit at `place` of the symbol at `at` and notes the repair.
void WordFlips::putRight(std::size_t at, unsigned place)
{
    Symbol &symbol = symbols_[at];
    char &digit = pending_[symbol.digit + place];
    digit = digit == '0' ? '1' : '0';
    symbol.code = CodeValueUnder[transform_][writtenAt(symbol.digit)];
    symbol.flippable = false;
    const Repair flip{static_cast<std::uint64_t>(inputOf_[symbol.digit + place]), Repair::Action::Flipped,
                      std::string(1, digit)};
    const auto where = std::upper_bound(repairs_.begin(), repairs_.end(), flip.position,
                                        [](std::uint64_t position, const Repair &r) { return position < r.position; });
    repairs_.insert(where, flip);
    if (bonus_ == 0)
        flipped_.push_back(flip.position);
}

// What the flip of the symbol at `at`, as it is now, must gain, the word
// under review being [begin, end): by the long contexts, by the triples,
// and by the words and letters together.
WordFlips::Margins WordFlips::marginsFor(std::size_t at, std::size_t begin, std::size_t end) const
{
    Margins margins{learntTarget(at, begin, end) ? std::numeric_limits<long>::min() / 2 : LetterMargin,
                    tripleMargin(at, begin, end), Margin};
    if (at < begin || at >= end || !isLetterCode(symbols_[at].code))
        return margins;
    const auto [fit, paired] = contextOf(begin, end);
    if (fit >= FittingContext) {
        margins.letters = std::min(margins.letters, FittingLetterMargin);
        margins.triples = std::min(margins.triples, FittingTripleMargin);
        margins.total = FittingMargin;
    } else if (paired) {
        margins.letters = std::min(margins.letters, PairedLetterMargin);
        margins.triples = std::min(margins.triples, PairedTripleMargin);
    }
    return margins;
}

// How much likelier the word [begin, end), as it is now, is beside the
// words before and after it (one blank between) than anywhere, and whether
// the running text writes it beside either.
std::pair<long, bool> WordFlips::contextOf(std::size_t begin, std::size_t end) const
{
    const std::string word = lettersOf(begin, end);
    long fit = 0;
    bool paired = false;
    if (begin >= 2 && symbols_[begin - 1].code == TextStart && isLetterCode(symbols_[begin - 2].code)) {
        std::size_t b = begin - 1;
        while (b > 0 && isLetterCode(symbols_[b - 1].code) && begin - 1 - b < LongestWord)
            --b;
        if (b > 0) {
            const WordModel::Fit before = words_.fitAfter(lettersOf(b, begin - 1), word);
            fit += before.score;
            paired = paired || before.seen;
        }
    }
    if (end + 1 < symbols_.size() && symbols_[end].code == TextStart && isLetterCode(symbols_[end + 1].code)) {
        std::size_t e = end + 1;
        while (e < symbols_.size() && isLetterCode(symbols_[e].code) && e - end - 1 < LongestWord)
            ++e;
        if (e < symbols_.size()) {
            const WordModel::Fit after = words_.fitAfter(word, lettersOf(end + 1, e));
            fit += after.score;
            paired = paired || after.seen;
        }
    }
    return {fit, paired};
}

// Whether the letter at `at` of the word [begin, end), as it is now, makes
// a word of LearntTarget letters or more that the running text holds.
bool WordFlips::learntTarget(std::size_t at, std::size_t begin, std::size_t end) const
{
    return at >= begin && at < end && isLetterCode(symbols_[at].code) && end - begin >= LearntTarget &&
           words_.learnt(lettersOf(begin, end));
}

bool WordFlips::isCompound(std::string_view word) const
{
    return compoundCostOf(word).has_value();
}

// What `word` costs as a compound of two known words; nothing for a word
// too short to be one.
std::optional<long> WordFlips::compoundCostOf(std::string_view word) const
{
    if (words_.joinsCompounds() && word.size() < ShortestCompound)
        return std::nullopt;
    return words_.compoundCost(word);
}

// Whether `word` is one of the commonest words (CommonFirstPart) and long
// enough to be a compound's part.
bool WordFlips::commonFirstPart(std::string_view word) const
{
    const std::optional<int> cost = words_.cost(word);
    return word.size() >= CompoundPart && cost && *cost <= CommonFirstPart;
}

// Whether `part` is a word, perhaps with a linking S.
bool WordFlips::isFirstPart(std::string_view part) const
{
    return words_.firstPartCost(part).has_value();
}

// Notes which cuts of the long word [begin, end) leave a word before or
// after them: a flip changes the letters on one side of a cut only, so
// only the other side needs reading for each flip.
void WordFlips::readParts(std::size_t begin, std::size_t end)
{
    parts_.begin = parts_.end = 0;
    if (!words_.joinsCompounds() || end - begin < LongCompound)
        return;
    const std::string word = lettersOf(begin, end);
    parts_.before.assign(word.size(), false);
    parts_.after.assign(word.size(), false);
    for (std::size_t cut = CompoundPart; cut + CompoundPart <= word.size(); ++cut) {
        parts_.before[cut] = isFirstPart(std::string_view(word).substr(0, cut));
        parts_.after[cut] = words_.isWord(std::string_view(word).substr(cut));
    }
    parts_.begin = begin;
    parts_.end = end;
}

// Whether the long word [begin, end) with the letter at `at` as it is now
// is a compound, where readParts read it as it was.
bool WordFlips::isCompoundAfterFlip(std::size_t begin, std::size_t end, std::size_t at) const
{
    if (begin != parts_.begin || end != parts_.end)
        return isCompound(lettersOf(begin, end));
    const std::string word = lettersOf(begin, end);
    const std::string_view letters(word);
    const std::size_t flipped = at - begin;
    for (std::size_t cut = CompoundPart; cut + CompoundPart <= word.size(); ++cut) {
        if (cut > flipped ? parts_.after[cut] && isFirstPart(letters.substr(0, cut))
                          : parts_.before[cut] && words_.isWord(letters.substr(cut)))
            return true;
    }
    return false;
}

std::string WordFlips::lettersOf(std::size_t begin, std::size_t end) const
{
    std::string letters;
    for (std::size_t k = begin; k < end; ++k)
        letters.push_back(outputSymbolOf(symbols_[k].code));
    return letters;
}

// Whether the symbol at `at`, read as `code`, is the second of two blanks
// after a letter (MEIN  ABY): a letter read as a blank, where the word
// after it is unknown, and not the blanks some put after a sentence.
bool WordFlips::secondBlank(std::size_t at, std::uint8_t code) const
{
    return at >= 2 && code == TextStart && symbols_[at - 1].code == TextStart && isLetterCode(symbols_[at - 2].code);
}

// Whether the symbol at `at` is a blank where text has none: beside
// another, or before . , :.
bool WordFlips::oddBlank(std::size_t at) const
{
    if (symbols_[at].code != TextStart)
        return false;
    const auto blank = [&](std::size_t i) { return i < symbols_.size() && symbols_[i].code == TextStart; };
    if ((at > 0 && blank(at - 1)) || blank(at + 1))
        return true;
    const char next = at + 1 < symbols_.size() ? outputSymbolOf(symbols_[at + 1].code) : ' ';
    return next == '.' || next == ',' || next == ':';
}

// Whether `word` was read before, without remembering it.
bool WordFlips::remembered(std::string_view word) const
{
    const std::uint64_t hash = unknownHash(word);
    return unknownSeen_[hash % UnknownWordsKept] == hash;
}

// Whether `word` was read before; remembers it.
bool WordFlips::seenBefore(std::string_view word)
{
    const std::uint64_t hash = unknownHash(word);
    std::uint64_t &place = unknownSeen_[hash % UnknownWordsKept];
    if (place == hash)
        return true;
    place = hash;
    return false;
}

// Whether the word [begin, end) is read again within LookAhead symbols.
bool WordFlips::comesAgain(std::size_t begin, std::size_t end) const
{
    const std::size_t length = end - begin;
    const std::size_t limit = std::min(symbols_.size(), end + LookAhead);
    for (std::size_t at = end + 1; at + length < limit; ++at) {
        if (isLetterCode(symbols_[at - 1].code) || isLetterCode(symbols_[at + length].code))
            continue;
        std::size_t i = 0;
        while (i < length && symbols_[at + i].code == symbols_[begin + i].code)
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

// How much better the triples must read the word [begin, end) with the
// symbol at `at` flipped as it is now.
long WordFlips::tripleMargin(std::size_t at, std::size_t begin, std::size_t end) const
{
    // A blank between two letters is weighed by its words (touchingKnown):
    // the triples see the same word ends either way.
    if (at > begin && at + 1 < end && symbols_[at].code == TextStart)
        return 0;
    if ((at < begin || at >= end) && isLetterCode(symbols_[at].code) && joinsLearntWord(at, 1))
        return 0;
    // A word's last letter read for a full stop or a comma (NICHTZ ICH,
    // DAZUT MEINE) where the rest is a word the running text holds: the
    // triples see that word's end either way. But for an S, which ends many
    // a form the tables lack (JAGENS, LAEUFTS).
    if (at + 1 == end && at >= begin + 2 && symbols_[at].code != TextStart && !isLetterCode(symbols_[at].code) &&
        outputSymbolOf(CodeValueUnder[transform_][writtenAt(symbols_[at].digit)]) != 'S' &&
        words_.learnt(lettersOf(begin, at)))
        return 0;
    if (at < begin || at >= end || !isLetterCode(symbols_[at].code))
        return TripleMargin;
    const std::optional<int> target = wordCostOf(begin, end);
    if (end - begin >= LongWord)
        return target ? 0 : CompoundTripleMargin;
    return target && *target <= CommonTarget ? 0 : TripleMargin;
}

// Whether the letters around the one at `at`, as they are now, make a word
// of at least `letters` letters that the running text holds.
bool WordFlips::joinsLearntWord(std::size_t at, std::size_t letters) const
{
    const auto [begin, end] = wordAround(at, at + 1);
    return end - begin >= letters && words_.learnt(lettersOf(begin, end));
}

// The symbols [begin, end) with the letters on either side of them, within
// what the word under review may read.
std::pair<std::size_t, std::size_t> WordFlips::wordAround(std::size_t begin, std::size_t end) const
{
    while (begin > lo_ && isLetterCode(symbols_[begin - 1].code))
        --begin;
    while (end < hi_ && isLetterCode(symbols_[end].code))
        ++end;
    return {begin, end};
}

unsigned WordFlips::writtenAt(std::size_t digit) const
{
    unsigned written = 0;
    for (unsigned i = 0; i < GroupLength; ++i)
        written = (written << 1U) | (pending_[digit + i] == '1' ? 1U : 0U);
    return written;
}

// How much less a flip of the input's digit `input` must gain: the bits by
// which its reader's doubt exceeds that of a digit nothing is known of.
long WordFlips::doubtOf(std::int64_t input) const
{
    if (input < 0 || static_cast<std::uint64_t>(input) >= confidence_.size())
        return 0;
    const double doubt = 1.0 - static_cast<double>(confidence_[static_cast<std::size_t>(input)]);
    return doubt > BaseDoubt ? static_cast<long>(std::log2(doubt / BaseDoubt) * ScoreUnitsPerBit) : 0;
}

long WordFlips::symbolCost(std::size_t at, bool triples) const
{
    std::array<std::uint8_t, ContextModel::LongestContext> history{};
    for (std::size_t i = 1; i <= history.size(); ++i) {
        history[history.size() - i] = i <= at ? symbols_[at - i].code : history_[history_.size() - 1 - (i - at - 1)];
    }
    return triples ? contexts_.tripleCost(history, symbols_[at].code) : contexts_.cost(history, symbols_[at].code);
}

long WordFlips::wordCost(std::size_t begin, std::size_t end) const
{
    long letters = 0;
    for (std::size_t k = begin; k <= end && k < hi_; ++k)
        letters += symbolCost(k); // and the sign ending it
    word_.clear();
    for (std::size_t k = begin; k < end; ++k)
        word_.push_back(outputSymbolOf(symbols_[k].code));
    return words_.mixedCost(word_, letters);
}

long WordFlips::cost(std::size_t from, std::size_t to) const
{
    long total = 0;
    std::size_t k = from;
    while (k < to) {
        if (!isLetterCode(symbols_[k].code)) {
            total += symbolCost(k);
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < hi_ && isLetterCode(symbols_[end].code))
            ++end;
        total += wordCost(k, end);
        k = end + 1;
    }
    return total;
}

std::optional<int> WordFlips::wordCostOf(std::size_t begin, std::size_t end) const
{
    word_.clear();
    for (std::size_t k = begin; k < end; ++k)
        word_.push_back(outputSymbolOf(symbols_[k].code));
    return words_.cost(word_);
}

long WordFlips::lettersCost(std::size_t from, std::size_t to, bool triples) const
{
    long total = 0;
    for (std::size_t k = from; k < to; ++k)
        total += symbolCost(k, triples);
    return total;
}

// Whether the words the symbol at `at` is part of, or stands between, are
// all known, and those `targets` asks for.
bool WordFlips::touchingKnown(std::size_t at, Targets targets) const
{
    const auto knownAround = [&](std::size_t begin, std::size_t end) {
        const auto [b, e] = wordAround(begin, end);
        if (b == e)
            return true;
        const std::optional<int> cost = wordCostOf(b, e);
        if (!cost || targets == Targets::Any || (targets == Targets::Commonest && *cost <= ShortWordTarget))
            return cost.has_value();
        return *cost <= CommonTarget && contextOf(b, e).first >= FittingContext;
    };
    if (isLetterCode(symbols_[at].code)) {
        const auto [b, e] = wordAround(at, at + 1);
        // A compound read again is tried for the words it may be, not for
        // other compounds.
        return knownAround(at, at + 1) ||
               (words_.joinsCompounds() && targets == Targets::Any && e - b >= LongCompound &&
                againGate_ != Gate::Compound && isCompoundAfterFlip(b, e, at));
    }
    const bool letterBefore = at > 0 && isLetterCode(symbols_[at - 1].code);
    const bool letterAfter = at + 1 < hi_ && isLetterCode(symbols_[at + 1].code);
    const bool splits = letterBefore && letterAfter;
    if (!splits)
        return knownAround(at, at) && knownAround(at + 1, at + 1);
    if (symbols_[at].code != TextStart)
        return false;
    // A flip that cuts a word in two makes a blank between two known words
    // of two letters or more, where the letter read there makes a word with
    // neither: DICHAGUT is DICH GUT, but HOCHHAUS is no HOCH AUS (where the
    // stream is damaged, the margins decide: DIESERBART is DIESER ART). After one
    // of the commonest words the second may be a compound the tables lack
    // (DEMBGESCHAEFTSFUEHRER is DEM GESCHAEFTSFUEHRER).
    const std::size_t begin = wordAround(at, at).first;
    const std::size_t end = wordAround(at + 1, at + 1).second;
    if (at - begin < 2 || end - at - 1 < 2)
        return false;
    std::string word;
    for (std::size_t k = begin; k < end; ++k)
        word.push_back(
            outputSymbolOf(k == at ? CodeValueUnder[transform_][writtenAt(symbols_[k].digit)] : symbols_[k].code));
    const std::string_view read(word);
    const std::size_t cut = at - begin;
    const std::string_view first = read.substr(0, cut);
    const std::string_view second = read.substr(cut + 1);
    const bool secondKnown = words_.isWord(second) || (words_.joinsCompounds() && second.size() >= LongCompound &&
                                                       isCompound(second) && commonFirstPart(first));
    return words_.isWord(first) && secondKnown &&
           (bonus_ > 0 || (!words_.isWord(read.substr(0, cut + 1)) && !words_.isWord(read.substr(cut))));
}

void WordFlips::giveTo(std::size_t symbol, RepairedPiece &out)
{
    while (symbol > 0 && inputOf_[symbols_[symbol].digit] < 0)
        --symbol;
    if (symbol == 0)
        return;
    const std::size_t cut = symbols_[symbol].digit;
    const auto input = static_cast<std::uint64_t>(inputOf_[cut]);
    out.digits.append(pending_, 0, cut);
    const auto firstKept = std::find_if(repairs_.begin(), repairs_.end(), [&](const Repair &r) {
        return r.action == Repair::Action::Inserted ? r.position > input : r.position >= input;
    });
    out.repairs.insert(out.repairs.end(), repairs_.begin(), firstKept);
    repairs_.erase(repairs_.begin(), firstKept);
    const auto before = history_;
    for (std::size_t i = 1; i <= history_.size(); ++i)
        history_[history_.size() - i] =
            i <= symbol ? symbols_[symbol - i].code : before[before.size() - 1 - (i - symbol - 1)];
    pending_.erase(0, cut);
    inputOf_.erase(inputOf_.begin(), inputOf_.begin() + static_cast<std::ptrdiff_t>(cut));
    symbols_.erase(symbols_.begin(), symbols_.begin() + static_cast<std::ptrdiff_t>(symbol));
    for (Symbol &s : symbols_)
        s.digit -= static_cast<std::uint32_t>(cut);
    checked_ -= symbol;
    for (Candidate &c : candidates_) {
        c.begin -= symbol;
        c.end -= symbol;
        if (c.only)
            *c.only -= symbol;
        if (c.blankAt)
            *c.blankAt -= symbol;
    }
    inputGiven_ = input;
    repairedGiven_ += cut;
}

} // namespace qex
