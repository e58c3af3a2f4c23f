#!/usr/bin/env python3
"""Where a build's time went, from Ninja's log: seconds per kind of step.

    scripts/buildtimes.py [build/.ninja_log] [N]

N: also list the N slowest steps. Steps with several outputs count once.
Ninja keeps older builds in the log; remove the log before a build to see
that build alone.
"""
import collections
import sys


def kind(path):
    if path.endswith('.gch'):
        return 'precompiled headers'
    if path.endswith('mocs_compilation.cpp.o'):
        return 'moc units compiled'
    if path.endswith('timestamp') or '_autogen' in path:
        return 'moc runs (AUTOMOC)'
    if path.endswith('.o'):
        return 'test sources compiled' if path.startswith('tests') else 'program sources compiled'
    if path.endswith('.a'):
        return 'static libraries'
    return 'links and other'


def main():
    log = sys.argv[1] if len(sys.argv) > 1 else 'build/.ninja_log'
    slowest = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    seen = set()
    totals = collections.defaultdict(lambda: [0, 0.0])
    steps = []
    with open(log) as f:
        for line in f:
            if line.startswith('#'):
                continue
            start, end, _mtime, path, cmdhash = line.rstrip('\n').split('\t')
            if (start, end, cmdhash) in seen:
                continue
            seen.add((start, end, cmdhash))
            seconds = (int(end) - int(start)) / 1000
            totals[kind(path)][0] += 1
            totals[kind(path)][1] += seconds
            steps.append((seconds, path))
    everything = sum(t for _n, t in totals.values()) or 1
    for name, (n, t) in sorted(totals.items(), key=lambda item: -item[1][1]):
        print(f'{name:26s} {n:4d} steps {t:7.0f} s ({100 * t / everything:4.1f} %)  mean {t / n:5.2f} s')
    print(f'{"all steps (CPU seconds)":26s} {len(steps):4d} steps {everything:7.0f} s')
    for seconds, path in sorted(steps, reverse=True)[:slowest]:
        print(f'  {seconds:6.1f} s  {path}')


if __name__ == '__main__':
    main()
