// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A picture of digits handed to the window: pasted (a screenshot on the
// clipboard), dropped (a picture file) or chosen with "Bild einlesen …".
// Its digits are read by qex-read-picture (window/picture_reading.h).
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QMimeData;

struct GivenPicture {
    // A picture file's bytes (a screenshot as PNG), or
    QByteArray bytes;
    // the file that holds it, which the reader reads itself.
    QString file;
};

// The picture in what was pasted or dropped, if it is one: a single local
// file whose first bytes are a picture's (its name, which file managers add
// as text, does not count), or else an image when there is no text. Text
// wins over an image: spreadsheets put their cells on the clipboard both as
// text and as a picture, and text was pasted as text before pictures were
// read. Nothing when the text field is to take the text as it always did.
[[nodiscard]] std::optional<GivenPicture> pictureIn(const QMimeData &source);
