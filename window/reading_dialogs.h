// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The two dialogs over the digits of the input field: "Lesart suchen …"
// ranks the 20 readings, "Bitstrom reparieren …" lists the repairs of lost
// and stray digits. Each gives back, on "Übernehmen", the digits that the
// window's plain reading reads right; where there is nothing to work on, or
// no reading looks like text, each says so in one sentence instead. The
// work is the reading engine's (window/reading_work.h, on a worker thread);
// these only show what it found.
#pragma once

#include "window/reading_work.h"

#include "reading/best_reading.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QVBoxLayout;

// What both dialogs share: a sentence on top, room for their own controls,
// and the buttons at the bottom.
class ReadingWorkDialog : public QDialog {
    Q_OBJECT

protected:
    ReadingWorkDialog(const char *name, const QString &title, QWidget *parent);

    // Shows only `sentence` and a button to close.
    void sayOnly(const QString &sentence);
    void setSentence(const QString &sentence);
    [[nodiscard]] QTableWidget *addTable(const char *name, const QStringList &headers);
    // A read-only text field in the colours of the window's output field.
    [[nodiscard]] QPlainTextEdit *addTextField(const char *name, int pixelSize, int lines);

private:
    QVBoxLayout *layout_;
    QLabel *sentence_;
    QDialogButtonBox *buttons_;
};

class ReadingDialog : public ReadingWorkDialog {
    Q_OBJECT

public:
    // `findings`: over the cleaned digits of the input field.
    ReadingDialog(ReadingFindings findings, QWidget *parent);

    // The digits as the plain reading reads them under the reading chosen,
    // handed over: the dialog keeps none.
    [[nodiscard]] std::string takeDigits();

private:
    void showStart();

    std::string digits_;
    std::vector<qex::ReadingScore> ranking_;
    QTableWidget *table_ = nullptr;
    QPlainTextEdit *start_ = nullptr;
};

class RepairDialog : public ReadingWorkDialog {
    Q_OBJECT

public:
    // `findings`: over the cleaned digits of the input field.
    RepairDialog(RepairFindings findings, QWidget *parent);

    // The repaired digits as the plain reading reads them, handed over: the
    // dialog keeps none.
    [[nodiscard]] std::string takeDigits();

private:
    void showPlace();

    RepairFindings repair_;
    std::vector<std::size_t> repairSymbols_; // each repair's symbol in the repaired text
    QTableWidget *table_ = nullptr;
    QPlainTextEdit *text_ = nullptr;
};
