// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A multi-line text field for texts of any length: a pasted megabyte of
// digits, without a single blank, lays out in linear time (see TMemoLayout)
// and keeps word wrapping for whatever words stand beside it. Its paragraphs
// run left to right whatever characters they hold, so nothing has to scan a
// paragraph for its direction, which for one without letters means the whole
// paragraph, at every blink of the cursor.
#pragma once

#include "window/given_picture.h"

#include <QPlainTextEdit>

#include <string_view>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // Pasting this many characters or more shows the wait cursor.
    static constexpr qsizetype LargeText = 100'000;
    // Paragraphs longer than this keep their shaped layout between paints.
    static constexpr qsizetype LongParagraph = 4096;
    // More digits than this are shown in paragraphs (see digitText); up to
    // this many, one paragraph's layout stays below some 300 MB.
    static constexpr std::size_t ManyDigits = std::size_t{1} << 23U;

    explicit TMemo(QWidget *parent = nullptr);

    // The text that shows `digits` here: the digits alone, in one paragraph;
    // more than ManyDigits in paragraphs of whole lines, up to LongParagraph
    // digits each, which wrap exactly as the one paragraph would. Qt lays a
    // paragraph out whole, at some 36 bytes a digit, 1.8 GB for 50 million;
    // of paragraphs it lays out only those in view.
    [[nodiscard]] QString digitText(std::string_view digits) const;

    // Empties the field as clear() does, and lets go of all that its text
    // held: a document keeps the room its edit history once took, some
    // 70 bytes a pasted line, until it goes.
    void empty();

    // Entries for the context menu, below Qt's own.
    void setContextActions(const QList<QAction *> &actions) { contextActions_ = actions; }
    // Entries for the context menu, right after Qt's "Einfügen".
    void setPasteActions(const QList<QAction *> &actions) { pasteActions_ = actions; }

    // Whether a picture pasted or dropped here (see pictureIn) is handed on
    // with pictureGiven() rather than taken as whatever text comes with it.
    void setTakesPictures(bool takes) { takesPictures_ = takes; }

    // Puts `text` where the cursor is, as a paste of it does: in place of
    // the selection, one step to undo.
    void pasteText(const QString &text);

signals:
    // A large paste has been laid out, under the wait cursor.
    void largeTextInserted();
    // A picture was pasted, or dropped (the cursor then stands where it
    // fell); whoever reads it pastes its digits with pasteText().
    void pictureGiven(const GivenPicture &picture);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    [[nodiscard]] QTextDocument *newDocument();

    QList<QAction *> contextActions_;
    QList<QAction *> pasteActions_;
    bool takesPictures_ = false;
};
