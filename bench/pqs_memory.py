#!/usr/bin/env python3
"""Peak memory of `pqs decode -b string` and `pqs encode -b --from -` on one large text.

Runs pqs once per command, text length and byte (00, which decode shows and
encode reads as \\x00, four times the text, and "a"), feeding the input
through a pipe a block at a time and throwing the output away: the message's
raw bytes to decode, the typed line `string "..."` to encode. Reads the
child's peak resident memory from the system (wait4's ru_maxrss). Prints one
table row a run and exits with 1 when a run fails or passes its bound: 2.2
times the text's length plus 16 MB.

  python3 bench/pqs_memory.py PQS                   # 1 MiB to 1 GiB
  python3 bench/pqs_memory.py PQS --length 2147483647 --limit 6000000000

--limit sets the child's address-space limit (RLIMIT_AS) in bytes, as
`ulimit -v` would. --command decode or encode runs one command only. POSIX
only (Linux reports ru_maxrss in KiB).
"""

import argparse
import os
import resource
import struct
import subprocess
import sys

MIB = 1 << 20
DEFAULT_LENGTHS = [1 * MIB, 16 * MIB, 128 * MIB, 512 * MIB, 1024 * MIB]
BLOCK = 1 * MIB


def bound(length):
    return length * 22 // 10 + 16 * 1000 * 1000


# What each command is given for a text of `length` bytes, all `byte`: the
# part before the text, the text as the command takes it (a block of it),
# and the part after.
def decode_input(length, byte):
    return struct.pack("<i", length), byte, b""


def encode_input(length, byte):
    return b'string "', b"\\x00" if byte == b"\0" else byte, b'"\n'


COMMANDS = {
    "decode": (["decode", "-b", "string"], decode_input),
    "encode": (["encode", "-b", "--from", "-"], encode_input),
}


def run(pqs, command, length, byte, limit):
    def set_limit():
        if limit:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    args, make_input = COMMANDS[command]
    head, unit, tail = make_input(length, byte)
    with open(os.devnull, "wb") as null:
        child = subprocess.Popen(
            [pqs] + args,
            stdin=subprocess.PIPE,
            stdout=null,
            stderr=subprocess.PIPE,
            preexec_fn=set_limit,
        )
        try:
            child.stdin.write(head)
            block = unit * BLOCK
            left = length
            while left > 0:
                count = min(left, BLOCK)
                child.stdin.write(block if count == BLOCK else unit * count)
                left -= count
            child.stdin.write(tail)
            child.stdin.close()
        except BrokenPipeError:
            pass
        errors = child.stderr.read().decode(errors="replace").strip()
        _, status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(status)
    return child.returncode, usage.ru_maxrss * 1024, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pqs", help="the pqs executable")
    parser.add_argument("--length", type=int, action="append",
                        help="a text length in bytes (repeatable)")
    parser.add_argument("--limit", type=int, default=0,
                        help="address-space limit of pqs in bytes")
    parser.add_argument("--command", choices=sorted(COMMANDS),
                        action="append", help="decode or encode (repeatable)")
    args = parser.parse_args()
    lengths = args.length or DEFAULT_LENGTHS
    commands = args.command or ["decode", "encode"]

    print("| command | text length | byte | peak memory | peak / length | bound |")
    print("|---|---|---|---|---|---|")
    failed = False
    for command in commands:
        for length in lengths:
            for byte in (b"\0", b"a"):
                status, peak, errors = run(args.pqs, command, length, byte,
                                           args.limit)
                within = status == 0 and peak <= bound(length)
                failed |= not within
                shown = "00" if byte == b"\0" else byte.decode()
                note = "" if within else " MISSED"
                if status != 0:
                    note += f" (exit {status}: {errors})"
                print(f"| `{' '.join(COMMANDS[command][0])}` | {length:,} | "
                      f"{shown} | {peak / 1e6:,.1f} MB | {peak / length:.2f} | "
                      f"{bound(length) / 1e6:,.1f} MB{note} |",
                      flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
