// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Reading the digits off a picture for the window. The reading is
// qex-read-picture's (picture/reader_process.h), a program of its own: the
// window only starts it with QProcess, hands it the picture and reads its
// answer, so that Tesseract never loads into the window, and a picture that
// takes long leaves the window free.
#pragma once

#include "window/given_picture.h"

#include "picture/digits_read.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>

class QWidget;

// One run of the reader at `reader`: start() starts it, and ended() comes
// once, later, on the window's thread, whatever happened: an answer, a
// reader that is missing, fails or takes longer than the picture layer
// allows. cancel() and the destructor kill a reader that still runs.
class PictureReading : public QObject {
    Q_OBJECT

public:
    explicit PictureReading(QString reader, QObject *parent = nullptr);
    ~PictureReading() override;
    PictureReading(const PictureReading &) = delete;
    PictureReading &operator=(const PictureReading &) = delete;

    // Once for each PictureReading.
    void start(const GivenPicture &picture);
    // ended() does not come.
    void cancel();

    // The digits read, or the problem; once ended() has come.
    [[nodiscard]] const qex::picture::DigitsRead &result() const { return result_; }

signals:
    void ended();

private:
    void takeReply();
    void end(qex::picture::DigitsRead result);
    void killReader();

    QString reader_;
    QProcess process_;
    QTimer deadline_;
    std::string reply_;
    qex::picture::DigitsRead result_;
    bool ended_ = false;
    bool cancelled_ = false;
};

// Reads `picture` with the reader at `reader` while the window waits as for
// its other long work (window/background_work.h): the wait cursor, and after
// a moment "Bild wird gelesen …" with "Abbrechen". Nothing when stopped.
[[nodiscard]] std::optional<qex::picture::DigitsRead> readPictureInWindow(QWidget *window, const QString &reader,
                                                                          const GivenPicture &picture);
