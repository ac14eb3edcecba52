// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "window/count_text.h"

#include <array>

namespace {

struct Unit {
    std::uint64_t size;
    const char *name;
};

// Thousands are missing: "10416,6 Tsd." is never shorter than "10416670".
constexpr std::array<Unit, 5> Units{{
    {1'000'000, "Mio."},
    {1'000'000'000, "Mrd."},
    {1'000'000'000'000, "Bio."},
    {1'000'000'000'000'000, "Brd."},
    {1'000'000'000'000'000'000, "Trio."},
}};

} // namespace

// The shortened forms cut off rather than round, so they never claim more
// than the count.
QString fittingCount(std::uint64_t count, const std::function<bool(const QString &)> &fits)
{
    const QString digits = QString::number(count);
    if (fits(digits))
        return digits;
    for (const Unit &unit : Units) {
        if (count < unit.size)
            break;
        const QString whole = QString::number(count / unit.size);
        const QString name = QLatin1String(unit.name);
        const QString withTenth =
            whole + QLatin1Char(',') + QString::number(count % unit.size / (unit.size / 10)) + QLatin1Char(' ') + name;
        if (fits(withTenth))
            return withTenth;
        const QString withoutTenth = whole + QLatin1Char(' ') + name;
        if (fits(withoutTenth))
            return withoutTenth;
    }
    const QChar ellipsis(0x2026);
    for (qsizetype kept = digits.size() - 1; kept > 0; --kept) {
        const QString cut = digits.left(kept) + ellipsis;
        if (fits(cut))
            return cut;
    }
    return QString(ellipsis);
}
