#!/usr/bin/env python3
"""No two file pairs of platform/ lean on each other, directly or around a longer circle.

X.h and X.cpp are one file pair; one pair leans on another when either of its files includes
the other's header. A circle found is printed with the includes that close it.
"""
import os
import re
import sys

INCLUDE = re.compile(r'\s*#\s*include\s+"platform/([^"/]+)\.h"')


def leans(folder):
    graph = {}
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext not in (".h", ".cpp"):
            continue
        targets = graph.setdefault(stem, set())
        with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if m and m.group(1) != stem:
                    targets.add(m.group(1))
    return {stem: {t for t in targets if t in graph} for stem, targets in graph.items()}


def circles(graph):
    """The strongly connected groups of more than one pair (Tarjan's algorithm, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    for root in graph:
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, rest = work[-1]
            step = next(rest, None)
            if step is not None:
                if step not in index:
                    index[step] = low[step] = len(index)
                    stack.append(step)
                    on_stack.add(step)
                    work.append((step, iter(sorted(graph[step]))))
                elif step in on_stack:
                    low[node] = min(low[node], index[step])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                group = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.add(member)
                    if member == node:
                        break
                if len(group) > 1:
                    found.append(group)
    return found


def main():
    graph = leans(os.path.join(sys.argv[1], "platform"))
    failed = False
    for group in circles(graph):
        failed = True
        print("FAILED: these platform/ file pairs lean on each other in a circle:")
        for stem in sorted(group):
            print(f"  {stem} -> {', '.join(sorted(graph[stem] & group))}")
    if not failed:
        print("passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
