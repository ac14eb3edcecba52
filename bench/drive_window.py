#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""One run of bench/window-outside: drives the window that runs on $DISPLAY
(its process id is the first argument) through the cycle twice, the way a
user drives it, and prints one line per cycle: paste, clean and decode in ms,
then the processor time the window and the X server (second argument) used
over the cycle, in ms.

Keys and clicks go in through XTest from this one process, without the delays
a tool such as xdotool adds to each command. A step ends when the window
answers a request for the primary selection (it owns it since Ctrl+A selected
the input field's text) and then stays idle for a moment. Both are needed: Qt
answers such a request as soon as it reads it, which may be before it has
handled input that came in just before; and input given while the window
works is dropped, so a probe made of input cannot tell the end either."""

import os
import sys
import time

from Xlib import X, XK, display
from Xlib.ext import xtest

# Without a window manager the window's client area sits at 254,116.
ORIGIN = (254, 116)
INPUT_FIELD = (150, 200)
CLEAN = (336, 276)      # Bitstrom bereigen
DECODE = (128, 484)     # ASCII-Text generieren
RETRY = (128, 516)      # Wiederholen
QUIET = 0.02            # seconds without work that end a step

window_pid = int(sys.argv[1])
server_pid = int(sys.argv[2])
screen = display.Display()
root = screen.screen().root
requestor = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
primary = screen.intern_atom("PRIMARY")
targets = screen.intern_atom("TARGETS")
answer = screen.intern_atom("QEX_BENCH_ANSWER")


def processor_ms(pid):
    """Processor time of all threads of a process so far, in ms."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total / 1e6


def ask():
    """Asks the window for its selection's targets and waits for the answer;
    returns whether it had a selection to answer with."""
    requestor.convert_selection(primary, targets, answer, X.CurrentTime)
    screen.flush()
    while True:
        event = screen.next_event()
        if event.type == X.SelectionNotify:
            return event.property != X.NONE


def gui_thread_ms():
    """Processor time of the window's main thread, which does all its work."""
    with open(f"/proc/{window_pid}/task/{window_pid}/schedstat") as stat:
        return int(stat.read().split()[0]) / 1e6


def looks_idle():
    """Waits until the window has used no processor time for 2 ms."""
    used = gui_thread_ms()
    since = time.monotonic()
    while time.monotonic() - since < 0.002:
        time.sleep(0.001)
        now_used = gui_thread_ms()
        if now_used != used:
            used = now_used
            since = time.monotonic()


def settled():
    """Waits until the window has answered and then stayed idle; returns when
    it answered. An answer followed by work came too early: ask again."""
    while True:
        looks_idle()
        ask()
        answered = time.monotonic()
        used = gui_thread_ms()
        while time.monotonic() - answered < QUIET and gui_thread_ms() - used < 0.5:
            time.sleep(0.001)
        if gui_thread_ms() - used < 0.5:
            return answered


def keys(*names):
    """Presses the keys in turn and lets them go in reverse, as a chord."""
    codes = [screen.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
    for code in codes:
        xtest.fake_input(screen, X.KeyPress, code)
    for code in reversed(codes):
        xtest.fake_input(screen, X.KeyRelease, code)
    screen.sync()


def click(place):
    xtest.fake_input(screen, X.MotionNotify, x=ORIGIN[0] + place[0], y=ORIGIN[1] + place[1])
    xtest.fake_input(screen, X.ButtonPress, 1)
    xtest.fake_input(screen, X.ButtonRelease, 1)
    screen.sync()


def cycle():
    window_before = processor_ms(window_pid)
    server_before = processor_ms(server_pid)
    start = time.monotonic()
    keys("Control_L", "a")
    keys("Control_L", "v")
    pasted = settled()
    click(CLEAN)
    cleaned = settled()
    click(DECODE)
    decoded = settled()
    ms = lambda a, b: round((b - a) * 1000)
    print(ms(start, pasted), ms(pasted, cleaned), ms(cleaned, decoded),
          round(processor_ms(window_pid) - window_before), round(processor_ms(server_pid) - server_before))


def window_shown():
    """Whether a window of the window's process is on the screen."""
    pid_atom = screen.intern_atom("_NET_WM_PID")
    for child in root.query_tree().children:
        pid = child.get_full_property(pid_atom, X.AnyPropertyType)
        if pid and pid.value[0] == window_pid and child.get_attributes().map_state == X.IsViewable:
            return True
    return False


# Wait for the window to be shown, then click into the input field and select
# all until it owns the selection.
deadline = time.monotonic() + 30
while not window_shown():
    if time.monotonic() > deadline:
        sys.exit("the window did not come up")
    time.sleep(0.05)
while True:
    click(INPUT_FIELD)
    keys("Control_L", "a")
    if ask():
        break
    if time.monotonic() > deadline:
        sys.exit("the window did not come up")
    time.sleep(0.1)
settled()

# What telling a step's end costs when the window has nothing to do.
costs = []
for _ in range(5):
    start = time.monotonic()
    costs.append(round((settled() - start) * 1000, 1))
print(sorted(costs)[2])

cycle()
click(RETRY)
click(INPUT_FIELD)
settled()
cycle()
