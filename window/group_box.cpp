// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "window/group_box.h"

#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace {

// Paints the group box by hand: an etched frame whose top line sits at half the caption's height,
// then the caption in the gap left for it.
constexpr int CaptionLeft = 8;
constexpr int CaptionPadding = 1;

} // namespace

TGroupBox::TGroupBox(const QString &caption, QWidget *parent)
    : QGroupBox(caption, parent)
{
}

void TGroupBox::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // Padding counts on both sides: a title 60 pixels wide gets a rectangle 62 wide.
    const QRect caption(CaptionLeft, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding, metrics.height());
    const int frameTop = caption.top() + caption.height() / 2;

    painter.save();
    // The clip must be lifted before the title is drawn, or it would cut the text away.
    painter.setClipRegion(QRegion(rect()) - caption);
    qDrawShadeRect(&painter, QRect(0, frameTop, width(), height() - frameTop), palette(), true, 1, 0);
    painter.restore();
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextHideMnemonic, palette(), isEnabled(), title(),
                          QPalette::WindowText);
}
