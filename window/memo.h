// A multi-line text field for texts of any length. Qt lays out a paragraph
// that wraps at word boundaries in time that grows with the square of its
// longest run without a break, so a pasted bitstream of a megabyte would
// freeze the window. The memo watches its text and breaks lines anywhere once
// such a run appears, which lays out in linear time and shows a text without
// blanks exactly as word wrapping would.
#pragma once

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // Runs up to this length still wrap at word boundaries: the extra layout
    // work for them stays a small constant per character.
    static constexpr qsizetype LongRun = 500;

    explicit TMemo(QWidget *parent = nullptr);

    // The same as setPlainText(), without laying a long text out twice.
    void replaceText(const QString &text);

private:
    // Paragraphs longer than this keep their shaped layout between paints.
    static constexpr int LongParagraph = 4096;

    void followContents(int position, int charsRemoved, int charsAdded);
};
