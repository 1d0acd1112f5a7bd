#!/usr/bin/env python3
"""Checks that scripts/ensure-deps.sh installs every command the project's scripts and tests call.

Each command that a shell script, a Python script or a test's process call names is looked up on
PATH and, through dpkg, traced to the Debian package that provides it. That package must be one
that ensure-deps.sh installs for the script's purpose (run, test, bench, docs), or one that every
Debian system has (Essential, or Priority required: what debootstrap's minbase installs). A command
that is missing, or that comes from a package nothing installs, fails the check: on a fresh machine
the test that calls it would fail, or be skipped, for want of an install step.

Usage: scripts/check-deps.py [REPO]   (exit 0 when every command is provided, 1 otherwise)
"""

import os
import re
import shutil
import subprocess
import sys

# Which install list serves which files, by path prefix; the first match wins.
PURPOSES = [
    ("scripts/ensure-deps.sh", None),  # the installer itself runs before anything is installed
    ("scripts/check-deps.py", None),
    ("scripts/screenshots.sh", "docs"),
    ("scripts/wayland-screenshot", "docs"),
    ("bench/", "bench"),
    ("run.sh", "run"),
    ("CMakeLists.txt", "run"),
    ("", "test"),
]

KEYWORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until", "!", "{", "}", "time",
            "function", "[[", "]]"}
SHELL_WORDS = set(
    "if then else elif fi do done while until for in case esac function select time ! { } [[ ]] "
    "alias bg bind break builtin caller cd command compgen complete continue declare dirs disown echo "
    "enable eval exec exit export false fc fg getopts hash help history jobs kill let local logout "
    "mapfile popd printf pushd pwd read readarray readonly return set shift shopt source suspend test "
    "times trap true type typeset ulimit umask unalias unset wait . : [".split())
# Words that run the command after their own options: the command is looked for behind them.
WRAPPERS = {"env", "exec", "command", "nohup", "nice", "setsid", "xargs", "timeout", "setpriv",
            "dbus-run-session", "sudo", "stdbuf"}
# The project's own shell functions that run a command given to them: how many of their arguments
# come first, or "--" where the command follows that word.
COMMAND_RUNNERS = {"poll": 1, "until_seconds": 1, "start_compositor": "--"}
# The project's own shell functions whose arguments are the tools a script needs.
TOOL_CHECKS = {"require_tools"}
# Options of wrappers that take a value of their own.
VALUED_OPTIONS = {"-u", "--unset", "-s", "--signal", "-k", "--kill-after", "-n", "-C", "--chdir"}
# Where a fresh Debian system finds its programs: nothing a user installed by hand counts.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"
ASSIGNMENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(\[[^]]*\])?\+?=")


def strip_heredocs(text):
    """The script with the bodies of its heredocs blanked (they hold data, or other languages)."""
    code, heredoc = [], None
    for line in text.split("\n"):
        if heredoc is not None:
            code.append("")
            if line.strip() == heredoc:
                heredoc = None
            continue
        match = re.search(r"<<-?\s*['\"]?([A-Za-z_]+)['\"]?", line)
        if match and "<<<" not in line:
            heredoc = match.group(1)
        code.append(line)
    return "\n".join(code)


class ShellScanner:
    """Finds the words a shell script runs as commands: what stands first in a simple command,
    behind assignments, keywords and wrappers, also inside $( ). A careful guess, not a parser."""

    def __init__(self, text):
        self.text = strip_heredocs(text)
        self.found = []

    def line_at(self, index):
        return self.text.count("\n", 0, index) + 1

    def scan(self, i=0, inner=False):
        """Scans code from i up to its end, or up to the ")" that closes a $( when inner."""
        text, words, word = self.text, [], None
        case_depth = 0

        def end_word():
            nonlocal word
            if word is not None:
                words.append(word)
            word = None

        def end_command():
            nonlocal case_depth
            end_word()
            if words and words[0][0] == "case":
                case_depth += 1
            elif words and words[0][0] == "esac":
                case_depth -= 1
            self.command_of(words)
            words.clear()

        while i < len(text):
            c = text[i]
            if word is None and c not in " \t\n;|&(){}<>":
                word = ("", i)
            if c == "\\":
                if text[i + 1:i + 2] != "\n":
                    word = (word[0] + text[i + 1:i + 2], word[1])
                i += 2
            elif c == "#" and word == ("", i):
                word = None
                while i < len(text) and text[i] != "\n":
                    i += 1
            elif c == "'":
                end = text.find("'", i + 1)
                end = len(text) if end < 0 else end
                word = (word[0] + text[i + 1:end] + "'", word[1])
                i = end + 1
            elif c == '"':
                i = self.scan_quoted(i + 1)
                word = (word[0] + "$", word[1])  # a quoted word is never taken as a command name
            elif text.startswith("$((", i):
                end = text.find("))", i)
                i = len(text) if end < 0 else end + 2
                word = (word[0] + "$", word[1])
            elif text.startswith("$(", i):
                i = self.scan(i + 2, inner=True)
                word = (word[0] + "$", word[1])
            elif text.startswith("${", i):
                i = self.skip_braces(i + 2)
                word = (word[0] + "$", word[1])
            elif c == "(" and word is not None and word[0].endswith("="):
                i = self.skip_array(i + 1)  # an array's values
                word = (word[0] + "$", word[1])
            elif c == ")" and inner:
                end_command()
                return i + 1
            elif c == ")" and case_depth > 0 and not words and word is not None:
                word = None  # a case pattern
                i += 1
            elif c in " \t":
                end_word()
                i += 1
            elif c in "<>":
                if word is not None and word[0].isdigit():
                    word = None  # the descriptor a redirection names
                end_word()
                i = self.skip_redirection(i)
            elif c in "\n;|&(){}`":
                end_command()
                i += 1
            else:
                word = (word[0] + c, word[1])
                i += 1
        end_command()
        return i

    def scan_quoted(self, i):
        """Skips a double-quoted text from i (after its quote), scanning the $( ) in it."""
        text = self.text
        while i < len(text) and text[i] != '"':
            if text[i] == "\\":
                i += 2
            elif text.startswith("$((", i):
                end = text.find("))", i)
                i = len(text) if end < 0 else end + 2
            elif text.startswith("$(", i):
                i = self.scan(i + 2, inner=True)
            elif text.startswith("${", i):
                i = self.skip_braces(i + 2)
            else:
                i += 1
        return i + 1

    def skip_braces(self, i):
        """Skips a parameter expansion from i (after its "${") to behind its "}"."""
        depth = 1
        while i < len(self.text) and depth:
            if self.text.startswith("${", i):
                depth += 1
                i += 1
            elif self.text[i] == "}":
                depth -= 1
            i += 1
        return i

    def skip_array(self, i):
        """Skips an array's values from i (after its "(") to behind its ")"."""
        while i < len(self.text) and self.text[i] != ")":
            if self.text[i] == '"':
                i = self.scan_quoted(i + 1)
            elif self.text[i] == "'":
                end = self.text.find("'", i + 1)
                i = len(self.text) if end < 0 else end + 1
            elif self.text[i] == "#" and self.text[i - 1] in " \t\n(":
                while i < len(self.text) and self.text[i] != "\n":
                    i += 1
            else:
                i += 1
        return i + 1

    def skip_redirection(self, i):
        text = self.text
        while i < len(text) and text[i] in "<>&0123456789":
            i += 1
        while i < len(text) and text[i] in " \t":
            i += 1
        while i < len(text) and text[i] not in " \t\n;|&)":
            if text[i] == '"':
                i = self.scan_quoted(i + 1)
            else:
                i += 1
        return i

    def command_of(self, words):
        position = 0
        while position < len(words):
            name, index = words[position]
            if name in ("case", "for", "select", "esac") or name.endswith("()"):
                return  # the words that follow are values, or a function's name
            if ASSIGNMENT.match(name) or name in KEYWORDS:
                position += 1
                continue
            if name in TOOL_CHECKS:
                self.found.extend((tool, self.line_at(at)) for tool, at in words[position + 1:])
                return
            if name in COMMAND_RUNNERS:
                rest = words[position + 1:]
                skip = COMMAND_RUNNERS[name]
                if skip == "--":
                    names = [word for word, _ in rest]
                    rest = rest[names.index("--") + 1:] if "--" in names else []
                else:
                    rest = rest[skip:]
                self.command_of(rest)
                return
            self.found.append((name, self.line_at(index)))
            if name not in WRAPPERS:
                return
            position += 1
            while position < len(words):
                argument = words[position][0]
                if argument == "--":
                    position += 1
                    break
                if argument.startswith("-") or ASSIGNMENT.match(argument) or \
                        (name == "timeout" and re.match(r"^[0-9.]+[smhd]?$", argument)):
                    position += 2 if argument in VALUED_OPTIONS else 1
                    continue
                break


def shell_commands(text):
    scanner = ShellScanner(text)
    scanner.scan()
    return scanner.found


def python_commands(text):
    found = []
    pattern = re.compile(r"(?:subprocess\.(?:run|Popen|call|check_call|check_output)\(\s*\[\s*|"
                         r"shutil\.which\(\s*)[\"']([^\"'\s]+)[\"']")
    for match in pattern.finditer(text):
        found.append((match.group(1), text.count("\n", 0, match.start()) + 1))
    return found


def cpp_commands(text):
    """The programs a test's process calls name: the literal first argument of a start or run, and
    the names in a data table of programs (a row's text followed by its arguments) that are
    programs on this system."""
    found = []
    for match in re.finditer(r"\b(?:start|run|execute|startDetached|findExecutable)\(\s*(?:QStringLiteral\(\s*)?"
                             r"\"([^\"\s]+)\"", text):
        found.append((match.group(1), text.count("\n", 0, match.start()) + 1))
    for match in re.finditer(r"<<\s*\"([^\"\s/-][^\"\s/]*)\"\s*<<\s*QStringList", text):
        if shutil.which(match.group(1), path=SYSTEM_PATH):
            found.append((match.group(1), text.count("\n", 0, match.start()) + 1))
    return found


def cmake_commands(text):
    return [(match.group(1), text.count("\n", 0, match.start()) + 1)
            for match in re.finditer(r"find_program\(\s*\w+\s+(?:NAMES\s+)?([\w.+-]+)", text)]


def defined_functions(texts):
    names = set()
    for text in texts:
        names.update(re.findall(r"^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\)", text, re.M))
    return names


def purpose_of(path):
    for prefix, purpose in PURPOSES:
        if path.startswith(prefix) or (prefix == "CMakeLists.txt" and path.endswith(prefix)):
            return purpose
    return "test"


def listed_packages(repo, purpose):
    result = subprocess.run([os.path.join(repo, "scripts/ensure-deps.sh"), "--list", purpose],
                            check=True, capture_output=True, text=True)
    return set(result.stdout.split())


def packages_every_system_has():
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${Essential}\t${Priority}\n"],
                            check=True, capture_output=True, text=True)
    base = set()
    for line in result.stdout.splitlines():
        name, essential, priority = (line.split("\t") + ["", ""])[:3]
        if essential == "yes" or priority == "required":
            base.add(name)
    return base


def installed_with(packages):
    """The packages that installing these brings, as dpkg knows them: each with its dependencies,
    their dependencies, and so on, taking of several alternatives the ones installed here."""
    result = subprocess.run(["dpkg-query", "-W", "-f",
                             "${db:Status-Abbrev}\t${Package}\t${Provides}\t${Depends}, ${Pre-Depends}\n"],
                            check=True, capture_output=True, text=True)
    depends, provider = {}, {}
    names = lambda field: [re.sub(r"[\s(:].*", "", part.strip()) for part in field.split(",") if part.strip()]
    for line in result.stdout.splitlines():
        status, name, provides, requirements = (line.split("\t") + ["", "", ""])[:4]
        if not status.startswith("ii"):
            continue
        depends[name] = [[re.sub(r"[\s(:].*", "", choice.strip()) for choice in requirement.split("|")]
                         for requirement in requirements.split(",") if requirement.strip()]
        provider.setdefault(name, []).append(name)
        for virtual in names(provides):
            provider.setdefault(virtual, []).append(name)
    closure, pending = set(), [name for name in packages if name in depends]
    while pending:
        name = pending.pop()
        if name in closure:
            continue
        closure.add(name)
        for choices in depends.get(name, []):
            for choice in choices:
                pending.extend(provider.get(choice, []))
    return closure


def owners(paths):
    """The package that provides each path, through dpkg (usr-merged and alternative paths too)."""
    candidates = {}
    for path in paths:
        real = os.path.realpath(path)
        forms = [path, real]
        for form in (path, real):
            for usr, root in (("/usr/bin/", "/bin/"), ("/usr/sbin/", "/sbin/")):
                if form.startswith(usr):
                    forms.append(root + form[len(usr):])
                elif form.startswith(root):
                    forms.append(usr + form[len(root):])
        candidates[path] = list(dict.fromkeys(forms))
    every = sorted({form for forms in candidates.values() for form in forms})
    result = subprocess.run(["dpkg-query", "-S", *every], capture_output=True, text=True)
    owner_of_form = {}
    for line in result.stdout.splitlines():
        packages, _, form = line.partition(": ")
        if form in every and ", " not in packages:
            owner_of_form[form] = packages.split(":")[0]
    return {path: next((owner_of_form[form] for form in forms if form in owner_of_form), None)
            for path, forms in candidates.items()}


def main():
    repo = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    tracked = subprocess.run(["git", "-C", repo, "ls-files"], check=True, capture_output=True,
                             text=True).stdout.split()
    sources = {}
    for path in tracked:
        name = os.path.basename(path)
        if path.endswith((".sh", ".py", ".cpp")) or name in ("run", "CMakeLists.txt"):
            if purpose_of(path) is None:
                continue
            with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as file:
                sources[path] = file.read()
    functions = defined_functions(text for path, text in sources.items() if path.endswith((".sh", "run")))

    calls = {}  # command -> [(path, line, purpose)]
    for path, text in sources.items():
        if path.endswith(".py"):
            found = python_commands(text)
        elif path.endswith(".cpp"):
            found = cpp_commands(text)
        elif path.endswith("CMakeLists.txt"):
            found = cmake_commands(text)
        else:
            found = shell_commands(text)
        for command, line in found:
            if (not command or "$" in command or "/" in command or command in SHELL_WORDS
                    or command in functions or not re.match(r"^[\w.+-]+$", command)):
                continue
            calls.setdefault(command, []).append((path, line, purpose_of(path)))

    # A purpose whose install step has not run on this machine cannot be traced here: its commands
    # are checked where it has (CI installs the test packages; `bench/run.sh` the benchmark's).
    listed = {purpose: listed_packages(repo, purpose) for purpose in ("run", "test", "bench", "docs")}
    installed = installed_with(set().union(*listed.values()))
    unchecked = sorted(purpose for purpose, packages in listed.items() if not packages <= installed)
    for command in list(calls):
        calls[command] = [place for place in calls[command] if place[2] not in unchecked]
        if not calls[command]:
            del calls[command]
    located = {command: shutil.which(command, path=SYSTEM_PATH) for command in calls}
    owner = owners([path for path in located.values() if path])
    base = packages_every_system_has()
    lists = {purpose: installed_with(packages) for purpose, packages in listed.items()}

    problems = []
    for command, places in sorted(calls.items()):
        where = ", ".join(f"{path}:{line}" for path, line, _ in places[:3])
        path = located[command]
        if not path:
            problems.append(f"{command} (called in {where}) is not installed here: no package provides it")
            continue
        package = owner.get(path)
        if package is None:
            problems.append(f"{command} ({path}, called in {where}) comes from no Debian package")
            continue
        for purpose in sorted({purpose for _, _, purpose in places}):
            if package not in base and package not in lists[purpose]:
                problems.append(f"{command} (called in {where}) comes from {package}, which "
                                f"scripts/ensure-deps.sh {purpose} does not install")
    for problem in problems:
        print("check-deps: " + problem)
    for purpose in unchecked:
        print(f"check-deps: not checked: the commands of scripts/ensure-deps.sh {purpose}, "
              "whose packages are not all installed here")
    print(f"check-deps: {len(calls)} commands called, {len(problems)} not provided by an install step")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
