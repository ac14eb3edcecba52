#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""One run of bench/window-repair: drives the window that runs on $DISPLAY
(process id: first argument; the X server's: second) the way a user does.
The clipboard holds the stream already. Prints "name value" lines.

cycle: paste, "Bitstrom reparieren …" (Ctrl+R) until its dialog is shown
and idle, "Übernehmen" (Return), "ASCII-Text generieren", "Wiederholen":
each step's time (ms) and peak memory (MB), the memory of the new window
and after "Wiederholen", and the longest the window took to answer a
request while the repair ran.

cancel: paste, Ctrl+R, and while the progress dialog is up: whether the
window repaints a part of it that another window covered for a moment,
whether the progress dialog's percentage moves on, how long the window
takes to answer; then Escape, and how long until the progress dialog is
gone and the work has stopped."""

import hashlib
import os
import sys
import time

from Xlib import X

from window_driver import DECODE, ORIGIN, RETRY, Window, memory_mb, processor_ms, reset_peak

RESULT_TITLE = "Bitstrom reparieren"
PROGRESS_TITLE = "Bitte warten"

window = Window(int(sys.argv[1]), int(sys.argv[2]))
mode = sys.argv[3]


def report(name, value):
    print(name, round(value))
    sys.stdout.flush()


def step(name, action, until=None):
    """Runs a step from a fresh peak; `until` waits for what ends it before
    the window has to settle."""
    reset_peak(window.pid)
    start = time.monotonic()
    action()
    if until:
        until()
    report(name + "_ms", (window.settled() - start) * 1000)
    report(name + "_peak_mb", memory_mb(window.pid, "VmHWM"))


def paste():
    window.keys("Control_L", "a")
    window.keys("Control_L", "v")


def longest_answer_until_shown(title):
    """Asks the window again and again until a window of `title` is shown;
    returns the longest wait for an answer, in ms."""
    longest = 0
    while not window.shown(title):
        asked = time.monotonic()
        window.ask()
        longest = max(longest, time.monotonic() - asked)
        time.sleep(0.02)
    return longest * 1000


def picture(x, y, width, height):
    return hashlib.sha1(window.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data).digest()


def repainted_after_cover(x, y, width, height):
    """Covers a part of the screen that does not change by itself with a
    window of its own for a moment and returns how long it took the window
    below to paint it as it was, in ms (or -1 if not within 2 s). With no
    backing store and no window manager, only the window below can paint
    it again."""
    before = picture(x, y, width, height)
    screen = window.screen.screen()
    cover = window.root.create_window(x, y, width, height, 0, screen.root_depth, X.InputOutput,
                                      X.CopyFromParent, background_pixel=0xFF00FF, override_redirect=True)
    cover.map()
    window.screen.sync()
    time.sleep(0.1)
    if picture(x, y, width, height) == before:
        sys.exit("the cover did not show")
    cover.unmap()
    cover.destroy()
    window.screen.sync()
    uncovered = time.monotonic()
    while time.monotonic() - uncovered < 2:
        if picture(x, y, width, height) == before:
            return (time.monotonic() - uncovered) * 1000
        time.sleep(0.002)
    return -1


def new_threads(before):
    return set(os.listdir(f"/proc/{window.pid}/task")) - before


def cycle():
    report("new_window_mb", memory_mb(window.pid, "VmRSS"))
    step("paste", paste)
    longest = []
    step("repair", lambda: window.keys("Control_L", "r"),
         lambda: longest.append(longest_answer_until_shown(RESULT_TITLE)))
    report("longest_answer_ms", longest[0])
    step("take_over", lambda: window.keys("Return"), lambda: window.wait_until_gone(RESULT_TITLE))
    step("decode", lambda: window.click(DECODE))
    step("retry", lambda: window.click(RETRY))
    report("after_retry_mb", memory_mb(window.pid, "VmRSS"))


def cancel():
    paste()
    window.settled()
    threads_before = set(os.listdir(f"/proc/{window.pid}/task"))
    asked = time.monotonic()
    window.keys("Control_L", "r")
    while not window.shown(PROGRESS_TITLE):
        if window.shown(RESULT_TITLE):
            sys.exit("the repair ended before its progress dialog showed: too short a stream to cancel")
        time.sleep(0.005)
    progress = window.shown(PROGRESS_TITLE)
    report("progress_shown_ms", (time.monotonic() - asked) * 1000)

    # A part of the main window beside the progress dialog, and the
    # dialog's label.
    geometry = progress.get_geometry()
    report("window_repainted_ms", repainted_after_cover(ORIGIN[0] + 30, ORIGIN[1] + 70, 160, 100))
    report("label_repainted_ms", repainted_after_cover(geometry.x + 10, geometry.y + 10, geometry.width - 20, 20))
    pictures = set()
    longest = 0
    for _ in range(10):
        pictures.add(picture(geometry.x, geometry.y, geometry.width, geometry.height))
        before = time.monotonic()
        window.ask()
        longest = max(longest, time.monotonic() - before)
        time.sleep(0.1)
    report("progress_pictures", len(pictures))
    report("longest_answer_ms", longest * 1000)

    workers = new_threads(threads_before)
    escaped = time.monotonic()
    window.keys("Escape")
    while window.shown(PROGRESS_TITLE) or window.shown(RESULT_TITLE):
        if window.shown(RESULT_TITLE):
            sys.exit("the repair ended before it was cancelled")
        time.sleep(0.002)
    report("progress_gone_ms", (time.monotonic() - escaped) * 1000)
    # The work has stopped when none of the threads that came with it uses
    # the processor any more.
    while True:
        used = sum(processor_ms(window.pid, task) for task in workers & new_threads(threads_before))
        time.sleep(0.01)
        if sum(processor_ms(window.pid, task) for task in workers & new_threads(threads_before)) == used:
            break
    report("work_stopped_ms", (time.monotonic() - escaped - 0.01) * 1000)
    report("workers_during", len(workers))


window.come_up()
cycle() if mode == "cycle" else cancel()
