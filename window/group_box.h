// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// A group box whose etched frame line runs through the middle of its caption,
// broken where the caption stands. Styles that put the caption above the
// frame would push the frame down into the controls placed near the top.
#pragma once

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT

public:
    TGroupBox(const QString &caption, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
