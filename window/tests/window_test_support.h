// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
//
// What the window's tests share: controls found by their object names, as
// outside checks find them, and the grid's cells and the status bar's panels
// read through the accessors the controls offer for it.
#pragma once

#include "rules/alphabet_coding.h"
#include "rules/decoder_state.h"
#include "testing/held_out_texts.h"
#include "window/form1.h"

#include <QMetaObject>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <string>
#include <string_view>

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

// The German test text with numbers and a line break, which a telegraph
// writes with its shifts and CR LF.
inline const std::string TelegraphText = std::string(qex::testing_support::GermanText.substr(0, 150)) +
                                         " 1984 KAMEN 23 BOOTE ZURUECK,\n" +
                                         std::string(qex::testing_support::GermanText.substr(150, 300));

// `text` encoded in the reading's alphabet and written under the reading.
inline std::string writtenIn(qex::Reading reading, std::string_view text)
{
    std::string symbols; // the codes as the window's symbols, as writtenUnder takes them
    for (const std::uint8_t code : qex::encodeInAlphabet(reading.alphabet, text))
        symbols += qex::SymbolCodeTable[code].outputSymbol;
    return qex::testing_support::writtenUnder(symbols, reading);
}

// A window over a state of its own, shown and active, as keys reach only
// the active window; pictures are read by the program at `pictureReader`.
struct ActiveWindow {
    explicit ActiveWindow(const QString &pictureReader = {})
        : form(state, pictureReader)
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
