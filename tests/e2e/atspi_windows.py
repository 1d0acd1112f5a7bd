#!/usr/bin/python3
"""The four windows as a screen reader or a switch user meets them: through the accessibility bus
alone, with pyatspi. Run by atspi.sh inside a session bus with the accessibility bus enabled and a
window manager; argument 1 is the forkwise binary."""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

FORKWISE = os.path.abspath(sys.argv[1])
MARKER = "passed on"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)
    return condition


def poll(probe, seconds=30):
    """The first true value `probe` gives within `seconds`, else None."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # an object that went away while it was read
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def has(node, state):
    return node.getState().contains(state)


def role(node):
    return node.getRoleName()


def find(root, role_name, name=None, description=None):
    for node in walk(root):
        if role(node) == role_name and (name is None or node.name == name) and (
                description is None or description in node.description):
            return node
    return None


def act(node, action):
    interface = node.queryAction()
    for index in range(interface.nActions):
        if interface.getName(index) == action:
            return interface.doAction(index)
    raise AssertionError("%s %r has no action %s" % (role(node), node.name, action))


class Forkwise:
    """One run of the binary, found on the bus by its process id."""

    def __init__(self, work, *arguments):
        env = dict(os.environ, XDG_CONFIG_HOME=work + "/config", QT_QPA_PLATFORM="xcb",
                   LANG="C.UTF-8", FORKWISE_TEST_MARKER=MARKER)
        self.process = subprocess.Popen([FORKWISE, *arguments], env=env, cwd=work + "/cwd")
        self.app = poll(self._application)
        if not self.app:
            self.process.kill()
            raise AssertionError("forkwise did not appear on the accessibility bus")

    def _application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, role_name, name):
        return poll(lambda: next((w for w in self.app if w is not None and role(w) == role_name
                                  and w.name == name and has(w, pyatspi.STATE_SHOWING)), None))

    def ended(self):
        try:
            return self.process.wait(60) == 0
        except subprocess.TimeoutExpired:
            self.process.kill()
            return False


def outline(window):
    """The window's tree as a screen reader sees it, for the failure messages."""
    def lines(node, depth):
        yield "%s%s %r %r" % ("  " * depth, role(node), node.name, node.description)
        for child in node:
            if child is not None:
                yield from lines(child, depth + 1)
    return "\n".join(lines(window, 1))


def unnamed_controls(window):
    """Lists, text fields and combo boxes that a screen reader would announce without a name."""
    return ["%s in %r" % (role(node), window.name) for node in walk(window)
            if role(node) in ("list", "text", "entry", "combo box", "tree", "tree table", "table")
            and not node.name.strip()]


def write_recorder(work, name):
    """A program that writes its arguments, its working directory and the marker variable, each
    ended by a NUL byte, to calls/<name>."""
    path = "%s/programs/%s" % (work, name)
    with open(path, "w") as script:
        script.write("#!/bin/sh\nout=%s/calls/%s\n"
                     "printf '%%s\\0' \"$@\" \"$(pwd -P)\" \"$FORKWISE_TEST_MARKER\" > \"$out.part\" "
                     "&& mv \"$out.part\" \"$out\"\n" % (work, name))
    os.chmod(path, 0o755)
    return path


def calls(work):
    return sorted(os.listdir(work + "/calls"))


def new_work():
    work = tempfile.mkdtemp(prefix="forkwise-atspi.")
    for sub in ("config", "cwd", "calls", "programs"):
        os.mkdir(os.path.join(work, sub))
    return work


def launch_through_the_bus():
    """The second program chosen through the bus is the one started, with the file."""
    work = new_work()
    paths = [write_recorder(work, name) for name in ("first", "writer", "third")]
    with open(work + "/config/Forkwise.INI", "w") as ini:
        ini.write("[TXT]\nText editor=%s\nWriter=%s\nThird=%s\n" % tuple(paths))
    document = work + "/my docs/report.txt"
    run = Forkwise(work, document)
    window = run.window("dialog", "Forkwise")
    check(window, "no launch window")
    items = poll(lambda: [n for n in walk(window) if role(n) == "list item"] if len(
        [n for n in walk(window) if role(n) == "list item"]) == 3 else None)
    listing = find(window, "list")
    check(listing and listing.name == "Choose an application for report.txt",
          "the launch list is named %r" % (listing.name if listing else None))
    check(not unnamed_controls(window), "unnamed: %s" % unnamed_controls(window))
    # The caption labels the list, so that a screen reader says it once, with the list.
    caption = find(window, "label")
    labelled = [target for relation in (caption.getRelationSet() if caption else [])
                if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
    check(caption and caption.name == "Choose an application for report.txt" and labelled == [listing],
          "the caption %r labels %s" % (caption.name if caption else None, labelled))
    # Active, the window reports its selected item as the focused one.
    focused = poll(lambda: [n.name for n in walk(window) if role(n) == "list item" and
                            has(n, pyatspi.STATE_FOCUSED)] == ["Text editor"])
    check(focused, "the selected item is not the focused one")
    # Tab to OK: the item is no longer reported as focused; OK is the only focused object.
    subprocess.run(["xdotool", "key", "Tab"], check=True)
    check(poll(lambda: [n.name for n in walk(window) if has(n, pyatspi.STATE_FOCUSED)] == ["OK"]),
          "focused after Tab: %s" % [n.name for n in walk(window) if has(n, pyatspi.STATE_FOCUSED)])
    subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
    check(poll(lambda: [n.name for n in walk(window) if role(n) == "list item" and
                        has(n, pyatspi.STATE_FOCUSED)] == ["Text editor"]), "no item focused after Shift+Tab")

    act(items[1], "Toggle")
    check(poll(lambda: [n.name for n in items if has(n, pyatspi.STATE_SELECTED)] == ["Writer"]),
          "Writer is not the one selected item after its Toggle")
    act(find(window, "push button", "OK"), "Press")
    check(run.ended(), "forkwise did not end with exit code 0")
    check(poll(lambda: calls(work)), "nothing was started")
    check(calls(work) == ["writer"], "started: %s" % calls(work))
    if calls(work) == ["writer"]:
        with open(work + "/calls/writer", "rb") as recorded:
            fields = recorded.read().split(b"\0")
        check(fields == [document.encode(), os.path.realpath(work + "/cwd").encode(), MARKER.encode(), b""],
              "the program got %r" % fields)


def cancel_through_the_bus():
    """Cancel pressed through the bus starts nothing."""
    work = new_work()
    program = write_recorder(work, "program")
    with open(work + "/config/Forkwise.INI", "w") as ini:
        ini.write("[TXT]\nProgram=%s\n" % program)
    run = Forkwise(work, work + "/notes.txt")
    window = run.window("dialog", "Forkwise")
    cancel = poll(lambda: find(window, "push button", "Cancel"))
    poll(lambda: find(window, "list item", "Program"))
    act(cancel, "Press")
    check(run.ended(), "forkwise did not end with exit code 0 after Cancel")
    # A program started wrongly would write in the time the witness takes.
    subprocess.run([write_recorder(work, "witness")], check=True)
    check(calls(work) == ["witness"], "Cancel started: %s" % calls(work))


def configure_through_the_bus():
    """A file type and its program added with nothing but the bus; every window's controls named."""
    work = new_work()
    program = write_recorder(work, "recorder")
    os.rmdir(work + "/cwd")
    os.symlink(work + "/programs", work + "/cwd")  # the pickers open where the process is
    with open(work + "/config/Forkwise.INI", "w") as ini:
        ini.write("[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/true\n")
    run = Forkwise(work)
    window = run.window("frame", "Forkwise configuration")
    if not check(window, "no configuration window with the frame role"):
        run.process.kill()
        return
    poll(lambda: find(window, "list", "Applications for .TXT"))
    check(find(window, "list", "File types"), "no list named File types")
    check(find(window, "list", "Applications for .TXT"), "no list named Applications for .TXT")
    check(not unnamed_controls(window), "unnamed: %s" % unnamed_controls(window))
    check(not [n for n in walk(window) if n is not window and role(n) == "frame"],
          "controls reported as frames: bevels must be separators")
    for caption in ("Add...", "Remove"):
        descriptions = {n.description for n in walk(window) if role(n) == "push button" and n.name == caption}
        check(len(descriptions) == 2 and "" not in descriptions,
              "the two %s buttons cannot be told apart: %s" % (caption, descriptions))

    act(find(window, "push button", "Add...", "file type"), "Press")
    dialog = run.window("dialog", "Create file type")
    check(dialog, "no file-type dialog")
    check(not unnamed_controls(dialog), "unnamed: %s" % unnamed_controls(dialog))
    extension = find(dialog, "text", "Extension")
    check(extension, "no text field named Extension")
    act(find(dialog, "push button", "OK"), "Press")
    alert = run.window("alert", "Forkwise Configuration")
    check(alert and alert.description == "Warning", "the refusal does not tell its severity")
    if alert:
        act(find(alert, "push button", "OK"), "Press")
    extension.queryEditableText().setTextContents("LOG")
    act(find(dialog, "push button", "OK"), "Press")

    dialog = run.window("dialog", "Application")
    check(dialog, "no application dialog")
    check(not unnamed_controls(dialog), "unnamed: %s\n%s" % (unnamed_controls(dialog), outline(dialog)))
    for role_name, name in (("text", "Application name"), ("list", "Application filename and path"),
                            ("list", "Directory")):
        check(find(dialog, role_name, name), "no %s named %s" % (role_name, name))
    # The drive list is named Drive, and its list of choices too.
    drives = find(dialog, "combo box")
    check(drives and drives.name == "Drive" and find(drives, "list", "Drive"), "no drive list named Drive")
    # Its choice is its text, and the one selected item of its list of choices.
    if drives:
        choice = drives.queryText().getText(0, -1) if "Text" in pyatspi.listInterfaces(drives) else None
        selected = [n.name for n in walk(drives) if role(n) == "list item" and has(n, pyatspi.STATE_SELECTED)]
        check(choice and selected == [choice], "the drive list reads %r, its selected choices %s" % (choice, selected))
    name_field = find(dialog, "text", "Application name")
    name_field.queryEditableText().setTextContents("Recorder")
    # A field's text is one run of attributes, so that a screen reader reads it whole.
    text = name_field.queryText()
    runs = [tuple(text.getAttributeRun(offset, False)[1:]) for offset in (0, 4, 7)]
    check(text.getText(0, -1) == "Recorder" and runs == [(0, 8)] * 3,
          "the name field reads %r in runs %s" % (text.getText(0, -1), runs))
    files = find(dialog, "list", "Application filename and path")
    item = poll(lambda: find(files, "list item", "recorder"))
    act(item, "Toggle")
    check(poll(lambda: has(item, pyatspi.STATE_SELECTED)), "the program file was not selected")
    act(find(dialog, "push button", "OK"), "Press")

    def stored():
        with open(work + "/config/Forkwise.INI") as ini:
            content = ini.read()
        return "[LOG]\nRecorder=%s\n" % program in content and "Types=TXTLOG" in content
    check(poll(stored), "the type and its program were not stored")
    check(poll(lambda: find(window, "list", "Applications for .LOG")), "the new type is not shown")
    act(find(window, "push button", "Finish configuring"), "Press")
    check(run.ended(), "forkwise did not end with exit code 0")


for test in (launch_through_the_bus, cancel_through_the_bus, configure_through_the_bus):
    try:
        test()
    except Exception as error:  # one broken case must not hide the others
        check(False, "%s: %r" % (test.__name__, error))
sys.exit(1 if failures else 0)
