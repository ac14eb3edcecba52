// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/picture_reading.h"

#include "window/background_work.h"

#include "picture/reader_process.h"

#include <QFile>

using qex::picture::DigitsRead;
using qex::picture::outcomeOf;
using qex::picture::ReaderEnd;

PictureReading::PictureReading(QString reader, QObject *parent)
    : QObject(parent)
    , reader_(std::move(reader))
{
    deadline_.setSingleShot(true);
    deadline_.setInterval(qex::picture::ReaderTimeoutSeconds * 1000);
}

PictureReading::~PictureReading()
{
    killReader();
}

void PictureReading::start(const GivenPicture &picture)
{
    if (!qex::picture::readerExists(QFile::encodeName(reader_).toStdString())) {
        end(outcomeOf(ReaderEnd::Missing, {}));
        return;
    }
    if (!picture.file.isEmpty()) {
        // The reader could not be started on a file that cannot be read, and
        // would be taken for missing.
        if (QFile file(picture.file); !file.open(QIODevice::ReadOnly)) {
            end({.text = {}, .confidence = {}, .problem = "die Datei ließ sich nicht öffnen"});
            return;
        }
        process_.setStandardInputFile(picture.file);
    }
    process_.setStandardErrorFile(QProcess::nullDevice());
    connect(&process_, &QProcess::readyReadStandardOutput, this, &PictureReading::takeReply);
    connect(&process_, &QProcess::finished, this, [this](int status, QProcess::ExitStatus exit) {
        takeReply();
        end(exit == QProcess::NormalExit && status == 0 ? outcomeOf(ReaderEnd::Answered, reply_)
                                                        : outcomeOf(ReaderEnd::Failed, {}));
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            end(outcomeOf(ReaderEnd::NotStarted, {}));
    });
    connect(&deadline_, &QTimer::timeout, this, [this] {
        killReader();
        end(outcomeOf(ReaderEnd::TooSlow, {}));
    });

    // The reader takes no arguments: the picture comes on its standard input.
    process_.start(reader_, {}, picture.file.isEmpty() ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    if (picture.file.isEmpty()) {
        // Written as the reader reads, while the window goes on.
        process_.write(picture.bytes);
        process_.closeWriteChannel();
    }
    deadline_.start();
}

void PictureReading::takeReply()
{
    const QByteArray got = process_.readAllStandardOutput();
    if (reply_.size() < qex::picture::MaxReplyBytes)
        reply_.append(got.constData(), static_cast<std::size_t>(got.size()));
}

void PictureReading::cancel()
{
    cancelled_ = true;
    killReader();
}

// Its signals go first, so that its end is not taken for an answer.
void PictureReading::killReader()
{
    deadline_.stop();
    process_.disconnect(this);
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

// ended() comes from the event loop, never from within start().
void PictureReading::end(DigitsRead result)
{
    if (ended_)
        return;
    ended_ = true;
    deadline_.stop();
    result_ = std::move(result);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!cancelled_)
                emit ended();
        },
        Qt::QueuedConnection);
}

std::optional<DigitsRead> readPictureInWindow(QWidget *window, const QString &reader, const GivenPicture &picture)
{
    PictureReading reading(reader);
    if (!waitForOutsideWork(
            window, QStringLiteral("Bild wird gelesen …"),
            [&](const std::function<void()> &ended) {
                QObject::connect(&reading, &PictureReading::ended, &reading, ended);
                reading.start(picture);
            },
            [&reading] { reading.cancel(); }))
        return std::nullopt;
    return reading.result();
}
