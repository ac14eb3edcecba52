// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// What the window's tests share: controls found by their object names, as
// outside checks find them, and the grid's cells and the status bar's panels
// read through the accessors the controls offer for it.
#pragma once

#include "rules/decoder_state.h"
#include "window/form1.h"

#include <QMetaObject>
#include <QString>
#include <QTest>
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

// A window over a state of its own, shown and active, as keys reach only
// the active window.
struct ActiveWindow {
    ActiveWindow()
        : form(state)
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the window did not become active");
    }
    qex::DecoderState state;
    TForm1 form;
};

} // namespace qex::window_testing
