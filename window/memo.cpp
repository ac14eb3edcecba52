// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/memo.h"

#include "window/memo_layout.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

// A plain text field built for very long runs of digits. Its documents come from newDocument,
// which gives each its own layout and caches the shaping of long paragraphs; digitText cuts digits
// into paragraphs that fill whole lines of that layout. What is pasted goes through
// insertFromMimeData, which hands a picture on by signal or inserts the text through pasteText.
TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setDocument(newDocument());
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QTextDocument *TMemo::newDocument()
{
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new TMemoLayout(text));
    text->setDefaultFont(font());
    QTextOption option = text->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    text->setDefaultTextOption(option);

    // Without its cache, a paragraph is shaped anew for every paint and
    // every cursor move; for a long one that costs more than the memory.
    connect(text, &QTextDocument::contentsChange, this, [text](int position, int /*removed*/, int added) {
        // When the change reaches past the last block, this block is invalid and the loop runs to
        // the document's end.
        const QTextBlock last = text->findBlock(position + added);
        for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
            if (block.length() > LongParagraph)
                block.layout()->setCacheEnabled(true);
            if (block == last)
                break;
        }
    });
    return text;
}

void TMemo::empty()
{
    clear();
    // The editor points at the old document until the new one is set, so it is deleted last.
    QTextDocument *const old = document();
    setDocument(newDocument());
    delete old;
}

QString TMemo::digitText(std::string_view digits) const
{
    const auto count = static_cast<qsizetype>(digits.size());
    if (digits.size() <= ManyDigits)
        return QString::fromLatin1(digits.data(), count);
    const auto *layout = qobject_cast<const TMemoLayout *>(document()->documentLayout());
    const qsizetype line = layout != nullptr ? std::max<qsizetype>(1, layout->digitsPerLine()) : LongParagraph;
    // The longest multiple of a line within LongParagraph, but at least one line. If that limit
    // were 1000, lines of 80 digits would give 12 * 80 = 960.
    const qsizetype paragraph = std::max<qsizetype>(1, LongParagraph / line) * line;
    // One line break between paragraphs and none at the end: with paragraphs of 960, 2000 digits
    // need 1999 / 960 = 2 breaks, 1920 digits only one. The loop must fill exactly this size, as
    // the text starts uninitialized.
    QString text(count + (count - 1) / paragraph, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype at = 0; at < count; at += paragraph) {
        if (at > 0)
            *out++ = QLatin1Char('\n');
        const qsizetype length = std::min(paragraph, count - at);
        for (qsizetype i = 0; i < length; ++i)
            *out++ = QLatin1Char(digits[static_cast<std::size_t>(at + i)]);
    }
    return text;
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    // popup() returns at once, so the menu has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!pasteActions_.isEmpty()) {
        const QList<QAction *> standard = menu->actions();
        const auto paste = std::find_if(standard.begin(), standard.end(), [](const QAction *action) {
            return action->objectName() == QLatin1String("edit-paste");
        });
        // Null when paste is missing or last; insertActions then appends.
        QAction *const before =
            paste != standard.end() && std::next(paste) != standard.end() ? *std::next(paste) : nullptr;
        menu->insertActions(before, pasteActions_);
    }
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    menu->popup(event->globalPos());
}

// An image alone, without text, is taken where pictures are.
bool TMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return QPlainTextEdit::canInsertFromMimeData(source) || (takesPictures_ && source->hasImage());
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    if (takesPictures_) {
        if (std::optional<GivenPicture> picture = pictureIn(*source)) {
            emit pictureGiven(*picture);
            return;
        }
    }
    const QString text = source->text();
    // Null means no text at all; an empty text goes on and still replaces the selection.
    if (text.isNull())
        return;
    pasteText(text);
}

// Plain text goes straight into the document: the base class would first copy
// it into a document fragment of its own and then copy that.
void TMemo::pasteText(const QString &text)
{
    const bool large = text.size() >= LargeText;
    if (large)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextCursor cursor = textCursor();
    // Removing the selection and inserting the text become one undo step.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    // textCursor() gave a copy, so the new position has to be set back.
    setTextCursor(cursor);
    ensureCursorVisible();
    if (large) {
        QApplication::restoreOverrideCursor();
        emit largeTextInserted();
    }
}
