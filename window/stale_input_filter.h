// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// While the window works, under the wait cursor, the user may go on typing
// and clicking. The platform queues that input, and Qt hands it on when the
// work ends, to a window whose buttons and focus have changed meanwhile: a
// Return typed during a long cleaning would press whatever button has the
// focus afterwards. This filter drops key, mouse, wheel and touch input that
// was given while the work ran, going by the events' timestamps; input given
// afterwards acts as usual.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <optional>

class StaleInputFilter : public QObject {
    Q_OBJECT

public:
    // Filters the whole application's input for as long as it lives.
    explicit StaleInputFilter(QObject *parent);

    // Called when a stretch of work ends: input given since the last input
    // that was delivered, up to now, is dropped when it arrives.
    void workEnded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An input event's timestamp, in the platform's clock, and when it was
    // delivered, in ours: with both, "now" can be told in the platform's clock.
    struct Delivery {
        ulong timestamp;
        qint64 deliveredAt;
    };
    struct StaleSpan {
        ulong after;
        ulong until;
    };

    QElapsedTimer clock_;
    std::optional<Delivery> lastInput_;
    std::optional<StaleSpan> stale_;
};
