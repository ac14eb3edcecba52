// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "window/stale_input_filter.h"

#include <QCoreApplication>
#include <QInputEvent>

StaleInputFilter::StaleInputFilter(QObject *parent)
    : QObject(parent)
{
    clock_.start();
    QCoreApplication::instance()->installEventFilter(this);
}

// Nothing is delivered while the work runs, so the last input delivered came
// before it, and whatever input is given after that and is still waiting was
// given during the work. Without any input seen so far (work the program
// started itself) there is nothing to go by, and nothing is dropped.
void StaleInputFilter::workEnded()
{
    if (!lastInput_)
        return;
    const qint64 sinceLastInput = clock_.nsecsElapsed() - lastInput_->deliveredAt;
    const auto milliseconds = static_cast<ulong>((sinceLastInput + 999'999) / 1'000'000);
    stale_ = StaleSpan{lastInput_->timestamp, lastInput_->timestamp + milliseconds};
}

// Events without a timestamp (0) are not the platform's and are let through.
// The differences are unsigned so that a platform clock that wraps around
// lets input through rather than dropping it.
bool StaleInputFilter::eventFilter(QObject * /*watched*/, QEvent *event)
{
    if (!event->isInputEvent())
        return false;
    const ulong timestamp = static_cast<QInputEvent *>(event)->timestamp();
    if (timestamp == 0)
        return false;
    if (stale_) {
        const ulong sinceLast = timestamp - stale_->after;
        if (sinceLast > 0 && sinceLast <= stale_->until - stale_->after) {
            // A dropped shortcut key must not trigger the shortcut either.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            return true;
        }
    }
    if (event->spontaneous())
        lastInput_ = Delivery{timestamp, clock_.nsecsElapsed()};
    return false;
}
