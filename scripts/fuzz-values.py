#!/usr/bin/env python3
"""Runs the fuzz harnesses on the bundled files with one thing changed at a time.

For every bundled file of each harness (the seeds that are not test fixtures), each numeric
attribute value in turn is replaced by each of 0, -1, 1e8, 2147483647, -2147483648, 1e30, nan,
inf and "" (a value that was an integer gets 1e8 and 1e30 in digits, since the readers take an
integer by stream extraction, which stops at an exponent); then each element in turn is removed,
and each element in turn is written twice. Every such file must end in a designed error or be
tolerated; an assertion, a sanitizer report, a crash or a hang is listed with the harness, the
file, the line and the change. Needs the fuzz build (scripts/fuzz.sh builds it).

There are far more changed files than a run has time for: they run in a shuffled order (the
same for the same --seed), every harness's turn by turn, until --minutes are up, and the summary
says how many ran. A changed file is written just before its batch runs and removed after,
unless it faulted.

Usage: scripts/fuzz-values.py [-j jobs] [--minutes N] [--seed N] [harness...]
"""
import argparse
import concurrent.futures
import itertools
import os
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HARNESSES = ["SceneFolder", "TypeFiles", "BossFiles", "GuiFiles", "FrontEnd", "EditorSettings"]
VALUES = ["0", "-1", "1e8", "2147483647", "-2147483648", "1e30", "nan", "inf", ""]
DIGITS = {"1e8": "100000000", "1e30": "1" + "0" * 30}
INTEGER = re.compile(rb"[-+]?[0-9]+")
NUMBER = re.compile(rb"[-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?")
# What is no markup: comments, declarations, character data.
SKIPPED = re.compile(rb"<!--.*?-->|<\?.*?\?>|<!\[CDATA\[.*?\]\]>|<![^>]*>", re.S)
TAG = re.compile(rb"<(/?)([A-Za-z_][A-Za-z0-9_.:-]*)((?:\s+[^\s=/>]+\s*=\s*(?:\"[^\"]*\"|'[^']*'))*)\s*(/?)>")
ATTRIBUTE = re.compile(rb"([^\s=/>]+)\s*=\s*(?:\"([^\"]*)\"|'([^']*)')")
BATCH = 50


class Variant:
    """One changed file: the seed with data[start:end] replaced by text, or by the seed's own
    bytes copy (first, last) for an element written twice; and what the change was."""

    __slots__ = ("harness", "seed", "start", "end", "text", "copy", "label", "number")

    def __init__(self, harness, seed, start, end, text, label, copy=None):
        self.harness, self.seed, self.start, self.end = harness, seed, start, end
        self.text, self.copy, self.label = text, copy, label
        # Tells the harness's changed files apart (their file names).
        self.number = 0

    def changed(self, data):
        text = data[self.copy[0]:self.copy[1]] if self.copy else self.text
        return data[:self.start] + text + data[self.end:]


def tags(data, start):
    """The start, end and empty tags after start, outside comments and declarations."""
    position = start
    for skipped in itertools.chain(SKIPPED.finditer(data, start), [None]):
        stop = skipped.start() if skipped else len(data)
        for tag in TAG.finditer(data, position, stop):
            yield tag
        if skipped:
            position = skipped.end()


def variants(harness, seed, data, start):
    """Every changed file of one seed; its first start bytes (the pick of the file) stay."""
    stack = []
    line = data.count(b"\n", 0, start) + 1
    counted = start
    for tag in tags(data, start):
        closing, name, attributes, empty = tag.group(1), tag.group(2).decode("latin-1"), tag.group(3), tag.group(4)
        line += data.count(b"\n", counted, tag.start())
        counted = tag.start()
        for attribute in ATTRIBUTE.finditer(attributes):
            group = 2 if attribute.group(2) is not None else 3
            value = attribute.group(group)
            if not NUMBER.fullmatch(value):
                continue
            at = tag.start(3) + attribute.start(group)
            label = "line %d <%s %s=" % (line, name, attribute.group(1).decode("latin-1"))
            for replacement in VALUES:
                if INTEGER.fullmatch(value):
                    replacement = DIGITS.get(replacement, replacement)
                if replacement.encode() != value:
                    yield Variant(harness, seed, at, at + len(value), replacement.encode(),
                                  label + '"%s">' % replacement)
        if closing:
            while stack and stack[-1][0] != name:
                stack.pop()
            if not stack:
                continue
            _, opened, opened_line = stack.pop()
            element = (opened, tag.end(), "line %d <%s>" % (opened_line, name))
        elif empty:
            element = (tag.start(), tag.end(), "line %d <%s>" % (line, name))
        else:
            stack.append((name, tag.start(), line))
            continue
        first, last, label = element
        yield Variant(harness, seed, first, last, b"", label + " removed")
        yield Variant(harness, seed, last, last, None, label + " twice", (first, last))


def run_batch(program, files, work, deadline):
    """Runs files in order; returns the faults as (file, first report line)."""
    faults = []
    rest = list(files)
    env = dict(os.environ)
    env.update(
        ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:allocator_may_return_null=1",
        UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1",
        SDL_AUDIODRIVER="dummy",
    )
    while rest:
        result = subprocess.run(
            [program, "-timeout=%d" % deadline, "-rss_limit_mb=3072", "-close_fd_mask=2",
             "-artifact_prefix=%s/" % work] + rest,
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=work)
        if result.returncode == 0:
            break
        output = result.stdout.decode("utf-8", "replace")
        ran = re.findall(r"^Running: (.*)$", output, re.M)
        culprit = ran[-1] if ran else rest[0]
        report = [line for line in output.splitlines()
                  if re.search(r"ERROR|runtime error|Assertion|deadline|out-of-memory|timeout", line)]
        faults.append((culprit, report[0] if report else "exit %d" % result.returncode))
        rest = rest[rest.index(culprit) + 1:] if culprit in rest else rest[1:]
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("-j", type=int, default=os.cpu_count())
    parser.add_argument("--minutes", type=float, default=30.0)
    parser.add_argument("--deadline", type=int, default=120)
    parser.add_argument("--seed", type=int, default=1, help="the order the changed files run in")
    parser.add_argument("harnesses", nargs="*", default=HARNESSES)
    args = parser.parse_args()
    work_root = os.path.join(ROOT, "build", "fuzz", "fuzz-values")
    shutil.rmtree(work_root, ignore_errors=True)
    seeds = {}
    sources = {}
    queues = []
    shuffle = random.Random(args.seed)
    for harness in args.harnesses:
        program = os.path.join(ROOT, "build", "fuzz", "tests", "fuzz", harness + "Fuzz")
        folder = os.path.join(work_root, harness, "seeds")
        listing = subprocess.run([program, "--write-seeds=" + folder], check=True,
                                 stdout=subprocess.PIPE).stdout.decode()
        sources.update(((harness, line.split(" ", 2)[0]), line.split(" ", 2)[2])
                       for line in listing.splitlines() if line.startswith("seed-"))
        os.makedirs(os.path.join(work_root, harness, "inputs"))
        found = []
        for seed in sorted(os.listdir(folder)):
            # The bundled files only: the fixtures are small cases of their own.
            if os.sep + "tests" + os.sep + "fixtures" + os.sep in sources.get((harness, seed), ""):
                continue
            with open(os.path.join(folder, seed), "rb") as data:
                seeds[(harness, seed)] = data.read()
            found.extend(variants(harness, seed, seeds[(harness, seed)], 1))
        for number, variant in enumerate(found):
            variant.number = number
        shuffle.shuffle(found)
        queues.append([(program, found[start:start + BATCH]) for start in range(0, len(found), BATCH)])
    # Turn by turn, so a run that ends on the clock has tried every harness alike.
    batches = [batch for turn in itertools.zip_longest(*queues) for batch in turn if batch]
    total = sum(len(files) for _, files in batches)
    print("%d changed files in %d batches" % (total, len(batches)), flush=True)
    give_up = time.time() + args.minutes * 60
    faults = []
    labels = {}
    done = 0

    def job(batch):
        if time.time() > give_up:
            return None
        program, chosen = batch
        work = os.path.join(work_root, chosen[0].harness)
        paths = []
        for variant in chosen:
            path = os.path.join(work, "inputs", "%s-%d" % (variant.seed, variant.number))
            with open(path, "wb") as out:
                out.write(variant.changed(seeds[(variant.harness, variant.seed)]))
            labels[path] = variant
            paths.append(path)
        found = run_batch(program, paths, work, args.deadline)
        kept = {path for path, _ in found}
        for path in paths:
            if path not in kept:
                os.remove(path)
        return found, len(paths)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.j) as pool:
        for result in pool.map(job, batches):
            if result is None:
                continue
            found, count = result
            done += count
            faults.extend(found)
    print("ran %d of %d changed files%s" % (done, total, " (the time ran out)" if done < total else ""))
    for path, report in sorted(faults):
        variant = labels.get(path)
        if variant is None:
            print("FAULT %s: %s" % (path, report))
            continue
        print("FAULT %s %s (%s) %s: %s\n      input %s" % (
            variant.harness, variant.seed, sources.get((variant.harness, variant.seed), "?"), variant.label,
            report, path))
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
