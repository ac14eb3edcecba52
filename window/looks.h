// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The window's fonts and colours, shared by its dialogs so that they look
// like the rest: the fonts asked for first, with the free look-alikes that
// Debian ships behind them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

class QWidget;

namespace looks {

inline const QColor Navy(0, 0, 128);
inline const QColor Yellow(255, 255, 0);
inline const QColor Green(0, 128, 0);
inline const QColor White(255, 255, 255);
inline const QColor Red(255, 0, 0);
inline const QColor Maroon(128, 0, 0);

[[nodiscard]] QFont sansFont(int pixelSize);
// Bold, as every field of digits and symbols shows them.
[[nodiscard]] QFont courierFont(int pixelSize);
// Bold italic, for the captions.
[[nodiscard]] QFont timesFont(int pixelSize);

void setColours(QWidget *widget, QPalette::ColorRole textRole, const QColor &text,
                QPalette::ColorRole backgroundRole = QPalette::NoRole, const QColor &background = {});

} // namespace looks
