// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// qex-decoder: the window on its own. main() owns the values the window's
// actions share for the whole run, and tells it where the picture reader
// lies: beside the program, as installed and in the build tree.
#include "picture/reader_process.h"
#include "rules/decoder_state.h"
#include "window/form1.h"
#include "window/german_translation.h"
#include "window/layout_memory.h"

#include <QApplication>
#include <QFile>

int main(int argc, char *argv[])
{
    keepLayoutMemoryForReuse();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qex-decoder"));
    installGermanTranslation(application);

    qex::DecoderState state;
    TForm1 form(state, QFile::decodeName(QByteArray::fromStdString(qex::picture::readerForThisProgram())));
    form.show();
    return QApplication::exec();
}
