// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/tests/drawn_picture.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <memory>

namespace qex::picture {
namespace {

// Fonts need a QGuiApplication; the offscreen platform needs no display.
void ensureGui()
{
    // An application that the test program has already made is used as it is.
    if (QGuiApplication::instance() != nullptr)
        return;
    // Must be set before the application is constructed, which is when Qt chooses its platform.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they are static and outlive this call.
    static int argc = 1;
    static char name[] = "drawing";
    static char *argv[] = {name, nullptr};
    // Lives as long as the test, and goes at its end, with what it holds of
    // fontconfig.
    static const std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

std::string png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string drawnPicture(const Drawing &drawing, std::string_view text)
{
    ensureGui();
    QFont font(drawing.font);
    font.setPixelSize(drawing.pixelSize);
    // Trimming drops the final newline, which would otherwise add an empty line to the picture's
    // height.
    const QStringList lines = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed().split('\n');
    const int lineHeight = drawing.pixelSize * 3 / 2;
    // At 20 pixels and three lines this gives 480 by 170: 24 × 20 wide, 3 × 30 + 4 × 20 high.
    QImage image(drawing.pixelSize * 24, lineHeight * int(lines.size()) + drawing.pixelSize * 4, QImage::Format_RGB32);
    const QColor ink = drawing.lightOnDark ? QColor(230, 230, 230) : QColor(20, 20, 30);
    image.fill(drawing.lightOnDark ? QColor(25, 30, 40) : QColor(250, 250, 245));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(ink);
    // Together the three calls turn the text about the picture's centre rather than its top left
    // corner; positive degrees turn clockwise.
    painter.translate(image.width() / 2.0, image.height() / 2.0);
    painter.rotate(drawing.degrees);
    painter.translate(-image.width() / 2.0, -image.height() / 2.0);
    // drawText takes the baseline, so at 20 pixels the lines sit at 60, 90 and 120.
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(drawing.pixelSize * 2, drawing.pixelSize * 3 + i * lineHeight, lines[i]);
    painter.end();
    return png(image);
}

} // namespace qex::picture
