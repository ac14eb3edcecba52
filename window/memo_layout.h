// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// The memos' paragraph layout. Qt wraps a paragraph at word boundaries in
// time that grows with the square of its longest run without a blank: every
// line inside such a run first looks for a blank to the run's end before it
// gives up and breaks anywhere. This layout breaks those lines anywhere
// straight away, which gives the same lines, and leaves every other line to
// word wrapping. A paragraph of a megabyte of digits is laid out in linear
// time, and words beside such a run still wrap at their blanks.
#pragma once

#include <QPlainTextDocumentLayout>

class TMemoLayout : public QPlainTextDocumentLayout {
    Q_OBJECT

public:
    // A line that starts inside a run longer than this breaks anywhere; the
    // rest of a run, up to this length, wraps as a word would. The extra work
    // for such a rest stays a small constant per character.
    static constexpr qsizetype LongRun = 500;

    explicit TMemoLayout(QTextDocument *document);

    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // How many digits a line holds in a paragraph of digits alone.
    [[nodiscard]] qsizetype digitsPerLine() const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    enum class SizeChange { Now, Later };

    [[nodiscard]] bool laysOut(const QTextBlock &block) const;
    [[nodiscard]] qreal lineWidth() const;
    void layOut(const QTextBlock &block, SizeChange sizeChange);

    int blockCount_ = 1;
    bool sizeChangePending_ = false;
};
