// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/memo_link.h"

#include "rules/symbol_code_table.h"

#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <array>

namespace {

// Each field's highlight is its own colours the other way round.
QTextEdit::ExtraSelection highlightOf(const QPlainTextEdit *memo, int begin, int end)
{
    // The cursor built here belongs to the highlight alone, so setting its positions leaves the
    // user's own cursor and selection where they are. With `begin` equal to `end` it selects
    // nothing.
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(memo->document());
    selection.cursor.setPosition(begin);
    selection.cursor.setPosition(end, QTextCursor::KeepAnchor);
    selection.format.setBackground(memo->palette().color(QPalette::Text));
    selection.format.setForeground(memo->palette().color(QPalette::Base));
    return selection;
}

// Scrolls so that `position` is in view, without moving the user's cursor:
// the vertical scroll bar of a plain-text field counts the visual lines.
void reveal(QPlainTextEdit *memo, int position)
{
    const QTextBlock block = memo->document()->findBlock(position);
    const QTextLayout *layout = block.layout();
    // Without lines in its layout a paragraph has no visual line to scroll to, and
    // lineForTextPosition() would have none to return.
    if (!block.isValid() || layout == nullptr || layout->lineCount() == 0)
        return;
    // firstLineNumber() counts the visual lines of the paragraphs before this one. If it is 12 and
    // the position lies in the paragraph's third line (number 2), the line sought is 14.
    const int line = block.firstLineNumber() + layout->lineForTextPosition(position - block.position()).lineNumber();
    QScrollBar *bar = memo->verticalScrollBar();
    // At least 1, so that a field lower than one line still compares sensibly below.
    const int visibleLines = std::max(1, memo->viewport()->height() / memo->fontMetrics().lineSpacing());
    if (line < bar->value() || line >= bar->value() + visibleLines)
        bar->setValue(line - visibleLines / 3);
}

[[nodiscard]] qex::Span selectionOf(const QPlainTextEdit *memo)
{
    // Anchor and position are handed on as they stand, and the anchor is the later one when the
    // user selected backwards. characterCount() includes the final paragraph separator, which is
    // no character of the text, hence the 1 taken off.
    const QTextCursor cursor = memo->textCursor();
    return qex::spanOfSelection(static_cast<std::size_t>(cursor.anchor()), static_cast<std::size_t>(cursor.position()),
                                static_cast<std::size_t>(memo->document()->characterCount() - 1));
}

QTextEdit::ExtraSelection highlightOf(const QPlainTextEdit *memo, qex::Span span)
{
    return highlightOf(memo, static_cast<int>(span.begin), static_cast<int>(span.end));
}

} // namespace

MemoLink::MemoLink(QPlainTextEdit *digits, QPlainTextEdit *text, QTableWidget *grid, QObject *parent)
    : QObject(parent)
    , digits_(digits)
    , text_(text)
    , grid_(grid)
{
    // Both signals are needed, since a selection can change while the cursor's position stays. One
    // action may thus call a follower twice, which repeats the same result. Following sets extra
    // selections and scrolls but moves no text cursor, so the two fields do not set each other
    // off.
    connect(digits_, &QPlainTextEdit::cursorPositionChanged, this, &MemoLink::followDigits);
    connect(digits_, &QPlainTextEdit::selectionChanged, this, &MemoLink::followDigits);
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, &MemoLink::followText);
    connect(text_, &QPlainTextEdit::selectionChanged, this, &MemoLink::followText);
    connect(digits_, &QPlainTextEdit::textChanged, this, &MemoLink::unlink);
    connect(text_, &QPlainTextEdit::textChanged, this, &MemoLink::unlink);
}

void MemoLink::digitsShown()
{
    const QTextDocument *shown = digits_->document();
    digitsDocument_ = shown;
    digitsRevision_ = shown->revision();
    // Breaks the link until textShown() has recorded the text that belongs to these digits, so
    // digitsShown() has to come first.
    textRevision_ = -1;
    // A paragraph's length counts its separator: 80 digits make a length of 81. The first
    // paragraph speaks for the others, as they are equally long but for the last.
    paragraphDigits_ = shown->blockCount() > 1 ? static_cast<std::size_t>(shown->firstBlock().length() - 1) : 0;
}

void MemoLink::textShown(std::size_t groupCount)
{
    // A `groupCount` of 0 leaves the fields unlinked, see linked().
    textDocument_ = text_->document();
    textRevision_ = textDocument_->revision();
    groupCount_ = groupCount;
}

bool MemoLink::linked() const
{
    // Revisions alone would not do, since a new document can reach the same number as the old one.
    // The QPointers become null when their document goes, so a new one at the same address is not
    // mistaken for it.
    return groupCount_ > 0 && digits_->document() == digitsDocument_ && text_->document() == textDocument_ &&
           digits_->document()->revision() == digitsRevision_ && text_->document()->revision() == textRevision_;
}

void MemoLink::unlink()
{
    // This runs at each text change. Without the check, typing in an unlinked field would keep
    // clearing the rows the user has selected in the table.
    if (!active_)
        return;
    active_ = false;
    clearHighlights();
}

void MemoLink::followDigits()
{
    if (!linked())
        return;
    // The selection goes to characters and back to digits, which widens it to the whole groups it
    // touches.
    const qex::Span characters = qex::charactersOfDigits(digitSelection(), groupCount_);
    show(qex::digitsOfCharacters(characters, groupCount_), characters);
    // When show() found no characters it has left no highlight, and there is nothing to scroll to.
    // The field the user is working in is not scrolled.
    if (!text_->extraSelections().isEmpty())
        reveal(text_, text_->extraSelections().front().cursor.selectionStart());
}

void MemoLink::followText()
{
    if (!linked())
        return;
    const qex::Span characters = selectionOf(text_);
    show(qex::digitsOfCharacters(characters, groupCount_), characters);
    if (!digits_->extraSelections().isEmpty())
        reveal(digits_, digits_->extraSelections().front().cursor.selectionStart());
}

// Both sides are highlighted, the selected one too, in whole groups and the
// characters they made; digits after the last whole group highlight nothing.
void MemoLink::show(qex::Span digits, qex::Span characters)
{
    // Set even when nothing gets highlighted; unlink() then merely clears once more.
    active_ = true;
    if (characters.empty()) {
        clearHighlights();
        return;
    }
    digits_->setExtraSelections({digitHighlight(digits)});
    text_->setExtraSelections({highlightOf(text_, characters)});
    selectSymbolRows(characters);
}

// Each paragraph break is a place of its own: one after every
// paragraphDigits_ digits.
std::size_t MemoLink::digitAt(int position) const
{
    // A paragraph and its break take paragraphDigits_ + 1 places. With 80 digits each, place 80
    // (end of the first paragraph) and place 81 (start of the second) both give digit 80.
    const auto place = static_cast<std::size_t>(position);
    return paragraphDigits_ == 0 ? place : place - place / (paragraphDigits_ + 1);
}

int MemoLink::positionOf(std::size_t digit) const
{
    // With 80 digits a paragraph, digit 79 is at 79 and digit 80 at 81: the start of the next
    // paragraph, not the end of the one before.
    return static_cast<int>(paragraphDigits_ == 0 ? digit : digit + digit / paragraphDigits_);
}

qex::Span MemoLink::digitSelection() const
{
    const QTextCursor cursor = digits_->textCursor();
    // The last argument is the number of digits: 200 of them in paragraphs of 80 have 202 places,
    // and 202 - 202 / 81 is 200.
    return qex::spanOfSelection(digitAt(cursor.anchor()), digitAt(cursor.position()),
                                digitAt(digits_->document()->characterCount() - 1));
}

// A highlight ends after its last digit, not after the paragraph break
// that may follow it.
QTextEdit::ExtraSelection MemoLink::digitHighlight(qex::Span digits) const
{
    const int begin = positionOf(digits.begin);
    // With paragraphs of 80, digits 70 to 80 end at positionOf(79) + 1 = 80, while positionOf(80)
    // would be 81 and take in the break. An empty span is kept apart because its `end` may be 0.
    return highlightOf(digits_, begin, digits.empty() ? begin : positionOf(digits.end - 1) + 1);
}

void MemoLink::clearHighlights()
{
    digits_->setExtraSelections({});
    text_->setExtraSelections({});
    grid_->clearSelection();
}

void MemoLink::selectSymbolRows(qex::Span characters)
{
    QTextCursor cursor(text_->document());
    cursor.setPosition(static_cast<int>(characters.begin));
    cursor.setPosition(static_cast<int>(characters.end), QTextCursor::KeepAnchor);
    // One flag for each code value, so a character that occurs often selects its row once.
    // Characters without a code value are passed over.
    std::array<bool, qex::SymbolCount> present{};
    for (const QChar c : cursor.selectedText()) {
        if (const auto value = qex::codeValueOf(static_cast<char>(c.toLatin1())))
            present[*value] = true;
    }

    // Grid row 0 is the header: the rows of the table are the code values.
    QItemSelection rows;
    // Going up through the values puts the lowest row first in `rows`, and that is the one
    // scrolled to below. Column 0 stays out of the selection.
    for (std::size_t value = 0; value < present.size(); ++value) {
        if (present[value]) {
            const int row = static_cast<int>(value);
            rows.select(grid_->model()->index(row, 1), grid_->model()->index(row, grid_->columnCount() - 1));
        }
    }
    // Replaces the former selection in one step; with no rows found it just clears it.
    grid_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (!rows.isEmpty())
        grid_->scrollTo(rows.front().topLeft());
}
