// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The two dialogs over the digits of the input field: "Lesart suchen …"
// ranks the 20 readings in each alphabet, "Bitstrom reparieren …" lists the
// repairs of lost, stray and misread digits. Each gives back, on "Übernehmen", the
// digits that the window's plain reading reads right; where there is
// nothing to work on, or no reading looks like text, each says so in one
// sentence instead. The window's fields and table show only its own
// alphabet, so for a reading in another one "Text kopieren" takes the
// place of "Übernehmen" and puts the text on the clipboard. The work is the
// reading engine's (window/reading_work.h, on a worker thread); these only
// show what it found.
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
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// What both dialogs share: a sentence on top, room for their own controls,
// a note on the alphabet where it is not the window's, and the buttons at
// the bottom.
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
    // "Übernehmen" for text in the window's alphabet, else "Text kopieren"
    // and the note why.
    void offerTextIn(qex::Alphabet alphabet);
    // What a double click does: the button offered.
    void choose();

private:
    // The text "Text kopieren" puts on the clipboard.
    [[nodiscard]] virtual QString textToCopy() const = 0;

    QVBoxLayout *layout_;
    QLabel *sentence_;
    QLabel *alphabetNote_;
    QDialogButtonBox *buttons_;
    QPushButton *takeOver_;
    QPushButton *copy_;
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
    void showChosen();
    [[nodiscard]] qex::Reading chosen() const;
    [[nodiscard]] QString textToCopy() const override;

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
    [[nodiscard]] QString textToCopy() const override;

    RepairFindings repair_;
    QTableWidget *table_ = nullptr;
    QPlainTextEdit *text_ = nullptr;
};
