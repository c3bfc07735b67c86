#!/usr/bin/env python3
# Usage: bench/docs/empty_picks.py [--cli PATH] [--jdk-docs ROOT] [--package PREFIX]... [--sample N]
#        [--jobs N] [--details FILE]
"""Share of member picks whose text is empty, with the JDK's HTML API docs as the root.

Every class page of the API docs (a public class of an exported package) is looked up with
`quorvane-cli members`, and every entry of every group is picked as the window picks it:
`quorvane-cli doc --docpath ROOT [--group LABEL] --entry ENTRY NAME MEMBER COUNT`, the group's
label naming the page for every group but the first. Reported: the picks and the empty ones,
overall and per package prefix asked for (java.util by default), and with --details the empty
picks with the line the CLI wrote on standard error.
"""
import argparse
import random
import subprocess
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from source_agreement import REPO, class_pages, picks_of, run  # noqa: E402


def pick(cli, root, name, item):
    index, label, member, count, signature = item
    group = [] if index == 0 else ["--group", label]
    _, out, err = run(["doc", "--docpath", root] + group + ["--entry", signature, name, member, str(count)], cli)
    return out.strip() != "", err.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default=str(REPO / "build/src/cli/quorvane-cli"))
    parser.add_argument("--jdk-docs", default="/usr/share/doc/openjdk-17-jre-headless/api")
    parser.add_argument("--package", dest="packages", action="append", default=[],
                        help="only classes whose name starts with this (java.util. for the package and below)")
    parser.add_argument("--sample", type=int, default=0, help="this many classes, chosen with a fixed seed")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--details", help="write every empty pick with the CLI's line here")
    args = parser.parse_args()

    classes = [name for _, name in class_pages(args.jdk_docs)]
    if args.packages:
        classes = [c for c in classes if any(c.startswith(p) for p in args.packages)]
    if args.sample:
        random.Random(17).shuffle(classes)
        classes = sorted(classes[:args.sample])

    def package_of(name):
        parts = name.split(".")
        return ".".join(p for p in parts if p[:1].islower())

    def by_class(name):
        return name, [(item, pick(args.cli, args.jdk_docs, name, item)) for item in picks_of(args.cli, name, every_group=True)]

    totals, empty, lines = Counter(), Counter(), []
    with ThreadPoolExecutor(args.jobs) as pool:
        for name, results in pool.map(by_class, classes):
            for (index, label, member, count, signature), (shown, why) in results:
                for key in ("all", package_of(name)):
                    totals[key] += 1
                    empty[key] += not shown
                if not shown:
                    lines.append(f"{name}\t{label}\t{signature}\t{why}")
    print(f"{'package':32} {'picks':>8} {'empty':>7} {'share':>7}")
    keys = ["all"] + sorted(k for k in totals if k != "all")
    for key in keys:
        if key == "all" or key == "java.util" or len(keys) < 40:
            print(f"{key:32} {totals[key]:8} {empty[key]:7} {100.0 * empty[key] / max(1, totals[key]):6.2f}%")
    if args.details:
        Path(args.details).write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
