// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Times the window on the offscreen platform, as a user meets it:
// - cycle: paste the input into the input memo, clean, decode, and let every
//   control lay itself out and paint. Prints milliseconds per MiB (medians),
//   how the cost per character grows from 256 KiB to 4 MiB, and what one
//   unbroken run costs against a stream shaped like the sample.
// - typing: one keystroke in a memo that holds a megabyte, until it has
//   repainted.
// - idle: the share of a core the window uses while nobody touches it, with
//   ten million digits in the input memo.
// Without an argument it runs all three.
#include "window/form1.h"
#include "window/latin1_text.h"
#include "window/layout_memory.h"
#include "testing/sample_shaped.h"

#include "rules/decoder_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

constexpr qsizetype KiB = 1024;
constexpr qsizetype MiB = 1024 * KiB;
constexpr int Repetitions = 5;

QString sampleShapedText(qsizetype size)
{
    return latin1Text(qex::testing_support::sampleShapedBytes(static_cast<std::size_t>(size)));
}

// "00001" over and over: one run of digits that decodes to one run of "A".
QString unbrokenRun(qsizetype size)
{
    QString text;
    text.reserve(size);
    while (text.size() < size)
        text.append(QStringLiteral("00001"));
    text.truncate(size);
    return text;
}

struct CycleTimes {
    double paste = 0;
    double clean = 0;
    double decode = 0;
    [[nodiscard]] double total() const { return paste + clean + decode; }
};

// Each step ends only when the window has handled its events and painted.
double settle(QWidget &window, QElapsedTimer &timer)
{
    QApplication::processEvents();
    window.repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Random symbols of the 32-symbol alphabet, blanks among them: what a long
// decoding puts into the output memo, in one paragraph.
QString decodedText(qsizetype size)
{
    const QString symbols = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#");
    std::mt19937 random(2026);
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < size; ++i)
        text.append(symbols[static_cast<qsizetype>(random() % 32)]);
    return text;
}

double cpuMilliseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

CycleTimes runCycle(const QString &input)
{
    qex::DecoderState state;
    TForm1 form(state);
    form.show();
    QApplication::processEvents();
    auto *memo1 = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    auto *clean = form.findChild<QAbstractButton *>(QStringLiteral("BitBtn4"));
    auto *decode = form.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"));
    QApplication::clipboard()->setText(input);

    CycleTimes times;
    QElapsedTimer timer;
    timer.start();
    memo1->selectAll();
    memo1->paste();
    times.paste = settle(form, timer);
    timer.start();
    clean->click();
    times.clean = settle(form, timer);
    timer.start();
    decode->click();
    times.decode = settle(form, timer);

    if (memo1->document()->characterCount() - 1 != static_cast<int>(state.BitStream.size()))
        std::fprintf(stderr, "input memo does not hold the bitstream\n");
    return times;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Result {
    const char *name;
    qsizetype size;
    CycleTimes medians;
    [[nodiscard]] double msPerMiB() const { return medians.total() / (static_cast<double>(size) / MiB); }
};

Result measure(const char *name, const QString &input)
{
    std::vector<double> paste, clean, decode;
    for (int run = 0; run < Repetitions; ++run) {
        const CycleTimes times = runCycle(input);
        paste.push_back(times.paste);
        clean.push_back(times.clean);
        decode.push_back(times.decode);
    }
    Result result{name, input.size(), {median(paste), median(clean), median(decode)}};
    std::printf("%-22s %8.1f ms  (paste %7.1f, clean %7.1f, decode %7.1f)  %7.1f ms/MiB\n", name,
                result.medians.total(), result.medians.paste, result.medians.clean, result.medians.decode,
                result.msPerMiB());
    std::fflush(stdout);
    return result;
}

void pasteInto(QPlainTextEdit *memo, const QString &text)
{
    QApplication::clipboard()->setText(text);
    memo->setFocus();
    memo->selectAll();
    memo->paste();
    QApplication::processEvents();
}

void pressKey(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

// A keystroke at the end of the memo's text, as after a paste: a character
// typed, then taken back with Backspace, alternately. Each ends when the
// window has handled its events and painted what changed. Prints the medians
// of the time that passed and of the processor time the window used.
void measureTyping(const char *name, const char *memoName, const QString &text)
{
    constexpr int Keystrokes = 16;
    qex::DecoderState state;
    TForm1 form(state);
    form.show();
    QApplication::processEvents();
    auto *memo = form.findChild<QPlainTextEdit *>(QLatin1String(memoName));
    pasteInto(memo, text);
    memo->moveCursor(QTextCursor::End);

    std::vector<double> elapsed, used;
    QElapsedTimer timer;
    for (int key = 0; key < Keystrokes; ++key) {
        const double cpuBefore = cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
        timer.start();
        if (key % 2 == 0)
            pressKey(memo, Qt::Key_1, QStringLiteral("1"));
        else
            pressKey(memo, Qt::Key_Backspace, QString());
        QApplication::processEvents();
        QApplication::processEvents();
        elapsed.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        used.push_back(cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuBefore);
    }
    if (memo->document()->characterCount() - 1 != text.size())
        std::fprintf(stderr, "the memo does not hold the text it was given\n");
    std::printf("%-38s %7.1f ms a keystroke (processor %6.1f ms)\n", name, median(elapsed), median(used));
    std::fflush(stdout);
}

void measureTypingCases()
{
    std::printf("one keystroke, median of 16\n");
    measureTyping("Memo1, 1 MiB of digits in one line", "Memo1", unbrokenRun(MiB));
    measureTyping("Memo2, 1 MiB of text with blanks", "Memo2", decodedText(MiB));
    measureTyping("Memo2, 1 MiB of letters without blank", "Memo2", QString(MiB, QLatin1Char('A')));
}

// The process's processor time over a few seconds of an untouched window, as
// a share of one core.
double idleShare(QWidget &focused)
{
    focused.setFocus();
    QApplication::processEvents();
    constexpr int Milliseconds = 2000;
    QEventLoop loop;
    const double before = cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID);
    QTimer::singleShot(Milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    return (cpuMilliseconds(CLOCK_PROCESS_CPUTIME_ID) - before) / Milliseconds;
}

void measureIdle()
{
    constexpr int Samples = 5;
    qex::DecoderState state;
    TForm1 form(state);
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    auto *memo1 = form.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    auto *button = form.findChild<QWidget *>(QStringLiteral("BitBtn3"));
    pasteInto(memo1, unbrokenRun(10'000'000));

    std::vector<double> inMemo, onButton;
    for (int sample = 0; sample < Samples; ++sample) {
        inMemo.push_back(idleShare(*memo1));
        onButton.push_back(idleShare(*button));
    }
    std::printf("idle with 10 million digits in Memo1, median of %d times 2 s\n", Samples);
    std::printf("%-38s %6.1f %% of a core\n", "focus in Memo1 (cursor blinking)", 100 * median(inMemo));
    std::printf("%-38s %6.1f %% of a core\n", "focus on a button", 100 * median(onButton));
    std::fflush(stdout);
}

void measureCycles()
{
    std::printf("full window cycle, median of %d runs\n", Repetitions);

    const Result small = measure("sample-shaped 256 KiB", sampleShapedText(256 * KiB));
    const Result medium = measure("sample-shaped 1 MiB", sampleShapedText(MiB));
    const Result large = measure("sample-shaped 4 MiB", sampleShapedText(4 * MiB));
    const Result unbroken = measure("unbroken run 1 MiB", unbrokenRun(MiB));

    std::printf("growth ratio (per character, 4 MiB over 256 KiB): %.2f\n", large.msPerMiB() / small.msPerMiB());
    std::printf("unbroken over sample-shaped at 1 MiB:             %.2f\n", unbroken.msPerMiB() / medium.msPerMiB());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen unless told otherwise: QT_QPA_PLATFORM=xcb under an X server
    // times the same on real X11 drawing.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    keepLayoutMemoryForReuse(); // as the program does
    QApplication app(argc, argv);
    const QByteArray section = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (section.isEmpty() || section == "cycle")
        measureCycles();
    if (section.isEmpty() || section == "typing")
        measureTypingCases();
    if (section.isEmpty() || section == "idle")
        measureIdle();
    // With a size in KiB (and "unbroken" for one run of digits): one cycle on
    // that input, for measuring peak memory or profiling from outside.
    if (!section.isEmpty() && section.toLongLong() > 0) {
        const qsizetype size = QByteArray(argv[1]).toLongLong() * KiB;
        const bool unbroken = argc > 2 && QByteArray(argv[2]) == "unbroken";
        const CycleTimes times = runCycle(unbroken ? unbrokenRun(size) : sampleShapedText(size));
        std::printf("one cycle on %s KiB: %.1f ms (paste %.1f, clean %.1f, decode %.1f)\n", argv[1], times.total(),
                    times.paste, times.clean, times.decode);
    }
    return 0;
}
