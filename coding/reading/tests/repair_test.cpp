// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "testing/held_out_texts.h"
#include "reading/repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace qex {
namespace {

using namespace testing_support;

using Action = Repair::Action;

struct Fault {
    std::size_t at;    // index into the clean digits
    std::size_t lost;  // digits lost there
    std::string added; // digits that strayed in there
};

// The clean digits with the faults made, and where each fault lies in the
// damaged digits.
std::string damaged(const std::string &clean, const std::vector<Fault> &faults, std::vector<std::size_t> &places)
{
    std::string out;
    std::size_t next = 0;
    for (const Fault &f : faults) {
        out.append(clean, next, f.at - next);
        places.push_back(out.size());
        out += f.added;
        next = f.at + f.lost;
    }
    out.append(clean, next);
    return out;
}

// Symbols that differ between two texts of the same length, or -1.
long differingSymbols(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return -1;
    long differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    return differing;
}

// A repair mends the digits' count exactly where the fault is; the digits it
// puts in are a guess, so the symbol at the fault may come out another one.
// Feeds `digits` to `repairer` in pieces of `piece` digits, then finishes.
RepairedPiece repairedInPieces(Repairer &repairer, std::string_view digits, std::size_t piece)
{
    RepairedPiece out;
    for (std::size_t at = 0; at < digits.size(); at += piece)
        repairer.feed(digits.substr(at, piece), out);
    repairer.finish(out);
    return out;
}

// Fed in pieces of any size, the repair decides as on the whole stream.
void expectDecidedAsWhole(std::string_view digits, const RepairResult &whole)
{
    for (const std::size_t piece : {1UL, 7UL, 333UL}) {
        SCOPED_TRACE(piece);
        Repairer repairer({});
        const RepairedPiece out = repairedInPieces(repairer, digits, piece);
        EXPECT_EQ(out.digits, whole.digits);
        EXPECT_EQ(out.repairs, whole.repairs);
    }
}

void expectFoundNear(const Repair &repair, std::size_t place, std::size_t near = 2 * GroupLength)
{
    EXPECT_LE(repair.position, place + near);
    EXPECT_LE(place, repair.position + near);
}

TEST(Repair, LeavesCleanTextAndRandomDigitsAlone)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {writtenUnder(GermanText, {}), std::string(GermanText)},
        {writtenUnder(EnglishText, {}), std::string(EnglishText)},
        {writtenUnder(GermanText, {2, true, true}), std::string(GermanText)},
        {writtenUnder(EnglishText, {4, false, true}), std::string(EnglishText)},
        {writtenUnder(GermanText.substr(0, 30), {}) + "011", std::string(GermanText.substr(0, 30))},
    };
    const Reading readings[] = {{}, {}, {2, true, true}, {4, false, true}, {}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const RepairResult result = repairDigits(cases[i].first, readings[i]);
        EXPECT_TRUE(result.repairs.empty());
        EXPECT_EQ(result.digits, cases[i].first);
        EXPECT_EQ(result.text, cases[i].second);
    }
    for (const std::size_t length : {3UL, 7UL, 500UL, 20000UL}) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::to_string(length) + " random digits, seed " + std::to_string(seed));
            const std::string digits = randomDigits(length, seed);
            const RepairResult result = repairDigits(digits);
            EXPECT_TRUE(result.repairs.empty());
            EXPECT_EQ(result.digits, digits);
            EXPECT_EQ(result.leftOver, length % GroupLength);
        }
    }
}

// At the end of a stream no text after a place can pay for a repair: an odd
// ending of undamaged text (a code, the alphabet spelled out, one letter
// again and again) is left as it is, alone or after a sentence.
TEST(Repair, LeavesOddEndingsOfUndamagedTextAlone)
{
    std::string alphabet;
    for (char c = 'A'; c <= 'Z'; ++c)
        alphabet += std::string(alphabet.empty() ? "" : " ") + c;
    const std::string endings[] = {
        "MEINE BANK: BIC COBADEFFXXX ", "KONTO: DEUTDEDBXXX.",  alphabet,   "E E E E E E E E E E E E E E E E E E E E",
        "PPPPPPPPPPPPPPPPPPPPP.",       "HA HA HA HA HA HA HA", "XQWZJKVB",
    };
    const std::string sentence(GermanText.substr(0, 103));
    for (const std::string &ending : endings) {
        for (const std::string &text : {ending, sentence + ending}) {
            SCOPED_TRACE(text);
            const RepairResult result = repairDigits(writtenUnder(text, {}));
            EXPECT_TRUE(result.repairs.empty());
            EXPECT_EQ(result.text, text);
        }
    }
}

TEST(Repair, FindsALostOrStrayDigitAndReportsIt)
{
    const std::string clean = writtenUnder(GermanText, {});
    const struct {
        Fault fault;
        Action action;
    } cases[] = {
        {{200, 1, ""}, Action::Inserted},
        {{613, 2, ""}, Action::Inserted},
        {{1001, 0, "1"}, Action::Removed},
        {{1502, 0, "01"}, Action::Removed},
        {{0, 0, "10"}, Action::Removed},
        {{2406, 1, ""}, Action::Inserted},
        {{1800, 0, "0"}, Action::Removed},
        {{347, 2, ""}, Action::Inserted},
        // In the last groups, where only the left-over digits show the fault.
        {{clean.size() - 17, 1, ""}, Action::Inserted},
        {{clean.size() - 31, 2, ""}, Action::Inserted},
        {{clean.size() - 12, 0, "1"}, Action::Removed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.fault.at) + " lost " + std::to_string(c.fault.lost) + " added " + c.fault.added);
        std::vector<std::size_t> places;
        const std::string broken = damaged(clean, {c.fault}, places);
        const RepairResult result = repairDigits(broken);
        ASSERT_EQ(result.repairs.size(), 1U);
        const Repair &repair = result.repairs.front();
        EXPECT_EQ(repair.action, c.action);
        EXPECT_EQ(repair.digits.size(), c.action == Action::Inserted ? c.fault.lost : c.fault.added.size());
        expectFoundNear(repair, places.front());
        EXPECT_EQ(result.digits, appliedRepairs(broken, result.repairs));
        const long differing = differingSymbols(result.text, GermanText);
        EXPECT_TRUE(differing >= 0 && differing <= 2) << differing;
        EXPECT_EQ(result.leftOver, 0U);
    }
}

// Where the letters alone would put back a misspelt word (DISCHER, LAENGT,
// DASS ES, SPRENG, SORGEN, NEZM BLICKT), the words put back the text's own.
TEST(Repair, PutsBackTheWordsALostOrStrayDigitTouched)
{
    std::vector<std::size_t> places;
    const std::string broken = damaged(writtenUnder(GermanText, {}),
                                       {{447, 1, ""}, {601, 0, "01"}, {1084, 1, ""}, {1511, 2, ""}, {1679, 0, "01"},
                                        {2659, 0, "1"}},
                                       places);
    const RepairResult result = repairDigits(broken);
    EXPECT_EQ(result.repairs.size(), 6U);
    EXPECT_EQ(result.text, GermanText);
}

TEST(Repair, FindsFaultsUnderAnyReadingAndInAnySplit)
{
    const Reading reading{2, true, true};
    const std::string clean = writtenUnder(EnglishText, reading);
    std::vector<std::size_t> places;
    const std::string broken =
        damaged(clean, {{300, 1, ""}, {520, 0, "11"}, {901, 2, ""}, {1204, 0, "0"}, {1611, 1, ""}}, places);
    const RepairResult whole = repairDigits(broken, reading);
    ASSERT_EQ(whole.repairs.size(), places.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        expectFoundNear(whole.repairs[i], places[i]);
    const long differing = differingSymbols(whole.text, EnglishText);
    EXPECT_TRUE(differing >= 0 && differing <= 2 * static_cast<long>(places.size())) << differing;

    for (const std::size_t piece : {1UL, 7UL, 4099UL}) {
        SCOPED_TRACE(piece);
        Repairer repairer(reading);
        const RepairedPiece out = repairedInPieces(repairer, broken, piece);
        EXPECT_EQ(out.digits, whole.digits);
        EXPECT_EQ(out.repairs, whole.repairs);
        EXPECT_EQ(repairer.language(), Language::English);
    }
}

// A fault early in the stream leaves most of it unreadable in the offset it
// starts in; the language is still the text's.
TEST(Repair, ChoosesTheLanguageOfTheTextNotOfTheDamage)
{
    const struct {
        std::string_view text;
        Language language;
    } cases[] = {{GermanText, Language::German}, {EnglishText, Language::English}};
    for (const auto &c : cases) {
        for (const std::size_t at : {40UL, 187UL, 600UL}) {
            SCOPED_TRACE(at);
            const std::string clean = writtenUnder(c.text.substr(0, 200), {});
            Repairer repairer({});
            RepairedPiece out;
            repairer.feed(clean.substr(0, at) + "11" + clean.substr(at), out);
            repairer.finish(out);
            EXPECT_EQ(repairer.language(), c.language);
            EXPECT_EQ(out.repairs.size(), 1U);
        }
    }
}

// Far longer than the search looks back: decisions are made on the way and
// faults in every stretch are still found.
TEST(Repair, LongStreamsAreRepairedThroughout)
{
    std::string text;
    while (text.size() < 60000)
        text += std::string(GermanText) + ' ';
    const std::string clean = writtenUnder(text, {});
    std::vector<Fault> faults;
    for (std::size_t at = 2000; at + 2000 < clean.size(); at += 3001)
        faults.push_back(at % 2 == 0 ? Fault{at, 1 + at % 3 / 2, ""} : Fault{at, 0, at % 3 == 0 ? "1" : "10"});
    std::vector<std::size_t> places;
    const std::string broken = damaged(clean, faults, places);

    const auto inPieces = [&](std::size_t piece) {
        Repairer repairer({});
        return repairedInPieces(repairer, broken, piece);
    };
    const RepairedPiece out = inPieces(65536);
    // Pieces of any size decide alike, also where a repair reads digits
    // given out before.
    for (const std::size_t piece : {997UL, 4096UL}) {
        const RepairedPiece other = inPieces(piece);
        EXPECT_EQ(other.repairs, out.repairs) << piece;
        EXPECT_TRUE(other.digits == out.digits) << piece;
    }
    ASSERT_EQ(out.repairs.size(), faults.size());
    for (std::size_t i = 0; i < places.size(); ++i)
        expectFoundNear(out.repairs[i], places[i], 25);
    EXPECT_TRUE(out.digits == appliedRepairs(broken, out.repairs));
    const long differing = differingSymbols(decodeUnder(out.digits, {}), text);
    EXPECT_TRUE(differing >= 0 && differing <= 2 * static_cast<long>(places.size())) << differing;
}

TEST(Repair, AppliedRepairsInsertBeforeAndRemoveFromTheirPosition)
{
    const struct {
        std::vector<Repair> repairs;
        std::string result;
    } cases[] = {
        {{}, "0123456789"},
        {{{0, Action::Inserted, "1"}}, "10123456789"},
        {{{10, Action::Inserted, "01"}}, "012345678901"},
        {{{3, Action::Removed, "34"}, {7, Action::Inserted, "x"}}, "01256x789"},
        {{{0, Action::Removed, "0"}, {9, Action::Removed, "9"}}, "12345678"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(appliedRepairs("0123456789", c.repairs), c.result);
}

// The clean digits with the digit `at` flipped.
std::string flippedAt(std::string digits, std::size_t at)
{
    digits[at] = digits[at] == '0' ? '1' : '0';
    return digits;
}

// A digit read wrong in a common word is put right, at its own place, and
// nothing else is touched; told that every digit was copied right, the
// repair leaves it.
TEST(Repair, PutsRightADigitReadWrongInACommonWord)
{
    const std::string clean = writtenUnder(GermanText, {});
    // symbol, digit of its group: GINGEN, FISCHER, UND, JUNGE, OBWOHL, and
    // three the triples alone would not see: EINMAL, ERZAEHLTE, ERSTEN
    const std::pair<std::size_t, std::size_t> places[] = {{47, 2},  {91, 0},  {135, 4}, {223, 2},
                                                          {289, 2}, {58, 2}, {201, 2}, {362, 2}};
    for (const auto &[symbol, digit] : places) {
        const std::size_t at = symbol * GroupLength + digit;
        SCOPED_TRACE(at);
        const std::string damaged = flippedAt(clean, at);
        const RepairResult result = repairDigits(damaged);
        ASSERT_EQ(result.repairs.size(), 1U);
        EXPECT_EQ(result.repairs[0], (Repair{at, Action::Flipped, std::string(1, clean[at])}));
        EXPECT_EQ(result.digits, clean);
        EXPECT_EQ(result.text, GermanText);
        EXPECT_TRUE(repairDigits(damaged, {}, {.flips = false}).repairs.empty());
    }
}

// Digits read wrong that the word table alone would not show: a blank read
// as a letter between two words, a word only the spelling dictionary knows,
// a compound neither holds, a letter read as a sign between two words
// (I.T, SCH#ERT), a word misread as an English abbreviation (MKT) or as a
// rare token of the table (DHE), a long word whose letters alone read
// hardly worse (INTERESSIGRT), a short word misread as two shorter ones
// (WIEDEP), a blank read as a letter after a sign, a word the words beside
// it show (ICH GLAUBE) or favour (DER WIND TRIEB, WIE IN DIESEM), a blank
// read as a letter between two words the running text writes together (DIE
// SOFTWARE), a letter read as a sign at a word's end or as # at its start
// or before a word (.EINE), a letter read as a blank before a word (MEIN
// ABY) or inside one (REP RIERT, SAC E), a misread letter the long
// contexts and the words show clearly where the triples hardly do (VOGAL),
// a full stop or a comma read as a word's last letter (NICHTZ ICH), a blank
// read as a letter between two words the running text writes together
// though the letter makes a word with the second (WIEBES), and a full stop
// read as # after a German word (HAUSE#).
TEST(Repair, PutsRightADigitReadWrongBeyondTheWordTable)
{
    const std::string_view start = "AM MORGEN RIEF ER SEINEN BRUDER AN. ";
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"HALT DICHAGUT FEST, SAGTE ER, DENN DER WEG IST LANG UND DER WIND WEHT STARK.",
         "HALT DICH GUT FEST, SAGTE ER, DENN DER WEG IST LANG UND DER WIND WEHT STARK."},
        {"WIR FEIERN WEIHNACHTUN BEI DEN ELTERN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "WIR FEIERN WEIHNACHTEN BEI DEN ELTERN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"NACH DEM ZWISCHEJFALL IM HAFEN, SAGTE ER, WAR DER WEG NACH HAUSE LANG.",
         "NACH DEM ZWISCHENFALL IM HAFEN, SAGTE ER, WAR DER WEG NACH HAUSE LANG."},
        {"EIN GUTES BUCH I.T EIN GROSSER SCHATZ, SAGTE ER, UND DER WEG IST LANG.",
         "EIN GUTES BUCH IST EIN GROSSER SCHATZ, SAGTE ER, UND DER WEG IST LANG."},
        {"ER ZOG SEIN SCH#ERT UND GING, SAGTE ER, DENN DER WEG IST LANG.",
         "ER ZOG SEIN SCHWERT UND GING, SAGTE ER, DENN DER WEG IST LANG."},
        {"ICH HABE KEIN MITLEID MKT IHR, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH HABE KEIN MITLEID MIT IHR, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH HABE GESTERN DHE KATZE VON NEBENAN GESEHEN, SAGTE ER, UND DER WEG IST LANG.",
         "ICH HABE GESTERN DIE KATZE VON NEBENAN GESEHEN, SAGTE ER, UND DER WEG IST LANG."},
        {"DAS INTERESSIGRT MICH NICHT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "DAS INTERESSIERT MICH NICHT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH KANN DAS GOCHENENDE KAUM ERWARTEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH KANN DAS WOCHENENDE KAUM ERWARTEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"DIE SACHE KAM WIEDEP ZUR SPRACHE, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "DIE SACHE KAM WIEDER ZUR SPRACHE, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"SIE LAG SCHON LANGE HERUM.DER KONNTE SEINEN PASS NICHT FINDEN, DENN DER WEG WAR LANG.",
         "SIE LAG SCHON LANGE HERUM. ER KONNTE SEINEN PASS NICHT FINDEN, DENN DER WEG WAR LANG."},
        {"ICH WLAUBE NICHT, DASS ER HEUTE NOCH KOMMT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH GLAUBE NICHT, DASS ER HEUTE NOCH KOMMT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH HABE DIEPSOFTWARE NEU GESCHRIEBEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH HABE DIE SOFTWARE NEU GESCHRIEBEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH KAN- DIR HEUTE NICHT HELFEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH KANN DIR HEUTE NICHT HELFEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER WEISS NICHT, #ARUM ER DAS TAT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER WEISS NICHT, WARUM ER DAS TAT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER HAT MEIN  ABY IN DEN ARMEN GEHALTEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER HAT MEIN BABY IN DEN ARMEN GEHALTEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"DER WIOD TRIEB DAS BOOT AUF DEN SEE, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "DER WIND TRIEB DAS BOOT AUF DEN SEE, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH WAR NIE SO FROH WIE IL DIESEM MOMENT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH WAR NIE SO FROH WIE IN DIESEM MOMENT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ES TUT :IR SEHR LEID, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ES TUT MIR SEHR LEID, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ES GAB KEINEN PLATZ FUER DIEPNACHSPEISE, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ES GAB KEINEN PLATZ FUER DIE NACHSPEISE, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER FUEHLTE SIGH VOELLIG VERLOREN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER FUEHLTE SICH VOELLIG VERLOREN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER SPRACH MIT DEMBGESCHAEFTSFUEHRER DER FIRMA, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER SPRACH MIT DEM GESCHAEFTSFUEHRER DER FIRMA, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"DER ARZT HIT GESAGT, ES SEI NICHTS, DENN DER WEG IST NICHT LANG.",
         "DER ARZT HAT GESAGT, ES SEI NICHTS, DENN DER WEG IST NICHT LANG."},
        {"ICH JIN DEIN BESTER FREUND, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH BIN DEIN BESTER FREUND, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"VERSUCH ES EINFACH MEL, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "VERSUCH ES EINFACH MAL, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH GING UEBER DIE STPASSE ZUM BAHNHOF, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH GING UEBER DIE STRASSE ZUM BAHNHOF, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER HAT GROSSE BEUTE WEMACHT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER HAT GROSSE BEUTE GEMACHT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"DAS AUTO KANN NICHT MEHR REP RIERT WERDEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "DAS AUTO KANN NICHT MEHR REPARIERT WERDEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"DAS IST NICHT DEINE SAC E, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "DAS IST NICHT DEINE SACHE, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ES WURDEN .EINE FRAGEN GESTELLT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ES WURDEN KEINE FRAGEN GESTELLT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER HAT DEN VOGAL IM GARTEN GESEHEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER HAT DEN VOGEL IM GARTEN GESEHEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"IHRE VERZWEIFELTE MUTDER KONNTE NICHTS TUN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "IHRE VERZWEIFELTE MUTTER KONNTE NICHTS TUN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"DAS WEISS ICH NICHTZ ICH WAR NICHT DA, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "DAS WEISS ICH NICHT. ICH WAR NICHT DA, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH KOMME NICHT DAZUT MEINE WOHNUNG ZU PUTZEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH KOMME NICHT DAZU, MEINE WOHNUNG ZU PUTZEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"WIR BITTEN ETWAIGE UNANNEHOLICHKEITEN ZU ENTSCHULDIGEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "WIR BITTEN ETWAIGE UNANNEHMLICHKEITEN ZU ENTSCHULDIGEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"MEINETGEGEN KANNST DU GEHEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "MEINETWEGEN KANNST DU GEHEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER TRINKT ZU WENIG, DIE FLUESSIGKEITSZUFU R IST ZU GERING, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER TRINKT ZU WENIG, DIE FLUESSIGKEITSZUFUHR IST ZU GERING, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER TRINKT ZU WENIG, DIE FLUESSIGKEITSZUFUHR IST .U GERING, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER TRINKT ZU WENIG, DIE FLUESSIGKEITSZUFUHR IST ZU GERING, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER HAT DIE HAUSAUFFABE NICHT GEMACHT, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER HAT DIE HAUSAUFGABE NICHT GEMACHT, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"SIE HAT DIE KREDIDKARTE VERLOREN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "SIE HAT DIE KREDITKARTE VERLOREN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ICH HABE MEINEN GEBURDSTAG VERGESSEN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ICH HABE MEINEN GEBURTSTAG VERGESSEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"WIR KONNTEN DEN PLAN NICHT BEFUERWORTUN, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "WIR KONNTEN DEN PLAN NICHT BEFUERWORTEN, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ES BLEIBT ALLES SO WIEBES IST, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ES BLEIBT ALLES SO WIE ES IST, SAGTE ER, DENN DER WEG IST NICHT LANG."},
        {"ER KAM SPAET NACH HAUSE# DANN ASS ER, SAGTE ER, DENN DER WEG IST NICHT LANG.",
         "ER KAM SPAET NACH HAUSE. DANN ASS ER, SAGTE ER, DENN DER WEG IST NICHT LANG."},
    };
    for (const auto &[damaged, clean] : cases) {
        const std::string text = std::string(start) + std::string(clean);
        SCOPED_TRACE(text);
        const RepairResult result = repairDigits(writtenUnder(std::string(start) + std::string(damaged), {}));
        EXPECT_EQ(result.text, text);
        ASSERT_EQ(result.repairs.size(), 1U);
        EXPECT_EQ(result.repairs[0].action, Action::Flipped);
        EXPECT_EQ(result.digits, writtenUnder(text, {}));
    }
}

// Rare words one digit from a common one are words all the same, in German
// and quoted English (short English words among English ones), and so are
// compounds the tables lack, dotted names, a sign before a word that would
// leave a rare one (REISE.ALS), two blanks typed after a sentence, a full
// stop after a word that an S would make a word too (MAU. ZU), and a
// compound whose joining letter makes a word with what follows (HAUSHUND is
// no HAUS UND), a sign starting a word of English (:P), a word that ends in
// an S where a full stop would leave a word (LAEUFTS), a word whose first or
// last letter a hyphen would leave a shorter one (NPCS, USBV), and a verb
// with its ZU inside (EINZUSCHLAFEN, no EINZUSCHLAGEN): the text comes back
// as it was.
TEST(Repair, LeavesRareWordsOneDigitFromACommonOneAlone)
{
    const std::string texts[] = {
        "DIE WEBERIN WEBT AUS DEM FEINEN GARN EIN TUCH, UND DER RITTER SETZT DEN HELM AUF, BEVOR ER IN DIE ALPEN "
        "REITET.",
        "ER SAGTE NUR: THE LAWS OF PHYSICS LOOK ALIKE EVERYWHERE, UND DANN GING ER WIEDER NACH HAUSE ZU SEINER "
        "FAMILIE.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. VOR DEM BAHNHOF STAND EIN HOCHHAUS MIT EINEM GRUENEN INNENHOF UND "
        "EINEM WINDHUND.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. ER KAUFTE OBST, Z.B. AEPFEL UND BIRNEN, D.H. NUR GESUNDES, U.A. FUER "
        "DIE ROT-WEISSE FAHNE.",
        "ER SASS LANGE IN UNTERSUCHUNGSHAFT. SHE IS IN PRISON NOW. DANN GING ER WIEDER NACH HAUSE ZU SEINER "
        "FAMILIE.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. ER LAS DIE GRUPPE COMP.UNIX.AIX JEDEN TAG UND DANN GING ER WIEDER "
        "NACH HAUSE.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. ER KAUFTE EIN GLAS HONIG FUER DIE REISE.ALS DER REGEN NACHLIESS, "
        "GINGEN WIR ZUM HAFEN.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN.  ER KAM SPAET NACH HAUSE.  DANN ASS ER UND GING SCHLAFEN, DENN ER WAR "
        "MUEDE.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. DAS ESSEN WAR GANZ MAU. ZU DIESEM PREIS KAUFEN WIR DAS NICHT WIEDER, "
        "DENN DER WEG IST LANG.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. DER HAUSHUND BELLTE DIE GANZE NACHT, DANN GING ER WIEDER NACH HAUSE ZU "
        "SEINER FAMILIE.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. DIE VULKANASCHE VERDUNKELTE DEN HIMMEL, SAGTE ER, DENN DER WEG IST "
        "NICHT LANG.",
        "SHE LAUGHED AND TYPED :P INTO THE CHAT WINDOW BEFORE SHE WENT BACK TO WORK ON THE REPORT FOR HER BOSS.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. WARUM LAEUFTS DU DENN WEG, FRAGTE ER, UND DER WEG WAR NICHT LANG.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. DAS IST EIN ORT, MIT DEM DU NPCS ODER DICH HEILEN KANNST, SAGTE ER.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. ER STECKTE DEN USBV IN DEN RECHNER, SAGTE ER, DENN DER WEG IST LANG.",
        "AM MORGEN RIEF ER SEINEN BRUDER AN. ER KONNTE LANGE NICHT EINZUSCHLAFEN, SAGTE ER, DENN DER WEG IST LANG.",
    };
    for (const std::string &text : texts) {
        SCOPED_TRACE(text);
        const RepairResult result = repairDigits(writtenUnder(text, {}));
        EXPECT_TRUE(result.repairs.empty());
        EXPECT_EQ(result.text, text);
    }
}

// A name one digit from a common word is left alone where it comes back:
// both times where it comes back soon, and where it comes back later, the
// second time. Nor is a word joined to another by a hyphen "corrected",
// nor the first two words after a dash that names whom a saying is by,
// while a word read wrong right after them is put right.
TEST(Repair, LeavesNamesAlone)
{
    const std::string name = "DER ARCHITEKT DER ZITADELLE VON ADLEN HIELT EINE LANGE REDE.";
    const std::string again = " DIE LEUTE VON ADLEN WAREN STOLZ AUF IHRE NEUE MAUER UND FEIERTEN BIS IN DIE NACHT.";
    const std::string soon = name + again;
    RepairResult result = repairDigits(writtenUnder(soon, {}));
    EXPECT_TRUE(result.repairs.empty());
    EXPECT_EQ(result.text, soon);

    const std::string later = name + " " + std::string(GermanText) + again;
    result = repairDigits(writtenUnder(later, {}));
    EXPECT_LE(result.repairs.size(), 1U);
    EXPECT_NE(result.text.find("LEUTE VON ADLEN WAREN"), std::string::npos) << result.text;

    // a piece cut from a longer text
    const std::string hyphened = "HINA WURDE ALS NACHFOLGESTAAT DES QING-REICHES GEGRUENDET UND BEENDETE UEBER ZWEI JAHR";
    result = repairDigits(writtenUnder(hyphened, {}));
    EXPECT_TRUE(result.repairs.empty());
    EXPECT_EQ(result.text, hyphened);

    const std::string sayings = "ICH BIN EIN BERLINER. -- HEINRICH LUEBKE ALLES HAT EIN ENDE, NUR DIE WURST HAT "
                                "ZWEI. WER ANDERN EINE GRUBE GRAEBT, FAELLT SELBST HINEIN. - PETER ADLEN UN";
    const std::string after = " DANN KAM DER NAECHSTE SPRUCH.";
    result = repairDigits(writtenUnder(sayings + "F" + after, {}));
    ASSERT_EQ(result.repairs.size(), 1U);
    EXPECT_EQ(result.repairs[0].action, Action::Flipped);
    EXPECT_EQ(result.text, sayings + "D" + after);
}

// Lost, stray and flipped digits in one stream are all repaired, and fed
// in pieces of any size the repair decides as on the whole stream.
TEST(Repair, RepairsFlipsWithLostAndStrayDigitsInAnySplit)
{
    const std::string clean = writtenUnder(GermanText, {});
    std::string damaged = flippedAt(flippedAt(clean, 59 * GroupLength + 2), 262 * GroupLength);
    damaged.erase(500, 1);
    damaged.insert(1700, "1");
    const RepairResult whole = repairDigits(damaged);
    EXPECT_EQ(whole.text, GermanText);
    ASSERT_EQ(whole.repairs.size(), 4U);
    EXPECT_EQ(whole.repairs[0], (Repair{59 * GroupLength + 2, Action::Flipped, std::string(1, clean[297])}));
    EXPECT_EQ(whole.repairs[1].action, Action::Inserted);
    EXPECT_EQ(whole.repairs[2], (Repair{262 * GroupLength - 1, Action::Flipped, std::string(1, clean[1310])}));
    EXPECT_EQ(whole.repairs[3].action, Action::Removed);
    expectDecidedAsWhole(damaged, whole);
}

// Where the stream has many digits read wrong, the repair trusts less what
// it reads: a misread word that the margins let pass in undamaged text is
// put right amid five clear flips, though not beside two: a letter (RECEN),
// a known word read as another (DAR REGEN, TOR DER), a compound of known
// words (GROSSTATER) and a blank read as a letter that makes a word with
// the word after it (DIEPREISE). Fed in pieces, the repair decides as on
// the whole stream.
TEST(Repair, TrustsADamagedStreamLess)
{
    const std::string clean = writtenUnder(GermanText, {});
    // GINGEN, FISCHER, UND, JUNGE, OBWOHL, as above
    const std::size_t clear[] = {47 * GroupLength + 2, 91 * GroupLength, 135 * GroupLength + 4,
                                 223 * GroupLength + 2, 289 * GroupLength + 2};
    const auto flippedAll = [&](std::span<const std::size_t> places, std::size_t at) {
        std::string digits = flippedAt(clean, at);
        for (const std::size_t place : places)
            digits = flippedAt(digits, place);
        return digits;
    };
    const std::size_t doubtful[] = {10 * GroupLength + 2, 5 * GroupLength + 2, 146 * GroupLength + 3,
                                    243 * GroupLength + 3, 623 * GroupLength};
    for (const std::size_t at : doubtful) {
        SCOPED_TRACE(at);
        EXPECT_NE(repairDigits(flippedAt(clean, at)).text, GermanText);
        EXPECT_NE(repairDigits(flippedAll(std::span(clear).first(2), at)).text, GermanText);
        const std::string damaged = flippedAll(clear, at);
        const RepairResult result = repairDigits(damaged);
        EXPECT_EQ(result.text, GermanText);
        EXPECT_EQ(result.repairs.size(), std::size(clear) + 1);
        EXPECT_NE(std::find(result.repairs.begin(), result.repairs.end(),
                            Repair{at, Action::Flipped, std::string(1, clean[at])}),
                  result.repairs.end());
        expectDecidedAsWhole(damaged, result);
    }

    // Lost and stray digits count as damage beside a flip, not alone (three
    // of them leave RECEN as it is): a stream that lost digits may have
    // every digit read right.
    const std::size_t recen = doubtful[0];
    const auto flipsAt = [&](const std::string &digits) {
        std::vector<std::uint64_t> flips;
        for (const Repair &r : repairDigits(digits).repairs) {
            if (r.action == Action::Flipped)
                flips.push_back(r.position);
        }
        return flips;
    };
    std::string shifted = flippedAt(clean, recen);
    shifted.erase(700, 1);
    shifted.insert(1200, "1");
    std::string shiftedMore = shifted;
    shiftedMore.erase(1800, 1);
    EXPECT_EQ(flipsAt(shiftedMore), std::vector<std::uint64_t>{});
    EXPECT_EQ(flipsAt(flippedAt(shifted, clear[0])), (std::vector<std::uint64_t>{recen, clear[0]}));
    EXPECT_EQ(flipsAt(flippedAt(flippedAt(clean, recen), clear[0])), std::vector<std::uint64_t>{clear[0]});
}

// A digit its reader was unsure of is flipped on less evidence than one
// nothing is known of.
TEST(Repair, FlipsAnUnsureDigitSooner)
{
    const std::string clean = writtenUnder(GermanText, {});
    const std::size_t at = 10 * GroupLength + 2; // REGEN read as RECEN
    const std::string damaged = flippedAt(clean, at);
    EXPECT_NE(repairDigits(damaged).text, GermanText);
    std::vector<float> confidence(damaged.size(), 1.0F);
    confidence[at] = 0.4F;
    const RepairResult result = repairDigits(damaged, {}, {.confidence = confidence});
    EXPECT_EQ(result.text, GermanText);
    EXPECT_EQ(result.repairs, (std::vector<Repair>{{at, Action::Flipped, std::string(1, clean[at])}}));
}

} // namespace
} // namespace qex
