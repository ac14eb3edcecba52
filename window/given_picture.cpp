// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/given_picture.h"

#include "picture/picture_kind.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QUrl>

namespace {

const QString Png = QStringLiteral("image/png");

// Quick to write: a screenshot is written on the window's thread, and the
// reader reads it a moment later.
constexpr int PngQuality = 80; // zlib's level 1

[[nodiscard]] bool startsLikePicture(const QByteArray &start)
{
    return qex::picture::looksLikePicture(std::string_view(start.constData(), static_cast<std::size_t>(start.size())));
}

std::optional<GivenPicture> pictureFile(const QMimeData &source)
{
    const QList<QUrl> urls = source.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return std::nullopt;
    const QString name = urls.front().toLocalFile();
    if (!QFileInfo(name).isFile())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly) ||
        !startsLikePicture(file.read(static_cast<qint64>(qex::picture::SignatureBytes))))
        return std::nullopt;
    return GivenPicture{.bytes = {}, .file = name};
}

// As the picture's own program put it on the clipboard where it is a PNG
// file (on X11 a screenshot usually is), else written as one.
std::optional<GivenPicture> image(const QMimeData &source)
{
    if (source.hasFormat(Png)) {
        QByteArray bytes = source.data(Png);
        if (startsLikePicture(bytes.left(static_cast<qsizetype>(qex::picture::SignatureBytes))))
            return GivenPicture{.bytes = std::move(bytes), .file = {}};
    }
    if (!source.hasImage())
        return std::nullopt;
    const QImage picture = qvariant_cast<QImage>(source.imageData());
    if (picture.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(PngQuality);
    if (!writer.write(picture))
        return std::nullopt;
    return GivenPicture{.bytes = std::move(bytes), .file = {}};
}

} // namespace

std::optional<GivenPicture> pictureIn(const QMimeData &source)
{
    if (source.hasUrls()) {
        if (std::optional<GivenPicture> file = pictureFile(source))
            return file;
    }
    // hasText() also counts file names, which were pasted as text before.
    if (source.hasText())
        return std::nullopt;
    return image(source);
}
