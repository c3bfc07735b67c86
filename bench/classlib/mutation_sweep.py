#!/usr/bin/env python3
# Usage: bench/classlib/mutation_sweep.py [--cli PATH] [--mutants N] [--seed S] [--jar JAR]...
#        [--details FILE] [--keep]
"""Mutants of real class files, loaded by the JVM and by Quorvane: how many end differently.

The class files are the JDK's own (a fixed list of classes of java.base, moved to the
package "zzzz/..." so that no class loader finds the JDK's instead) and every class of each
--jar given. Each mutant changes one to three bytes of one class file at seeded random
places and lies in a folder of its own, which comes before the rest of its jar. The JVM loads it with a class loader of its own
(Class.forName without initializing, getConstructors, getMethods: bench/classlib/
MutantJudge.java); Quorvane with `quorvane-cli signatures --class-path FOLDER NAME`.
Both outcomes are "loaded" or "refused" (not found counts as refused). A refusal made
while the JVM verifies bytecode, which Quorvane does not read, is left out of the count: a
VerifyError, and whatever else the verifier's log says it refused.
"""
import argparse
import random
import shutil
import subprocess
import sys
import tempfile
import zipfile
from collections import Counter
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
JDK_CLASSES = ["java.util.ArrayList", "java.util.HashMap", "java.lang.StringBuilder", "java.util.Optional",
               "java.io.BufferedReader", "java.util.concurrent.ConcurrentHashMap", "java.time.LocalDate",
               "java.util.regex.Pattern", "java.net.URI", "java.util.stream.Collectors", "java.lang.Thread",
               "java.util.TreeMap", "java.math.BigDecimal", "java.text.SimpleDateFormat", "java.util.Scanner",
               "java.lang.invoke.MethodHandles", "java.util.function.Function", "java.lang.Record"]


def moved(data, internal):
    """The class file with its own name's string moved to "zzzz/...": same length."""
    old = internal.encode()
    new = b"zzzz" + old[4:] if old.startswith(b"java") else old
    entry = b"\x01" + len(old).to_bytes(2, "big") + old
    at = data.find(entry)
    if at < 0:
        return None, None
    return data[:at] + b"\x01" + len(new).to_bytes(2, "big") + new + data[at + len(entry):], new.decode()


def sources(work, jars):
    """(internal name, class file bytes, its jar or "-") of every class to mutate."""
    exported = work / "exported"
    subprocess.run(["java", "-cp", str(work), "MutantJudge", "export", str(exported)] + JDK_CLASSES, check=True)
    out = []
    for name in JDK_CLASSES:
        internal = name.replace(".", "/")
        path = exported / (internal + ".class")
        if path.exists():
            data, renamed = moved(path.read_bytes(), internal)
            if data:
                out.append((renamed, data, "-"))
    for jar in jars:
        with zipfile.ZipFile(jar) as z:
            for entry in z.namelist():
                if entry.endswith(".class") and not entry.startswith("META-INF/") and "module-info" not in entry:
                    out.append((entry[:-len(".class")], z.read(entry), str(Path(jar).resolve())))
    return out


def mutate(data, rng):
    data = bytearray(data)
    for _ in range(rng.randint(1, 3)):
        at = rng.randrange(len(data))
        data[at] = rng.choice([rng.randrange(256), data[at] ^ (1 << rng.randrange(8)), 0, 0xFF])
    return bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cli", default=str(REPO / "build/src/cli/quorvane-cli"))
    parser.add_argument("--mutants", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=17)
    parser.add_argument("--jar", action="append", default=[])
    parser.add_argument("--details", help="write every mutant that ends differently here")
    parser.add_argument("--keep", action="store_true", help="keep the mutants (their folder is printed)")
    args = parser.parse_args()

    work = Path(tempfile.mkdtemp(prefix="qv-mutants-"))
    try:
        subprocess.run(["javac", "-d", str(work), str(REPO / "bench/classlib/MutantJudge.java")], check=True)
        classes = sources(work, args.jar)
        rng = random.Random(args.seed)
        by_class = {}
        for i in range(args.mutants):
            internal, data, jar = classes[rng.randrange(len(classes))]
            mutant_id = f"m{i:05d}"
            path = work / "mutants" / mutant_id / (internal + ".class")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(mutate(data, rng))
            by_class.setdefault((internal.replace("/", "."), jar), []).append(mutant_id)

        jvm = {}
        for (name, jar), ids in by_class.items():
            # The verifier's log tells a refusal made while bytecode is verified: a VerifyError,
            # but also its ClassFormatErrors (StackMapTable, local variable ranges) and the
            # classes it loads to check an assignment.
            done = subprocess.run(["java", "-Xlog:verification=info", "-cp", str(work), "MutantJudge", "judge",
                                   str(work / "mutants"), name, jar] + ids, capture_output=True, text=True)
            verifier_refused = False
            for line in done.stdout.splitlines():
                if "[verification]" in line:
                    verifier_refused |= " has exception pending " in line or " failed" in line.split("]")[-1]
                    continue
                parts = line.split(" ", 3)
                if len(parts) >= 2 and parts[0] in ids:
                    outcome = "verification" if parts[1] == "refused" and verifier_refused else parts[1]
                    jvm[parts[0]] = (outcome, " ".join(parts[2:]))
                    verifier_refused = False

        counts, different = Counter(), []
        for (name, jar), ids in by_class.items():
            # The mutant first, then the rest of its jar, as the JVM was given them.
            class_path = str(work / "mutants" / "MUTANT") + ("" if jar == "-" else ":" + jar)
            for mutant_id in ids:
                outcome, exception = jvm.get(mutant_id, ("refused", "no answer"))
                if outcome == "verification" or exception.startswith("java.lang.VerifyError"):
                    counts["refused by the verifier (left out)"] += 1
                    continue
                run = subprocess.run([args.cli, "signatures", "--class-path", class_path.replace("MUTANT", mutant_id), name],
                                     capture_output=True, text=True, errors="replace")
                ours = "loaded" if run.returncode == 0 else "refused"
                counts[f"jvm {outcome}, quorvane {ours}"] += 1
                if ours != outcome:
                    why = (run.stderr.strip() or run.stdout.strip()).splitlines()
                    different.append(f"{mutant_id}\t{name}\tjvm {outcome} {exception}\tquorvane {ours}\t"
                                     f"{why[0] if why else ''}")
        total = sum(v for k, v in counts.items() if "verifier" not in k)
        print(f"mutants: {args.mutants} of {len(classes)} class files (seed {args.seed})")
        for key in sorted(counts):
            print(f"  {key:34} {counts[key]:6}")
        print(f"different from the JVM: {len(different)} of {total}")
        if args.details:
            Path(args.details).write_text("\n".join(different) + "\n")
        for line in different[:20]:
            print("  " + line)
    finally:
        if args.keep:
            print(f"mutants kept in {work / 'mutants'}")
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
