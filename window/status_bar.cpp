#include "status_bar.h"

#include <QLabel>
#include <QSizeGrip>

#include <algorithm>

TStatusBar::TStatusBar(const QList<int> &panelWidths, QWidget *parent)
    : QWidget(parent)
    , widths_(panelWidths)
    , grip_(new QSizeGrip(this))
{
    for (int index = 0; index < widths_.size(); ++index) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        panels_.append(panel);
    }
    layOutPanels();
}

void TStatusBar::setPanelText(int index, const QString &text)
{
    if (index >= 0 && index < panels_.size())
        panels_[index]->setText(text);
}

QString TStatusBar::panelText(int index) const
{
    if (index < 0 || index >= panels_.size())
        return {};
    return panels_[index]->text();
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
