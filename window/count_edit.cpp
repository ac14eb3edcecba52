// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "window/count_edit.h"

#include "window/count_text.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// QLineEdit keeps this margin on each side of its text.
constexpr int TextMargin = 2;

} // namespace

TCountEdit::TCountEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setEnabled(false);
    QPalette readable = palette();
    readable.setColor(QPalette::Disabled, QPalette::Text, readable.color(QPalette::Active, QPalette::Text));
    setPalette(readable);
}

// Text wider than the field would make it scroll to its end and show the last
// digits as if they were the whole count. A text that leaves no pixel for the
// cursor scrolls by that one pixel, which only a glyph's side bearing fills,
// so it still reads in full.
void TCountEdit::setCount(std::uint64_t count)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    const int room = contents.width() - 2 * TextMargin;
    const QFontMetricsF metrics(font());
    const QString shown = fittingCount(
        count, [&](const QString &text) { return qRound(metrics.horizontalAdvance(text)) <= room; });
    setText(shown);
    setToolTip(shown == QString::number(count) ? QString() : QString::number(count));
}
