// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Work off the window's thread as the user meets it: the progress dialog
// only once the work has run for a moment, its "Abbrechen" and Escape
// stopping the work, input meant for the window dropped meanwhile, and the
// work ended before the call returns, whichever way it ends; the same for
// work outside the window's threads. The work here
// waits to be let go, so that nothing depends on how fast the machine is.
#include "window/background_work.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Work that runs until it is let go or told to stop, and says how it ended;
// after ten seconds it gives up waiting, so that a stop that never comes
// fails the test instead of hanging it.
struct HeldWork {
    // Atomic because the window's thread sets letGo while the worker thread polls it, and the test
    // reads the other two back. The atomics also make the struct non-copyable, hence std::ref at
    // the calls.
    std::atomic<bool> letGo = false;
    std::atomic<bool> sawStop = false;
    std::atomic<bool> ended = false;

    void operator()(WorkProgress &progress)
    {
        progress.begin(100);
        QElapsedTimer waiting;
        waiting.start();
        while (!letGo && !progress.stopRequested() && waiting.elapsed() < 10'000) {
            // The share done climbs by one of the 100 steps about every 2 ms and halts at 90, so
            // however long the work is held, a dialog that reads it later finds a value above 0
            // and below 100.
            progress.advance(progress.percent() < 90 ? 1 : 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        sawStop = progress.stopRequested();
        ended = true;
    }
};

// Found by object name among the window's descendants. Null means that no dialog exists, which
// differs from one that exists but is still hidden; the cancelling test relies on that difference.
QProgressDialog *progressDialog(const QWidget &window)
{
    return window.findChild<QProgressDialog *>(QStringLiteral("ProgressDialog"));
}

// Runs `step` on the window's thread once `after` has passed inside the
// call that `start` makes.
void at(std::chrono::milliseconds after, const std::function<void()> &step)
{
    // The timer counts from here, before the call under test begins, and fires once that call
    // handles events. Steps capture the test's locals by reference, so the work has to be held
    // long enough for the step to run while they are alive.
    QTimer::singleShot(after, step);
}

// Both moments derive from ProgressDelay, so they stay on their side of it if it changes: for a
// delay of 400 ms they would be 100 ms and 700 ms.
constexpr auto Soon = std::chrono::milliseconds(ProgressDelay / 4);
constexpr auto AfterTheDelay = ProgressDelay + std::chrono::milliseconds(300);

// A preparing step returns true to be called again and false when it is done, so this one hands
// over to the work at its first call.
const auto noPreparing = [] { return false; };

} // namespace

class BackgroundWorkTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theProgressDialogComesOnlyAfterTheDelay();
    void workThatEndsBeforeTheDelayShowsNoDialog();
    void cancellingStopsTheWork_data();
    void cancellingStopsTheWork();
    void inputForTheWindowIsDroppedMeanwhile();
    void preparingComesFirstOnTheWindowsThread();
    void aStopWhilePreparingRunsNoWork();
    void aFailureOfTheWorkReachesTheCaller();
    void outsideWorkIsWaitedForOrStoppedAtOnce_data();
    void outsideWorkIsWaitedForOrStoppedAtOnce();
    // Last: it ends the application's loops as quitting does.
    void quittingStopsTheWorkBeforeReturning();

private:
    std::unique_ptr<QWidget> window_;
};

void BackgroundWorkTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(400, 300);
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void BackgroundWorkTest::cleanup()
{
    window_.reset();
}

void BackgroundWorkTest::theProgressDialogComesOnlyAfterTheDelay()
{
    HeldWork work;
    // The start values are the failing ones: if a step does not run, or finds no visible dialog,
    // the checks after the call fail.
    bool shownSoon = true;
    QString label, cancel, title;
    int percent = -1;
    bool waitCursorSoon = false;
    bool busyCursorLater = false;
    at(Soon, [&] {
        shownSoon = progressDialog(*window_) != nullptr && progressDialog(*window_)->isVisible();
        waitCursorSoon =
            QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    at(AfterTheDelay, [&] {
        QProgressDialog *dialog = progressDialog(*window_);
        // Leaving without letting the work go is no deadlock: the work gives up after ten seconds,
        // and the empty label then fails its comparison.
        if (dialog == nullptr || !dialog->isVisible())
            return;
        label = dialog->labelText();
        cancel = dialog->findChild<QPushButton *>()->text();
        title = dialog->windowTitle();
        percent = dialog->value();
        busyCursorLater =
            QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        work.letGo = true;
    });
    QVERIFY(runInBackground(window_.get(), QStringLiteral("Bitstrom wird repariert …"), noPreparing, std::ref(work)));
    QVERIFY(work.ended);
    QVERIFY(!work.sawStop);
    QVERIFY(!shownSoon);
    QVERIFY(waitCursorSoon);
    QCOMPARE(label, QStringLiteral("Bitstrom wird repariert …"));
    QCOMPARE(cancel, QStringLiteral("Abbrechen"));
    QCOMPARE(title, QStringLiteral("Bitte warten"));
    QVERIFY2(percent > 0 && percent < 100, qPrintable(QString::number(percent)));
    QVERIFY(busyCursorLater);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(progressDialog(*window_), nullptr);
}

void BackgroundWorkTest::workThatEndsBeforeTheDelayShowsNoDialog()
{
    bool shown = false;
    // Samples every 5 ms and keeps running during the wait after the call, so a dialog raised late
    // by a leftover timer is caught as well.
    QTimer watch;
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this,
            [&] { shown = shown || (progressDialog(*window_) != nullptr && progressDialog(*window_)->isVisible()); });
    watch.start();
    QVERIFY(runInBackground(window_.get(), QStringLiteral("…"), noPreparing, [](WorkProgress &progress) {
        progress.begin(1);
        progress.advance(1);
    }));
    QTest::qWait(static_cast<int>(ProgressDelay.count()) + 100);
    QVERIFY(!shown);
}

void BackgroundWorkTest::cancellingStopsTheWork_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<bool>("dialogShown");
    QTest::newRow("Abbrechen") << false << true;
    QTest::newRow("Escape in the dialog") << true << true;
    QTest::newRow("Escape before the dialog shows") << true << false;
}

void BackgroundWorkTest::cancellingStopsTheWork()
{
    QFETCH(bool, byEscape);
    QFETCH(bool, dialogShown);
    HeldWork work;
    bool cancelled = false;
    at(dialogShown ? AfterTheDelay : Soon, [&] {
        QProgressDialog *dialog = progressDialog(*window_);
        // Before the delay the dialog must already exist but be hidden. A null dialog fails that
        // row too, because cancelled then stays false.
        if (dialog == nullptr || dialog->isVisible() != dialogShown)
            return;
        cancelled = true;
        if (!byEscape)
            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        else
            QTest::keyClick(dialogShown ? static_cast<QWidget *>(dialog) : window_.get(), Qt::Key_Escape);
    });
    QVERIFY(!runInBackground(window_.get(), QStringLiteral("…"), noPreparing, std::ref(work)));
    QVERIFY(cancelled);
    // The work must have left its loop by now: it lives on this function's stack, and a thread
    // still using it after the return would touch a dead object.
    QVERIFY(work.ended);
    QVERIFY(work.sawStop);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void BackgroundWorkTest::inputForTheWindowIsDroppedMeanwhile()
{
    auto *button = new QPushButton(QStringLiteral("Knopf"), window_.get());
    button->show();
    auto *action = new QAction(window_.get());
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    window_->addAction(action);
    int clicks = 0;
    int triggers = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
    connect(action, &QAction::triggered, this, [&] { ++triggers; });

    // Both work outside.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    // These first counts of 1 prove that both inputs take effect, so unchanged counts after the
    // call mean dropped input and not a click that missed.
    QCOMPARE(clicks, 1);
    QCOMPARE(triggers, 1);

    HeldWork work;
    at(Soon, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
        QTest::keyClick(window_.get(), Qt::Key_Return);
        work.letGo = true;
    });
    QVERIFY(runInBackground(window_.get(), QStringLiteral("…"), noPreparing, std::ref(work)));
    QCOMPARE(clicks, 1);
    QCOMPARE(triggers, 1);

    // A click after the call must count again: the blocking may not outlast the work.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
}

void BackgroundWorkTest::preparingComesFirstOnTheWindowsThread()
{
    const std::thread::id windowThread = std::this_thread::get_id();
    int slices = 0;
    bool allOnTheWindowsThread = true;
    int slicesBeforeAnEvent = -1;
    // Set on the worker thread and read after the call; it needs all five slices done and a thread
    // other than the window's.
    bool workAfterPreparing = false;
    QVERIFY(runInBackground(
        window_.get(), QStringLiteral("…"),
        [&] {
            allOnTheWindowsThread = allOnTheWindowsThread && std::this_thread::get_id() == windowThread;
            // A zero timer queued in slice 2 can fire only when events are handled. Handled
            // between slices it records 2, 3 or 4; handled after the last slice it would record 5,
            // and if it is not handled at all, -1 remains.
            if (++slices == 2)
                QTimer::singleShot(0, this, [&] { slicesBeforeAnEvent = slices; });
            return slices < 5;
        },
        [&](WorkProgress &) { workAfterPreparing = slices == 5 && std::this_thread::get_id() != windowThread; }));
    QCOMPARE(slices, 5);
    QVERIFY(allOnTheWindowsThread);
    QVERIFY(workAfterPreparing);
    QVERIFY2(slicesBeforeAnEvent >= 2 && slicesBeforeAnEvent < 5, "no event handled between the slices");
}

void BackgroundWorkTest::aStopWhilePreparingRunsNoWork()
{
    bool worked = false;
    at(Soon, [&] { QTest::keyClick(window_.get(), Qt::Key_Escape); });
    QElapsedTimer running;
    running.start();
    QVERIFY(!runInBackground(
        window_.get(), QStringLiteral("…"),
        [&] {
            // Each slice is short so that Escape can be handled between two of them. The
            // ten-second limit ends the preparing if no stop comes, and the last check then fails.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return running.elapsed() < 10'000;
        },
        [&](WorkProgress &) { worked = true; }));
    QVERIFY(!worked);
    QVERIFY(running.elapsed() < 10'000);
}

void BackgroundWorkTest::aFailureOfTheWorkReachesTheCaller()
{
    bool thrown = false;
    try {
        (void)runInBackground(window_.get(), QStringLiteral("…"), noPreparing,
                              [](WorkProgress &) { throw std::runtime_error("kein Speicher"); });
    } catch (const std::runtime_error &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void BackgroundWorkTest::outsideWorkIsWaitedForOrStoppedAtOnce_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("it ends") << false;
    QTest::newRow("Abbrechen") << true;
}

// A process, say: nothing to look for a stop, and no share done to show.
void BackgroundWorkTest::outsideWorkIsWaitedForOrStoppedAtOnce()
{
    QFETCH(bool, cancelled);
    int stops = 0;
    int maximum = -1;
    // Stands for the outside work: its timeout calls `end`. In the cancelled row it is not
    // started, so there the call can return by the button alone.
    QTimer ending;
    ending.setSingleShot(true);
    at(AfterTheDelay, [&] {
        QProgressDialog *dialog = progressDialog(*window_);
        if (dialog == nullptr || !dialog->isVisible())
            return;
        // In a QProgressDialog a minimum and maximum of 0 mean a busy bar without a percentage; -1
        // would remain if no visible dialog was found.
        maximum = dialog->maximum();
        if (cancelled)
            QTest::mouseClick(dialog->findChild<QPushButton *>(), Qt::LeftButton);
        else
            ending.start(0);
    });
    const bool ended = waitForOutsideWork(
        window_.get(), QStringLiteral("Bild wird gelesen …"),
        [&](const std::function<void()> &end) { connect(&ending, &QTimer::timeout, this, end); }, [&] { ++stops; });
    QCOMPARE(ended, !cancelled);
    QCOMPARE(stops, cancelled ? 1 : 0);
    QCOMPARE(maximum, 0);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(progressDialog(*window_), nullptr);
}

void BackgroundWorkTest::quittingStopsTheWorkBeforeReturning()
{
    HeldWork work;
    // Leaves the running event loops while the work is still held, so the call has to stop the
    // work itself and wait for it before it returns false.
    at(Soon, [] { QCoreApplication::exit(0); });
    QVERIFY(!runInBackground(window_.get(), QStringLiteral("…"), noPreparing, std::ref(work)));
    QVERIFY(work.ended);
    QVERIFY(work.sawStop);
}

QTEST_MAIN(BackgroundWorkTest)
#include "background_work_test.moc"
