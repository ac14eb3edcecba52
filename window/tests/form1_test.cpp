// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Drives the window as a user and outside checks do: through the controls'
// object names, clicks and keys alone.
#include "window/count_edit.h"
#include "rules/decoder_state.h"
#include "window/form1.h"
#include "window/german_translation.h"
#include "window/sample_bitstream.h"
#include "window/status_bar.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include <memory>
#include <optional>

using qex::window_testing::control;

namespace {

// A copy of what the message box showed, because the box may be gone once the click that opened it
// has returned.
struct WarningSeen {
    QString title;
    QString text;
    int buttonCount = 0;
    QString buttonText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

} // namespace

// Each test function gets a new window from init(), so no test starts from the counts or button
// states of another. The helpers reach the controls by object name, and results are read back from
// the controls; a few checks look at window_->state as well, where the controls alone do not tell
// what was kept.
class Form1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void sampleHasItsShapeAndSaysSomething();
    void fullCycleOnTheSample();
    void cleaningKeepsOnlyDigits_data();
    void cleaningKeepsOnlyDigits();
    void longInputIsCountedInFull();
    void emptyInputWarnsAndEndsTheCleaning();
    void decodingWithoutAWholeGroupLeavesMemo2Alone();
    void retryResetsWhatItShould();
    void clearingTouchesOnlyMemo1();
    void availabilityTableWalkedThrough();
    void enterPressesTheRightButton();
    void escapePressesCancelFromButtonsAndGridOnly();
    void acceleratorsRetryAndClose();
    void translatedTexts();
    void resizingMovesOnlyTheStatusBar();
    void tabWalksTheControlsInLayoutOrder();
    void countsTooWideForTheirFieldsAreShortened_data();
    void countsTooWideForTheirFieldsAreShortened();
    void actionsShowTheirCountsShortenedWhereNeeded();
    void typingInTheGridMovesNowhere();
    void ctrlCCopiesTheSelectedCells_data();
    void ctrlCCopiesTheSelectedCells();
    void inputGivenDuringAnActionIsDropped();

private:
    QAbstractButton *button(const char *name) const { return control<QAbstractButton>(window_->form, name); }
    QString memoText(const char *name) const { return control<QPlainTextEdit>(window_->form, name)->toPlainText(); }
    QString editText(const char *name) const { return control<QLineEdit>(window_->form, name)->text(); }
    QString panel(int index) const { return qex::window_testing::panel(window_->form, index); }
    QString cell(int column, int row) const { return qex::window_testing::cell(window_->form, column, row); }
    QString enabledButtons() const;
    void clean(const QString &input);
    WarningSeen cleanExpectingWarning();

    std::unique_ptr<qex::window_testing::ActiveWindow> window_;
};

// "2-4-" style: the action buttons 2, 3, 4 and 6 that are enabled.
QString Form1Test::enabledButtons() const
{
    QString flags;
    // Index 6 is the digit after "BitBtn": "BitBtn4" adds '4' when enabled and '-' otherwise. The
    // start state, with 3 and 4 enabled, thus reads "-34-".
    for (const char *name : {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6"})
        flags += button(name)->isEnabled() ? QChar::fromLatin1(name[6]) : QChar('-');
    return flags;
}

// click() runs the button's directly connected slots before it returns, so callers can check the
// result at once. It does nothing on a disabled button, so this cleans only while BitBtn4 is
// enabled.
void Form1Test::clean(const QString &input)
{
    control<QPlainTextEdit>(window_->form, "Memo1")->setPlainText(input);
    button("BitBtn4")->click();
}

WarningSeen Form1Test::cleanExpectingWarning()
{
    std::optional<WarningSeen> seen;
    // Queued before the click, because the click does not return while the box is open. The box's
    // own event loop fires this timer, which notes what is shown and presses OK so that the click
    // can end.
    QTimer::singleShot(0, this, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = WarningSeen{box->windowTitle(), box->text(), static_cast<int>(box->buttons().size()),
                           box->buttons().value(0) ? box->buttons().value(0)->text() : QString(), box->icon()};
        box->button(QMessageBox::Ok)->click();
    });
    button("BitBtn4")->click();
    // QVERIFY returns without a value and so cannot be used in a function that returns one; a
    // missing warning therefore aborts the whole run.
    if (!seen)
        qFatal("the empty-input warning did not appear");
    return *seen;
}

void Form1Test::initTestCase()
{
    // Installed once and before any form is built, so that Qt's own texts, such as the memo's
    // context menu, come out in German. If it fails, Qt Test runs none of the test functions.
    QVERIFY(installGermanTranslation(*QCoreApplication::instance()));
}

void Form1Test::init()
{
    window_ = std::make_unique<qex::window_testing::ActiveWindow>();
}

void Form1Test::cleanup()
{
    window_.reset();
}

void Form1Test::startState()
{
    QCOMPARE(window_->form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(window_->form.windowTitle(), QStringLiteral("QEX-Codierung vereinfacht"));
    QCOMPARE(window_->form.size(), QSize(1118, 607));

    QCOMPARE(enabledButtons(), QStringLiteral("-34-"));
    QVERIFY(button("BitBtn1")->isEnabled());
    // The ampersand marks the mnemonic: Alt+C here and Alt+W on the next button, which
    // acceleratorsRetryAndClose() presses.
    QCOMPARE(button("BitBtn1")->text(), QStringLiteral("S&chließen"));
    QCOMPARE(button("BitBtn6")->text(), QStringLiteral("&Wiederholen"));
    QCOMPARE(button("BitBtn3")->text(), QStringLiteral("Eingabe-Bitstrom  löschen"));
    QCOMPARE(button("BitBtn4")->text(), QStringLiteral("Bitstrom bereigen"));
    QCOMPARE(button("BitBtn2")->text(), QStringLiteral("ASCII-Text generieren"));
    for (const char *name : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6"})
        QVERIFY2(!button(name)->icon().isNull(), name);
    // A greyed button cannot be pressed by mouse.
    QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
    QCOMPARE(editText("Edit2"), QString());

    QCOMPARE(QApplication::focusWidget(), control<QWidget>(window_->form, "Memo1"));
    QCOMPARE(memoText("Memo1"), sampleBitStream());
    QCOMPARE(memoText("Memo2"), QString());
    QCOMPARE(editText("Edit1"), QString());
    QCOMPARE(editText("Edit2"), QString());
    QVERIFY(!control<QLineEdit>(window_->form, "Edit1")->isEnabled());
    QVERIFY(!control<QLineEdit>(window_->form, "Edit2")->isEnabled());

    // Panels 1 and 3 are the ones that later hold the counts of digits and symbols; they start
    // empty, not at 0.
    const QStringList panels = {
        QStringLiteral("Bitanzahl bereinigt"), {}, QStringLiteral("Anzahl der Ausgabe-Zeichen:"), {}, {}, {}, {}};
    for (int index = 0; index < panels.size(); ++index)
        QCOMPARE(panel(index), panels[index]);

    // Rows from both ends of the table and from the change from letters to signs. A row's code is
    // its number less one, in five binary digits: row 28 has 27, which is 11011.
    const struct {
        int row;
        const char *index, *label, *code;
    } rows[] = {{0, "Index", "Zeichen", "Binär"}, {1, "1", "SPACE", "00000"}, {2, "2", "A", "00001"},
                {27, "27", "Z", "11010"},         {28, "28", ".", "11011"},   {32, "32", "#", "11111"}};
    for (const auto &r : rows) {
        QCOMPARE(cell(0, r.row), QString::fromUtf8(r.index));
        QCOMPARE(cell(1, r.row), QString::fromUtf8(r.label));
        QCOMPARE(cell(3, r.row), QString::fromUtf8(r.code));
    }
    QCOMPARE(cell(2, 0), QStringLiteral("Anzahl"));
    // Before the first decoding the counts are blank; a decoding writes "0" for symbols that do
    // not occur.
    for (int row = 1; row <= 32; ++row)
        QCOMPARE(cell(2, row), QString());

    const char *statics[] = {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5",
                             "StaticText6", "StaticText7", "StaticText8", "StaticText9", "Panel1",
                             "GroupBox1",   "GroupBox2",   "GroupBox3"};
    for (const char *name : statics)
        QVERIFY2(control<QWidget>(window_->form, name)->isVisible(), name);
}

void Form1Test::sampleHasItsShapeAndSaysSomething()
{
    const QString sample = memoText("Memo1");
    QVERIFY(sample.endsWith(QLatin1Char('\n')));
    const QStringList lines = sample.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 55); // 54 lines and nothing after the last break
    QCOMPARE(lines.last(), QString());
    // Eleven groups of five digits, each with a blank behind it, make 66 characters; the last line
    // has five groups without a trailing blank, 29 characters.
    const QRegularExpression fullLine(QStringLiteral("^([01]{5} ){11}$"));
    const QRegularExpression lastLine(QStringLiteral("^[01]{5}( [01]{5}){4}$"));
    for (int i = 0; i < 53; ++i)
        QVERIFY2(fullLine.match(lines[i]).hasMatch(), qPrintable(lines[i]));
    QVERIFY(lastLine.match(lines[53]).hasMatch());
    // 53 * 66 + 29 characters and 54 line feeds make 3581. QPlainTextEdit gives its text with LF
    // alone, so 54 more for the CRs give 3635.
    QCOMPARE(sample.size() + 54, 3635); // with CR LF line breaks

    // 53 lines of eleven groups and one of five: 583 + 5 = 588 symbols.
    QCOMPARE(sampleText().size(), 588);
}

void Form1Test::fullCycleOnTheSample()
{
    button("BitBtn4")->click();
    QCOMPARE(memoText("Memo1").size(), 2940);
    QVERIFY(QRegularExpression(QStringLiteral("^[01]+$")).match(memoText("Memo1")).hasMatch());
    QCOMPARE(editText("Edit1"), QStringLiteral("2940"));
    QCOMPARE(panel(1), QStringLiteral("2940"));
    QCOMPARE(enabledButtons(), QStringLiteral("2--6"));

    button("BitBtn2")->click();
    QCOMPARE(memoText("Memo2"), sampleText());
    QCOMPARE(editText("Edit2"), QStringLiteral("588"));
    QCOMPARE(panel(3), QStringLiteral("588"));
    QCOMPARE(enabledButtons(), QStringLiteral("---6"));

    const QString text = sampleText();
    // Ordered by code, so symbols[row - 1] is the symbol of grid row `row`: row 1 is the blank,
    // row 2 is A, row 32 is #.
    const QString symbols = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#");
    int sum = 0;
    for (int row = 1; row <= 32; ++row) {
        QCOMPARE(cell(2, row), QString::number(text.count(symbols[row - 1])));
        sum += cell(2, row).toInt();
    }
    QCOMPARE(sum, 588);
    QCOMPARE(QString::fromLatin1(window_->state.OutputText.c_str()), text);
}

void Form1Test::cleaningKeepsOnlyDigits_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("decoded");

    // Three digits are left, less than a group of five, so nothing is decoded.
    QTest::newRow("letters and a blank") << QStringLiteral("0a1 b0") << QStringLiteral("010") << QString();
    // Groups are cut from the joined digits, not from the lines: 011000001 gives 01100, which is
    // 12 and so L, and the four digits left over are dropped.
    QTest::newRow("two lines") << QStringLiteral("01 10\n00001\n") << QStringLiteral("011000001")
                               << QStringLiteral("L");
    QTest::newRow("two blanks") << QStringLiteral("00001  00010") << QStringLiteral("0000100010")
                                << QStringLiteral("AB");
    // Input without a digit is not empty input: no warning comes, and the cleaning ends with a
    // count of 0.
    QTest::newRow("only junk") << QStringLiteral("abc") << QString() << QString();
    QTest::newRow("digits 2 to 9, tabs, case")
        << QStringLiteral("2\t3456789Aa0000\t1") << QStringLiteral("00001") << QStringLiteral("A");
    // Characters that a conversion to one byte would mistake for digits: the low byte of U+0130
    // and U+3030 is 0x30, '0', and that of U+3031 is 0x31, '1'. The full-width digits U+FF10 and
    // U+FF11 are digits in Unicode but do not count here.
    QTest::newRow("beyond Latin-1") << QStringLiteral(u"\u0130\u3030\u3031\uFF10\uFF11 0000 1")
                                    << QStringLiteral("00001") << QStringLiteral("A");
    QTest::newRow("two blank groups") << QStringLiteral("00000 00000") << QStringLiteral("0000000000")
                                      << QStringLiteral("  ");
}

void Form1Test::cleaningKeepsOnlyDigits()
{
    QFETCH(QString, input);
    QFETCH(QString, digits);
    QFETCH(QString, decoded);

    clean(input);
    QCOMPARE(memoText("Memo1"), digits);
    QCOMPARE(editText("Edit1"), QString::number(digits.size()));
    QCOMPARE(panel(1), QString::number(digits.size()));
    QCOMPARE(enabledButtons(), QStringLiteral("2--6"));

    button("BitBtn2")->click();
    QCOMPARE(editText("Edit2"), QString::number(decoded.size()));
    QCOMPARE(panel(3), QString::number(decoded.size()));
    if (!decoded.isEmpty())
        QCOMPARE(memoText("Memo2"), decoded);
}

void Form1Test::longInputIsCountedInFull()
{
    // 65,536 characters, which a 16-bit count would take for none at all:
    // 13,107 groups and one digit.
    const QString input = QStringLiteral("0000100010").repeated(6553) + QStringLiteral("000010");
    QCOMPARE(input.size(), 65536);
    clean(input);
    QCOMPARE(editText("Edit1"), QStringLiteral("65536"));
    button("BitBtn2")->click();
    QCOMPARE(editText("Edit2"), QStringLiteral("13107"));
    // The 6553 repeats hold one A and one B each, and the tail 00001 adds an A, with its last 0
    // left over: 6554 + 6553 = 13107.
    QCOMPARE(cell(2, 2), QStringLiteral("6554"));
    QCOMPARE(cell(2, 3), QStringLiteral("6553"));
}

void Form1Test::emptyInputWarnsAndEndsTheCleaning()
{
    clean(QStringLiteral("00001 00010"));
    button("BitBtn2")->click();
    // BitBtn6 empties Memo1 and enables BitBtn4 again, so the next cleaning meets empty input
    // while the state still holds the ten digits of the first.
    button("BitBtn6")->click();
    QCOMPARE(memoText("Memo1"), QString());

    const WarningSeen seen = cleanExpectingWarning();
    QCOMPARE(seen.title, QStringLiteral("Achtung"));
    QCOMPARE(seen.text, QStringLiteral("Die Eingabeseite darf nicht leer sein!"));
    QCOMPARE(seen.buttonCount, 1);
    QCOMPARE(seen.buttonText, QStringLiteral("OK"));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);

    // Unlike a cleaning with input, which gives "2--6", this one leaves BitBtn4 enabled, so new
    // input can be cleaned at once.
    QCOMPARE(enabledButtons(), QStringLiteral("2-46"));
    // Nothing of the earlier cleaning comes back, and its numbers stay shown.
    QCOMPARE(memoText("Memo1"), QString());
    QCOMPARE(editText("Edit1"), QStringLiteral("10"));
    QCOMPARE(panel(1), QStringLiteral("10"));
    // The count in the state is reset although Edit1 still shows 10, so the decoding below finds
    // no group and does not decode the old digits again.
    QCOMPARE(window_->state.BitCount, 0U);

    control<QPlainTextEdit>(window_->form, "Memo2")->setPlainText(QStringLiteral("unberührt"));
    button("BitBtn2")->click();
    QCOMPARE(memoText("Memo2"), QStringLiteral("unberührt"));
    QCOMPARE(editText("Edit2"), QStringLiteral("0"));
    QCOMPARE(cell(2, 2), QStringLiteral("0"));
}

void Form1Test::decodingWithoutAWholeGroupLeavesMemo2Alone()
{
    for (const QString &digits : {QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("011"),
                                  QStringLiteral("0110")}) {
        clean(digits);
        // The marker text shows whether Memo2 was written at all; in an empty memo, writing an
        // empty text would go unnoticed.
        control<QPlainTextEdit>(window_->form, "Memo2")->setPlainText(QStringLiteral("alt"));
        button("BitBtn2")->click();
        QCOMPARE(memoText("Memo2"), QStringLiteral("alt"));
        QCOMPARE(editText("Edit2"), QStringLiteral("0"));
        QCOMPARE(panel(3), QStringLiteral("0"));
        for (int row = 1; row <= 32; ++row)
            QCOMPARE(cell(2, row), QStringLiteral("0"));
    }
}

void Form1Test::retryResetsWhatItShould()
{
    clean(QStringLiteral("00001 00010 1"));
    button("BitBtn2")->click();
    // The second press meets an already reset window and must change nothing further.
    for (int press = 0; press < 2; ++press) {
        button("BitBtn6")->click();
        QCOMPARE(memoText("Memo1"), QString());
        QCOMPARE(memoText("Memo2"), QString());
        for (int row = 1; row <= 32; ++row)
            QCOMPARE(cell(2, row), QString());
        QCOMPARE(cell(1, 2), QStringLiteral("A"));
        QCOMPARE(editText("Edit1"), QStringLiteral("11"));
        QCOMPARE(editText("Edit2"), QStringLiteral("2"));
        QCOMPARE(panel(1), QStringLiteral("11"));
        QCOMPARE(panel(3), QStringLiteral("2"));
        QCOMPARE(enabledButtons(), QStringLiteral("-346"));
        // What was cleaned and tallied stays in the state although the memos and the count cells
        // are emptied.
        QCOMPARE(window_->state.BitStream, std::string("00001000101"));
        // Indexed by code, so 1 is A, which the grid shows in row 2.
        QCOMPARE(window_->state.SymbolTally[1], 1U);
    }
}

void Form1Test::clearingTouchesOnlyMemo1()
{
    button("BitBtn3")->click();
    QCOMPARE(memoText("Memo1"), QString());
    QCOMPARE(enabledButtons(), QStringLiteral("-34-"));
    QCOMPARE(editText("Edit1"), QString());
    QCOMPARE(panel(1), QString());
}

void Form1Test::availabilityTableWalkedThrough()
{
    // Each step builds on the state the one before left. A null input leaves Memo1 as it is; an
    // empty string empties it and means that pressing BitBtn4 brings up the warning.
    const struct {
        const char *press;
        const char *input;
        const char *enabled;
    } steps[] = {
        {"BitBtn4", nullptr, "2--6"}, {"BitBtn2", nullptr, "---6"}, {"BitBtn6", nullptr, "-346"},
        {"BitBtn4", "", "2-46"},      {"BitBtn4", "1", "2--6"},     {"BitBtn6", nullptr, "-346"},
        {"BitBtn3", nullptr, "-346"}, {"BitBtn4", "", "2-46"},      {"BitBtn2", nullptr, "--46"},
        {"BitBtn4", "00001", "2--6"}, {"BitBtn2", nullptr, "---6"},
    };
    for (const auto &step : steps) {
        if (step.input)
            control<QPlainTextEdit>(window_->form, "Memo1")->setPlainText(QString::fromLatin1(step.input));
        // cleanExpectingWarning() presses BitBtn4 itself, so a step with empty input has to name
        // that button.
        if (step.input && *step.input == '\0')
            cleanExpectingWarning();
        else
            button(step.press)->click();
        QCOMPARE(enabledButtons(), QString::fromLatin1(step.enabled));
        QVERIFY(button("BitBtn1")->isEnabled());
    }
}

void Form1Test::enterPressesTheRightButton()
{
    auto *grid = control<QWidget>(window_->form, "StringGrid1");
    auto *memo1 = control<QPlainTextEdit>(window_->form, "Memo1");

    // In a memo Enter starts a new line.
    memo1->setPlainText(QStringLiteral("00001"));
    memo1->setFocus();
    memo1->moveCursor(QTextCursor::End);
    QTest::keyClick(memo1, Qt::Key_Return);
    QCOMPARE(memo1->toPlainText(), QStringLiteral("00001\n"));
    // BitBtn4 is enabled here, so an Enter that leaked out of the memo would have cleaned and
    // shown as "2--6".
    QCOMPARE(enabledButtons(), QStringLiteral("-34-"));

    // With modifiers Enter in the grid presses nothing.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Enter, Qt::ControlModifier);
    QCOMPARE(enabledButtons(), QStringLiteral("-34-"));

    // In the grid Enter presses the first enabled default button: 4, then 2.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(memoText("Memo1"), QStringLiteral("00001"));
    QCOMPARE(enabledButtons(), QStringLiteral("2--6"));
    // The cleaning moved the focus to BitBtn2, so the grid needs it back; otherwise the next check
    // would not start from the grid.
    grid->setFocus();
    // The keypad's Enter carries KeypadModifier by nature, so it must count as a plain Enter,
    // unlike one with Shift or Ctrl.
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(memoText("Memo2"), QStringLiteral("A"));
    QCOMPARE(enabledButtons(), QStringLiteral("---6"));

    // On a focused button Enter presses that button, whatever its kind.
    auto *retry = button("BitBtn6");
    retry->setFocus();
    QTest::keyClick(retry, Qt::Key_Return);
    QCOMPARE(enabledButtons(), QStringLiteral("-346"));

    // Enter, Enter: clean, then decode, the focus passing from 4 to 2.
    memo1->setPlainText(QStringLiteral("00010"));
    auto *cleanButton = button("BitBtn4");
    cleanButton->setFocus();
    QTest::keyClick(cleanButton, Qt::Key_Return);
    // Cleaning disables BitBtn4, and a disabled button cannot keep the focus; passing it to
    // BitBtn2 is what lets the second Enter decode.
    QCOMPARE(QApplication::focusWidget(), button("BitBtn2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(memoText("Memo2"), QStringLiteral("B"));
    QVERIFY(window_->form.isVisible());
}

void Form1Test::escapePressesCancelFromButtonsAndGridOnly()
{
    auto *memo1 = control<QPlainTextEdit>(window_->form, "Memo1");
    auto *memo2 = control<QPlainTextEdit>(window_->form, "Memo2");
    const QString sample = memoText("Memo1");

    for (QWidget *memo : {static_cast<QWidget *>(memo1), static_cast<QWidget *>(memo2)}) {
        memo->setFocus();
        QTest::keyClick(memo, Qt::Key_Escape);
        QCOMPARE(memoText("Memo1"), sample);
    }

    auto *grid = control<QWidget>(window_->form, "StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape, Qt::ShiftModifier);
    QCOMPARE(memoText("Memo1"), sample);
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(memoText("Memo1"), QString());

    memo1->setPlainText(sample);
    auto *closeButton = button("BitBtn1");
    closeButton->setFocus();
    // Even on the closing button Escape goes to the cancel button: Memo1 is emptied and the window
    // stays open.
    QTest::keyClick(closeButton, Qt::Key_Escape);
    QCOMPARE(memoText("Memo1"), QString());
    QVERIFY(window_->form.isVisible());

    // While the cancel button is disabled Escape does nothing.
    clean(QStringLiteral("00001"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Escape);
    QCOMPARE(memoText("Memo1"), QStringLiteral("00001"));
}

void Form1Test::acceleratorsRetryAndClose()
{
    // A mnemonic presses its button the way a click does, after a short
    // visible press.
    clean(QStringLiteral("00001"));
    QTest::keyClick(&window_->form, Qt::Key_W, Qt::AltModifier);
    QTRY_COMPARE(enabledButtons(), QStringLiteral("-346"));
    QCOMPARE(memoText("Memo1"), QString());

    // On a disabled retry button Alt+W does nothing.
    button("BitBtn6")->setEnabled(false);
    control<QPlainTextEdit>(window_->form, "Memo1")->setPlainText(QStringLiteral("01"));
    QTest::keyClick(&window_->form, Qt::Key_W, Qt::AltModifier);
    QTest::qWait(300);
    QCOMPARE(memoText("Memo1"), QStringLiteral("01"));

    QTest::keyClick(&window_->form, Qt::Key_C, Qt::AltModifier);
    // Alt+C closes the form, which hides it; the object lives on in window_ until cleanup().
    QTRY_VERIFY(!window_->form.isVisible());
}

void Form1Test::translatedTexts()
{
    // The memo's context menu is Qt's own; it speaks German.
    auto *memo1 = control<QPlainTextEdit>(window_->form, "Memo1");
    // createStandardContextMenu() hands the menu to its caller, who has to delete it.
    std::unique_ptr<QMenu> menu(memo1->createStandardContextMenu());
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text();
    const QString all = entries.join(QLatin1Char('|'));
    // Looked up with contains() and not compared whole, since an entry can carry its shortcut
    // behind the text.
    QVERIFY2(all.contains(QStringLiteral("&Kopieren")), qPrintable(all));
    QVERIFY2(all.contains(QStringLiteral("Alles auswählen")), qPrintable(all));
}

void Form1Test::resizingMovesOnlyTheStatusBar()
{
    auto *statusBar = control<QWidget>(window_->form, "StatusBar1");
    // 588 + 19 = 607, the form's height: the bar sits on the lower edge, and at 700 high it moves
    // to 681.
    QCOMPARE(statusBar->geometry(), QRect(0, 588, 1118, 19));
    const QRect memoPlace = control<QWidget>(window_->form, "Memo1")->geometry();
    const QRect gridPlace = control<QWidget>(window_->form, "StringGrid1")->geometry();

    window_->form.resize(1300, 700);
    QTRY_COMPARE(statusBar->geometry(), QRect(0, 681, 1300, 19));
    QCOMPARE(control<QWidget>(window_->form, "Memo1")->geometry(), memoPlace);
    QCOMPARE(control<QWidget>(window_->form, "StringGrid1")->geometry(), gridPlace);
    QCOMPARE(control<QWidget>(window_->form, "Panel1")->geometry(), QRect(16, 16, 1097, 569));

    // Panels end at the running sum of their widths; the last reaches the grip.
    const int rightEdges[] = {150, 200, 365, 415, 465, 515};
    for (int index = 0; index < 6; ++index)
        QCOMPARE(statusBar->findChild<QWidget *>(QStringLiteral("StatusPanel%1").arg(index))->geometry().right() + 1,
                 rightEdges[index]);
    const QRect last = statusBar->findChild<QWidget *>(QStringLiteral("StatusPanel6"))->geometry();
    QCOMPARE(last.left(), 515);
    QVERIFY(last.right() > 1300 - 30);
}

void Form1Test::tabWalksTheControlsInLayoutOrder()
{
    QStringList visited;
    // The name is noted before each press, so seven presses list six stops and the return to
    // Memo1.
    for (int press = 0; press < 7; ++press) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Disabled buttons and edits are skipped; the memos pass Tab on.
    QCOMPARE(visited.join(QLatin1Char(' ')), QStringLiteral("Memo1 Memo2 BitBtn3 BitBtn4 BitBtn1 StringGrid1 Memo1"));
    QCOMPARE(memoText("Memo1"), sampleBitStream());
}

void Form1Test::countsTooWideForTheirFieldsAreShortened_data()
{
    QTest::addColumn<qulonglong>("count");
    QTest::addColumn<QStringList>("shown"); // in Edit1, Edit2, status panels 1 and 3

    QTest::newRow("short") << qulonglong{588} << QStringList{"588", "588", "588", "588"};
    QTest::newRow("seven digits fit everywhere")
        << qulonglong{9'999'999} << QStringList{"9999999", "9999999", "9999999", "9999999"};
    // Edit1 has room for all eight digits; the other three fields do not, nor for "10,4 Mio.", so
    // the tenth goes too.
    QTest::newRow("eight digits") << qulonglong{10'416'670} << QStringList{"10416670", "10 Mio.", "10 Mio.", "10 Mio."};
    // 4,294,967,296 is one more than 32 bits can hold, so a count cut to 32 bits would show 0
    // here. The tenth is cut off, not rounded: 4,29 gives 4,2.
    QTest::newRow("ten digits") << qulonglong{4'294'967'296}
                                << QStringList{"4294967296", "4 Mrd.", "4,2 Mrd.", "4,2 Mrd."};
}

// Each field shows what fits; a shortened count carries the full count as
// its tooltip, a count in full none.
void Form1Test::countsTooWideForTheirFieldsAreShortened()
{
    QFETCH(qulonglong, count);
    QFETCH(QStringList, shown);

    auto *statusBar = control<TStatusBar>(window_->form, "StatusBar1");
    // The counts are set on the controls directly; getting the largest by cleaning would take
    // billions of digits.
    control<TCountEdit>(window_->form, "Edit1")->setCount(count);
    control<TCountEdit>(window_->form, "Edit2")->setCount(count);
    statusBar->setPanelCount(1, count);
    statusBar->setPanelCount(3, count);

    const QWidget *const fields[] = {
        control<QLineEdit>(window_->form, "Edit1"), control<QLineEdit>(window_->form, "Edit2"),
        control<QLabel>(window_->form, "StatusPanel1"), control<QLabel>(window_->form, "StatusPanel3")};
    const QString texts[] = {editText("Edit1"), editText("Edit2"), panel(1), panel(3)};
    const QString digits = QString::number(count);
    for (int field = 0; field < 4; ++field) {
        QCOMPARE(texts[field], shown[field]);
        QCOMPARE(fields[field]->toolTip(), texts[field] == digits ? QString() : digits);
    }
}

void Form1Test::actionsShowTheirCountsShortenedWhereNeeded()
{
    // Fields too narrow for the sample's counts, 2940 digits and 588 symbols.
    control<QLineEdit>(window_->form, "Edit1")->setFixedWidth(16);
    control<QLineEdit>(window_->form, "Edit2")->setFixedWidth(16);
    control<QLabel>(window_->form, "StatusPanel1")->resize(12, 19);
    control<QLabel>(window_->form, "StatusPanel3")->resize(12, 19);

    button("BitBtn4")->click();
    button("BitBtn2")->click();
    const struct {
        const char *name;
        QString text;
        QString full;
    } fields[] = {{"Edit1", editText("Edit1"), "2940"},
                  {"StatusPanel1", panel(1), "2940"},
                  {"Edit2", editText("Edit2"), "588"},
                  {"StatusPanel3", panel(3), "588"}};
    for (const auto &field : fields) {
        // U+2026 is the ellipsis. Counts below a million have no unit to shorten to, so they are
        // cut to leading digits, or none, before the ellipsis.
        QVERIFY2(field.text != field.full && field.text.endsWith(QChar(0x2026)), field.name);
        QCOMPARE(control<QWidget>(window_->form, field.name)->toolTip(), field.full);
    }
}

void Form1Test::typingInTheGridMovesNowhere()
{
    auto *grid = control<QTableWidget>(window_->form, "StringGrid1");
    grid->setFocus();
    // setCurrentCell() counts rows without the fixed header row, so 3 is grid row 4 with code 3,
    // C. A QTableWidget would normally jump to a cell starting with the typed letter.
    grid->setCurrentCell(3, 1); // the row of "C"
    QTest::keyClicks(grid, QStringLiteral("ZA0"));
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->currentColumn(), 1);
}

void Form1Test::ctrlCCopiesTheSelectedCells_data()
{
    QTest::addColumn<QPoint>("from"); // grid column and row
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("copied");

    // Cells of a row are parted by tabs and rows by line feeds, without one at the end.
    QTest::newRow("one cell") << QPoint(1, 2) << QPoint(1, 2) << QStringLiteral("A");
    QTest::newRow("a row") << QPoint(1, 2) << QPoint(3, 2) << QStringLiteral("A\t17\t00001");
    QTest::newRow("a column") << QPoint(2, 1) << QPoint(2, 3) << QStringLiteral("90\n17\n16");
    // Starts at the lower right and ends at the upper left; the copy still runs from top to bottom
    // and left to right.
    QTest::newRow("a block, dragged upwards")
        << QPoint(3, 28) << QPoint(1, 27) << QStringLiteral("Z\t7\t11010\n.\t7\t11011");
}

// With the sample decoded: the range from one cell to the other, selected as
// a user does with Shift and the arrow keys.
void Form1Test::ctrlCCopiesTheSelectedCells()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, copied);

    button("BitBtn4")->click();
    button("BitBtn2")->click();
    auto *grid = control<QTableWidget>(window_->form, "StringGrid1");
    grid->setFocus();
    // Grid rows count the header, item rows do not, hence the - 1; columns are the same in both.
    grid->setCurrentCell(from.y() - 1, from.x());
    // One key press per cell, columns first: from (3, 28) to (1, 27) that is Left twice and then
    // Up once, all with Shift.
    for (int step = from.x(); step != to.x(); step += to.x() > from.x() ? 1 : -1)
        QTest::keyClick(grid, to.x() > from.x() ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
    for (int step = from.y(); step != to.y(); step += to.y() > from.y() ? 1 : -1)
        QTest::keyClick(grid, to.y() > from.y() ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);

    // Clears what the row before copied, so a Ctrl+C that does nothing cannot pass.
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), copied);
}

namespace {

// Input as the platform delivers it: with its timestamp, in milliseconds.
void postKey(QWindow *window, Qt::Key key, ulong timestamp)
{
    // postEvent() takes ownership and deletes the event later, so it has to be on the heap. The
    // target is the QWindow, so the event goes through the window's own dispatch to the focus
    // widget, as a real key does.
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto *event = new QKeyEvent(type, key, Qt::NoModifier);
        event->setTimestamp(timestamp);
        QCoreApplication::postEvent(window, event);
    }
}

void postClick(QWindow *window, QPoint position, ulong timestamp)
{
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // `position` is in the window's coordinates. The last argument but one tells which buttons
        // are down after the event: the left one after the press, none after the release.
        auto *event = new QMouseEvent(type, position, window->mapToGlobal(position), Qt::LeftButton,
                                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        event->setTimestamp(timestamp);
        QCoreApplication::postEvent(window, event);
    }
}

} // namespace

// The user presses Return on "Bitstrom bereigen", then, while it cleans, types
// Return again and clicks "Wiederholen". The cleaning moves the focus to
// "ASCII-Text generieren"; what was given meanwhile must neither decode nor
// empty the result. What is given afterwards acts as usual.
void Form1Test::inputGivenDuringAnActionIsDropped()
{
    // The other timestamps are set relative to this one: 1 ms later stands for input during the
    // cleaning, 60 and 61 seconds later for input well after it.
    constexpr ulong pressedAt = 5'000'000;
    QWindow *window = window_->form.windowHandle();
    // 20,000 groups of six characters keep the cleaning busy and leave 100,000 digits.
    control<QPlainTextEdit>(window_->form, "Memo1")->setPlainText(QStringLiteral("00001 ").repeated(20'000));
    auto *retry = button("BitBtn6");
    const QPoint onRetry = retry->mapTo(&window_->form, retry->rect().center());
    // Both events are posted before the action begins, so they are pending when it starts, as
    // input typed meanwhile would be.
    postKey(window, Qt::Key_Return, pressedAt + 1);
    postClick(window, onRetry, pressedAt + 1);

    button("BitBtn4")->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    press.setTimestamp(pressedAt);
    QSpontaneKeyEvent::setSpontaneous(&press); // as from the platform; sendEvent() would unset it
    // notify() delivers the press at once, ahead of the posted events, so the checks below see the
    // cleaning done.
    QCoreApplication::instance()->notify(window, &press);
    QCOMPARE(enabledButtons(), QStringLiteral("2--6"));
    QCOMPARE(QApplication::focusWidget(), button("BitBtn2"));

    QCoreApplication::processEvents();
    // Had the Return got through, BitBtn2 would have decoded and left "---6"; had the click,
    // BitBtn6 would have left "-346" and an empty Memo1.
    QCOMPARE(enabledButtons(), QStringLiteral("2--6"));
    QCOMPARE(memoText("Memo1").size(), 100'000);
    QCOMPARE(memoText("Memo2"), QString());

    // The focus is still on BitBtn2, so this Return decodes the 20,000 groups, and the click after
    // it reaches BitBtn6.
    postKey(window, Qt::Key_Return, pressedAt + 60'000);
    QCoreApplication::processEvents();
    QCOMPARE(memoText("Memo2"), QString(20'000, QLatin1Char('A')));
    postClick(window, onRetry, pressedAt + 61'000);
    QCoreApplication::processEvents();
    QCOMPARE(enabledButtons(), QStringLiteral("-346"));
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
