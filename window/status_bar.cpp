// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/status_bar.h"

#include "window/count_text.h"

#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

TStatusBar::TStatusBar(const QList<int> &panelWidths, QWidget *parent)
    : QWidget(parent)
    , widths_(panelWidths)
    , grip_(new QSizeGrip(this))
{
    setAutoFillBackground(true);
    for (int index = 0; index < widths_.size(); ++index) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setIndent(2);
        panels_.append(label);
    }
    layOutPanels();
}

QLabel *TStatusBar::panel(int index) const
{
    Q_ASSERT_X(index >= 0 && index < panels_.size(), "TStatusBar", "no panel with this index");
    return panels_[index];
}

void TStatusBar::setPanelText(int index, const QString &text)
{
    panel(index)->setText(text);
}

void TStatusBar::setPanelCount(int index, std::uint64_t count)
{
    QLabel *label = panel(index);
    const QFontMetrics metrics = label->fontMetrics();
    const int room = label->contentsRect().width() - 2 * label->margin() - label->indent();
    // The panel cuts its text off at its edge; a glyph's ink ends a little
    // before its advance, so the last pixel of advance may go.
    const QString shown =
        fittingCount(count, [&](const QString &text) { return metrics.horizontalAdvance(text) <= room + 1; });
    label->setText(shown);
    label->setToolTip(shown == QString::number(count) ? QString() : QString::number(count));
}

QString TStatusBar::panelText(int index) const
{
    return panel(index)->text();
}

void TStatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutPanels();
}

// Each panel ends where the widths so far add up to; the last one reaches the
// grip, whatever its own width.
void TStatusBar::layOutPanels()
{
    const QSize gripSize = grip_->sizeHint().boundedTo(QSize(height(), height()));
    grip_->setGeometry(width() - gripSize.width(), height() - gripSize.height(), gripSize.width(), gripSize.height());
    int left = 0;
    for (int index = 0; index < panels_.size(); ++index) {
        const bool last = index == panels_.size() - 1;
        const int right = last ? std::max(left, width() - gripSize.width()) : left + widths_[index];
        panels_[index]->setGeometry(left, 0, right - left, height());
        left = right;
    }
}
