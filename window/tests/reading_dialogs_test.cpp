// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// "Lesart suchen …" and "Bitstrom reparieren …" as a user reaches them, by
// key and by the memos' context menu, on streams damaged here: what each
// dialog shows, and that taking its digits over leaves the window exactly as
// a cleaning of those digits does, while cancelling changes nothing. Text in
// another alphabet is copied instead, and the window stays as it was. The
// work behind a dialog runs off the window's thread: stopped, or with the
// window closed meanwhile, it changes nothing either.
#include "rules/alphabet_coding.h"
#include "rules/decoder_state.h"
#include "window/form1.h"
#include "testing/held_out_texts.h"
#include "window/latin1_text.h"
#include "window/reading_dialogs.h"
#include "reading/best_reading.h"
#include "reading/reading.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

using qex::window_testing::cell;
using qex::window_testing::control;
using qex::window_testing::panel;
using qex::window_testing::TelegraphText;
using qex::window_testing::writtenIn;

namespace {

using Window = qex::window_testing::ActiveWindow;

// The German test text written under `reading`, a blank after each group.
QString stream(const std::string &digits)
{
    // Splits the digits given into groups of five, as a user might paste them. With seven digits,
    // "0110100" becomes "01101 00", and a full last group keeps its blank, so "01101" becomes
    // "01101 " with a blank at the end.
    QString text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        text += QLatin1Char(digits[i]);
        if (i % 5 == 4)
            text += QLatin1Char(' ');
    }
    return text;
}

// What a user sees of a window that has just cleaned, or been given, digits.
struct Seen {
    // The digits as the window's state holds them, next to what the widgets show. A change to one
    // without the other makes two snapshots differ.
    std::string bitStream;
    std::size_t bitCount;
    QString memo1, memo2, edit1, panel1, buttons, counts;
    // Compares member by member, which is what lets QCOMPARE take two whole snapshots in one
    // check.
    bool operator==(const Seen &) const = default;
};

// Takes a snapshot by reading widgets and state without clicking anything, so it can be taken
// before and after an action, or from two windows, and compared with operator==.
Seen seenIn(Window &w)
{
    QString buttons;
    // Index 6 of "BitBtn2" is its digit, so the string holds the digit of an enabled button and
    // "-" for a disabled one. "2--6" means BitBtn2 and BitBtn6 can be clicked while BitBtn3 and
    // BitBtn4 cannot.
    for (const char *name : {"BitBtn2", "BitBtn3", "BitBtn4", "BitBtn6"})
        buttons += control<QAbstractButton>(w.form, name)->isEnabled() ? QLatin1Char(name[6]) : QLatin1Char('-');
    QStringList counts; // the coding table's column of counts
    // Symbol rows start at 1, so row 0 of the coding table is left out and the loop runs up to and
    // including SymbolCount.
    for (int row = 1; row <= static_cast<int>(qex::SymbolCount); ++row)
        counts.append(cell(w.form, 2, row));
    // The values must stand in the order the members are declared. Six of them are QStrings, so
    // two swapped ones would still compile and later failures would point at the wrong field.
    return {w.state.BitStream,
            w.state.BitCount,
            control<QPlainTextEdit>(w.form, "Memo1")->toPlainText(),
            control<QPlainTextEdit>(w.form, "Memo2")->toPlainText(),
            control<QLineEdit>(w.form, "Edit1")->text(),
            panel(w.form, 1),
            buttons,
            counts.join(QLatin1Char(' '))};
}

// The window after cleaning and decoding `digits` in its own alphabet.
void cleanAndDecode(Window &w, const std::string &digits)
{
    // The order matters: click() on a disabled button does nothing, and decoding works on the
    // digits that cleaning has put into the window's state. Afterwards Memo2 and the counts are
    // filled, so a later unwanted change to them has something to spoil.
    control<QPlainTextEdit>(w.form, "Memo1")->setPlainText(stream(digits));
    control<QAbstractButton>(w.form, "BitBtn4")->click();
    control<QAbstractButton>(w.form, "BitBtn2")->click();
}

// Hands the dialog that comes up once the work behind it is done (not the
// progress dialog) to `seen` while it is open, then closes it.
class DialogWatch {
public:
    // Must be constructed before the dialog is opened, because the call that opens it blocks. The
    // timer then fires inside the event loop that runs meanwhile. The lambda holds `this`, which
    // is sound as the timer is a member and dies with the watch.
    explicit DialogWatch(std::function<void(QDialog &)> seen)
        : seen_(std::move(seen))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            // Null while no modal dialog is up. The progress dialog is modal too, so it is passed
            // over by its object name and polling goes on until the dialog with the result
            // appears.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() == QStringLiteral("ProgressDialog"))
                return;
            // Stopped before `seen_` runs: the inspection may send clicks or turn an event loop,
            // and a timer still running could then start a second inspection inside the first.
            poll_.stop();
            came_ = true;
            // A failed QCOMPARE or QVERIFY inside `seen_` returns from that lambda alone, perhaps
            // before it has clicked a button. The dialog is then still visible, and rejecting it
            // ends its loop, so the test reports the failure instead of hanging.
            seen_(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        poll_.start();
    }

    // Stays false when nothing but the progress dialog came up, which is how the tests for
    // stopping and closing show that no result was offered.
    [[nodiscard]] bool came() const { return came_; }

private:
    std::function<void(QDialog &)> seen_;
    QTimer poll_;
    bool came_ = false;
};

// Runs `inspect` on the modal dialog that `open` brings up, while it is open.
void whileOpen(const std::function<void()> &open, const std::function<void(QDialog &)> &inspect)
{
    // The watch has to exist before open() is called, and open() has to block until the dialog is
    // finished, since came() is asked directly after it.
    const DialogWatch watch(inspect);
    open();
    // A failure here is recorded and leaves this helper, but not the test that called it. The test
    // goes on to its own comparisons.
    QVERIFY2(watch.came(), "no dialog came up");
}

// The test text written with its groups turned round, a digit lost.
std::string turnedWithALostDigit()
{
    // The reading has offset 1, no inversion and groups turned round. Symbol 579, counted from 0,
    // starts at digit 1 + 579 * 5 = 2896, so erasing digit 2900 takes the last digit of its group
    // and moves everything behind it forward by one.
    std::string damaged = qex::testing_support::writtenUnder(qex::testing_support::GermanText, {1, false, true});
    damaged.erase(2900, 1);
    return damaged;
}

QString sentenceOf(QDialog &dialog)
{
    return control<QLabel>(dialog, "DialogSentence")->text();
}

// Row comes before column here, the other way round from cell() for the coding table. The cell
// must have been filled, as QTableWidget::item gives null for one that has no item.
QString cellOf(QTableWidget *table, int row, int column)
{
    return table->item(row, column)->text();
}

// Asks isHidden and not isVisible, so the answer is about the button's own setting and does not
// depend on whether the dialog around it is on the screen.
bool shown(QDialog &dialog, const char *button)
{
    return !control<QAbstractButton>(dialog, button)->isHidden();
}

// The reading a row of "Lesart suchen …" names.
qex::Reading readingIn(QTableWidget *table, int row)
{
    // Reads the row back from its visible text: column 0 is the alphabet's name, 1 the offset, 2
    // the inversion and 3 the turned groups. Text other than "ja" counts as no. The name has to be
    // one alphabetNamed knows, because its result is dereferenced unchecked.
    const auto yes = [&](int column) { return cellOf(table, row, column) == QStringLiteral("ja"); };
    return {static_cast<unsigned>(cellOf(table, row, 1).toInt()), yes(2), yes(3),
            *qex::alphabetNamed(cellOf(table, row, 0).toStdString())};
}

// Counts the places where the two texts differ, so "UJD" against "UND" gives 1. Each byte of `b`
// is taken as one Latin-1 character.
long differingSymbols(const QString &a, std::string_view b)
{
    // Texts of different length give -1 and not a count, because after a missing symbol the places
    // no longer correspond. Callers therefore have to check for a negative result before they
    // apply an upper limit.
    if (a.size() != static_cast<qsizetype>(b.size()))
        return -1;
    long differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differing += a[i] != QLatin1Char(b[static_cast<std::size_t>(i)]) ? 1 : 0;
    return differing;
}

} // namespace

// Lets std::string travel in a QVariant, as the "digits" column of the test data needs. The macro
// specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::string)

class ReadingDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs these slots in the order declared. A slot ending in _data is not a test itself:
    // it fills the rows with which the slot of the same name is run.
    void theMemosOfferBothBelowQtsOwnEntries();
    void aReadingFoundIsTakenOverAsIfCleaned();
    void cancellingChangesNothing_data();
    void cancellingChangesNothing();
    void aRepairedStreamReadsRightAfterTakingItOver();
    void textInAnotherAlphabetIsCopiedNotTakenOver_data();
    void textInAnotherAlphabetIsCopiedNotTakenOver();
    void choosingARowOffersItsAlphabetsButton();
    void aRepairInAnotherAlphabetIsShownInItsText();
    void nothingToWorkOnIsSaidInOneSentence_data();
    void nothingToWorkOnIsSaidInOneSentence();
    void takingARepairOverGivesTheEnginesDigits();
    void aMisreadDigitIsListedAsChanged();
    void aLongRepairedTextIsShownAroundTheRepair();
    void aStoppedWorkChangesNothing_data();
    void aStoppedWorkChangesNothing();
    // Last: it ends the application's loops as quitting does.
    void closingTheWindowWhileItWorksIsSafe();
};

void ReadingDialogsTest::theMemosOfferBothBelowQtsOwnEntries()
{
    Window w;
    for (const char *name : {"Memo1", "Memo2"}) {
        auto *memo = control<QPlainTextEdit>(w.form, name);
        // The event goes to the viewport because QPlainTextEdit is a scroll area, and its viewport
        // is the widget that receives mouse and context menu events.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), memo->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(memo->viewport(), &event);
        // sendEvent has returned while the menu is still open, which this lookup relies on. A menu
        // that blocked until it was closed would leave no popup to find.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu != nullptr, name);
        const QList<QAction *> actions = menu->actions();
        // Checked before the indexing below, which counts from the end. With ten actions the
        // separator is at 7, the search at 8 and the repair at 9; more than four actions means
        // that at least two entries stand above the separator.
        QVERIFY(actions.size() > 4);
        QCOMPARE(actions[actions.size() - 2]->text(), QStringLiteral("Lesart suchen …"));
        QCOMPARE(actions[actions.size() - 2]->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(actions.last()->text(), QStringLiteral("Bitstrom reparieren …"));
        QCOMPARE(actions.last()->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
        QVERIFY(actions[actions.size() - 3]->isSeparator());
        // Closed before the next round, so that the lookup for Memo2 cannot find the menu of
        // Memo1.
        menu->close();
    }
}

void ReadingDialogsTest::aReadingFoundIsTakenOverAsIfCleaned()
{
    // Offset 2, inverted, groups not turned round. The first row of the dialog has to show these
    // as "2", "ja" and "nein".
    const qex::Reading reading{2, true, false};
    const std::string written = qex::testing_support::writtenUnder(qex::testing_support::GermanText, reading);
    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    memo1->setPlainText(stream(written));

    // The key click does not return until the dialog is closed, so the checks run from the watch's
    // timer in the meantime.
    whileOpen([&] { QTest::keyClick(memo1, Qt::Key_L, Qt::ControlModifier); },
              [](QDialog &dialog) {
                  QCOMPARE(dialog.objectName(), QStringLiteral("ReadingDialog"));
                  auto *table = control<QTableWidget>(dialog, "ReadingTable");
                  // The table has a row for each pairing of a reading with an alphabet, not just
                  // the likely ones. The best comes first and is selected from the start, so
                  // taking over without choosing a row uses it.
                  QCOMPARE(table->rowCount(), static_cast<int>(qex::ReadingCount * qex::Alphabets.size()));
                  QCOMPARE(table->currentRow(), 0);
                  QCOMPARE(cellOf(table, 0, 0), QStringLiteral("qex"));
                  QCOMPARE(cellOf(table, 0, 1), QStringLiteral("2"));
                  QCOMPARE(cellOf(table, 0, 2), QStringLiteral("ja"));
                  QCOMPARE(cellOf(table, 0, 3), QStringLiteral("nein"));
                  QVERIFY(cellOf(table, 0, 5).startsWith(QStringLiteral("ALS DER REGEN")));
                  // The best row is in the window's own alphabet, so there is neither an offer to
                  // copy nor a note about another alphabet.
                  QVERIFY(!shown(dialog, "CopyTextButton"));
                  QVERIFY(control<QLabel>(dialog, "AlphabetNote")->isHidden());
                  QVERIFY(control<QPlainTextEdit>(dialog, "ReadingStart")
                              ->toPlainText()
                              .startsWith(QStringLiteral("ALS DER REGEN AM ABEND")));
                  // Comes last because it ends the dialog. If a check above fails, this click is
                  // skipped, the watch rejects the dialog, and the comparison of the two windows
                  // is left with digits that were not taken over.
                  control<QAbstractButton>(dialog, "TakeOverButton")->click();
              });

    // The same as cleaning the chosen digits in a window of its own.
    Window cleaned;
    // The second window gets the converted digits by hand and cleans them through its own button.
    // Comparing whole snapshots then covers the memo's text, state, panel, buttons and counts
    // together.
    control<QPlainTextEdit>(cleaned.form, "Memo1")->setPlainText(latin1Text(qex::plainDigitsOf(written, reading)));
    control<QAbstractButton>(cleaned.form, "BitBtn4")->click();
    QCOMPARE(seenIn(w), seenIn(cleaned));
    // Cleaned but not yet decoded: decoding (BitBtn2) is on offer, while cleaning (BitBtn4) is not
    // until the input changes.
    QCOMPARE(seenIn(w).buttons, QStringLiteral("2--6"));

    // Decoding shows that the digits taken over no longer need the offset or the inversion: the
    // window's plain decoding gives the German text.
    control<QAbstractButton>(w.form, "BitBtn2")->click();
    QCOMPARE(control<QPlainTextEdit>(w.form, "Memo2")->toPlainText(), latin1Text(qex::testing_support::GermanText));
}

void ReadingDialogsTest::cancellingChangesNothing_data()
{
    // The key is stored as an int and cast back where it is used. The value streamed into a row
    // must have exactly the column's type, hence the casts below.
    QTest::addColumn<int>("key");
    QTest::newRow("Lesart suchen") << static_cast<int>(Qt::Key_L);
    QTest::newRow("Bitstrom reparieren") << static_cast<int>(Qt::Key_R);
}

void ReadingDialogsTest::cancellingChangesNothing()
{
    QFETCH(int, key);
    const std::string damaged = turnedWithALostDigit();
    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    memo1->setPlainText(stream(damaged));
    // Taken after the memo is filled, so the damaged text with its blanks is part of what must
    // survive.
    const Seen before = seenIn(w);
    whileOpen([&] { QTest::keyClick(memo1, static_cast<Qt::Key>(key), Qt::ControlModifier); },
              [](QDialog &dialog) {
                  // The offer to take over has to be there, otherwise cancelling would prove
                  // nothing: a dialog with no result leaves the window alone anyway.
                  QVERIFY(control<QAbstractButton>(dialog, "TakeOverButton")->isVisible());
                  QVERIFY(!shown(dialog, "CopyTextButton"));
                  control<QAbstractButton>(dialog, "CancelButton")->click();
              });
    QCOMPARE(seenIn(w), before);
}

void ReadingDialogsTest::aRepairedStreamReadsRightAfterTakingItOver()
{
    const std::string_view text = qex::testing_support::GermanText;
    std::string damaged = qex::testing_support::writtenUnder(text, {});
    // Erasing 2400 first leaves 1300 and 402 where they were. In the finished stream the gaps lie
    // at 402, 1299 and 2398, as each is moved forward by the losses before it.
    for (const std::size_t at : {2400UL, 1300UL, 402UL})
        damaged.erase(at, 1); // three digits lost, from the back so the places hold
    Window w;
    control<QPlainTextEdit>(w.form, "Memo1")->setPlainText(stream(damaged));
    auto *memo2 = control<QPlainTextEdit>(w.form, "Memo2");

    // The key goes to Memo2 although the digits stand in Memo1: the shortcut works from either
    // memo and reads the input field.
    whileOpen([&] { QTest::keyClick(memo2, Qt::Key_R, Qt::ControlModifier); },
              [](QDialog &dialog) {
                  QCOMPARE(dialog.objectName(), QStringLiteral("RepairDialog"));
                  auto *table = control<QTableWidget>(dialog, "RepairTable");
                  QCOMPARE(table->rowCount(), 3);
                  for (int row = 0; row < 3; ++row) {
                      QCOMPARE(cellOf(table, row, 1), QStringLiteral("eingefügt"));
                      // One lost digit is answered by one inserted digit, so the cell holds a
                      // single character.
                      QCOMPARE(cellOf(table, row, 2).size(), 1);
                  }
                  // The place is counted in the damaged digits, hence 1299 and not 1300. The
                  // tolerance of 25 digits is five groups, since the engine may settle on a place
                  // near the loss instead of exactly at it.
                  QVERIFY(std::abs(cellOf(table, 1, 0).toInt() - 1299) <= 25);

                  // Selecting a repair selects its place in the repaired text.
                  auto *repaired = control<QPlainTextEdit>(dialog, "RepairedText");
                  // Selecting the row moves the text cursor at once, so the cursor may be read
                  // directly afterwards.
                  table->selectRow(2);
                  const QTextCursor place = repaired->textCursor();
                  QCOMPARE(place.selectedText().size(), 1);
                  // 2398 / 5 is 479 in whole numbers, so a selection starting at symbols 474 to
                  // 484 passes. The lost digit belonged to symbol 2400 / 5 = 480.
                  QVERIFY(std::abs(place.selectionStart() - 2398 / 5) <= 5);
                  // Column 4 shows the text from the repaired symbol on, so its first five
                  // characters must be those at the selection.
                  QVERIFY(cellOf(table, 2, 4).startsWith(repaired->toPlainText().mid(place.selectionStart(), 5)));
                  control<QAbstractButton>(dialog, "TakeOverButton")->click();
              });

    QCOMPARE(seenIn(w).buttons, QStringLiteral("2--6"));
    control<QAbstractButton>(w.form, "BitBtn2")->click();
    // Up to three symbols may stay wrong, as many as there were lost digits. The text must have
    // its full length though, because differingSymbols gives -1 when it has not.
    const long differing = differingSymbols(memo2->toPlainText(), text);
    QVERIFY2(differing >= 0 && differing <= 3, qPrintable(memo2->toPlainText()));
}

void ReadingDialogsTest::textInAnotherAlphabetIsCopiedNotTakenOver_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<std::string>("digits");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("copied");
    const std::string written = writtenIn({.alphabet = qex::Alphabet::Ita2}, TelegraphText);
    std::string damaged = written;
    // Digit 1600 is the first of symbol 1600 / 5 = 320, so the groups behind it are all out of
    // step by one until it is repaired.
    damaged.erase(1600, 1);
    const std::optional<qex::ReadingRepair> repaired = qex::repairUnderBestReading(damaged);
    // Guards the dereference further down. A failure in a _data slot keeps the test from running
    // on incomplete rows.
    QVERIFY(repaired && repaired->result.repairs.size() == 1);
    const QString text = QString::fromStdString(TelegraphText);
    // The copy must be the whole text, although the dialog's field shows just its start. The
    // repair row expects the engine's repaired text and not the original, since an inserted digit
    // can leave a symbol wrong.
    QTest::newRow("Lesart suchen") << static_cast<int>(Qt::Key_L) << written << false << text;
    QTest::newRow("Lesart suchen, double click") << static_cast<int>(Qt::Key_L) << written << true << text;
    QTest::newRow("Bitstrom reparieren") << static_cast<int>(Qt::Key_R) << damaged << false
                                         << QString::fromStdString(repaired->result.text);
}

// The window has decoded the digits in its own alphabet before: its fields
// and its coding table stay as they were.
void ReadingDialogsTest::textInAnotherAlphabetIsCopiedNotTakenOver()
{
    QFETCH(int, key);
    QFETCH(std::string, digits);
    QFETCH(bool, doubleClick);
    QFETCH(QString, copied);
    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    // Gives the window a decoded text and counts first. With empty fields, a dialog that wrongly
    // cleared them would go unnoticed.
    cleanAndDecode(w, digits);
    const Seen before = seenIn(w);
    // Two rows copy the same text, so without this the second would pass on what the first left
    // behind.
    QGuiApplication::clipboard()->clear();

    whileOpen([&] { QTest::keyClick(memo1, static_cast<Qt::Key>(key), Qt::ControlModifier); },
              [&](QDialog &dialog) {
                  // The table exists in the search dialog alone. For the repair dialog findChild
                  // gives null and the check is skipped.
                  if (auto *table = dialog.findChild<QTableWidget *>(QStringLiteral("ReadingTable")))
                      QCOMPARE(cellOf(table, 0, 0), QStringLiteral("ita2"));
                  QVERIFY(!shown(dialog, "TakeOverButton"));
                  QVERIFY(shown(dialog, "CopyTextButton"));
                  // With the take-over button hidden, Enter has to lead to copying.
                  QVERIFY(control<QPushButton>(dialog, "CopyTextButton")->isDefault());
                  QCOMPARE(control<QLabel>(dialog, "AlphabetNote")->text(),
                           QStringLiteral("Die Felder und die Codierungstabelle des Fensters zeigen nur das eigene "
                                          "Alphabet; Text in ita2 lässt sich kopieren."));
                  if (doubleClick) {
                      auto *table = control<QTableWidget>(dialog, "ReadingTable");
                      // visualItemRect gives viewport coordinates, which is why the clicks below
                      // are sent to the viewport and not to the table.
                      const QPoint at = table->visualItemRect(table->item(0, 0)).center();
                      // A press before, as a user's double click has.
                      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
                      QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
                  } else {
                      control<QAbstractButton>(dialog, "CopyTextButton")->click();
                  }
                  // Checked in here because the watch would reject a dialog left open right
                  // afterwards, hiding that the copying had not closed it.
                  QVERIFY(!dialog.isVisible());
              });
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(seenIn(w), before);
}

// Each row's alphabet decides the button; a row in the window's own takes
// its digits over as ever.
void ReadingDialogsTest::choosingARowOffersItsAlphabetsButton()
{
    const std::string written = writtenIn({.alphabet = qex::Alphabet::Ita2}, TelegraphText);
    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    memo1->setPlainText(stream(written));
    // Filled while the dialog is open and used after it has closed, to work out which digits the
    // window must hold.
    qex::Reading taken;

    whileOpen([&] { QTest::keyClick(memo1, Qt::Key_L, Qt::ControlModifier); },
              [&](QDialog &dialog) {
                  auto *table = control<QTableWidget>(dialog, "ReadingTable");
                  auto *start = control<QPlainTextEdit>(dialog, "ReadingStart");
                  auto *note = control<QLabel>(dialog, "AlphabetNote");
                  // The best row is selected at first, so the field must show a beginning of the
                  // original text.
                  QVERIFY(TelegraphText.starts_with(start->toPlainText().toStdString()));
                  // A row in the window's alphabet that is not the plain reading.
                  int own = 0;
                  // The bound is tested first, so no cell past the last row is read. A row with
                  // the plain reading is passed over too, so that taking it over has to convert
                  // the digits.
                  while (own < table->rowCount() &&
                         (cellOf(table, own, 0) != QStringLiteral("qex") || readingIn(table, own).isPlain()))
                      ++own;
                  QVERIFY(own < table->rowCount());
                  taken = readingIn(table, own);
                  // Goes to the own-alphabet row, back to the ita2 row at the top, and forth
                  // again. Both directions are covered, so a button that is shown but not hidden
                  // again, or stays the default, is caught.
                  for (const int row : {own, 0, own}) {
                      table->selectRow(row);
                      const bool ownAlphabet = row == own;
                      QCOMPARE(shown(dialog, "TakeOverButton"), ownAlphabet);
                      QCOMPARE(shown(dialog, "CopyTextButton"), !ownAlphabet);
                      QCOMPARE(control<QPushButton>(dialog, "TakeOverButton")->isDefault(), ownAlphabet);
                      QCOMPARE(note->isHidden(), ownAlphabet);
                  }
                  // The field shows the first 400 symbols.
                  QCOMPARE(start->toPlainText(), latin1Text(qex::decodeUnder(
                                                     std::string_view(written).substr(0, taken.offset + 2000), taken)));
                  control<QAbstractButton>(dialog, "TakeOverButton")->click();
              });
    // The memo now holds the converted digits without the blanks it was filled with, the same
    // string as the state.
    QCOMPARE(memo1->toPlainText(), latin1Text(qex::plainDigitsOf(written, taken)));
    QCOMPARE(w.state.BitStream, qex::plainDigitsOf(written, taken));
}

// The repair's place and the text around it are in the alphabet's text,
// which its shifts and line ends make shorter than the symbols read.
void ReadingDialogsTest::aRepairInAnotherAlphabetIsShownInItsText()
{
    const qex::Reading reading{.alphabet = qex::Alphabet::Ita2};
    std::string damaged = writtenIn(reading, TelegraphText);
    damaged.erase(1600, 1);
    const std::optional<qex::ReadingRepair> expected = qex::repairUnderBestReading(damaged);
    // Makes sure the engine reads the damaged digits in the expected alphabet with a single
    // repair, so that front() below has an element.
    QVERIFY(expected && expected->reading == reading && expected->result.repairs.size() == 1);
    // The symbols before the repaired one are as written.
    const std::size_t symbol = qex::symbolsOfRepairs(expected->result.repairs, reading).front();
    // The codes come one to a symbol, so the first `symbol` of them end just before the repaired
    // one. Decoding from the start carries the shift state along, which makes the result the true
    // text before the repair.
    const std::vector<std::uint8_t> codes = qex::encodeInAlphabet(reading.alphabet, TelegraphText);
    const QString before =
        QString::fromStdString(qex::decodeInAlphabet(reading.alphabet, std::span(codes).first(symbol)));
    // Proves that the sample can tell the two counts apart: a dialog that used the symbol's number
    // as its place in the text would select too far to the right.
    QVERIFY(before.size() < static_cast<qsizetype>(symbol));

    Window w;
    control<QPlainTextEdit>(w.form, "Memo1")->setPlainText(stream(damaged));
    whileOpen([&] { QTest::keyClick(&w.form, Qt::Key_R, Qt::ControlModifier); },
              [&](QDialog &dialog) {
                  QCOMPARE(sentenceOf(dialog), QStringLiteral("Eine Reparatur in der gewohnten Lesart im Alphabet "
                                                              "ita2, danach liest sich der Text wieder."));
                  auto *table = control<QTableWidget>(dialog, "RepairTable");
                  auto *repaired = control<QPlainTextEdit>(dialog, "RepairedText");
                  QCOMPARE(repaired->toPlainText(), QString::fromStdString(expected->result.text));
                  // No row has been chosen here, so this also checks that the first repair is
                  // selected when the dialog opens.
                  const QTextCursor place = repaired->textCursor();
                  QCOMPARE(place.selectionStart(), before.size());
                  QCOMPARE(place.selectedText().size(), 1);
                  // Column 3 shows the last ten characters before the repair, with "…" in front
                  // because more text precedes them.
                  QCOMPARE(cellOf(table, 0, 3), QStringLiteral("…") + before.right(10));
                  QVERIFY(cellOf(table, 0, 4).startsWith(repaired->toPlainText().mid(before.size(), 5)));
              });
}

void ReadingDialogsTest::nothingToWorkOnIsSaidInOneSentence_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("sentence");
    const QString tooFew = QStringLiteral("Im Eingabefeld stehen keine fünf Ziffern 0 und 1, es gibt nichts zu lesen.");
    const QString noText =
        QStringLiteral("Keine Lesart der Ziffern im Eingabefeld sieht in einem der fünf Alphabete nach Text aus.");
    // Both random rows use the same digits, so the search and the repair have to agree that
    // nothing reads as text.
    const QString random = latin1Text(qex::testing_support::randomDigits(3000, 4));
    QTest::newRow("empty, reading") << QString() << static_cast<int>(Qt::Key_L) << tooFew;
    // The blank and the letter do not count: "01 1a0" leaves 0, 1, 1, 0, which is one short of a
    // group of five.
    QTest::newRow("four digits, repair") << QStringLiteral("01 1a0") << static_cast<int>(Qt::Key_R) << tooFew;
    QTest::newRow("random digits, reading") << random << static_cast<int>(Qt::Key_L) << noText;
    QTest::newRow("random digits, repair") << random << static_cast<int>(Qt::Key_R) << noText;
    // Undamaged text in the plain reading. It is recognised, unlike the random digits, so the
    // sentence says that it reads well and not that it is no text.
    QTest::newRow("nothing to repair")
        << latin1Text(qex::testing_support::writtenUnder(qex::testing_support::GermanText, {}))
        << static_cast<int>(Qt::Key_R)
        << QStringLiteral("Die Ziffern im Eingabefeld lesen sich in der gewohnten Lesart gut, es gibt nichts zu "
                          "reparieren.");
}

void ReadingDialogsTest::nothingToWorkOnIsSaidInOneSentence()
{
    QFETCH(QString, input);
    QFETCH(int, key);
    QFETCH(QString, sentence);
    Window w;
    control<QPlainTextEdit>(w.form, "Memo1")->setPlainText(input);
    const Seen before = seenIn(w);
    whileOpen([&] { QTest::keyClick(&w.form, static_cast<Qt::Key>(key), Qt::ControlModifier); },
              [&](QDialog &dialog) {
                  QCOMPARE(sentenceOf(dialog), sentence);
                  // Without a result there is nothing to choose or take over, and the remaining
                  // button changes its label from cancelling to closing.
                  QVERIFY(dialog.findChildren<QTableWidget *>().isEmpty());
                  QVERIFY(!control<QAbstractButton>(dialog, "TakeOverButton")->isVisible());
                  QVERIFY(!control<QAbstractButton>(dialog, "CopyTextButton")->isVisible());
                  QCOMPARE(control<QAbstractButton>(dialog, "CancelButton")->text(), QStringLiteral("Schließen"));
              });
    QCOMPARE(seenIn(w), before);
}

void ReadingDialogsTest::takingARepairOverGivesTheEnginesDigits()
{
    const qex::Reading written{2, true, false};
    std::string damaged = qex::testing_support::writtenUnder(qex::testing_support::GermanText, written);
    // The stray digit goes in at 2000 before digit 700 is erased, so it ends at 1999. The length
    // is the same as before the damage, and just the stretch between the two places is out of
    // step, so the length alone gives no hint of it.
    damaged.insert(2000, 1, '0');
    damaged.erase(700, 1);
    const std::optional<qex::ReadingRepair> expected = qex::repairUnderBestReading(damaged);
    QVERIFY(expected && expected->reading == written && expected->result.repairs.size() == 2);
    // The repaired digits are still in the reading they were written in. They have to be converted
    // as well, since the window decodes its own plain reading.
    const std::string digits = qex::plainDigitsOf(expected->result.digits, expected->reading);

    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    memo1->setPlainText(stream(damaged));
    whileOpen([&] { QTest::keyClick(memo1, Qt::Key_R, Qt::ControlModifier); },
              [](QDialog &dialog) { control<QAbstractButton>(dialog, "TakeOverButton")->click(); });
    QCOMPARE(w.state.BitStream, digits);
    QCOMPARE(memo1->toPlainText(), latin1Text(digits));
}

// The dialog as findings with a flip make it: the digit put right is listed,
// and its place is the symbol of its group.
void ReadingDialogsTest::aMisreadDigitIsListedAsChanged()
{
    const std::string_view text = qex::testing_support::GermanText;
    // " UND " begins with a blank, so 2 further on is the N, the symbol whose digit was misread.
    const std::size_t n = text.find(" UND ") + 2;
    const std::size_t later = text.find("SASSEN");
    // Built by hand, without the engine. The stream has one digit more than the text needs because
    // the second repair removes one, while a flip leaves the length alone.
    RepairFindings findings{.digitCount = text.size() * qex::GroupLength + 1,
                            .reading = qex::Reading{},
                            .repairs = {{n * qex::GroupLength + 2, qex::Repair::Action::Flipped, "1"},
                                        {later * qex::GroupLength, qex::Repair::Action::Removed, "0"}},
                            .text = std::string(text),
                            .places = {},
                            .plainDigits = qex::testing_support::writtenUnder(text, {})};
    // Worked out from the repairs just set, and before the findings are moved into the dialog. In
    // the window's own alphabet a symbol's number is also its place in the text.
    findings.places = qex::symbolsOfRepairs(findings.repairs, qex::Reading{});
    // The dialog is not shown or run. Its widgets are filled by the constructor, so they can be
    // read straight away.
    RepairDialog dialog(std::move(findings), nullptr);

    auto *table = control<QTableWidget>(dialog, "RepairTable");
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Art"));
    QCOMPARE(cellOf(table, 0, 1), QStringLiteral("geändert"));
    QCOMPARE(cellOf(table, 0, 2), QStringLiteral("1"));
    QCOMPARE(cellOf(table, 1, 1), QStringLiteral("entfernt"));
    // The text before the repair ends with the U, and the text after it begins with the N itself:
    // the repaired symbol belongs to the right-hand column.
    QVERIFY(cellOf(table, 0, 3).endsWith(QStringLiteral("GEMACHT U")));
    QVERIFY(cellOf(table, 0, 4).startsWith(QStringLiteral("ND SASSEN")));
    QVERIFY(cellOf(table, 1, 4).startsWith(QStringLiteral("SASSEN")));
    const QTextCursor place = control<QPlainTextEdit>(dialog, "RepairedText")->textCursor();
    QCOMPARE(place.selectionStart(), static_cast<int>(n));
    QCOMPARE(place.selectedText(), QStringLiteral("N"));
}

// The text field lays out all it holds, so a long repaired text is shown
// only around the repair chosen.
void ReadingDialogsTest::aLongRepairedTextIsShownAroundTheRepair()
{
    std::string text;
    // At least 150'000 symbols make 750'000 digits, so the places erased below are all inside the
    // stream, the last one well before its end.
    while (text.size() < 150'000)
        text.append(qex::testing_support::GermanText);
    std::string damaged = qex::testing_support::writtenUnder(text, {});
    // From the back again, so that the earlier places hold. The losses fall in symbols 140'000,
    // 80'000 and 400, which become rows 2, 1 and 0 of the table.
    for (const std::size_t at : {700'000UL, 400'000UL, 2000UL})
        damaged.erase(at, 1);
    Window w;
    control<QPlainTextEdit>(w.form, "Memo1")->setPlainText(latin1Text(damaged));

    whileOpen([&] { QTest::keyClick(&w.form, Qt::Key_R, Qt::ControlModifier); },
              [](QDialog &dialog) {
                  auto *table = control<QTableWidget>(dialog, "RepairTable");
                  auto *repaired = control<QPlainTextEdit>(dialog, "RepairedText");
                  QCOMPARE(table->rowCount(), 3);
                  // Row 1 comes first because row 0 is the one selected on opening, so each step
                  // is a real change of row and the excerpt has to be replaced.
                  for (const int row : {1, 0, 2}) {
                      table->selectRow(row);
                      const QString shown = repaired->toPlainText();
                      // Room for 4000 characters of text and a "…" at either end.
                      QVERIFY(shown.size() <= 4002);
                      // Row 0 is near symbol 400, close enough to the start that nothing is cut
                      // off there. The other two lie tens of thousands of symbols in.
                      QCOMPARE(shown.startsWith(QStringLiteral("…")), row > 0);
                      // Even the last repair has some 10'000 symbols behind it, so the end is cut
                      // off for all three rows.
                      QVERIFY(shown.endsWith(QStringLiteral("…")));
                      const QTextCursor place = repaired->textCursor();
                      QCOMPARE(place.selectedText().size(), 1);
                      // The selection is a place in the excerpt, not in the whole text. Matching
                      // the five characters on both sides with the table shows that the excerpt
                      // and the selection were shifted together.
                      QVERIFY(cellOf(table, row, 4).startsWith(shown.mid(place.selectionStart(), 5)));
                      QVERIFY(cellOf(table, row, 3).endsWith(shown.mid(place.selectionStart() - 5, 5)));
                  }
              });
}

void ReadingDialogsTest::aStoppedWorkChangesNothing_data()
{
    // The same two keys, so stopping is tried with the search and with the repair.
    cancellingChangesNothing_data();
}

// Escape reaches the window first thing once the work has begun.
void ReadingDialogsTest::aStoppedWorkChangesNothing()
{
    QFETCH(int, key);
    const std::string damaged = turnedWithALostDigit();
    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    cleanAndDecode(w, damaged);
    const Seen before = seenIn(w);
    // A copy of the whole state, because the snapshot leaves out the decoded output and the tally,
    // which are compared below.
    const qex::DecoderState stateBefore = w.state;

    // Does nothing with a dialog, but the watch still notes and closes one that comes up. A wrong
    // result then fails the test instead of blocking it.
    const DialogWatch watch([](QDialog &) {});
    // Queued before the key click, since that call does not return until the work has ended. The
    // timer fires as soon as the work's waiting turns the event loop.
    QTimer::singleShot(0, this, [&] { QTest::keyClick(memo1, Qt::Key_Escape); });
    QTest::keyClick(memo1, static_cast<Qt::Key>(key), Qt::ControlModifier);
    QVERIFY(!watch.came());
    QCOMPARE(seenIn(w), before);
    QCOMPARE(w.state.OutputText, stateBefore.OutputText);
    QVERIFY(w.state.SymbolTally == stateBefore.SymbolTally);
    QCOMPARE(control<QLineEdit>(w.form, "Edit2")->text(), QString::number(stateBefore.OutputText.size()));
    // Text edited and put back would look the same in the snapshot but leave an undo step behind.
    QVERIFY(!memo1->document()->isUndoAvailable());
}

// Quitting ends the application's loops; the work stops and the window
// changes nothing. No dialog may come up over the window that is gone.
void ReadingDialogsTest::closingTheWindowWhileItWorksIsSafe()
{
    Window w;
    auto *memo1 = control<QPlainTextEdit>(w.form, "Memo1");
    memo1->setPlainText(stream(qex::testing_support::writtenUnder(qex::testing_support::GermanText, {})));
    const Seen before = seenIn(w);
    const DialogWatch watch([](QDialog &) {});
    // Queued first for the same reason as Escape above: the window is closed and the loops are
    // ended from within the wait for the work.
    QTimer::singleShot(0, this, [&] {
        w.form.close();
        QCoreApplication::exit(0);
    });
    QTest::keyClick(memo1, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(!watch.came());
    QVERIFY(!w.form.isVisible());
    // The form belongs to `w` and outlives its closing, so its fields can still be read and
    // compared.
    QCOMPARE(seenIn(w), before);
}

// Creates a QApplication, which the widgets, clipboard and key events need. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(ReadingDialogsTest)
#include "reading_dialogs_test.moc"
