#!/usr/bin/env python3
"""Checks every .ts file of translations/ from the file itself: each entry finished and not
vanished, its placeholders, accelerator and line ends those of its source; every short or
ambiguous source with a comment for its translators; French with a no-break space wherever its
typography puts one; and, with lupdate run over the sources into a copy, that the file holds
exactly the texts the sources and forms have now (a text added, changed or removed since the last
lupdate fails).
Usage: check_translations.py SOURCE_DIR LUPDATE"""
import collections
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

TRANSLATED = ["store", "desktop", "widgets", "pickers", "launch", "config", "app", "forms"]


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def forms(message):
    translation = message.find("translation")
    if message.get("numerus") == "yes":
        return [form.text or "" for form in translation.iter("numerusform")]
    return [translation.text or ""]


def accelerators(text):
    return len(re.findall(r"&(?!&)", text.replace("&&", "")))


def comparable(text):
    """A text without its accelerator and its closing punctuation, in lower case."""
    return re.sub(r"[\s:.…]+$", "", text.replace("&", "")).lower()


def needs_comment(source, sources):
    """Whether a translator needs to be told what a source is: one of fewer than four words (a
    button, a name a screen reader says), or one that reads like another (the same words with
    another accelerator or with a colon)."""
    words = re.findall(r"[A-Za-z]+", re.sub(r"%\w", "", source.replace("&", "")))
    return len(words) < 4 or sources[comparable(source)] > 1


# French typography: a no-break space (U+00A0) before : ; ? ! and », after «, never a plain one.
FRENCH_PLAIN_SPACE = re.compile(r" [:;?!»]|« ")


def problems_of(path):
    found = []
    sources = collections.Counter(comparable(message.findtext("source")) for _, message in messages(path))
    for context, message in messages(path):
        source = message.findtext("source")
        where = f"{path.name}: {context}: {source!r}"
        if needs_comment(source, sources) and not (message.findtext("comment") or message.findtext("extracomment")):
            found.append(f"{where}: no comment tells its translators what it is")
        kind = message.find("translation").get("type")
        if kind:
            found.append(f"{where}: {kind}")
            continue
        for text in forms(message):
            if not text.strip():
                found.append(f"{where}: empty translation")
                continue
            if message.get("numerus") != "yes" and sorted(set(re.findall(r"%\d", text))) != sorted(
                    set(re.findall(r"%\d", source))):
                found.append(f"{where}: placeholders differ in {text!r}")
            if accelerators(text) != accelerators(source):
                found.append(f"{where}: the accelerator differs in {text!r}")
            if text.endswith("\n") != source.endswith("\n") or text.endswith(" ") != source.endswith(" "):
                found.append(f"{where}: the line end differs in {text!r}")
            if path.name.endswith("_fr.ts") and FRENCH_PLAIN_SPACE.search(text):
                found.append(f"{where}: a plain space where French puts a no-break one in {text!r}")
    return found


def keys(path):
    return {(context, message.findtext("source")) for context, message in messages(path)}


def main():
    source_dir = pathlib.Path(sys.argv[1])
    lupdate = sys.argv[2]
    ts_files = sorted((source_dir / "translations").glob("*.ts"))
    if not ts_files:
        print("no .ts files")
        return 1
    found = []
    with tempfile.TemporaryDirectory() as work:
        for ts in ts_files:
            found += problems_of(ts)
            fresh = pathlib.Path(work) / ts.name
            shutil.copy(ts, fresh)
            subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", "-no-ui-lines",
                            *[str(source_dir / folder) for folder in TRANSLATED], "-ts", str(fresh)],
                           check=True, stdout=subprocess.DEVNULL)
            for context, source in sorted(keys(fresh) - keys(ts)):
                found.append(f"{ts.name}: {context}: {source!r}: new in the sources, not in the file (run lupdate)")
            for context, source in sorted(keys(ts) - keys(fresh)):
                found.append(f"{ts.name}: {context}: {source!r}: vanished from the sources (run lupdate)")
    for problem in found:
        print(problem)
    print(f"{len(ts_files)} .ts files, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
