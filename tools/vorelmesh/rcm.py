"""Reverse Cuthill-McKee numbering of the nodes, and the profile it keeps.

`order(nodes, cells)` returns the nodes in their new order: each connected
part is numbered breadth-first from a pseudo-peripheral node (the end of
the longest of repeated breadth-first searches), neighbours by increasing
degree, and the whole order is reversed. `profile` is the sum over the
nodes of the distance to the lowest-numbered node they share an element
with, the node-level measure of the skyline profile.
"""
from collections import deque


def adjacency(nodes, cells):
    adj = {n: set() for n in nodes}
    for c in cells:
        for a in c:
            adj[a].update(c)
    for n in adj:
        adj[n].discard(n)
    return adj


def _bfs(start, adj, seen_global):
    level = {start: 0}
    queue = deque([start])
    order = []
    while queue:
        n = queue.popleft()
        order.append(n)
        for m in sorted(adj[n] - level.keys() - seen_global, key=lambda k: (len(adj[k]), k)):
            level[m] = level[n] + 1
            queue.append(m)
    return order, level


def order(nodes, cells):
    adj = adjacency(nodes, cells)
    seen = set()
    out = []
    for n0 in sorted(nodes, key=lambda k: (len(adj[k]), k)):
        if n0 in seen:
            continue
        start, depth = n0, -1
        for _ in range(5):  # a pseudo-peripheral node: walk to the far end until the depth stops growing
            part, level = _bfs(start, adj, seen)
            far = max(part, key=lambda k: (level[k], -len(adj[k])))
            if level[far] <= depth:
                break
            depth, start = level[far], far
        part, _ = _bfs(start, adj, seen)
        seen.update(part)
        out += part
    out.reverse()
    return out


def profile(number, cells):
    """Sum of column heights per node for a numbering {node: number}."""
    low = {}
    for c in cells:
        m = min(number[n] for n in c)
        for n in c:
            k = number[n]
            low[k] = min(low.get(k, k), m)
    return sum(k - m for k, m in low.items())
