#!/usr/bin/env python3
"""Runs the fuzz harnesses on the bundled files with one value changed at a time.

For every bundled file of each harness (the seeds that are not test fixtures), the
first value of each attribute name whose value is a number is replaced by each of 1e8, 2147483647,
-1, 0 and "" in turn. Every such file must end in a designed error or be tolerated; an assertion,
a sanitizer report, a crash or a hang is listed with the harness, the file, the attribute and the
value. Needs the fuzz build (scripts/fuzz.sh builds it).

Usage: scripts/fuzz-values.py [-j jobs] [--minutes N] [harness...]
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HARNESSES = ["SceneFolder", "TypeFiles", "BossFiles", "GuiFiles", "FrontEnd", "EditorSettings"]
VALUES = ["1e8", "2147483647", "-1", "0", ""]
ATTRIBUTE = re.compile(rb'([A-Za-z_][A-Za-z0-9_.:-]*)="(-?[0-9][0-9.]*)"')
BATCH = 100


def variants(seed_path):
    data = open(seed_path, "rb").read()
    seen = set()
    for match in ATTRIBUTE.finditer(data, 1):
        name = match.group(1)
        if name in seen:
            continue
        seen.add(name)
        for value in VALUES:
            changed = data[: match.start(2)] + value.encode() + data[match.end(2) :]
            yield name.decode(), value, changed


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
    parser.add_argument("harnesses", nargs="*", default=HARNESSES)
    args = parser.parse_args()
    work_root = os.path.join(ROOT, "build", "fuzz", "fuzz-values")
    shutil.rmtree(work_root, ignore_errors=True)
    batches = []
    labels = {}
    for harness in args.harnesses:
        program = os.path.join(ROOT, "build", "fuzz", "tests", "fuzz", harness + "Fuzz")
        seeds = os.path.join(work_root, harness, "seeds")
        listing = subprocess.run([program, "--write-seeds=" + seeds], check=True,
                                 stdout=subprocess.PIPE).stdout.decode()
        sources = dict(line.split(" ", 2)[0::2] for line in listing.splitlines() if line.startswith("seed-"))
        inputs = os.path.join(work_root, harness, "inputs")
        os.makedirs(inputs)
        files = []
        for seed in sorted(os.listdir(seeds)):
            # The bundled files only: the fixtures are small cases of their own.
            if os.sep + "tests" + os.sep + "fixtures" + os.sep in sources.get(seed, ""):
                continue
            for index, (name, value, data) in enumerate(variants(os.path.join(seeds, seed))):
                path = os.path.join(inputs, "%s-%d" % (seed, index))
                with open(path, "wb") as out:
                    out.write(data)
                labels[path] = (harness, seed, sources.get(seed, "?"), name, value)
                files.append(path)
        random.Random(1).shuffle(files)
        for start in range(0, len(files), BATCH):
            batches.append((harness, program, files[start:start + BATCH]))
    print("%d changed files in %d batches" % (len(labels), len(batches)), flush=True)
    give_up = time.time() + args.minutes * 60
    faults = []
    done = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.j) as pool:
        def job(batch):
            if time.time() > give_up:
                return None
            harness, program, files = batch
            work = os.path.join(work_root, harness)
            return run_batch(program, files, work, args.deadline), len(files)
        for result in pool.map(job, batches):
            if result is None:
                continue
            found, count = result
            done += count
            faults.extend(found)
    print("ran %d of %d changed files" % (done, len(labels)))
    for path, report in sorted(faults):
        harness, seed, source, name, value = labels.get(path, ("?", "?", "?", "?", "?"))
        print("FAULT %s %s (%s) %s=\"%s\": %s\n      input %s" % (harness, seed, source, name, value, report, path))
    print("%d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
