// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/looks.h"

#include <QStringList>
#include <QWidget>

namespace looks {
namespace {

// Builds the fonts from family lists in order of preference, sized in pixels so that they do not
// follow the screen's DPI, and colours widgets through their palettes.
QFont pixelFont(const QStringList &families, int pixelSize, bool bold = false, bool italic = false)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace

QFont sansFont(int pixelSize)
{
    return pixelFont({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}, pixelSize);
}

QFont courierFont(int pixelSize)
{
    return pixelFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, pixelSize, true);
}

QFont timesFont(int pixelSize)
{
    return pixelFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")}, pixelSize, true, true);
}

// Changes a copy of the widget's palette and sets it back, so roles not named here keep their
// colours and repeated calls add up. Without a background role, the background colour is ignored.
void setColours(QWidget *widget, QPalette::ColorRole textRole, const QColor &text, QPalette::ColorRole backgroundRole,
                const QColor &background)
{
    QPalette palette = widget->palette();
    palette.setColor(textRole, text);
    if (backgroundRole != QPalette::NoRole)
        palette.setColor(backgroundRole, background);
    widget->setPalette(palette);
}

} // namespace looks
