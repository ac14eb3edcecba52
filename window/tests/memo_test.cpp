// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The memo lays out long runs without a blank in linear time, yet its lines
// are those of word wrapping, whatever way its text arrives: set by the
// program, pasted, or typed. A large paste shows the wait cursor.
#include "window/memo.h"
#include "window/memo_layout.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <optional>

namespace {

// Text without a blank gives word wrapping no place to break, so a run longer than the memo is
// wide must be broken between any two characters.
QString run(qsizetype length, char character = '1')
{
    return QString(length, QLatin1Char(character));
}

// 64 characters with blanks between the words. Set before or behind a run, it makes lines that
// break at blanks stand next to lines that break inside the run.
const QString Words = QStringLiteral("VIEL FREUDE BEIM ENTSCHLUESSELN, DEN WOERTERN UND DEM UMBRECHEN.");

// Where each line of the paragraph starts.
QList<int> lineStarts(const QTextLayout &layout)
{
    // Positions count from the start of the paragraph. Two layouts of one text with equal lists
    // have as many lines and break at the same places: 25 characters broken after every 10 give 0,
    // 10, 20.
    QList<int> starts;
    for (int line = 0; line < layout.lineCount(); ++line)
        starts.append(layout.lineAt(line).textStart());
    return starts;
}

// The lines plain word wrapping gives the paragraph at the memo's width, with
// the memo's font.
QList<int> wordWrappedLineStarts(const TMemo &memo, const QTextBlock &block)
{
    // The paragraph must have been laid out already, as its first line is read below for the
    // width. compareWithWordWrapping sees to that before it calls here.
    const QTextLayout *const shown = block.layout();
    QTextLayout reference(block.text(), memo.document()->defaultFont());
    QTextOption option = memo.document()->defaultTextOption();
    // Set here whatever mode the memo's option holds, so that the reference stays word wrapping
    // even if the memo's own option were changed.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    reference.setTextOption(option);
    reference.beginLayout();
    // A line takes in its text when it is given a width, and the next one starts where it ended.
    // createLine() returns an invalid line once the text is used up; an empty paragraph still gets
    // one line.
    for (QTextLine line = reference.createLine(); line.isValid(); line = reference.createLine())
        line.setLineWidth(shown->lineAt(0).width());
    reference.endLayout();
    return lineStarts(reference);
}

// Every paragraph of the memo, laid out as it is shown, against word wrapping.
void compareWithWordWrapping(TMemo &memo)
{
    // A QCOMPARE that fails here leaves this function only. The test that called it is marked as
    // failed but goes on with its next step.
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
        memo.document()->documentLayout()->blockBoundingRect(block); // lays the paragraph out if it is not yet
        QCOMPARE(lineStarts(*block.layout()), wordWrappedLineStarts(memo, block));
    }
}

// The tests start from this memo, which the caller owns. Its size and its font height are fixed in
// pixels, so the resolution of the screen does not change where lines break.
std::unique_ptr<TMemo> shownMemo()
{
    auto memo = std::make_unique<TMemo>();
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setPixelSize(16);
    font.setBold(true);
    memo->setFont(font);
    memo->resize(681, 137);
    memo->show();
    return memo;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and a test with a function of
// the same name ending in _data once for each row of it. Each test makes its own memo, but the
// clipboard is common to them, so a test that pastes fills it first.
class MemoTest : public QObject {
    Q_OBJECT

private slots:
    void linesAreThoseOfWordWrapping_data();
    void linesAreThoseOfWordWrapping();
    void largePasteShowsTheWaitCursor_data();
    void largePasteShowsTheWaitCursor();
    void pasteScrollsAsWordWrappingDoes_data();
    void pasteScrollsAsWordWrappingDoes();
    void manyDigitsWrapAsOneParagraphWould_data();
    void manyDigitsWrapAsOneParagraphWould();
    void emptyingKeepsTheMemosWays();
};

void MemoTest::linesAreThoseOfWordWrapping_data()
{
    QTest::addColumn<QString>("text");

    // The rows stand on both sides of LongRun: a run of exactly that length, and below one that is
    // a character longer.
    const QString atLimit = run(TMemoLayout::LongRun);
    QTest::newRow("empty") << QString();
    QTest::newRow("words") << QStringLiteral("DIE ERSTE ZEILE\nUND DIE ZWEITE");
    QTest::newRow("run at the limit") << atLimit;
    QTest::newRow("run one beyond") << run(TMemoLayout::LongRun + 1);
    // Together more than twice LongRun, yet neither run is beyond the limit: the length that
    // counts is that between blanks, not that of the paragraph.
    QTest::newRow("runs at the limit between blanks") << atLimit + QLatin1Char(' ') + atLimit;
    QTest::newRow("long run, then words") << run(510, 'A') + QLatin1Char(' ') + Words + QLatin1Char(' ') + Words;
    QTest::newRow("words, long run, words") << Words + QLatin1Char(' ') + run(3000) + QLatin1Char(' ') + Words;
    QTest::newRow("long runs in several lines")
        << Words + QLatin1Char('\n') + run(2000) + QLatin1Char('\n') + run(700, 'B') + QLatin1Char(' ') + Words;
    // U+202F is a space at which no line may break, so the 300 digits before it and the 300 behind
    // it make one run of 601 characters.
    QTest::newRow("no-break spaces do not end a run")
        << Words + QLatin1Char(' ') + run(300) + QChar(0x202F) + run(300) + QLatin1Char(' ') + Words;
    QTest::newRow("tabs and line separators end runs")
        << atLimit + QLatin1Char('\t') + atLimit + QChar(QChar::LineSeparator) + atLimit + QLatin1Char(' ') + Words;
}

// Takes one text through the ways it can arrive, comparing the lines after each step: set as a
// whole, changed by keys in each paragraph, pasted behind other text, and laid out again at a
// smaller width.
void MemoTest::linesAreThoseOfWordWrapping()
{
    QFETCH(QString, text);
    const auto memo = shownMemo();

    // The memo gives line separators back as line breaks.
    const QString plain = QString(text).replace(QChar::LineSeparator, QLatin1Char('\n'));
    memo->setPlainText(text);
    QCOMPARE(memo->toPlainText(), plain);
    compareWithWordWrapping(*memo);

    // Typed in the middle of each paragraph, and taken back.
    for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // length() counts the end of the paragraph too. An empty paragraph has length 1, and 1 / 2
        // = 0 leaves the cursor at its start; one of 64 characters has 65, and the cursor goes to
        // 32.
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, block.length() / 2);
        memo->setTextCursor(cursor);
        // The blank cuts a run in two, so its lines must change from the cursor on. The Backspace
        // below takes back the last digit only; the blank stays, and the paragraph is compared
        // once more in that state.
        QTest::keyClicks(memo.get(), QStringLiteral("1 1"));
        compareWithWordWrapping(*memo);
        QTest::keyClick(memo.get(), Qt::Key_Backspace);
        compareWithWordWrapping(*memo);
    }

    // Pasted behind words, and laid out anew at another width.
    QApplication::clipboard()->setText(text);
    memo->setPlainText(Words);
    // setPlainText() leaves the cursor at the start. Moved to the end, the paste joins the last
    // word without a blank, so a run in the text begins inside a word.
    memo->moveCursor(QTextCursor::End);
    memo->paste();
    QCOMPARE(memo->toPlainText(), Words + plain);
    compareWithWordWrapping(*memo);
    memo->resize(400, 137);
    QApplication::processEvents();
    compareWithWordWrapping(*memo);
}

void MemoTest::largePasteShowsTheWaitCursor_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("waits");

    // A value must have exactly the type its column was declared with, so 5000 is written as a
    // qsizetype.
    QTest::newRow("small") << qsizetype{5000} << false;
    QTest::newRow("just below") << TMemo::LargeText - 1 << false;
    QTest::newRow("large") << TMemo::LargeText << true;
}

void MemoTest::largePasteShowsTheWaitCursor()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, waits);
    const auto memo = shownMemo();
    QSignalSpy inserted(memo.get(), &TMemo::largeTextInserted);

    // The cursor while the document takes the text in, before it is laid out.
    std::optional<Qt::CursorShape> duringPaste;
    // contentsChange comes while paste() is still running, the one time at which the wait cursor
    // can be seen from here. The optional stays empty if the signal never comes, which the test
    // tells apart from a paste without an override cursor, noted as the arrow.
    connect(memo->document(), &QTextDocument::contentsChange, memo.get(), [&duringPaste] {
        const QCursor *cursor = QApplication::overrideCursor();
        duringPaste = cursor ? cursor->shape() : Qt::ArrowCursor;
    });
    QApplication::clipboard()->setText(run(length, '0'));
    memo->paste();

    QCOMPARE(memo->toPlainText().size(), length);
    QVERIFY(duringPaste.has_value());
    QCOMPARE(*duringPaste == Qt::WaitCursor, waits);
    // An override cursor set for the paste must be taken off again by the time paste() returns, or
    // the whole application would keep it.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(inserted.size(), waits ? 1 : 0);
}

void MemoTest::pasteScrollsAsWordWrappingDoes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");

    // Ends in a line break, so the 60 lines of words are followed by an empty paragraph, the 61st,
    // where the cursor stands after the paste.
    const QString lines = (Words + QLatin1Char('\n')).repeated(60);
    QTest::newRow("long run into an empty memo") << QString() << run(20'000);
    QTest::newRow("long run over many lines") << lines << run(20'000);
    QTest::newRow("many lines over a long run") << run(20'000) << lines;
    QTest::newRow("words and a long run over many lines") << lines << Words + QLatin1Char(' ') + run(20'000);
}

// Select all, paste: the memo scrolls where Qt's own word wrapping scrolls,
// and its scroll bar covers the same lines.
void MemoTest::pasteScrollsAsWordWrappingDoes()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    const auto memo = shownMemo();
    QPlainTextEdit reference;
    reference.setFont(memo->font());
    reference.resize(memo->size());
    reference.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    reference.show();
    QApplication::clipboard()->setText(pasted);
    // Both editors go through the same steps, with the events handled in between so that layout
    // and scroll bars are up to date. The cast gives both entries one type, which the list in
    // braces needs.
    for (QPlainTextEdit *edit : {static_cast<QPlainTextEdit *>(memo.get()), &reference}) {
        edit->setPlainText(before);
        QApplication::processEvents();
        edit->selectAll();
        edit->paste();
        QApplication::processEvents();
    }

    QCOMPARE(memo->toPlainText(), pasted);
    QCOMPARE(memo->document()->lineCount(), reference.document()->lineCount());
    QCOMPARE(memo->verticalScrollBar()->maximum(), reference.verticalScrollBar()->maximum());
    QCOMPARE(memo->verticalScrollBar()->value(), reference.verticalScrollBar()->value());
    // The rectangle is relative to the visible part of the text, so it differs if the cursor is on
    // another line or the view is scrolled elsewhere.
    QCOMPARE(memo->cursorRect(), reference.cursorRect());
}

void MemoTest::manyDigitsWrapAsOneParagraphWould_data()
{
    QTest::addColumn<qsizetype>("count");
    QTest::newRow("as many as one paragraph takes") << static_cast<qsizetype>(TMemo::ManyDigits);
    QTest::newRow("one more") << static_cast<qsizetype>(TMemo::ManyDigits + 1);
    QTest::newRow("half as many again") << static_cast<qsizetype>(TMemo::ManyDigits * 3 / 2);
}

// Past ManyDigits the digits stand in paragraphs, each of whole lines of
// the length that one paragraph of them would have.
void MemoTest::manyDigitsWrapAsOneParagraphWould()
{
    QFETCH(qsizetype, count);
    const auto memo = shownMemo();
    std::string digits(static_cast<std::size_t>(count), '0');
    // Every third digit is a 1, as in 1001001. With zeros alone, digits that changed places would
    // go unnoticed in the comparison below.
    for (std::size_t i = 0; i < digits.size(); i += 3)
        digits[i] = '1';
    const QString text = memo->digitText(digits);
    QCOMPARE(QString(text).remove(QLatin1Char('\n')), QString::fromLatin1(digits));
    // Up to ManyDigits the text is as long as the digits, so no line break was put in, and there
    // are no paragraphs to measure.
    if (digits.size() <= TMemo::ManyDigits) {
        QCOMPARE(text.size(), count);
        return;
    }

    memo->setPlainText(text);
    QTextDocument *shown = memo->document();
    QVERIFY(shown->blockCount() > 1);
    // Less one for the end of the paragraph, which length() counts and which is no digit.
    const int paragraph = shown->firstBlock().length() - 1;
    QVERIFY(paragraph <= TMemo::LongParagraph);

    // One paragraph of them, wrapped as the memo wraps it.
    TMemo one;
    one.setFont(memo->font());
    one.resize(memo->size());
    one.show();
    one.setPlainText(QString::fromLatin1(digits.data(), 20'000));
    one.document()->documentLayout()->blockBoundingRect(one.document()->firstBlock());
    const int line = one.document()->firstBlock().layout()->lineAt(0).textLength();
    // With lines of 60 digits, a paragraph of 6000 leaves no remainder; one of 6010 would end in a
    // line of 10, which a single paragraph would not have there.
    QCOMPARE(paragraph % line, 0);

    const QTextBlock middle = shown->findBlockByNumber(shown->blockCount() / 2);
    for (const QTextBlock &block : {shown->firstBlock(), middle, shown->lastBlock()}) {
        shown->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        // The last line is left out, as it may be short at the end of the digits. In the other
        // paragraphs it is full as well, since their length is a multiple of the line.
        for (int i = 0; i + 1 < layout->lineCount(); ++i)
            QCOMPARE(layout->lineAt(i).textLength(), line);
        if (block != shown->lastBlock())
            QCOMPARE(block.length() - 1, paragraph);
    }
}

// A memo emptied takes a new document, which must behave as the first.
void MemoTest::emptyingKeepsTheMemosWays()
{
    const auto memo = shownMemo();
    QApplication::clipboard()->setText(run(TMemo::LargeText));
    memo->paste();
    QVERIFY(memo->document()->isUndoAvailable());
    // Kept as a copy, since the document it is read from is replaced by empty().
    const QFont font = memo->document()->defaultFont();

    memo->empty();
    QCOMPARE(memo->toPlainText(), QString());
    QVERIFY(!memo->document()->isUndoAvailable());
    QVERIFY(qobject_cast<TMemoLayout *>(memo->document()->documentLayout()) != nullptr);
    QCOMPARE(memo->document()->defaultFont(), font);
    QCOMPARE(memo->document()->defaultTextOption().textDirection(), Qt::LeftToRight);
    QCOMPARE(memo->document()->defaultTextOption().wrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    // The new document gets words and a run beyond LongParagraph, so the layout must again handle
    // long runs and not just be of the right type.
    memo->setPlainText(Words + QLatin1Char(' ') + run(TMemo::LongParagraph + 1000));
    compareWithWordWrapping(*memo);
    QVERIFY(memo->document()->firstBlock().layout()->cacheEnabled());
    // setPlainText() leaves nothing to undo, so the step found below comes from these keys: the
    // new document still records them.
    QTest::keyClicks(memo.get(), QStringLiteral("01"));
    QVERIFY(memo->document()->isUndoAvailable());
}

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
