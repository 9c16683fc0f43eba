#!/usr/bin/env python3
"""Furigana side by side on the sentences of bench/furigana_gold.txt, in one run: this
project's `orv-convert --read-kanji --furigana parens`, kuroshiro's okurigana mode (npm, from
bench/peers/node_modules) and Debian's `kakasi -JH -f`. Each output counts as aligned when it
is the careful reader's furigana of the gold file: every reading right and over its kanji, the
written kana outside. Readings side by side (説明(せつめい)書(しょ)) are joined first
(説明書(せつめいしょ)), so that where a compound is cut does not count.
    bench/furigana_peers.py ORV_CONVERT [--show]
kuroshiro: npm install --prefix bench/peers kuroshiro kuroshiro-analyzer-kuromoji"""
import os
import re
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
KANJI_RUN = "[\u3400-\u9fff\uf900-\ufaff々〆〇ヶヵ0-9０-９]+"


def run(command, text):
    """The output lines of `command` on `text`, and how long the whole process took."""
    start = time.monotonic()
    try:
        done = subprocess.run(command, input=text.encode(), capture_output=True, check=True)
    except (OSError, subprocess.CalledProcessError) as error:
        return None, str(error)
    return done.stdout.decode().split("\n")[: text.count("\n")], time.monotonic() - start


def joined(line):
    """Readings side by side become one: 説明(せつめい)書(しょ) is 説明書(せつめいしょ)."""
    pattern = re.compile(r"\(([^()]*)\)(" + KANJI_RUN + r")\(([^()]*)\)")
    while True:
        new = pattern.sub(lambda m: m.group(2) + "(" + m.group(1) + m.group(3) + ")", line)
        if new == line:
            return line
        line = new


def gold_pattern(gold):
    parts = re.split(r"(\([^()]*\))", gold)
    regex = ""
    for part in parts:
        if part.startswith("(") and part.endswith(")"):
            regex += r"\((?:" + "|".join(map(re.escape, part[1:-1].split("/"))) + r")\)"
        else:
            regex += re.escape(part)
    return re.compile(regex + r"\Z")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    rows = []
    with open(os.path.join(HERE, "furigana_gold.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            sentence, gold = line.rstrip("\n").split("\t")
            rows.append((sentence, gold_pattern(joined(gold))))
    text = "".join(s + "\n" for s, _ in rows)
    peers = {
        "orv parens": run([sys.argv[1], "--read-kanji", "--furigana", "parens",
                           "-f", "hiragana", "-t", "hiragana"], text),
        "kuroshiro okurigana": run(["node", os.path.join(HERE, "furigana_kuroshiro.js")], text),
        "kakasi -JH -f": run(["kakasi", "-JH", "-f", "-i", "utf8", "-o", "utf8"], text),
    }
    # kakasi writes its readings in [ ]: the same in ( ) for the comparison.
    if peers["kakasi -JH -f"][0] is not None:
        peers["kakasi -JH -f"] = (
            [l.replace("[", "(").replace("]", ")") for l in peers["kakasi -JH -f"][0]],
            peers["kakasi -JH -f"][1])
    show = "--show" in sys.argv
    for name, (lines, seconds) in peers.items():
        if lines is None:
            print(f"{name}: not run ({seconds})")
            continue
        right = 0
        for (sentence, pattern), out in zip(rows, lines):
            ok = pattern.match(joined(out)) is not None
            right += ok
            if show:
                print(f"  {'ok ' if ok else 'NO '} {name:20} {out}")
        print(f"{name}: {right} of {len(rows)} sentences aligned as a careful reader would "
              f"({100 * right / len(rows):.0f} %), the whole process in {seconds:.2f} s")


main()
