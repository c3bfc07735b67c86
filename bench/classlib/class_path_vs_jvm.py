#!/usr/bin/env python3
# Usage: bench/classlib/class_path_vs_jvm.py [--cli PATH] [--dump-classes DIR] JAR...
"""Share of a jar's classes that quorvane-cli lists exactly as the JVM does.

Every class of each jar (its base entries, and a multi-release jar's versioned ones) is
looked up with `quorvane-cli signatures --class-path JAR` and with the JDK's own
reflection (`java -cp DUMP:JAR ReflectionDump names ...`, the application class loader,
then getConstructors and getMethods). A class agrees when both list the same signature
texts (as multisets), or both find no class, or both fail to load it.
"""
import argparse
import subprocess
import sys
import zipfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
BATCH = 400


def class_names(jar):
    names = set()
    with zipfile.ZipFile(jar) as z:
        for entry in z.namelist():
            if not entry.endswith(".class") or entry.endswith("module-info.class"):
                continue
            if entry.startswith("META-INF/versions/"):
                parts = entry.split("/", 3)
                if len(parts) < 4:
                    continue
                entry = parts[3]
            elif entry.startswith("META-INF/"):
                continue
            names.add(entry[:-6].replace("/", "."))
    return sorted(names)


def blocks(text, marker):
    """name -> list of lines, from '# NAME' blocks; marker lines ('! NAME ...') kept apart."""
    out, failures, current = {}, {}, None
    for line in text.splitlines():
        if line.startswith("# "):
            current = out.setdefault(line[2:], [])
        elif marker and line.startswith("! "):
            name, _, why = line[2:].partition(" ")
            failures[name] = why
            current = None
        elif line.startswith("@home "):
            continue
        elif current is not None:
            current.append(line)
    return out, failures


def jvm_outcomes(jar, names, dump_classes):
    listed, failed = {}, {}
    for i in range(0, len(names), BATCH):
        run = subprocess.run(["java", "-cp", f"{dump_classes}:{jar}", "ReflectionDump", "names", *names[i:i + BATCH]],
                             capture_output=True, text=True, check=True)
        a, b = blocks(run.stdout, True)
        listed.update(a)
        failed.update(b)
    return listed, failed


def our_outcomes(cli, jar, names):
    listed, missing, failed = {}, set(), set()
    for i in range(0, len(names), BATCH):
        batch = names[i:i + BATCH] + ["java.lang.Object"]  # always several names: headers
        run = subprocess.run([cli, "signatures", "--class-path", str(jar), *batch], capture_output=True, text=True)
        found, _ = blocks(run.stdout, False)
        for name in batch[:-1]:
            lines = found.get(name, [])
            if lines == [f"Class not found : {name}"]:
                missing.add(name)
            elif not lines:
                # empty: no members, or an error told on standard error
                one = subprocess.run([cli, "signatures", "--class-path", str(jar), name], capture_output=True)
                (failed.add(name) if one.returncode == 2 else listed.__setitem__(name, []))
            else:
                listed[name] = lines
    return listed, missing, failed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", default=str(REPO / "build/src/cli/quorvane-cli"))
    parser.add_argument("--dump-classes", default=str(REPO / "build/tests/model/model-reference"))
    parser.add_argument("jars", nargs="+")
    args = parser.parse_args()
    total_all = agree_all = 0
    for jar in args.jars:
        names = class_names(jar)
        jvm_listed, jvm_failed = jvm_outcomes(jar, names, args.dump_classes)
        listed, missing, failed = our_outcomes(args.cli, jar, names)
        agree, differ = 0, []
        for name in names:
            if name in jvm_listed:
                ok = name in listed and sorted(listed[name]) == sorted(jvm_listed[name])
            elif jvm_failed.get(name, "").startswith("java.lang.ClassNotFoundException"):
                ok = name in missing
            else:
                ok = name in failed
            agree += ok
            if not ok:
                differ.append(name)
        total_all += len(names)
        agree_all += agree
        print(f"{jar}: {agree}/{len(names)} classes as the JVM ({100.0 * agree / max(len(names), 1):.2f}%)")
        for name in differ[:10]:
            print(f"  differs: {name} (JVM: {'listed' if name in jvm_listed else jvm_failed.get(name, '?')[:100]})")
    print(f"all: {agree_all}/{total_all} ({100.0 * agree_all / max(total_all, 1):.2f}%)")


if __name__ == "__main__":
    sys.exit(main())
