// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Enter and Escape take their roles in the window only when pressed without
// Shift, Ctrl or Alt (the keypad's Enter counts as plain).
#pragma once

#include <QKeyEvent>

#include <algorithm>
#include <initializer_list>

[[nodiscard]] inline bool isPlainKey(const QKeyEvent &event, std::initializer_list<int> keys)
{
    if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return std::find(keys.begin(), keys.end(), event.key()) != keys.end();
}
