// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Work that would freeze the window runs on a thread of its own, or in a
// process of its own, while the window waits for it: it keeps repainting and
// answering the system, shows the wait cursor at once and, after a moment, a
// modal progress dialog whose "Abbrechen" stops the work. Meanwhile input
// meant for anything but that dialog is dropped (keys, clicks and drops),
// except Escape, which stops the work as well.
#pragma once

#include "window/work_progress.h"

#include <QString>

#include <chrono>
#include <functional>

class QWidget;

// How long the work runs before the progress dialog shows.
inline constexpr std::chrono::milliseconds ProgressDelay{400};

// Runs `prepare` on the window's thread, a slice between its events at a
// time until it returns false, then `work` on a thread of its own, and
// returns once that has ended: true when both ran to their end, false when
// they were stopped, by the user or because the application is quitting.
// A work told to stop may still return; what it gives is then not used.
// `label` says what is being done; the dialog's parent is `window`.
bool runInBackground(QWidget *window, const QString &label, const std::function<bool()> &prepare,
                     const std::function<void(WorkProgress &)> &work);

// Waits in the same way for work that runs outside the window's threads (a
// process), whose share done is not known: the dialog shows only that it
// goes on. `start` starts it on the window's thread and is handed `ended`,
// to be called on the window's thread once the work has ended; when it is
// stopped first, by the user or because the application is quitting, `stop`
// must end it at once. True when it ran to its end and was not stopped.
bool waitForOutsideWork(QWidget *window, const QString &label,
                        const std::function<void(const std::function<void()> &ended)> &start,
                        const std::function<void()> &stop);
