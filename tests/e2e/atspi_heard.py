#!/usr/bin/python3
"""What a screen reader hears while the windows are used with the keyboard alone: after each step
of the configuration flow and of the pickers, the object that reported the focus last, with its
name, and no focus reported by an object whose widget does not have the keyboard. Run by atspi.sh
inside a session bus with the accessibility bus enabled and a window manager; argument 1 is the
forkwise binary."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

FORKWISE = os.path.abspath(sys.argv[1])
failures = []
heard = []  # (role, name, description, name of the list an item is in), as each focus came


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)
    return condition


def on_focus(event):
    if not event.detail1:
        return
    try:
        source = event.source
        parent = source.parent
        heard.append((source.getRoleName(), source.name, source.description,
                      parent.name if parent is not None and source.getRoleName() == "list item" else None))
    except Exception:  # an object gone before it could be read: what a screen reader hears as [DEAD]
        heard.append(("dead", None, None, None))


def pump(seconds):
    """Lets the bus deliver its events for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def hear(keys, expected, foreign=(), settle=1.5, seconds=10, gone_allowed=False):
    """Presses `keys`; waits until the last focus heard is `expected` (role, name[, list]) and
    stays so for `settle` seconds. No focus may come from a list named in `foreign`, and none from
    an object gone before it was read unless `gone_allowed`."""
    start = len(heard)
    if keys:
        subprocess.run(["xdotool", "key", "--delay", "80", *keys.split()], check=True)

    def matches(entry):
        return entry[0] == expected[0] and entry[1] == expected[1] and (
            len(expected) < 3 or entry[3] == expected[2])
    end = time.monotonic() + seconds
    stable_since = None
    while time.monotonic() < end:
        pump(0.1)
        if len(heard) > start and matches(heard[-1]):
            if stable_since is None:
                stable_since = (time.monotonic(), len(heard))
            elif len(heard) != stable_since[1]:
                stable_since = (time.monotonic(), len(heard))
            elif time.monotonic() - stable_since[0] >= settle:
                break
        else:
            stable_since = None
    step = heard[start:]
    check(step and matches(step[-1]), "after %r a screen reader heard %s, not %s last" % (keys, step, expected))
    check(gone_allowed or not [e for e in step if e[0] == "dead"],
          "after %r a focus came from an object gone: %s" % (keys, step))
    stray = [e for e in step if e[3] in foreign or (e[0] == "list" and e[1] in foreign)]
    check(not stray, "after %r the focus was reported by a list without the keyboard: %s" % (keys, stray))
    return step


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def tree(process):
    """Every object of the process's windows, as the accessibility bus has them."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == process.pid:
            yield from walk(app)


def choices(process):
    """The drive list's choices: (name, selected, focused) each."""
    combo = next(n for n in tree(process) if n.getRoleName() == "combo box")
    return [(n.name, n.getState().contains(pyatspi.STATE_SELECTED), n.getState().contains(pyatspi.STATE_FOCUSED))
            for n in walk(combo) if n.getRoleName() == "list item"]


def new_work():
    work = tempfile.mkdtemp(prefix="forkwise-heard.")
    # The places of installed applications: the user's, after the drives, the last choice.
    for sub in ("config", "programs", "programs/tools", "programs/other", "data/applications"):
        os.makedirs(os.path.join(work, sub))
    for name in ("recorder", "tools/inner"):
        path = "%s/programs/%s" % (work, name)
        with open(path, "w") as script:
            script.write("#!/bin/sh\nexit 0\n")
        os.chmod(path, 0o755)
    return work


def start(work, *arguments):
    env = dict(os.environ, XDG_CONFIG_HOME=work + "/config", QT_QPA_PLATFORM="xcb", LANG="C.UTF-8",
               XDG_DATA_DIRS=work + "/system", XDG_DATA_HOME=work + "/data")
    return subprocess.Popen([FORKWISE, *arguments], env=env, cwd=work + "/programs")


def ended(process):
    try:
        return process.wait(30) == 0
    except subprocess.TimeoutExpired:
        process.kill()
        return False


def configuration_flow():
    work = new_work()
    with open(work + "/config/Forkwise.INI", "w") as ini:
        ini.write("[FileTypes]\nTypes=LOGTXT\n[LOG]\nViewer=/usr/bin/true\n"
                  "[TXT]\nEditor=/usr/bin/true\nKate=%s/programs/recorder\n" % work)
    process = start(work)
    hear(None, ("list item", "LOG", "File types"), seconds=60)
    hear("Down", ("list item", "TXT", "File types"))
    hear("Tab Tab Tab Tab", ("list", "Applications for .TXT"), foreign=("File types",))
    hear("Down", ("list item", "Editor", "Applications for .TXT"), foreign=("File types",))
    hear("alt+e", ("push button", "Yes"), foreign=("File types",))
    # The list takes the keyboard back with the removed program still selected, and reports it as it
    # goes; what is heard last is the program that took its place.
    hear("Return", ("list item", "Kate", "Applications for .TXT"), foreign=("File types",), gone_allowed=True)

    # The edit dialog opens with the focus in its name field; the file list, which selects the
    # program's file without the keyboard, reports no focus.
    hear("alt+t", ("text", "Application name"),
         foreign=("File types", "Applications for .TXT", "Application filename and path"))
    # Nor does its selected file say it is focused.
    focused = [n.name for n in tree(process) if n.getRoleName() == "list item"
               and n.getState().contains(pyatspi.STATE_FOCUSED)]
    check(not focused, "with the name field focused, these items say they are focused: %s" % focused)
    hear("Escape", ("list item", "Kate", "Applications for .TXT"),
         foreign=("File types", "Application filename and path"))
    # The application dialog: the name field, the file list, then the directory list and its Enter.
    hear("alt+d", ("text", "Application name"), foreign=("File types", "Applications for .TXT"))
    hear("Tab", ("list", "Application filename and path"), foreign=("Directory",))
    hear("Tab", ("list item", "programs", "Directory"), foreign=("Application filename and path",))
    hear("Down Down", ("list item", "tools", "Directory"), foreign=("Application filename and path",))
    step = hear("Return", ("list item", "tools", "Directory"), foreign=("Application filename and path",))
    check(len([e for e in step if e[1] == "tools"]) == 1, "the new folder was announced %s" % step)
    check(step and step[-1][2].startswith("current folder"), "the new folder is heard as %s" % (step,))
    hear("Tab", ("combo box", "Drive"), foreign=("Directory", "Application filename and path"))
    # A key that changes the closed list's choice says the new choice.
    hear("End", ("list item", "My applications", "Drive"), foreign=("Directory", "Application filename and path"))
    hear("Home", ("list item", "/", "Drive"), foreign=("Directory", "Application filename and path"))
    hear("alt+Down", ("list", "Drive"), foreign=("Directory", "Application filename and path"))
    # Closed without a choice, the list of choices keeps the choice selected, and nothing focused.
    hear("End Escape", ("combo box", "Drive"), foreign=("Directory", "Application filename and path"))
    items = choices(process)
    check([name for name, selected, _ in items if selected] == ["/"] and not [f for _, _, f in items if f],
          "the closed drive list's choices are %s" % items)
    hear("Escape", ("list item", "Kate", "Applications for .TXT"), foreign=("Directory", "File types"))
    subprocess.run(["xdotool", "key", "alt+f"], check=True)
    check(ended(process), "the configuration window did not end with exit code 0")


def launch_flow():
    work = new_work()
    with open(work + "/config/Forkwise.INI", "w") as ini:
        ini.write("[TXT]\nText editor=/usr/bin/true\nWriter=/usr/bin/true\n")
    process = start(work, work + "/report.txt")
    hear(None, ("list item", "Text editor", "Choose an application for report.txt"), seconds=60)
    hear("Down", ("list item", "Writer", "Choose an application for report.txt"))
    hear("Tab", ("push button", "OK"), foreign=("Choose an application for report.txt",))
    subprocess.run(["xdotool", "key", "Escape"], check=True)
    check(ended(process), "the launch window did not end with exit code 0")


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
for test in (launch_flow, configuration_flow):
    try:
        test()
    except Exception as error:  # one broken case must not hide the others
        check(False, "%s: %r" % (test.__name__, error))
sys.exit(1 if failures else 0)
