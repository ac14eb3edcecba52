// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Qt's own texts (context menus, message box buttons) in German, whatever
// the system's locale says.
#pragma once

class QCoreApplication;

// Returns false when Qt's German translation is not installed; the window
// then still works, with Qt's own texts in English.
bool installGermanTranslation(QCoreApplication &application);
