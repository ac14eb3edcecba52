// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Links the two text fields while the lower one holds the decoding of the
// digits that the upper one shows, untouched since: selecting characters in
// either, or just placing the cursor there, highlights what made them or
// what they made in the other, scrolls it into view, and selects the rows of
// their symbols in the coding table. Highlights are extra selections, never
// changes of the text; an edit of either field ends the link.
#pragma once

#include "rules/group_spans.h"

#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

class QTableWidget;

class MemoLink : public QObject {
    Q_OBJECT

public:
    MemoLink(QPlainTextEdit *digits, QPlainTextEdit *text, QTableWidget *grid, QObject *parent);

    // The digit field has just been given clean digits, in one paragraph or
    // in paragraphs of equal length but for the last (TMemo::digitText).
    void digitsShown();
    // The text field has just been given the decoding of the first
    // `groupCount` groups of those digits.
    void textShown(std::size_t groupCount);

private:
    [[nodiscard]] bool linked() const;
    void unlink();
    void followDigits();
    void followText();
    void show(qex::Span digits, qex::Span characters);
    void selectSymbolRows(qex::Span characters);
    void clearHighlights();
    // Between places in the digit field and digits, across paragraph breaks.
    [[nodiscard]] std::size_t digitAt(int position) const;
    [[nodiscard]] int positionOf(std::size_t digit) const;
    [[nodiscard]] qex::Span digitSelection() const;
    [[nodiscard]] QTextEdit::ExtraSelection digitHighlight(qex::Span digits) const;

    QPlainTextEdit *digits_;
    QPlainTextEdit *text_;
    QTableWidget *grid_;
    // The fields' documents and their revisions when they were given what
    // they show; any edit moves a revision on, and a field may be given a
    // new document.
    QPointer<const QTextDocument> digitsDocument_;
    QPointer<const QTextDocument> textDocument_;
    int digitsRevision_ = -1;
    int textRevision_ = -1;
    std::size_t groupCount_ = 0;
    std::size_t paragraphDigits_ = 0; // of each of the digit field's paragraphs; 0 for one
    bool active_ = false;
};
