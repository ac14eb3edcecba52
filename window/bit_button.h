// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A push button with a kind, as the window's action buttons have: the kind
// gives the glyph and a caption where none is set. Which buttons Enter and
// Escape press is the window's to say; a focused button takes Enter itself.
#pragma once

#include <QPushButton>

enum class ButtonKind { Ok, Cancel, Close, Retry };

class TBitBtn : public QPushButton {
    Q_OBJECT

public:
    // An empty caption takes the kind's own.
    TBitBtn(ButtonKind kind, const QString &caption, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
