#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The qex developers
# SPDX-License-Identifier: MIT
"""One run of bench/window-outside: drives the window that runs on $DISPLAY
(its process id is the first argument) through the cycle twice, the way a
user drives it, and prints one line per cycle: paste, clean and decode in ms,
then the processor time the window and the X server (second argument) used
over the cycle, in ms. How a step's end is told: bench/window_driver.py."""

import sys
import time

from window_driver import CLEAN, DECODE, INPUT_FIELD, RETRY, Window, processor_ms

window = Window(int(sys.argv[1]), int(sys.argv[2]))


def cycle():
    window_before = processor_ms(window.pid)
    server_before = processor_ms(window.server_pid)
    start = time.monotonic()
    window.keys("Control_L", "a")
    window.keys("Control_L", "v")
    pasted = window.settled()
    window.click(CLEAN)
    cleaned = window.settled()
    window.click(DECODE)
    decoded = window.settled()
    ms = lambda a, b: round((b - a) * 1000)
    print(ms(start, pasted), ms(pasted, cleaned), ms(cleaned, decoded),
          round(processor_ms(window.pid) - window_before), round(processor_ms(window.server_pid) - server_before))


window.come_up()

# What telling a step's end costs when the window has nothing to do.
costs = []
for _ in range(5):
    start = time.monotonic()
    costs.append(round((window.settled() - start) * 1000, 1))
print(sorted(costs)[2])

cycle()
window.click(RETRY)
window.click(INPUT_FIELD)
window.settled()
cycle()
