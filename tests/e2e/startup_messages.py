#!/usr/bin/env python3
"""Writes the start-up notification messages that X clients broadcast, as a launcher's busy cursor
waits for them: startup_messages.py OUTPUT SECONDS.

A message ("new: ID=...", "remove: ID=...") travels as client messages to the root window, of type
_NET_STARTUP_INFO_BEGIN and then _NET_STARTUP_INFO, 20 bytes each, up to a NUL byte, all from the
sender's window; they reach whoever selects PropertyChangeMask on the root window. Each whole
message is appended to OUTPUT as a line; OUTPUT.ready appears once the listener is selected. Ends
after SECONDS.
"""
import sys
import time

from Xlib import X, display

output, seconds = sys.argv[1], float(sys.argv[2])
screen = display.Display()
root = screen.screen().root
root.change_attributes(event_mask=X.PropertyChangeMask)
begin = screen.intern_atom("_NET_STARTUP_INFO_BEGIN")
more = screen.intern_atom("_NET_STARTUP_INFO")
screen.sync()
open(output + ".ready", "w").close()

partial = {}
end = time.monotonic() + seconds
while time.monotonic() < end:
    if not screen.pending_events():
        time.sleep(0.02)
        continue
    event = screen.next_event()
    if event.type != X.ClientMessage or event.client_type not in (begin, more):
        continue
    sender = event.window.id
    if event.client_type == begin:
        partial[sender] = b""
    elif sender not in partial:
        continue
    format, data = event.data
    chunk = bytes(data) if format == 8 else b""
    partial[sender] += chunk.split(b"\0")[0]
    if b"\0" in chunk:
        with open(output, "ab") as messages:
            messages.write(partial.pop(sender) + b"\n")
