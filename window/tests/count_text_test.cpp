// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// A count too wide for its field is shortened so that it plainly reads as
// shortened, as precisely as the room allows. Widths are those of a simple
// proportional font here (narrow punctuation and blank), so the cases do not
// depend on the fonts installed.
#include "window/count_text.h"

#include <QtTest>

#include <cstdint>
#include <limits>

namespace {

int width(const QString &text)
{
    int units = 0;
    for (const QChar c : text)
        units += QStringLiteral(",. ").contains(c) ? 1 : 2;
    return units;
}

} // namespace

class CountTextTest : public QObject {
    Q_OBJECT

private slots:
    void shortensOnlyWhatDoesNotFit_data();
    void shortensOnlyWhatDoesNotFit();
};

void CountTextTest::shortensOnlyWhatDoesNotFit_data()
{
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");

    QTest::newRow("fits") << qulonglong{10'416'670} << 16 << QStringLiteral("10416670");
    QTest::newRow("zero") << qulonglong{0} << 2 << QStringLiteral("0");
    QTest::newRow("millions with a tenth") << qulonglong{10'416'670} << 15 << QStringLiteral("10,4 Mio.");
    QTest::newRow("millions") << qulonglong{10'416'670} << 14 << QStringLiteral("10 Mio.");
    QTest::newRow("cut off, not rounded up") << qulonglong{999'999'999} << 17 << QStringLiteral("999,9 Mio.");
    QTest::newRow("many millions") << qulonglong{4'294'967'296} << 16 << QStringLiteral("4294 Mio.");
    QTest::newRow("billions with a tenth") << qulonglong{4'294'967'296} << 15 << QStringLiteral("4,2 Mrd.");
    QTest::newRow("largest count") << qulonglong{std::numeric_limits<std::uint64_t>::max()} << 16
                                   << QStringLiteral("18 Trio.");
    QTest::newRow("no unit fits") << qulonglong{10'416'670} << 8 << QStringLiteral("104…");
    QTest::newRow("below a million") << qulonglong{588} << 4 << QStringLiteral("5…");
    QTest::newRow("no room") << qulonglong{588} << 0 << QStringLiteral("…");
}

void CountTextTest::shortensOnlyWhatDoesNotFit()
{
    QFETCH(qulonglong, count);
    QFETCH(int, room);
    QFETCH(QString, shown);

    QCOMPARE(fittingCount(count, [room](const QString &text) { return width(text) <= room; }), shown);
}

QTEST_MAIN(CountTextTest)
#include "count_text_test.moc"
