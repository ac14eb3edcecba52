// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/bit_button.h"

#include "window/plain_key.h"

#include <QKeyEvent>
#include <QStyle>

namespace {

// Turns a button's kind into its look and settles which keys it keeps. The constructor asks the
// two lookup functions for a glyph and, where the caller gave no caption, a text; the key handler
// then treats every kind alike.
QStyle::StandardPixmap glyphOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Ok: return QStyle::SP_DialogOkButton;
    case ButtonKind::Cancel: return QStyle::SP_DialogCancelButton;
    case ButtonKind::Close: return QStyle::SP_DialogCloseButton;
    case ButtonKind::Retry: return QStyle::SP_DialogRetryButton;
    }
    return QStyle::SP_DialogOkButton;
}

QString captionOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Ok: return QStringLiteral("OK");
    case ButtonKind::Cancel: return QStringLiteral("Abbrechen");
    // The ampersand marks the letter that works with Alt, here C.
    case ButtonKind::Close: return QStringLiteral("S&chließen");
    case ButtonKind::Retry: return QStringLiteral("&Wiederholen");
    }
    return {};
}

} // namespace

TBitBtn::TBitBtn(ButtonKind kind, const QString &caption, QWidget *parent)
    : QPushButton(caption.isEmpty() ? captionOf(kind) : caption, parent)
{
    QIcon glyph = style()->standardIcon(glyphOf(kind), nullptr, this);
    // A style may have no retry icon; the reload arrow then stands in.
    if (glyph.isNull() && kind == ButtonKind::Retry)
        glyph = style()->standardIcon(QStyle::SP_BrowserReload, nullptr, this);
    setIcon(glyph);
    // Inside a dialog, Qt would otherwise let Enter press this button while another control has
    // the focus.
    setAutoDefault(false);
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    // A focused button takes Enter for itself, whatever its kind; Escape goes
    // on to the window, which presses the cancel button.
    if (isPlainKey(*event, {Qt::Key_Return, Qt::Key_Enter})) {
        click();
        event->accept();
        return;
    }
    if (isPlainKey(*event, {Qt::Key_Escape})) {
        event->ignore();
        return;
    }
    // Other keys, such as Space, keep Qt's usual handling.
    QPushButton::keyPressEvent(event);
}
