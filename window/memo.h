// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A multi-line text field for texts of any length: a pasted megabyte of
// digits, without a single blank, lays out in linear time (see TMemoLayout)
// and keeps word wrapping for whatever words stand beside it. Its paragraphs
// run left to right whatever characters they hold, so nothing has to scan a
// paragraph for its direction, which for one without letters means the whole
// paragraph, at every blink of the cursor.
#pragma once

#include <QPlainTextEdit>

class TMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    // Pasting this many characters or more shows the wait cursor.
    static constexpr qsizetype LargeText = 100'000;

    explicit TMemo(QWidget *parent = nullptr);

    // Entries for the context menu, below Qt's own.
    void setContextActions(const QList<QAction *> &actions) { contextActions_ = actions; }

signals:
    // A large paste has been laid out, under the wait cursor.
    void largeTextInserted();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    QList<QAction *> contextActions_;
};
