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

namespace {

// Paragraphs longer than this keep their shaped layout between paints.
constexpr int LongParagraph = 4096;

} // namespace

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    auto *text = new QTextDocument(this);
    text->setDocumentLayout(new TMemoLayout(text));
    setDocument(text);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextOption option = text->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    text->setDefaultTextOption(option);

    // Without its cache, a paragraph is shaped anew for every paint and
    // every cursor move; for a long one that costs more than the memory.
    connect(text, &QTextDocument::contentsChange, this, [text](int position, int /*removed*/, int added) {
        const QTextBlock last = text->findBlock(position + added);
        for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
            if (block.length() > LongParagraph)
                block.layout()->setCacheEnabled(true);
            if (block == last)
                break;
        }
    });
}

void TMemo::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!contextActions_.isEmpty()) {
        menu->addSeparator();
        menu->addActions(contextActions_);
    }
    menu->popup(event->globalPos());
}

// Plain text goes straight into the document: the base class would first copy
// it into a document fragment of its own and then copy that.
void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly() || !source)
        return;
    const QString text = source->text();
    if (text.isNull())
        return;
    const bool large = text.size() >= LargeText;
    if (large)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    if (large) {
        QApplication::restoreOverrideCursor();
        emit largeTextInserted();
    }
}
