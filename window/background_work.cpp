// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/background_work.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

#include <atomic>
#include <exception>
#include <thread>

namespace {

constexpr std::chrono::milliseconds ProgressUpdate{50};

// Keeps input from the window while the work runs: until the progress
// dialog shows, nothing else stops the user from starting another action
// on the digits being worked on.
class InputHold : public QObject {
public:
    InputHold(const QProgressDialog &dialog, WorkProgress &progress)
        : dialog_(dialog)
        , progress_(progress)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!event->isInputEvent() || forDialog(watched))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // A dropped key must not trigger a shortcut either.
            event->accept();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            progress_.requestStop();
        }
        return true;
    }

private:
    [[nodiscard]] bool forDialog(QObject *watched) const
    {
        if (!dialog_.isVisible())
            return false;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return widget == &dialog_ || dialog_.isAncestorOf(widget);
        return watched == dialog_.windowHandle();
    }

    const QProgressDialog &dialog_;
    WorkProgress &progress_;
};

} // namespace

bool runInBackground(QWidget *window, const QString &label, const std::function<bool()> &prepare,
                     const std::function<void(WorkProgress &)> &work)
{
    WorkProgress progress;
    QProgressDialog dialog(label, QStringLiteral("Abbrechen"), 0, 100, window);
    dialog.setObjectName(QStringLiteral("ProgressDialog"));
    dialog.setWindowTitle(QStringLiteral("Bitte warten"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAutoReset(false);
    dialog.setAutoClose(false);
    // The dialog shows itself once the delay has passed since its value was
    // set to the minimum; its value moves only after that, as an earlier
    // move would let it guess the time left and show sooner.
    dialog.setMinimumDuration(static_cast<int>(ProgressDelay.count()));
    dialog.setValue(0);
    QEventLoop loop;
    // "Abbrechen", Escape and closing the dialog all stop the work.
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&progress] { progress.requestStop(); });
    QObject::connect(&dialog, &QDialog::rejected, &dialog, [&progress] { progress.requestStop(); });

    QTimer update;
    update.setInterval(ProgressUpdate);
    bool busyCursor = false;
    QObject::connect(&update, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible() || progress.stopRequested())
            return;
        if (!busyCursor) {
            // The wait cursor would say that "Abbrechen" cannot be pressed.
            QApplication::changeOverrideCursor(Qt::BusyCursor);
            busyCursor = true;
        }
        dialog.setValue(progress.percent());
    });

    std::atomic<bool> ended = false;
    std::exception_ptr failure;
    std::jthread worker;
    const auto startWork = [&] {
        worker = std::jthread([&] {
            try {
                work(progress);
            } catch (...) {
                failure = std::current_exception();
            }
            ended = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    };
    QTimer preparing;
    preparing.setInterval(0);
    QObject::connect(&preparing, &QTimer::timeout, &dialog, [&] {
        if (progress.stopRequested()) {
            preparing.stop();
            loop.quit();
        } else if (!prepare()) {
            preparing.stop();
            startWork();
        }
    });

    const InputHold hold(dialog, progress);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    preparing.start();
    update.start();
    loop.exec();
    // Left before the work ended only when it was stopped while preparing,
    // or when the application quits: its loops end, and the work must end
    // before the window goes.
    if (!ended)
        progress.requestStop();
    if (worker.joinable())
        worker.join();
    QApplication::restoreOverrideCursor();
    if (failure)
        std::rethrow_exception(failure);
    return !progress.stopRequested();
}
