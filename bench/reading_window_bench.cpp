// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What the window's link between its text fields and its reading dialogs
// cost with a mebibyte of digits in the upper field, on the offscreen
// platform: a change of the selection in either field while they are linked,
// and opening "Lesart suchen …" and "Bitstrom reparieren …" until the dialog
// has painted. Each step ends when the window has handled its events and
// painted; the program prints the median and the slowest of many.
#include "window/form1.h"
#include "window/latin1_text.h"
#include "window/layout_memory.h"
#include "testing/sample_shaped.h"

#include "rules/decoder_state.h"
#include "testing/held_out_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QTimer>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Changes = 41;

struct Figures {
    double median = 0;
    double slowest = 0;
};

Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// Selects [anchor, position) in `memo` at a spread of places and times each.
template <typename Place>
Figures timeSelections(QWidget &window, QPlainTextEdit *memo, Place place)
{
    std::vector<double> times;
    const int length = memo->document()->characterCount() - 1;
    for (int i = 0; i < Changes; ++i) {
        const auto [anchor, position] = place(length * i / (Changes - 1), length);
        QElapsedTimer timer;
        timer.start();
        QTextCursor cursor = memo->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        memo->setTextCursor(cursor);
        QApplication::processEvents();
        window.repaint();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    return figuresOf(times);
}

// Opens the dialog of `action` over `digits` in Memo1, `times` times, and
// measures until it has painted.
Figures timeDialog(QWidget &window, QPlainTextEdit *memo1, const QString &digits, const char *action, int times)
{
    std::vector<double> measured;
    auto *trigger = window.findChild<QAction *>(QLatin1String(action));
    for (int i = 0; i < times; ++i) {
        memo1->setPlainText(digits);
        QApplication::processEvents();
        QElapsedTimer timer;
        // The dialog comes once the work behind it is done on its thread.
        QTimer poll;
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog->objectName() == QStringLiteral("ProgressDialog"))
                return;
            poll.stop();
            QApplication::processEvents();
            dialog->repaint();
            measured.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            dialog->reject();
        });
        poll.start();
        timer.start();
        trigger->trigger();
    }
    return figuresOf(measured);
}

// German text, a mebibyte of digits of it, with a digit lost every 20,000.
QString damagedGerman()
{
    std::string digits;
    while (digits.size() < (std::size_t{1} << 20U))
        digits += qex::testing_support::writtenUnder(qex::testing_support::GermanText, {});
    digits.resize(std::size_t{1} << 20U);
    for (std::size_t at = digits.size() - 7000; at > 20'000; at -= 20'000)
        digits.erase(at, 1);
    return latin1Text(digits);
}

} // namespace

int main(int argc, char *argv[])
{
    keepLayoutMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    // A mebibyte of digits: random groups, cleaned.
    std::string digits;
    for (const char c : qex::testing_support::sampleShapedBytes(std::size_t{13} << 17U)) {
        if (c == '0' || c == '1')
            digits.push_back(c);
    }
    digits.resize(std::size_t{1} << 20U);

    qex::DecoderState state;
    TForm1 form(state);
    form.show();
    auto *memo1 = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    auto *memo2 = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"));
    memo1->setPlainText(latin1Text(digits));
    form.findChild<QAbstractButton *>(QStringLiteral("BitBtn4"))->click();
    form.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
    QApplication::processEvents();
    form.repaint();

    const auto cursorAt = [](int at, int length) { return std::pair{std::min(at, length), std::min(at, length)}; };
    const auto selectionFrom = [](int at, int length) {
        return std::pair{std::min(at, length), std::min(at + 40, length)};
    };
    const auto wholeText = [](int, int length) { return std::pair{0, length}; };

    std::printf(
        "%zu digits in Memo1, %lld characters in Memo2; ms a change of the selection (median / slowest of %d):\n",
        digits.size(), static_cast<long long>(memo2->document()->characterCount() - 1), Changes);
    const auto print = [](const char *what, Figures f) {
        std::printf("  %-36s %7.2f / %7.2f\n", what, f.median, f.slowest);
    };
    print("cursor placed in Memo2", timeSelections(form, memo2, cursorAt));
    print("40 characters selected in Memo2", timeSelections(form, memo2, selectionFrom));
    print("cursor placed in Memo1", timeSelections(form, memo1, cursorAt));
    print("40 digits selected in Memo1", timeSelections(form, memo1, selectionFrom));
    print("all of Memo2 selected", timeSelections(form, memo2, wholeText));

    const QString german = damagedGerman();
    std::printf("dialogs over %lld digits in Memo1, ms until painted (median / slowest of 5):\n",
                static_cast<long long>(german.size()));
    print("Lesart suchen, German text", timeDialog(form, memo1, german, "SearchReadingAction", 5));
    print("Bitstrom reparieren, German text", timeDialog(form, memo1, german, "RepairStreamAction", 5));
    const QString random = latin1Text(digits);
    print("Lesart suchen, random digits", timeDialog(form, memo1, random, "SearchReadingAction", 5));
    print("Bitstrom reparieren, random digits", timeDialog(form, memo1, random, "RepairStreamAction", 5));
    return 0;
}
