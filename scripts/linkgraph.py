"""The game's files as the linker links them: needs between files, and their circles.

Reads the object files named on standard input (one path a line, under OBJDIR); prints
the circles of files that span more than one folder, each with the needs between its
folders and a symbol that makes each need, then the totals. See linkgraph.sh.
"""
import collections
import subprocess
import sys

STRONG = set("TDBR")  # text, data, bss, read-only: defined once, by this file


def symbols(path):
    out = subprocess.run(["nm", "-P", path], capture_output=True, text=True, check=True).stdout
    defined, used = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) < 2:
            continue
        name, kind = parts[0], parts[1]
        if kind in STRONG:
            defined.add(name)
        elif kind == "U":
            used.add(name)
    return defined, used


def source_of(path, objdir):
    rel = path[len(objdir):].lstrip("/")
    return rel[:-2] if rel.endswith(".o") else rel  # "shell/Main.cpp"


def folder_of(source):
    return source.rsplit("/", 1)[0] if "/" in source else "."


def strongly_connected(nodes, edges):
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = [0]
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                found.append(sorted(component))
    return found


def demangle(name):
    return subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()


def main():
    objdir = sys.argv[1].rstrip("/")
    paths = [line.strip() for line in sys.stdin if line.strip()]
    defined_by, uses = {}, {}
    for path in paths:
        source = source_of(path, objdir)
        defined, used = symbols(path)
        uses[source] = used
        for name in defined:
            defined_by[name] = source
    edges = collections.defaultdict(set)
    why = {}
    for source, used in uses.items():
        for name in sorted(used):
            target = defined_by.get(name)
            if target and target != source:
                edges[source].add(target)
                why.setdefault((source, target), name)
    nodes = sorted(uses)
    circles = [c for c in strongly_connected(nodes, edges) if len(c) > 1]
    spanning = [c for c in circles if len({folder_of(s) for s in c}) > 1]
    for number, circle in enumerate(sorted(spanning, key=len, reverse=True), 1):
        members = set(circle)
        folders = collections.Counter(folder_of(s) for s in circle)
        print(f"circle {number}: {len(circle)} files in " +
              ", ".join(f"{f}/ {n}" for f, n in sorted(folders.items())))
        pairs = collections.defaultdict(list)
        for a in circle:
            for b in sorted(edges[a] & members):
                if folder_of(a) != folder_of(b):
                    pairs[(folder_of(a), folder_of(b))].append((a, b))
        for (fa, fb), links in sorted(pairs.items()):
            a, b = links[0]
            more = f" (and {len(links) - 1} more)" if len(links) > 1 else ""
            print(f"  {fa} -> {fb}: {a} -> {b}: {demangle(why[(a, b)])}{more}")
    folder_edges = {(folder_of(a), folder_of(b)) for a in edges for b in edges[a] if folder_of(a) != folder_of(b)}
    mutual = sorted({tuple(sorted(p)) for p in folder_edges if (p[1], p[0]) in folder_edges})
    if "--edges" in sys.argv[2:]:
        for a, b in mutual:
            print(f"folders that need each other: {a} <-> {b}")
    print(f"{len(nodes)} files, {sum(len(e) for e in edges.values())} needs between them; "
          f"{len(circles)} circles, {len(spanning)} of them across folders "
          f"({sum(len(c) for c in spanning)} files); "
          f"{len(folder_edges)} needs between folders, {len(mutual)} pairs of folders that need each other")


main()
