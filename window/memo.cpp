#include "memo.h"

#include <QAbstractTextDocumentLayout>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Only characters that surely let a line break end a run. Others may not
// (a no-break space, for one), and counting them in keeps the memo on the
// safe side.
[[nodiscard]] constexpr bool endsRun(QChar c) noexcept
{
    return c == u' ' || c == u'\t' || c == QChar::LineSeparator;
}

[[nodiscard]] bool hasLongRun(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = endsRun(c) ? 0 : run + 1;
        if (run > TMemo::LongRun)
            return true;
    }
    return false;
}

} // namespace

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Emitted before the layout hears of the change, so the new text is laid
    // out in the mode chosen for it.
    connect(document(), &QTextDocument::contentsChange, this, &TMemo::followContents);
}

// Only the paragraphs a change touched are looked at, so typing stays cheap.
// Once a long run has been seen the memo keeps breaking anywhere until its
// whole text is replaced.
void TMemo::followContents(int position, int /*charsRemoved*/, int charsAdded)
{
    const QTextDocument *const text = document();
    // An emptied memo keeps its mode for what comes next: replacing a text
    // empties the memo first, and switching back and forth in between would
    // leave the new text laid out in the wrong mode.
    if (text->isEmpty())
        return;
    const bool wholeTextReplaced = position == 0 && charsAdded >= text->characterCount() - 1;
    bool breakAnywhere = !wholeTextReplaced && wordWrapMode() == QTextOption::WrapAnywhere;
    const QTextBlock last = text->findBlock(position + charsAdded);
    for (QTextBlock block = text->findBlock(position); block.isValid(); block = block.next()) {
        // Without its cache, a paragraph is shaped anew for every paint and
        // every cursor move; for a long one that costs more than the memory.
        if (block.length() > LongParagraph)
            block.layout()->setCacheEnabled(true);
        if (!breakAnywhere && block.length() > LongRun)
            breakAnywhere = hasLongRun(block.text());
        if (block == last)
            break;
    }
    const QTextOption::WrapMode mode =
        breakAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (mode == wordWrapMode())
        return;
    // The layout hears of the change right after this. Told of the switch
    // first, the cursor would have the new paragraph laid out once more.
    const QSignalBlocker quiet(text->documentLayout());
    setWordWrapMode(mode);
}

// Switching modes lays out at once a paragraph that still holds lines, and the
// change then lays it out again. An emptied memo has nothing to lay out, so a
// whole new text is given its mode first.
void TMemo::replaceText(const QString &text)
{
    clear();
    setWordWrapMode(hasLongRun(text) ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
}
