// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The dialogs' work fed a slice at a time gives what the reading engine
// gives for the whole stream at once, whatever the slices; told to stop, it
// gives nothing. A repair's place in the text is where its symbol's text
// begins, in any alphabet.
#include "window/reading_work.h"

#include "reading/best_reading.h"
#include "reading/reading.h"
#include "testing/held_out_texts.h"
#include "window_test_support.h"

#include <QtTest>

#include <string>

using qex::testing_support::EnglishText;
using qex::testing_support::GermanText;
using qex::testing_support::randomDigits;
using qex::testing_support::writtenUnder;

namespace {

// `digits` with a digit lost at each of `lost` and a stray "1" put in at
// each of `stray`, the places counted in the digits as written.
std::string damaged(std::string digits, std::vector<std::size_t> lost, std::vector<std::size_t> stray)
{
    // Strays go in before digits are lost, in the order given. For {700} lost and {1800, 2700}
    // stray, the '1's are put in at 1800 and 2700, then 700 is erased, so they end at 1799 and
    // 2699.
    for (const std::size_t at : stray)
        digits.insert(at, 1, '1');
    // Runs from the back so that the places still to come hold, which requires `lost` to be in
    // ascending order.
    for (auto at = lost.rbegin(); at != lost.rend(); ++at)
        digits.erase(*at, 1);
    return digits;
}

// Longer than a slice of the window's: the German text again and again.
std::string longGerman(std::size_t symbols)
{
    std::string text;
    // Appends whole copies until there is enough, then cuts to the exact count, perhaps in the
    // middle of a word. 120'000 symbols give 600'000 digits.
    while (text.size() < symbols)
        text.append(GermanText);
    text.resize(symbols);
    return writtenUnder(text, {});
}

} // namespace

// Needed for the "digits" columns, whose values QTest keeps in a QVariant.
Q_DECLARE_METATYPE(std::string)

class ReadingWorkTest : public QObject {
    Q_OBJECT

private slots:
    void repairsAsTheEngineDoesAtOnce_data();
    void repairsAsTheEngineDoesAtOnce();
    void ranksAsTheEngineDoesAtOnce_data();
    void ranksAsTheEngineDoesAtOnce();
    void aStopGivesNothing();
    void progressReachesTheEnd();
};

void ReadingWorkTest::repairsAsTheEngineDoesAtOnce_data()
{
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<qulonglong>("slice");
    const std::string german = damaged(writtenUnder(GermanText, {}), {402, 1300, 2400}, {});
    const std::string shifted = damaged(writtenUnder(GermanText, {2, true, false}), {700}, {1800, 2700});
    const std::string turned = damaged(writtenUnder(EnglishText, {3, false, true}), {900, 1500}, {});
    // The third digit of the N's group is set to 0. The length stays right, so this damage calls
    // for a flip and not for an insertion or removal.
    std::string misread = writtenUnder(GermanText, {}); // "UND" read as "UJD"
    misread[(GermanText.find(" UND ") + 2) * qex::GroupLength + 2] = '0';
    QTest::newRow("a misread digit and a lost one, slices of 13") << damaged(misread, {1300}, {}) << 13ULL;
    // Slices of 1, 7 and 13 do not divide into groups of five, so groups are split between two
    // slices and the work has to carry the rest over.
    QTest::newRow("lost digits, slices of 1") << german << 1ULL;
    QTest::newRow("lost digits, slices of 7") << german << 7ULL;
    // WorkSlice is cast because a streamed value must have exactly the column's type.
    QTest::newRow("lost digits, one slice") << german << static_cast<qulonglong>(WorkSlice);
    QTest::newRow("inverted with an offset, slices of 1000") << shifted << 1000ULL;
    QTest::newRow("groups turned round, slices of 333") << turned << 333ULL;
    QTest::newRow("longer than a slice, lost digits")
        << damaged(longGerman(120'000), {5000, 300'000, 590'000}, {}) << static_cast<qulonglong>(WorkSlice);
    const std::string telegraph =
        qex::window_testing::writtenIn({2, true, false, qex::Alphabet::Ita2}, qex::window_testing::TelegraphText);
    QTest::newRow("ita2, lost and stray digits, slices of 500") << damaged(telegraph, {1700}, {900}) << 500ULL;
    // From here on there is nothing to repair: text that reads well, digits that read as nothing,
    // and fewer digits than one group.
    QTest::newRow("clean text") << writtenUnder(GermanText, {1, false, false}) << 64ULL;
    QTest::newRow("random digits") << randomDigits(3000, 4) << 100ULL;
    QTest::newRow("four digits") << std::string("0110") << 1ULL;
}

void ReadingWorkTest::repairsAsTheEngineDoesAtOnce()
{
    QFETCH(std::string, digits);
    QFETCH(qulonglong, slice);
    // Below one group the engine is not asked at all, and the work is expected to report no
    // reading.
    const std::optional<qex::ReadingRepair> expected =
        digits.size() < qex::GroupLength ? std::nullopt : qex::repairUnderBestReading(digits);
    WorkProgress progress;
    const std::optional<RepairFindings> found = findRepairs(digits, progress, slice);
    // Two kinds of nothing are kept apart: an empty result means the work was stopped, while a
    // result without a reading means it ran to the end and recognised no text.
    QVERIFY(found.has_value());
    QCOMPARE(found->digitCount, digits.size());
    QCOMPARE(found->reading.has_value(), expected.has_value());
    if (!expected) {
        QVERIFY(found->repairs.empty());
        QVERIFY(found->plainDigits.empty());
        return;
    }
    const qex::Reading reading = expected->reading;
    QVERIFY(*found->reading == reading);
    QVERIFY(found->repairs == expected->result.repairs);
    QCOMPARE(found->text, expected->result.text);
    // Only the window's own alphabet is taken over.
    QCOMPARE(found->plainDigits, reading.alphabet == qex::Alphabet::Qex
                                     ? qex::plainDigitsOf(expected->result.digits, reading)
                                     : std::string());
    const std::vector<std::size_t> symbols = qex::symbolsOfRepairs(found->repairs, reading);
    QCOMPARE(found->places.size(), symbols.size());
    // Checks each place by decoding the digits before the repaired symbol. With offset 2 and
    // symbol 140 these are the first 2 + 140 * 5 = 702 digits, and their text must equal the
    // findings' text up to that place. Shifts in ita2 make it shorter than 140.
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        const std::string_view before =
            std::string_view(expected->result.digits).substr(0, reading.offset + symbols[i] * qex::GroupLength);
        QCOMPARE(found->text.substr(0, found->places[i]), textUnder(before, reading));
    }
}

void ReadingWorkTest::ranksAsTheEngineDoesAtOnce_data()
{
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<qulonglong>("slice");
    QTest::newRow("inverted with an offset") << writtenUnder(GermanText, {2, true, false}) << 7ULL;
    QTest::newRow("damaged, groups turned round")
        << damaged(writtenUnder(EnglishText, {0, false, true}), {600}, {}) << 1000ULL;
    QTest::newRow("random digits") << randomDigits(5000, 9) << 999ULL;
}

void ReadingWorkTest::ranksAsTheEngineDoesAtOnce()
{
    QFETCH(std::string, digits);
    QFETCH(qulonglong, slice);
    // The finder is fed the whole stream in one call, as the measure for the sliced run.
    qex::ReadingFinder atOnce;
    atOnce.feed(digits);
    const qex::ReadingVerdict expected = atOnce.verdict();
    WorkProgress progress;
    const std::optional<ReadingFindings> found = findReadings(digits, progress, slice);
    QVERIFY(found.has_value());
    QCOMPARE(found->digits, digits);
    QVERIFY(found->verdict.starting == expected.starting);
    // The sizes are compared first, so the loop cannot index past a shorter ranking.
    QCOMPARE(found->verdict.ranking.size(), expected.ranking.size());
    for (std::size_t i = 0; i < expected.ranking.size(); ++i) {
        QVERIFY(found->verdict.ranking[i].reading == expected.ranking[i].reading);
        QCOMPARE(found->verdict.ranking[i].score, expected.ranking[i].score);
        QCOMPARE(found->verdict.ranking[i].text, expected.ranking[i].text);
    }
}

void ReadingWorkTest::aStopGivesNothing()
{
    const std::string digits = damaged(writtenUnder(GermanText, {}), {402}, {});
    WorkProgress progress;
    // Asked for before the work starts, so the outcome does not depend on timing and no thread is
    // needed. The request has to outlast the first call, as the second uses the same progress.
    progress.requestStop();
    QVERIFY(!findRepairs(digits, progress, 100).has_value());
    QVERIFY(!findReadings(digits, progress, 100).has_value());
}

void ReadingWorkTest::progressReachesTheEnd()
{
    const std::string digits = damaged(writtenUnder(GermanText, {}), {402}, {});
    WorkProgress repairing;
    QCOMPARE(repairing.percent(), 0);
    QVERIFY(findRepairs(digits, repairing, 100).has_value());
    QCOMPARE(repairing.percent(), 100);
    // A fresh progress, because the first already stands at 100 and would hide a ranking that
    // reports nothing.
    WorkProgress ranking;
    QVERIFY(findReadings(digits, ranking, 100).has_value());
    QCOMPARE(ranking.percent(), 100);
}

// Runs without an application object, so the work functions must manage without an event loop or
// widgets.
QTEST_APPLESS_MAIN(ReadingWorkTest)
#include "reading_work_test.moc"
