# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""Drives the window on $DISPLAY from outside, the way a user drives it, for
the scripts bench/drive_window.py and bench/drive_repair.py: keys and clicks
through XTest from this one process, without the delays a tool such as
xdotool adds to each command, and the window's processor time and memory
from /proc.

A step ends when the window answers a request for the primary selection (it
owns it since Ctrl+A selected the input field's text) and then stays idle
for a moment. Both are needed: Qt answers such a request as soon as it reads
it, which may be before it has handled input that came in just before; and
input given while the window works is dropped, so a probe made of input
cannot tell the end either."""

import os
import time

from Xlib import X, XK, display, error
from Xlib.ext import xtest

# Without a window manager the window's client area sits at 254,116.
ORIGIN = (254, 116)
INPUT_FIELD = (150, 200)
CLEAN = (336, 276)      # Bitstrom bereigen
DECODE = (128, 484)     # ASCII-Text generieren
RETRY = (128, 516)      # Wiederholen
QUIET = 0.02            # seconds without work that end a step


def processor_ms(pid, task=None):
    """Processor time of all threads of a process so far (or of one), in ms."""
    total = 0
    for each in [task] if task else os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{each}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that has ended meanwhile
    return total / 1e6


def memory_mb(pid, field):
    """A field of /proc/PID/status in kB (VmRSS, VmHWM), in MB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    raise KeyError(field)


def reset_peak(pid):
    """Starts VmHWM afresh from the memory the process holds now."""
    with open(f"/proc/{pid}/clear_refs", "w") as refs:
        refs.write("5")


class Window:
    def __init__(self, window_pid, server_pid):
        self.pid = window_pid
        self.server_pid = server_pid
        self.screen = display.Display()
        self.root = self.screen.screen().root
        self.requestor = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.primary = self.screen.intern_atom("PRIMARY")
        self.targets = self.screen.intern_atom("TARGETS")
        self.answer = self.screen.intern_atom("QEX_BENCH_ANSWER")
        self.pid_atom = self.screen.intern_atom("_NET_WM_PID")

    def ask(self):
        """Asks the window for its selection's targets and waits for the
        answer; returns whether it had a selection to answer with."""
        self.requestor.convert_selection(self.primary, self.targets, self.answer, X.CurrentTime)
        self.screen.flush()
        while True:
            event = self.screen.next_event()
            if event.type == X.SelectionNotify:
                return event.property != X.NONE

    def gui_thread_ms(self):
        """Processor time of the window's main thread, which handles its
        events and paints."""
        return processor_ms(self.pid, self.pid)

    def looks_idle(self):
        """Waits until the window has used no processor time for 2 ms."""
        used = processor_ms(self.pid)
        since = time.monotonic()
        while time.monotonic() - since < 0.002:
            time.sleep(0.001)
            now_used = processor_ms(self.pid)
            if now_used != used:
                used = now_used
                since = time.monotonic()

    def settled(self):
        """Waits until the window has answered and then stayed idle; returns
        when it answered. An answer followed by work came too early: ask
        again."""
        while True:
            self.looks_idle()
            self.ask()
            answered = time.monotonic()
            used = processor_ms(self.pid)
            while time.monotonic() - answered < QUIET and processor_ms(self.pid) - used < 0.5:
                time.sleep(0.001)
            if processor_ms(self.pid) - used < 0.5:
                return answered

    def keys(self, *names):
        """Presses the keys in turn and lets them go in reverse, as a chord."""
        codes = [self.screen.keysym_to_keycode(XK.string_to_keysym(name)) for name in names]
        for code in codes:
            xtest.fake_input(self.screen, X.KeyPress, code)
        for code in reversed(codes):
            xtest.fake_input(self.screen, X.KeyRelease, code)
        self.screen.sync()

    def click(self, place):
        xtest.fake_input(self.screen, X.MotionNotify, x=ORIGIN[0] + place[0], y=ORIGIN[1] + place[1])
        xtest.fake_input(self.screen, X.ButtonPress, 1)
        xtest.fake_input(self.screen, X.ButtonRelease, 1)
        self.screen.sync()

    def shown(self, title=None):
        """The window of the window's process on the screen (with `title`,
        the one of that title), or None."""
        for child in self.root.query_tree().children:
            try:
                pid = child.get_full_property(self.pid_atom, X.AnyPropertyType)
                if not pid or pid.value[0] != self.pid or child.get_attributes().map_state != X.IsViewable:
                    continue
                if title is None or child.get_wm_name() == title:
                    return child
            except error.BadWindow:
                pass  # gone since the tree was read
        return None

    def wait_until_gone(self, title, timeout=600):
        deadline = time.monotonic() + timeout
        while self.shown(title):
            if time.monotonic() > deadline:
                raise SystemExit(f"the window \"{title}\" stayed")
            time.sleep(0.002)

    def come_up(self):
        """Waits for the window to be shown, then clicks into the input field
        and selects all until it owns the selection."""
        deadline = time.monotonic() + 30
        while not self.shown():
            if time.monotonic() > deadline:
                raise SystemExit("the window did not come up")
            time.sleep(0.05)
        while True:
            self.click(INPUT_FIELD)
            self.keys("Control_L", "a")
            if self.ask():
                break
            if time.monotonic() > deadline:
                raise SystemExit("the window did not come up")
            time.sleep(0.1)
        self.settled()
