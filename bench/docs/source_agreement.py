#!/usr/bin/env python3
# Usage: bench/docs/source_agreement.py [--cli PATH] [--jdk-docs ROOT] [--sources ZIP] [--sample N]
#        [--jobs N] [--details FILE] [--class NAME]... [--module NAME]...
"""How far the documentation read from the JDK's sources agrees with that read from its pages.

Every class page of the JDK's HTML API docs is listed; the class's own group and its constructors
are taken from `quorvane-cli members`, and each entry is picked twice with `quorvane-cli doc
--entry`: with the HTML tree as the root and with the JDK's src.zip as the root. Only members the
page documents (that have an entry of their own on the class's page, and whose HTML-made text is
not empty) count. Two texts agree when their words (case
folded, punctuation ignored) have a sequence similarity of at least 0.95; "same" counts those
whose words are equal. Left out of the comparison, since the page reader never shows them: the
"See Also:" section (an end mark of the page reader) of the source-made text.
"""
import argparse
import difflib
import random
import re
import subprocess
import sys
from collections import Counter, defaultdict
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
WORD = re.compile(r"[^\W_]+", re.UNICODE)
SKIPPED = {"package-summary.html", "package-tree.html", "package-use.html", "module-summary.html"}


def words(text):
    return WORD.findall(text.casefold())


def without_see_also(text):
    cut = text.find("\n   See Also:\n")
    return text if cut < 0 else text[:cut + 1]


def class_pages(root):
    for path in sorted(Path(root).rglob("*.html")):
        rel = path.relative_to(root)
        if path.name in SKIPPED or "class-use" in rel.parts or "doc-files" in rel.parts or "-" in path.stem:
            continue
        parts = rel.parts
        if len(parts) < 3 or "." not in parts[0]:
            continue
        module, package = parts[0], ".".join(parts[1:-1])
        yield module, package + "." + path.stem


def run(args, cli):
    done = subprocess.run([cli] + args, capture_output=True, text=True, errors="replace")
    return done.returncode, done.stdout, done.stderr


def picks_of(cli, name, every_group=False):
    """The entries of the class's list: of the constructors (first group) and of the class's
    own methods, or of every group."""
    status, out, _ = run(["members", name], cli)
    if status != 0:
        return []
    groups, picks, current = {}, [], None
    for line in out.splitlines():
        fields = line.split("\t")
        if fields[0] == "G":
            current = (int(fields[1]), fields[2])
        elif fields[0] == "E" and current is not None:
            index, label = current
            if every_group or index == 0 or label == name:
                entry = fields[2]
                member = entry.split(" ")[0]
                signature = entry[len(member):].strip()
                count = min(6, signature[signature.find("("):].count(",")) if "(" in signature else 0
                picks.append((index, label, member, count, signature))
    return picks


DETAIL_ID = re.compile(r'<section class="detail" id="([^"(]+)\(([^")]*)\)"')


PRIMITIVES = {"boolean", "byte", "char", "short", "int", "long", "float", "double"}


def page_entries(html_root, module, name):
    """The entries of the class's page: (member name, parameter types by simple name), the
    constructors' named "<init>"; a type variable stands as None."""
    parts = name.split(".")
    package = [p for p in parts if p[:1].islower()]
    page = Path(html_root, module, *package, ".".join(parts[len(package):]) + ".html")
    try:
        text = page.read_text(errors="replace")
    except OSError:
        return []
    entries = []
    for m in DETAIL_ID.finditer(text):
        types = []
        for t in filter(None, m.group(2).split(",")):
            t = t.replace("...", "[]")
            base = t.rstrip("[]")
            types.append(None if "." not in base and base not in PRIMITIVES else t.split(".")[-1])
        entries.append((m.group(1).replace("&lt;", "<").replace("&gt;", ">"), types))
    return entries


def documented(entries, name, member, signature):
    """Whether the class's page has the pick's own entry."""
    simple = member.split("$")[-1]
    wanted = "<init>" if simple == name.split(".")[-1].split("$")[-1] else simple
    params = signature[signature.find("(") + 1:signature.rfind(")")]
    types = [t.split(".")[-1].split("$")[-1] for t in params.split(",")] if params else []
    for entry, page_types in entries:
        if entry == wanted and len(page_types) == len(types) and all(
                p is None or p.split("$")[-1] == t for p, t in zip(page_types, types)):
            return True
    return False


def compare(cli, html_root, sources, name, pick, entries):
    index, label, member, count, signature = pick
    # Only what the class's own page documents: a pick that the page lists without an
    # entry shows a supertype's, which its sources do not hold.
    if not documented(entries, name, member, signature):
        return None
    group = [] if index == 0 else ["--group", label]
    common = group + ["--entry", signature, name, member, str(count)]
    _, from_page, _ = run(["doc", "--docpath", html_root] + common, cli)
    if not from_page.strip():
        return None
    _, from_source, _ = run(["doc", "--docpath", sources] + common, cli)
    a, b = words(from_page), words(without_see_also(from_source))
    ratio = difflib.SequenceMatcher(None, a, b, autojunk=False).ratio() if (a or b) else 1.0
    return (a == b, ratio, from_page, from_source)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default=str(REPO / "build/src/cli/quorvane-cli"))
    parser.add_argument("--jdk-docs", default="/usr/share/doc/openjdk-17-jre-headless/api")
    parser.add_argument("--sources", default="/usr/lib/jvm/java-17-openjdk-amd64/lib/src.zip")
    parser.add_argument("--sample", type=int, default=0, help="this many classes, chosen with a fixed seed")
    parser.add_argument("--class", dest="classes", action="append", default=[])
    parser.add_argument("--module", dest="modules", action="append", default=[], help="only this module's classes")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--details", help="write every disagreeing pick with both texts here")
    args = parser.parse_args()

    classes = list(class_pages(args.jdk_docs))
    if args.classes:
        classes = [c for c in classes if c[1] in args.classes]
    if args.modules:
        classes = [c for c in classes if c[0] in args.modules]
    if args.sample:
        random.Random(17).shuffle(classes)
        classes = sorted(classes[:args.sample])

    def by_class(item):
        module, name = item
        entries = page_entries(args.jdk_docs, module, name)
        return module, name, [(pick, compare(args.cli, args.jdk_docs, args.sources, name, pick, entries))
                              for pick in picks_of(args.cli, name)]

    totals, agreeing, same = Counter(), Counter(), Counter()
    disagreements = defaultdict(list)
    with ThreadPoolExecutor(args.jobs) as pool:
        for module, name, results in pool.map(by_class, classes):
            for pick, result in results:
                if result is None:
                    continue
                equal, ratio, page_text, source_text = result
                for key in ("all", module):
                    totals[key] += 1
                    agreeing[key] += ratio >= 0.95
                    same[key] += equal
                if ratio < 0.95:
                    disagreements[module].append((ratio, name, pick, page_text, source_text))

    print(f"{'module':28} {'members':>8} {'agree':>8} {'share':>7} {'same words':>11}")
    for key in ["all"] + sorted(k for k in totals if k != "all"):
        share = 100.0 * agreeing[key] / totals[key] if totals[key] else 0.0
        print(f"{key:28} {totals[key]:8} {agreeing[key]:8} {share:6.1f}% {same[key]:11}")
    if args.details:
        with open(args.details, "w") as out:
            for module, items in sorted(disagreements.items()):
                for ratio, name, pick, page_text, source_text in sorted(items, key=lambda x: x[0]):
                    out.write(f"=== {module} {name} {pick[4]} ratio {ratio:.3f}\n--- page\n{page_text}\n"
                              f"--- source\n{source_text}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
