// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "window/memo_layout.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <climits>
#include <cmath>

namespace {

// Only characters that surely let a line break end a run. Others may not
// (a no-break space, for one), and counting them in keeps the layout on the
// safe side.
[[nodiscard]] constexpr bool endsRun(QChar c) noexcept
{
    return c == u' ' || c == u'\t' || c == QChar::LineSeparator;
}

// Where the run that holds a position ends, for positions met in increasing
// order: each character is looked at once.
class RunEnds {
public:
    explicit RunEnds(const QString &text)
        : text_(text)
    {
    }

    [[nodiscard]] qsizetype runLeftAt(qsizetype position)
    {
        if (position >= end_) {
            end_ = position;
            while (end_ < text_.size() && !endsRun(text_[end_]))
                ++end_;
        }
        return end_ - position;
    }

private:
    const QString &text_;
    qsizetype end_ = 0;
};

} // namespace

TMemoLayout::TMemoLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
}

// Paragraphs no longer than a long run cannot hold one, and the document's
// own wrap mode, when it is not word wrapping, needs no help.
bool TMemoLayout::laysOut(const QTextBlock &block) const
{
    return block.isValid() && block.length() > LongRun &&
           document()->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
}

QRectF TMemoLayout::blockBoundingRect(const QTextBlock &block) const
{
    // The base class lays out a paragraph without lines when it is first
    // asked for its size; this gets there first. The view may be asking
    // while it adjusts to the document's size, so it hears of a new size
    // afterwards.
    if (laysOut(block) && block.layout()->lineCount() == 0)
        const_cast<TMemoLayout *>(this)->layOut(block, SizeChange::Later);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// A change inside one paragraph is laid out at once, as the base class does
// it; changes across paragraphs only drop the old lines, and each paragraph is
// laid out when it is next asked for.
void TMemoLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    QTextDocument *const text = document();
    const int blockCount = text->blockCount();
    const QTextBlock block = text->findBlock(from);
    const bool withinOneBlock =
        blockCount == blockCount_ && block == text->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
    blockCount_ = blockCount;
    if (!withinOneBlock || !laysOut(block)) {
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        return;
    }
    const qreal oldHeight = blockBoundingRect(block).height();
    layOut(block, SizeChange::Now);
    if (blockBoundingRect(block).height() == oldHeight)
        emit updateBlock(block);
    else
        emit update(QRectF(0., -text->documentMargin(), 1000000000., 1000000000.));
}

qreal TMemoLayout::lineWidth() const
{
    const QTextDocument *const text = document();
    qreal width = frameBoundingRect(text->rootFrame()).width();
    if (width <= 0)
        width = qreal(INT_MAX);
    return width - 2 * text->documentMargin();
}

// Laid out as layOut lays out a line inside a long run.
qsizetype TMemoLayout::digitsPerLine() const
{
    QTextLayout layout(QString(LongRun * 4, QLatin1Char('0')), document()->defaultFont());
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLeadingIncluded(true);
    line.setLineWidth(lineWidth());
    layout.endLayout();
    return line.textLength();
}

// The lines as the base class lays them out, but each with the wrap mode that
// keeps it linear.
void TMemoLayout::layOut(const QTextBlock &block, SizeChange sizeChange)
{
    QTextDocument *const text = document();
    const qreal margin = text->documentMargin();
    const qreal width = lineWidth();

    QTextLayout *const layout = block.layout();
    const QString paragraph = block.text();
    RunEnds runs(paragraph);
    QTextOption option = text->defaultTextOption();
    layout->setTextOption(option);
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const bool insideLongRun = runs.runLeftAt(line.textStart()) > LongRun;
        option.setWrapMode(insideLongRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(option);
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(margin, height));
        height += line.height();
        if (line.leading() < 0)
            height += std::ceil(line.leading());
    }
    layout->endLayout();
    layout->setTextOption(text->defaultTextOption());

    const int oldLineCount = text->lineCount();
    QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
    if (text->lineCount() == oldLineCount)
        return;
    if (sizeChange == SizeChange::Now) {
        emit documentSizeChanged(documentSize());
    } else if (!sizeChangePending_) {
        sizeChangePending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                sizeChangePending_ = false;
                emit documentSizeChanged(documentSize());
            },
            Qt::QueuedConnection);
    }
}
