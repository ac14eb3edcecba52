// Times the full cycle a user runs in the window, on the offscreen platform:
// paste the input into the input memo, clean, decode, and let every control
// lay itself out and paint. Prints milliseconds per MiB (medians), how the
// cost per character grows from 256 KiB to 4 MiB, and what one unbroken run
// costs against a stream shaped like the sample.
#include "form1.h"
#include "layout_memory.h"
#include "sample_shaped.h"

#include "decoder_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype KiB = 1024;
constexpr qsizetype MiB = 1024 * KiB;
constexpr int Repetitions = 5;

QString sampleShapedText(qsizetype size)
{
    const std::string text = qex::testing_support::sampleShapedBytes(static_cast<std::size_t>(size));
    return QString::fromLatin1(text.data(), size);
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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepLayoutMemoryForReuse(); // as the program does
    QApplication app(argc, argv);
    // With a size in KiB (and "unbroken" for one run of digits): one cycle on
    // that input, for measuring peak memory or profiling from outside.
    if (argc > 1) {
        const qsizetype size = QByteArray(argv[1]).toLongLong() * KiB;
        const bool unbroken = argc > 2 && QByteArray(argv[2]) == "unbroken";
        const CycleTimes times = runCycle(unbroken ? unbrokenRun(size) : sampleShapedText(size));
        std::printf("one cycle on %s KiB: %.1f ms (paste %.1f, clean %.1f, decode %.1f)\n", argv[1], times.total(),
                    times.paste, times.clean, times.decode);
        return 0;
    }
    std::printf("full window cycle, median of %d runs\n", Repetitions);

    const Result small = measure("sample-shaped 256 KiB", sampleShapedText(256 * KiB));
    const Result medium = measure("sample-shaped 1 MiB", sampleShapedText(MiB));
    const Result large = measure("sample-shaped 4 MiB", sampleShapedText(4 * MiB));
    const Result unbroken = measure("unbroken run 1 MiB", unbrokenRun(MiB));

    std::printf("growth ratio (per character, 4 MiB over 256 KiB): %.2f\n", large.msPerMiB() / small.msPerMiB());
    std::printf("unbroken over sample-shaped at 1 MiB:             %.2f\n", unbroken.msPerMiB() / medium.msPerMiB());
    return 0;
}
