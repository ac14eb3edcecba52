// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// A display-only field for a count: disabled so that nobody types into it,
// yet its number stays as readable as in an enabled field. A count too wide
// for the field is shortened visibly, with the full count as its tooltip.
#pragma once

#include <QLineEdit>

#include <cstdint>

class TCountEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TCountEdit(QWidget *parent);

    void setCount(std::uint64_t count);
};
