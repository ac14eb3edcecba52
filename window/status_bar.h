// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A status bar of fixed-width sunken panels, addressed by index from 0; the
// last panel stretches to the size grip at the right end. Like any status bar
// it is opaque: it covers whatever lies behind it when the window is small.
#pragma once

#include <QList>
#include <QWidget>

#include <cstdint>

class QLabel;
class QSizeGrip;

class TStatusBar : public QWidget {
    Q_OBJECT

public:
    TStatusBar(const QList<int> &panelWidths, QWidget *parent);

    void setPanelText(int index, const QString &text);
    // A count too wide for its panel is shortened visibly, with the full
    // count as the panel's tooltip.
    void setPanelCount(int index, std::uint64_t count);
    Q_INVOKABLE QString panelText(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QLabel *panel(int index) const;
    void layOutPanels();

    QList<int> widths_;
    QList<QLabel *> panels_;
    QSizeGrip *grip_;
};
