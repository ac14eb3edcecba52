// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// Counts have no upper limit, but the fields that show them are a few digits
// wide. A count that does not fit is shortened so that it plainly reads as
// shortened ("10,4 Mio.", or digits ending in "…"), never cut off to look
// like a smaller number; the field then gives the full count as its tooltip.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The count in plain digits if they fit, else the most precise shortened form
// that fits: a German unit (Mio., Mrd., Bio., …) with one decimal or none,
// then the leading digits and an ellipsis.
[[nodiscard]] QString fittingCount(std::uint64_t count, const std::function<bool(const QString &)> &fits);
