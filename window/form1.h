// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The tool's one window: the input and output memos, the action buttons, the
// coding table and the status bar. Its handlers read the controls, hand the
// work to the coding library and show what comes back; the shared values live
// in the DecoderState that the program owns. Pictures pasted, dropped or
// chosen are read by the program at `pictureReader` (qex-read-picture);
// without one, the window says that it is missing.
#pragma once

#include "window/availability.h"

#include <QString>
#include <QWidget>

#include <cstddef>
#include <string>

namespace qex {
struct DecoderState;
}

struct GivenPicture;

class QAction;
class QFrame;
class QLabel;
class StaleInputFilter;
class TBitBtn;
class MemoLink;
class TCountEdit;
class TGroupBox;
class TMemo;
class TStatusBar;
class TStringGrid;
class WorkProgress;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(qex::DecoderState &state, QString pictureReader = {}, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createPanel();
    void createInputGroup();
    void createControlGroup();
    void createTableGroup();
    void createStatusBar();
    void setTabOrderChain();
    void connectHandlers();
    void createReadingActions();

    void FormCreate();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn6Click();

    // "Lesart suchen …" and "Bitstrom reparieren …": the reading engine
    // works on the digits of Memo1 on a worker thread, then a dialog shows
    // what it found; the digits the user takes over replace Memo1's, cleaned.
    void searchReading();
    void repairStream();
    template <typename Dialog, typename Findings>
    void workOnDigits(const QString &doing, Findings (*work)(std::string, WorkProgress &, std::size_t));
    void takeDigitsOver(std::string digits);

    // "Bild einlesen …", a picture pasted or dropped on Memo1: its digits
    // go into Memo1 as a paste of them would; a stopped reading, or a
    // picture without digits, changes nothing. One picture at a time.
    void choosePicture();
    void readPicture(const GivenPicture &picture);
    void showPictureProblem(const QString &problem);

    enum class TextShown { Raw, CleanDigits };
    // Cleans `text` as "Bitstrom bereigen" cleans Memo1's; a text that
    // shows clean digits as Memo1 shows them after a cleaning is shown as
    // it is.
    void clean(QString text, TextShown shown);

    void applyAvailability(Moment moment);
    void showEmptyInputWarning();
    void setCountColumn(const QStringList &counts);

    qex::DecoderState &state_;
    QString pictureReader_;
    StaleInputFilter *staleInput_;
    bool readingPicture_ = false;
    QString pictureFolder_;

    QFrame *Panel1 = nullptr;
    TGroupBox *GroupBox1 = nullptr;
    TGroupBox *GroupBox2 = nullptr;
    TGroupBox *GroupBox3 = nullptr;
    TMemo *Memo1 = nullptr;
    TMemo *Memo2 = nullptr;
    TCountEdit *Edit1 = nullptr;
    TCountEdit *Edit2 = nullptr;
    TBitBtn *BitBtn1 = nullptr;
    TBitBtn *BitBtn2 = nullptr;
    TBitBtn *BitBtn3 = nullptr;
    TBitBtn *BitBtn4 = nullptr;
    TBitBtn *BitBtn6 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
    QLabel *StaticText3 = nullptr;
    QLabel *StaticText4 = nullptr;
    QLabel *StaticText5 = nullptr;
    QLabel *StaticText6 = nullptr;
    QLabel *StaticText7 = nullptr;
    QLabel *StaticText8 = nullptr;
    QLabel *StaticText9 = nullptr;
    TStringGrid *StringGrid1 = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    MemoLink *link_ = nullptr;
    QAction *searchReadingAction_ = nullptr;
    QAction *repairStreamAction_ = nullptr;
    QAction *readPictureAction_ = nullptr;
};
