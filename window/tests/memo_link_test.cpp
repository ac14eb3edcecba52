// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The two text fields linked after a cleaning and a decoding: a selection or
// a cursor in either highlights its counterpart in the other and the rows of
// its symbols in the coding table, until either field is edited.
#include "rules/decoder_state.h"
#include "window/form1.h"
#include "window/memo.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QtTest>

#include <memory>

namespace {

struct Highlight {
    int begin = -1;
    int end = -1;
    bool operator==(const Highlight &) const = default;
};

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
template <>
char *toString(const Highlight &h)
{
    return qstrdup(QByteArray::number(h.begin) + ".." + QByteArray::number(h.end));
}
} // namespace QTest
QT_END_NAMESPACE

class MemoLinkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void selectingTextHighlightsItsDigitsAndSymbolRows();
    void aCursorAmongDigitsHighlightsItsCharacter();
    void digitsAfterTheLastGroupHighlightNothing();
    void anEditEndsTheLink_data();
    void anEditEndsTheLink();
    void farAwayCounterpartsAreScrolledIntoView();
    void theLinkCrossesTheParagraphsOfManyDigits();

private:
    QPlainTextEdit *memo(const char *name) const
    {
        return qex::window_testing::control<QPlainTextEdit>(window_->form, name);
    }
    QTableWidget *grid() const { return qex::window_testing::control<QTableWidget>(window_->form, "StringGrid1"); }
    void click(const char *name) const { qex::window_testing::control<QAbstractButton>(window_->form, name)->click(); }
    void cleanAndDecode(const QString &input) const;
    Highlight highlightIn(const char *name) const;
    void select(const char *name, int anchor, int position) const;
    QList<int> selectedGridRows() const;

    std::unique_ptr<qex::window_testing::ActiveWindow> window_;
};

void MemoLinkTest::init()
{
    window_ = std::make_unique<qex::window_testing::ActiveWindow>();
}

void MemoLinkTest::cleanup()
{
    window_.reset();
}

void MemoLinkTest::cleanAndDecode(const QString &input) const
{
    memo("Memo1")->setPlainText(input);
    click("BitBtn4");
    click("BitBtn2");
}

Highlight MemoLinkTest::highlightIn(const char *name) const
{
    const QList<QTextEdit::ExtraSelection> selections = memo(name)->extraSelections();
    if (selections.isEmpty())
        return {};
    return {selections.front().cursor.selectionStart(), selections.front().cursor.selectionEnd()};
}

void MemoLinkTest::select(const char *name, int anchor, int position) const
{
    QPlainTextEdit *field = memo(name);
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    field->setTextCursor(cursor);
}

// Grid rows as the window numbers them: row 1 is code value 0.
QList<int> MemoLinkTest::selectedGridRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : grid()->selectionModel()->selectedRows(1))
        rows.append(index.row() + 1);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// "HALLO WELT" and two digits over.
const QString HalloWelt = QStringLiteral("01000 00001 01100 01100 01111 00000 10111 00101 01100 10100 11");

void MemoLinkTest::selectingTextHighlightsItsDigitsAndSymbolRows()
{
    cleanAndDecode(HalloWelt);
    QCOMPARE(memo("Memo2")->toPlainText(), QStringLiteral("HALLO WELT"));

    select("Memo2", 1, 4); // "ALL"
    QCOMPARE(highlightIn("Memo1"), (Highlight{5, 20}));
    QCOMPARE(highlightIn("Memo2"), (Highlight{1, 4}));
    QCOMPARE(selectedGridRows(), (QList<int>{2, 13})); // A and L

    select("Memo2", 10, 10); // the cursor at the very end stands for the last character
    QCOMPARE(highlightIn("Memo1"), (Highlight{45, 50}));
    QCOMPARE(selectedGridRows(), (QList<int>{21})); // T

    select("Memo2", 9, 5); // backwards, over the blank
    QCOMPARE(highlightIn("Memo1"), (Highlight{25, 45}));
    QCOMPARE(selectedGridRows(), (QList<int>{1, 6, 13, 24})); // blank, E, L, W
    QCOMPARE(memo("Memo1")->toPlainText(), QString(HalloWelt).remove(QLatin1Char(' ')));
}

void MemoLinkTest::aCursorAmongDigitsHighlightsItsCharacter()
{
    cleanAndDecode(HalloWelt);
    select("Memo1", 7, 7);
    QCOMPARE(highlightIn("Memo2"), (Highlight{1, 2}));
    QCOMPARE(highlightIn("Memo1"), (Highlight{5, 10}));
    QCOMPARE(selectedGridRows(), (QList<int>{2}));

    select("Memo1", 3, 12); // digits of three groups
    QCOMPARE(highlightIn("Memo2"), (Highlight{0, 3}));
    QCOMPARE(highlightIn("Memo1"), (Highlight{0, 15}));
}

void MemoLinkTest::digitsAfterTheLastGroupHighlightNothing()
{
    cleanAndDecode(HalloWelt);
    select("Memo1", 2, 2);
    QVERIFY(highlightIn("Memo2") != Highlight{});
    select("Memo1", 51, 51);
    QCOMPARE(highlightIn("Memo2"), Highlight{});
    QCOMPARE(highlightIn("Memo1"), Highlight{});
    QVERIFY(selectedGridRows().isEmpty());
}

void MemoLinkTest::anEditEndsTheLink_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typing in Memo1") << QStringLiteral("Memo1");
    QTest::newRow("typing in Memo2") << QStringLiteral("Memo2");
    QTest::newRow("Wiederholen") << QStringLiteral("BitBtn6");
}

void MemoLinkTest::anEditEndsTheLink()
{
    QFETCH(QString, how);
    cleanAndDecode(HalloWelt);
    select("Memo2", 0, 2);
    QVERIFY(highlightIn("Memo1") != Highlight{});

    if (how.startsWith(QLatin1String("Memo"))) {
        QPlainTextEdit *field = memo(qPrintable(how));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_X);
    } else {
        click(qPrintable(how));
    }
    QCOMPARE(highlightIn("Memo1"), Highlight{});
    QCOMPARE(highlightIn("Memo2"), Highlight{});
    QVERIFY(selectedGridRows().isEmpty());

    // Nothing links any more until the next cleaning and decoding.
    if (!memo("Memo2")->toPlainText().isEmpty())
        select("Memo2", 1, 3);
    if (!memo("Memo1")->toPlainText().isEmpty())
        select("Memo1", 1, 3);
    QCOMPARE(highlightIn("Memo1"), Highlight{});
    QCOMPARE(highlightIn("Memo2"), Highlight{});
}

void MemoLinkTest::farAwayCounterpartsAreScrolledIntoView()
{
    QString input;
    for (int i = 0; i < 4000; ++i)
        input += QStringLiteral("00001 ");
    cleanAndDecode(input);
    QPlainTextEdit *digits = memo("Memo1");
    QCOMPARE(digits->verticalScrollBar()->value(), 0);

    select("Memo2", 3990, 3991);
    const Highlight shown = highlightIn("Memo1");
    QCOMPARE(shown, (Highlight{19950, 19955}));
    QTextCursor at(digits->document());
    at.setPosition(shown.begin);
    QVERIFY(digits->viewport()->rect().contains(digits->cursorRect(at)));
    QCOMPARE(digits->textCursor().position(), 0); // the user's cursor stays where it was
}

// Past TMemo::ManyDigits the cleaned digits stand in paragraphs, and each
// paragraph break takes a place of its own among the digits'.
void MemoLinkTest::theLinkCrossesTheParagraphsOfManyDigits()
{
    QString input;
    const QString line = QStringLiteral("00001 00010 00011 00100 00101 00110 00111 01000 01001 01010 01011\n");
    while (input.size() < static_cast<qsizetype>(TMemo::ManyDigits / 55 + 100) * line.size())
        input += line;
    cleanAndDecode(input);
    const QTextDocument *digits = memo("Memo1")->document();
    QVERIFY(digits->blockCount() > 1);
    const int paragraph = digits->firstBlock().length() - 1;
    const auto placeOf = [paragraph](int digit) { return digit + digit / paragraph; };

    // Characters whose digits lie in the second paragraph and further on.
    for (const int character : {paragraph / 5 + 1, 3 * paragraph / 5 + 2, 1'000'000}) {
        select("Memo2", character, character + 1);
        QCOMPARE(highlightIn("Memo1"), (Highlight{placeOf(5 * character), placeOf(5 * character + 4) + 1}));
    }
    // A character made of digits on both sides of a break.
    const int across = paragraph % 5 == 0 ? -1 : paragraph / 5;
    if (across >= 0) {
        select("Memo2", across, across + 1);
        QCOMPARE(highlightIn("Memo1"), (Highlight{5 * across, placeOf(5 * across + 4) + 1}));
    }

    // A cursor right after a break stands for the first digit of the next
    // paragraph, the one before it for the last digit of the first.
    select("Memo1", paragraph + 1, paragraph + 1);
    QCOMPARE(highlightIn("Memo2"), (Highlight{paragraph / 5, paragraph / 5 + 1}));
    select("Memo1", paragraph - 1, paragraph - 1);
    QCOMPARE(highlightIn("Memo2"), (Highlight{(paragraph - 1) / 5, (paragraph - 1) / 5 + 1}));
    // Digits selected from the first paragraph into the third.
    select("Memo1", paragraph - 2, 2 * paragraph + 2 + 7);
    QCOMPARE(highlightIn("Memo2"), (Highlight{(paragraph - 2) / 5, (2 * paragraph + 7 + 4) / 5}));
}

QTEST_MAIN(MemoLinkTest)
#include "memo_link_test.moc"
