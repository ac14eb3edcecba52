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
#include <utility>

namespace {

constexpr std::chrono::milliseconds ProgressUpdate{50};

[[nodiscard]] bool isDragAndDrop(const QEvent &event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// Keeps input from the window while the work runs: until the progress
// dialog shows, nothing else stops the user from starting another action
// on the digits being worked on. Something dragged over the window is
// refused as well.
class InputHold : public QObject {
public:
    InputHold(const QProgressDialog &dialog, std::function<void()> escape)
        : dialog_(dialog)
        , escape_(std::move(escape))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHold(const InputHold &) = delete;
    InputHold &operator=(const InputHold &) = delete;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((!event->isInputEvent() && !isDragAndDrop(*event)) || forDialog(watched))
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // A dropped key must not trigger a shortcut either.
            event->accept();
        } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            escape_();
        } else if (isDragAndDrop(*event)) {
            event->ignore();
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
    std::function<void()> escape_;
};

enum class Share { Known, Unknown };

// The window's side of every wait, for as long as it lives: the wait cursor
// at once; after the delay the dialog, with the share done where it is
// known, and the busy cursor; input held. "Abbrechen", Escape and closing
// the dialog ask `progress` to stop and call `stopped`.
class Waiting {
public:
    Waiting(QWidget *window, const QString &label, Share share, WorkProgress &progress, std::function<void()> stopped)
        : progress_(progress)
        , stopped_(std::move(stopped))
        , dialog_(label, QStringLiteral("Abbrechen"), 0, share == Share::Known ? 100 : 0, window)
        , hold_(dialog_, [this] { stop(); })
    {
        dialog_.setObjectName(QStringLiteral("ProgressDialog"));
        dialog_.setWindowTitle(QStringLiteral("Bitte warten"));
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setAutoReset(false);
        dialog_.setAutoClose(false);
        // The dialog shows itself once the delay has passed since its value
        // was set to the minimum; its value moves only after that, as an
        // earlier move would let it guess the time left and show sooner.
        // Without a share known, minimum and maximum are 0 and it shows
        // that the work goes on.
        dialog_.setMinimumDuration(static_cast<int>(ProgressDelay.count()));
        dialog_.setValue(0);
        QObject::connect(&dialog_, &QProgressDialog::canceled, &dialog_, [this] { stop(); });
        QObject::connect(&dialog_, &QDialog::rejected, &dialog_, [this] { stop(); });

        update_.setInterval(ProgressUpdate);
        QObject::connect(&update_, &QTimer::timeout, &dialog_, [this, share] {
            if (!dialog_.isVisible() || progress_.stopRequested())
                return;
            if (!busyCursor_) {
                // The wait cursor would say that "Abbrechen" cannot be pressed.
                QApplication::changeOverrideCursor(Qt::BusyCursor);
                busyCursor_ = true;
            }
            if (share == Share::Known)
                dialog_.setValue(progress_.percent());
        });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        update_.start();
    }
    ~Waiting() { QApplication::restoreOverrideCursor(); }
    Waiting(const Waiting &) = delete;
    Waiting &operator=(const Waiting &) = delete;

private:
    void stop()
    {
        progress_.requestStop();
        stopped_();
    }

    WorkProgress &progress_;
    std::function<void()> stopped_;
    QProgressDialog dialog_;
    InputHold hold_;
    QTimer update_;
    bool busyCursor_ = false;
};

} // namespace

bool runInBackground(QWidget *window, const QString &label, const std::function<bool()> &prepare,
                     const std::function<void(WorkProgress &)> &work)
{
    WorkProgress progress;
    QEventLoop loop;
    // The work and the preparing look for the stop themselves.
    const Waiting waiting(window, label, Share::Known, progress, [] {});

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
    QObject::connect(&preparing, &QTimer::timeout, &loop, [&] {
        if (progress.stopRequested()) {
            preparing.stop();
            loop.quit();
        } else if (!prepare()) {
            preparing.stop();
            startWork();
        }
    });

    preparing.start();
    loop.exec();
    // Left before the work ended only when it was stopped while preparing,
    // or when the application quits: its loops end, and the work must end
    // before the window goes.
    if (!ended)
        progress.requestStop();
    if (worker.joinable())
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return !progress.stopRequested();
}

bool waitForOutsideWork(QWidget *window, const QString &label,
                        const std::function<void(const std::function<void()> &ended)> &start,
                        const std::function<void()> &stop)
{
    WorkProgress progress;
    QEventLoop loop;
    bool ended = false;
    {
        const Waiting waiting(window, label, Share::Unknown, progress, [&loop] { loop.quit(); });
        // Queued, so that a work that ends at once still ends the loop.
        start([&] {
            ended = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        // Left before the work ended when it was stopped, or when the
        // application quits.
        if (!ended)
            stop();
    }
    return ended && !progress.stopRequested();
}
