// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// qex-decoder: the window on its own. main() owns the values the window's
// actions share for the whole run.
#include "rules/decoder_state.h"
#include "window/form1.h"
#include "window/german_translation.h"
#include "window/layout_memory.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    keepLayoutMemoryForReuse();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qex-decoder"));
    installGermanTranslation(application);

    qex::DecoderState state;
    TForm1 form(state);
    form.show();
    return QApplication::exec();
}
