// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// What the window's tests share: controls found by their object names, as
// outside checks find them, and the grid's cells and the status bar's panels
// read through the accessors the controls offer for it.
#pragma once

#include <QMetaObject>
#include <QString>
#include <QWidget>

namespace qex::window_testing {

template <typename T>
T *control(const QWidget &window, const char *name)
{
    auto *widget = window.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

inline QString cell(const QWidget &window, int column, int row)
{
    QString text;
    QMetaObject::invokeMethod(control<QWidget>(window, "StringGrid1"), "cellText", Q_RETURN_ARG(QString, text),
                              Q_ARG(int, column), Q_ARG(int, row));
    return text;
}

inline QString panel(const QWidget &window, int index)
{
    QString text;
    QMetaObject::invokeMethod(control<QWidget>(window, "StatusBar1"), "panelText", Q_RETURN_ARG(QString, text),
                              Q_ARG(int, index));
    return text;
}

} // namespace qex::window_testing
