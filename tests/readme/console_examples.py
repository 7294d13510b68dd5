#!/usr/bin/env python3
"""Runs the shell examples of documents as a reader pastes them.

    console_examples.py WORK_DIR BIN_DIR DOCUMENT...

A DOCUMENT is a Markdown file, whose ```console blocks are the examples, or
a manual page (*.1 or *.1.gz), whose EXAMPLES section is. In each, a line
"$ COMMAND" is a command and the lines after it, up to the next command or
the block's end, what it prints (standard output and standard error as one
terminal shows them). Every command runs with bash in WORK_DIR, made afresh and shared
by all documents, in the order given, with BIN_DIR first on PATH, as after
the README's set-up. A command that prints anything else, or whose
printing shows no error ("pqs: ...") and that fails, is named with what it
printed; the exit status is that of the number of such commands.
"""

import gzip
import os
import re
import shutil
import subprocess
import sys


def markdown_examples(text):
    """The ```console blocks' lines."""
    blocks, block = [], None
    for line in text.split("\n"):
        if block is None:
            if line.strip() == "```console":
                block = []
        elif line.strip() == "```":
            blocks.append(block)
            block = None
        else:
            block.append(line)
    return blocks


def manpage_examples(text):
    """The no-fill lines of the EXAMPLES section, roff escapes undone."""
    section = re.search(r"^\.SH EXAMPLES\n(.*?)^\.SH ", text, re.S | re.M)
    if not section:
        return []
    lines = [line for line in section.group(1).split("\n")
             if not line.startswith(".")]
    unescaped = []
    for line in lines:
        line = line.replace("\\&", "").replace("\\-", "-").replace("\\e", "\\")
        unescaped.append(line)
    return [unescaped]


def commands(blocks):
    """(command, expected output) pairs of the blocks, in order."""
    pairs = []
    for block in blocks:
        for line in block:
            line = line.strip()
            if line.startswith("$ "):
                pairs.append([line[2:], []])
            elif pairs and line:
                pairs[-1][1].append(line)
    return [(command, "\n".join(out)) for command, out in pairs]


def main():
    work_dir, documents = sys.argv[1], sys.argv[3:]
    bin_dir = os.path.abspath(sys.argv[2])
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    env = dict(os.environ)
    env["PATH"] = bin_dir + os.pathsep + env.get("PATH", "")
    # bash would warn on the output, which is compared, if LC_ALL named a
    # locale that is not installed; pqs reads no locale.
    env["LC_ALL"] = "C"
    failures = ran = 0
    for document in documents:
        if re.search(r"\.1(\.gz)?$", document):
            opener = gzip.open if document.endswith(".gz") else open
            with opener(document, "rt", encoding="utf-8") as f:
                blocks = manpage_examples(f.read())
        else:
            with open(document, encoding="utf-8") as f:
                blocks = markdown_examples(f.read())
        pairs = commands(blocks)
        if not pairs:
            print(f"{document}: no examples")
            failures += 1
        for command, expected in pairs:
            ran += 1
            result = subprocess.run(
                ["bash", "-c", command], cwd=work_dir, env=env,
                stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                timeout=60)
            printed = "\n".join(line.strip() for line in
                                result.stdout.decode("utf-8", "replace")
                                .split("\n") if line.strip())
            wrong_output = printed != expected
            unexpected_failure = (result.returncode != 0 and
                                  "pqs: " not in expected)
            if wrong_output or unexpected_failure:
                failures += 1
                print(f"{document}: $ {command}\n"
                      f"  exit status {result.returncode}\n"
                      f"  expected:\n    " + expected.replace("\n", "\n    ") +
                      "\n  printed:\n    " + printed.replace("\n", "\n    "))
    print(f"{ran} commands, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
