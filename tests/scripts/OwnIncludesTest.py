#!/usr/bin/env python3
"""Every source and header of the tree compiles alone, with its own includes.

A build may compile a folder's sources in batches and read the toolkit's headers precompiled, so a
file that forgot an include can still build there. This check compiles each source of the build
alone (syntax only), with its target's flags but without the batch and the precompiled header, and
each header alone with the fullest flags of a target with sources in its folder, and names every one that fails. A source
the build already compiles alone, without a precompiled header, is not compiled again.

Arguments: the source tree and the build folder (its compile_commands.json).
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys

UNITY_MEMBER = re.compile(r'#include\s+"([^"]+)"')
# Options that name the batch's or the precompiled header's files, or the outputs.
DROP_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ", "-include"}
DROP = {"-c", "-MD", "-MMD", "-Winvalid-pch", "-fpch-preprocess"}


def flags_of(entry):
    """The compiler and its options, without the launcher, the input, the outputs and the PCH."""
    words = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    if any(os.path.basename(w) == "ccache" for w in words):
        words = words[[os.path.basename(w) for w in words].index("ccache") + 1:]
    kept, skip = [], False
    for w in words:
        if skip:
            skip = False
        elif w in DROP_WITH_VALUE:
            skip = True
        elif w not in DROP and w != entry["file"] and not w.startswith("-include"):
            kept.append(w)
    return kept


def compiled_alone(entry):
    """Whether the build compiles the source by itself, with no batch and no precompiled header."""
    words = entry["command"] if "command" in entry else " ".join(entry["arguments"])
    return "/Unity/unity_" not in entry["file"] and "cmake_pch.hxx" not in words


def members(entry):
    """The files a compilation reads as its own: a batch's members, or the source itself."""
    path = os.path.join(entry["directory"], entry["file"])
    if "/Unity/unity_" not in path:
        return [path]
    with open(path, encoding="utf-8") as f:
        return [m.group(1) for m in map(UNITY_MEMBER.match, f) if m]


def jobs(source, build):
    source, build = os.path.realpath(source), os.path.realpath(build)
    mine = lambda p: p.startswith(source + "/") and not p.startswith(build + "/")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    folder_flags, work = {}, {}
    for entry in entries:
        flags = flags_of(entry)
        for path in filter(mine, map(os.path.realpath, members(entry))):
            folder = os.path.dirname(path)
            if len(flags) > len(folder_flags.get(folder, [])):
                folder_flags[folder] = flags
            if not compiled_alone(entry):
                work[path] = (path, flags + ["-fsyntax-only", path], None)
    for folder, flags in folder_flags.items():
        for name in sorted(os.listdir(folder)):
            if name.endswith(".h"):
                header = os.path.join(folder, name)
                work[header] = (header, flags + ["-fsyntax-only", "-x", "c++", "-"], f'#include "{header}"\n')
    return list(work.values())


def compile_alone(job):
    path, command, text = job
    run = subprocess.run(command, input=text, capture_output=True, text=True)
    return path, run.returncode, run.stderr


def main():
    source, build = sys.argv[1], sys.argv[2]
    work = jobs(source, build)
    if not work:
        print("FAILED: no sources found in compile_commands.json")
        return 1
    failed = []
    with concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        for path, code, errors in pool.map(compile_alone, work):
            if code != 0:
                failed.append(path)
                print(f"FAILED: {os.path.relpath(path, source)} does not compile alone:\n{errors}", flush=True)
    if failed:
        return 1
    print(f"passed: {len(work)} files compile alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
