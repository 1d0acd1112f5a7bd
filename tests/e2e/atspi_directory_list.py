"""Drives the application dialog's directory list through AT-SPI only: atspi_directory_list.py DIRECTORY."""
import sys
import time

import pyatspi

programs = sys.argv[1]


def find(node, wanted):
    if wanted(node):
        return node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        found = child and find(child, wanted)
        if found:
            return found
    return None


def poll(what, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = what()
        except Exception:  # a window or entry went away while it was read: read it again
            found = None
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what.__doc__}")


def application():
    """the forkwise application on the bus"""
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                 if a and "forkwise" in a.name.lower()), None)


def entries(lst):
    return [(lst.getChildAtIndex(i).name, lst.getChildAtIndex(i).description) for i in range(lst.childCount)]


app = poll(application)


def tools_entry():
    """the directory list's entry "tools" """
    return find(app, lambda a: a.getRoleName() == "list item" and a.name == "tools"
                and a.description.startswith("subfolder"))


tools = poll(tools_entry)
directories = tools.parent
depth = programs.count("/")
expected = [("/", "parent folder, level 1")]
expected += [(name, f"parent folder, level {level}") for level, name in enumerate(programs.split("/")[1:-1], 2)]
expected += [("programs", f"current folder, level {depth + 1}"),
             ("other", f"subfolder, level {depth + 2}"), ("tools", f"subfolder, level {depth + 2}")]
if entries(directories) != expected:
    sys.exit(f"directory list reads {entries(directories)}, not {expected}")

action = tools.queryAction()
names = [action.getName(i) for i in range(action.nActions)]
if "Press" not in names:
    sys.exit(f"the entry offers {names}, no Press")
action.doAction(names.index("Press"))


def entered():
    """the directory list to show tools as its current folder"""
    return entries(directories)[-1] == ("tools", f"current folder, level {depth + 2}")


poll(entered)


def file_list_shows_inner():
    """the file list to show tools' program"""
    return find(app, lambda a: a.getRoleName() == "list item" and a.name == "inner")


poll(file_list_shows_inner)
print("AT-SPI: entries tell their place; Press entered tools; the file list shows its program")
