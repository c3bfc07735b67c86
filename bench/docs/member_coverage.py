#!/usr/bin/env python3
# Usage: bench/docs/member_coverage.py [--cli PATH] [--old-cli PATH] [--jdk-docs ROOT [--sample N]]
#        [--corpus DIR] [--jobs N] [--details FILE] [--no-entry] [--dump CLASSNAME]
"""Share of documented public constructors and methods whose pick shows their own entry, whole.

Each class page (the corpus's, and a sample of an installed JDK's API docs) is read with
html.parser, independently of Quorvane, into the entries of its constructor and method detail
sections. Every public entry is picked with `quorvane-cli doc --entry ENTRY NAME MEMBER COUNT`.
A pick is whole when the output's words (layout, punctuation and case aside) are a prefix of
the entry's words and reach the end of its description/Parameters/Returns/Throws text (trailing
notes such as Since: may be missing; See Also may be shown or not), and its first non-empty
line holds the whole parameter list. Inner (non-static) class constructors are picked with the
outer instance first, as the member list writes them: `JTree$AccessibleJTree(JTree)`.
"""
import argparse
import html
import random
import re
import subprocess
import sys
from collections import Counter
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from html.parser import HTMLParser
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
FAILURE_KINDS = ("empty", "wrong-member", "overrun", "markup", "cut", "other")
REQUIRED_LABELS = ("parameters:", "type parameters:", "returns:", "throws:", "exceptions:")
INLINE_TAGS = {"a", "b", "i", "u", "s", "em", "strong", "code", "tt", "span", "font", "sup", "sub",
               "var", "cite", "small", "big", "kbd", "samp", "abbr", "wbr", "strike", "q", "dfn", "img"}
MODIFIERS = {"public", "protected", "private", "abstract", "static", "final", "native", "synchronized",
             "transient", "volatile", "strictfp", "default", "sealed", "non-sealed"}
SKIPPED_JDK_FILES = {"package-summary.html", "package-tree.html", "package-use.html", "module-summary.html"}
WORD = re.compile(r"[A-Za-z0-9_]+")
TAG_TEXT = re.compile(r"<\s*/?\s*(a|b|i|p|br|hr|pre|code|tt|dl|dt|dd|div|span|ul|ol|li|table|tr|td|th|em|"
                      r"strong|font|h[1-6]|blockquote|sup|sub|img|wbr|section|cite|var|small|center)\b[^<>]*>", re.I)
DECLARATION = re.compile(r"\s*(?:@\S+\s+)*(?:public|protected|private|static|final|abstract|synchronized|native)\b")
CHAR_REF_TEXT = re.compile(r"&(?:[A-Za-z][A-Za-z0-9]*|#[0-9]+|#[xX][0-9A-Fa-f]+);")


@dataclass
class Page:
    generation: str
    root: Path      # the documentation root, given as --docpath
    path: Path      # the class page
    name: str       # the class name typed in Quorvane
    nesting: list   # simple names from the outermost class down to this one


@dataclass
class RawEntry:
    section: str                                  # "ctor" or "method"
    signature: list = field(default_factory=list)
    blocks: list = field(default_factory=list)    # [label, text parts]; the description has label ""


@dataclass
class Member:
    public: bool
    member: str     # MEMBER argument
    entry: str      # ENTRY argument, as the member list writes it
    count: int      # COUNT argument
    key: str        # name(parameters), compacted, looked for on the output's first line
    text: str       # the entry's text, for telling markup from text that shows '<' or '&'
    words: list     # the entry's words, See Also and after included
    signature_words: int
    required: int   # leading words a whole pick must reach


def norm_space(text):
    return " ".join(text.replace("\u200b", "").split())


def words(text):
    return [w.lower() for w in WORD.findall(text)]


# ---------------------------------------------------------------- pages

def corpus_pages(corpus):
    pages = []
    lines = (corpus / "PAGES.tsv").read_text(encoding="utf-8").splitlines()[1:]
    for line in filter(None, lines):
        generation, _source, stored, docpath, name = line.split("\t")
        root = corpus / docpath
        pages.append(Page(generation, root, corpus / stored, name, nesting_of(corpus / stored, root)))
    return pages


def nesting_of(path, root):
    """Outer.Inner.html in a package folder is a nested class; a flat pkg.Class.html never is."""
    stem = path.name[:-len(".html")]
    return stem.split(".") if len(path.relative_to(root).parts) > 1 else [stem.split(".")[-1]]


def jdk_pages(root, sample, seed):
    pages = []
    for module in sorted(p for p in root.iterdir() if (p / "module-summary.html").is_file()):
        for path in sorted(module.rglob("*.html")):
            rel = path.relative_to(module)
            if path.name in SKIPPED_JDK_FILES or "-" in path.stem or not path.stem[:1].isupper():
                continue
            if {"class-use", "doc-files", "index-files"} & set(rel.parts):
                continue
            name = ".".join(rel.parts[:-1] + (path.stem,))
            pages.append(Page("jdk17-installed", root, path, name, path.stem.split(".")))
    if 0 < sample < len(pages):
        pages = random.Random(seed).sample(pages, sample)
    return pages


# ---------------------------------------------------------------- ground truth

def section_of_marker(key, from_comment):
    """'ctor', 'method', 'other' or None for a comment text or an anchor/section name."""
    if from_comment:
        upper = key.upper()
        if "CONSTRUCTOR DETAIL" in upper:
            return "ctor"
        if "METHOD DETAIL" in upper:
            return "method"
        return "other" if any(m in upper for m in ("DETAIL", "END OF CLASS DATA", "NAVBAR")) else None
    if key in ("constructors", "methods", "variables"):          # the oldest pages' section anchors
        return {"constructors": "ctor", "methods": "method"}.get(key, "other")
    flat = re.sub(r"[._-]", "_", key.lower())
    if flat in ("constructor_detail", "method_detail"):
        return "ctor" if flat.startswith("constructor") else "method"
    return "other" if flat.endswith("_detail") or flat.startswith("navbar_bottom") else None


def is_member_anchor(tag, attrs):
    if tag == "section":
        return "detail" in (attrs.get("class") or "").split() and bool(attrs.get("id"))
    key = attrs.get("name") or attrs.get("id") or ""
    return tag == "a" and ("(" in key or re.fullmatch(r"[\w$]+-.*-", key) is not None)


class DetailParser(HTMLParser):
    """Splits the constructor and method detail sections of a javadoc page into entries."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.header = []          # text before the detail sections: the class declaration is there
        self.in_header = True
        self.section = None
        self.closes_on_hr = False
        self.entries = []
        self.entry = None
        self.phase = None         # "heading" until the signature, then "signature", then "body"
        self.signature_divs = 0
        self.in_mark = False
        self.label = None         # text of an open <dt>

    def enter(self, section, oldest_layout=False):
        self.finish_entry()
        self.section = section if section in ("ctor", "method") else None
        if self.section:
            self.in_header = False
            self.closes_on_hr = oldest_layout

    def finish_entry(self):
        self.finish_label()
        if self.entry and self.entry.signature:
            self.entries.append(self.entry)
        self.entry = self.phase = None

    def finish_label(self):
        if self.label is None:
            return
        text, self.label = norm_space("".join(self.label)), None
        note = re.fullmatch(r"([^:.]{1,60}:)(.*)", text)     # "Throws:", or "Throws: Exception" of old pages
        if note:
            self.entry.blocks.append([note.group(1), [note.group(2)]])
        else:
            self.entry.blocks[-1][1].append(" " + text + " ")

    def handle_comment(self, data):
        section = section_of_marker(data, from_comment=True)
        if section:
            self.enter(section)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        key = attrs.get("name") or attrs.get("id")
        if tag in ("a", "section") and key and section_of_marker(key, False):
            self.enter(section_of_marker(key, False), oldest_layout=key in ("constructors", "methods"))
        elif tag == "footer" or (tag == "hr" and self.closes_on_hr):
            self.enter(None)
        elif self.section and is_member_anchor(tag, attrs):
            if not (self.entry and self.phase == "heading"):   # a second anchor of the same entry
                self.finish_entry()
                self.entry, self.phase = RawEntry(self.section), "heading"
        elif self.phase == "heading" and (tag == "pre" or "member-signature" in (attrs.get("class") or "")):
            self.phase, self.signature_divs = "signature", int(tag == "div")
        elif self.phase == "signature" and tag in ("div", "sup"):
            self.signature_divs += tag == "div"
            self.in_mark = self.in_mark or tag == "sup"     # the PREVIEW mark after a type name
        elif self.phase == "body" and tag in ("dt", "dd"):
            self.finish_label()
            self.label = [] if tag == "dt" else None
        self.separate(tag)

    def handle_endtag(self, tag):
        if self.phase == "signature" and tag in ("pre", "div"):
            self.signature_divs -= tag == "div"
            if tag == "pre" or self.signature_divs == 0:
                self.phase = "body"
                self.entry.blocks.append(["", []])
        elif self.phase == "body" and tag == "dt":
            self.finish_label()
        self.in_mark = self.in_mark and tag != "sup"
        self.separate(tag)

    def separate(self, tag):
        if tag not in INLINE_TAGS:
            self.handle_data("\n")

    def handle_data(self, data):
        if self.in_header:
            self.header.append(data)
        if self.label is not None:
            self.label.append(data)
        elif self.phase == "signature" and not self.in_mark:
            self.entry.signature.append(data)
        elif self.phase == "body":
            self.entry.blocks[-1][1].append(data)

    def close(self):
        super().close()
        self.finish_entry()


def read_page(path):
    data = path.read_bytes()
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("latin-1")


# ---------------------------------------------------------------- signatures

def balanced_end(text, start, opening, closing):
    """Index just past the bracket that closes the one at text[start]."""
    depth = 0
    for i in range(start, len(text)):
        depth += (text[i] == opening) - (text[i] == closing)
        if depth == 0:
            return i + 1
    return len(text)


def strip_annotations(text):
    text = text.strip()
    while (m := re.match(r"@[\w.$]+\s*", text)):
        text = text[m.end():]
        if text.startswith("("):
            text = text[balanced_end(text, 0, "(", ")"):]
        text = text.strip()
    return text


def split_top_level(text, separator=","):
    parts, depth, start = [], 0, 0
    for i, c in enumerate(text):
        depth += (c in "<(") - (c in ">)")
        if c == separator and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    return [p.strip() for p in parts + [text[start:]] if p.strip()]


def drop_generics(text):
    while (i := text.find("<")) >= 0:
        text = text[:i] + text[balanced_end(text, i, "<", ">"):]
    return text


def type_variables(declaration):
    """{'T': 'Comparable<? super T>', 'E': None} from '<T extends Comparable<? super T>, E>'."""
    found = {}
    for declared in split_top_level(declaration[1:-1]):
        m = re.fullmatch(r"([\w$]+)(?:\s+extends\s+(.+))?", strip_annotations(declared), re.S)
        if m:
            found[m.group(1)] = split_top_level(m.group(2), "&")[0] if m.group(2) else None
    return found


def entry_type_name(dotted):
    """java.util.Map.Entry -> Map$Entry: the package's segments start lower-case."""
    segments = dotted.split(".")
    while len(segments) > 1 and segments[0][:1].islower():
        segments.pop(0)
    return "$".join(segments)


def erase(type_text, tvars, depth=0):
    text = re.sub(r"\s+", "", drop_generics(strip_annotations(type_text))).replace("...", "[]")
    m = re.fullmatch(r"([\w$.]+)((?:\[\])*)", text)
    if not m:
        return text
    base, dims = m.groups()
    if base in tvars and tvars[base] and depth < 5:
        return erase(tvars[base], tvars, depth + 1) + dims
    if base in tvars or (len(base) <= 2 and not any(c.islower() for c in base)):
        return "Object" + dims
    return entry_type_name(base) + dims


def parameter_type(param, tvars):
    param = re.sub(r"^(final\s+)+", "", strip_annotations(param))
    param = drop_generics(param).strip()
    m = re.fullmatch(r"(.+?)\s*(?<![\w$])[\w$]+((?:\s*\[\])*)", param, re.S)   # the last word is the name
    return erase(m.group(1) + m.group(2).replace(" ", "") if m else param, tvars)


def split_signature(signature):
    """(head, name, parameters, tail) of 'mods <T> ret name(params) throws X'."""
    depth = 0
    for i, c in enumerate(signature):
        depth += (c == "<") - (c == ">")
        if c == "(" and depth == 0:
            m = re.search(r"([\w$]+)\s*$", signature[:i])
            if m:
                close = balanced_end(signature, i, "(", ")")
                return signature[:m.start()], m.group(1), signature[i + 1:close - 1], signature[close:]
    return None


@dataclass
class ClassDeclaration:
    kind: str = "class"
    modifiers: tuple = ()
    tvars: dict = field(default_factory=dict)


def class_declaration(header, nesting):
    header = norm_space("".join(header))
    pattern = (r"((?:(?:public|protected|private|abstract|static|final|sealed|non-sealed|strictfp)\s+)*)"
               r"(class|interface|enum|record|@interface)\s+" + re.escape(".".join(nesting)) + r"(?![\w.$])\s*")
    m = re.search(pattern, header)
    if not m:
        return ClassDeclaration()
    rest = header[m.end():]
    tvars = type_variables(rest[:balanced_end(rest, 0, "<", ">")]) if rest.startswith("<") else {}
    return ClassDeclaration(m.group(2), tuple(m.group(1).split()), tvars)


def entry_words(signature, blocks):
    """The entry's words, their text, and how many of them a whole pick must show."""
    all_words, texts, see_also = words(signature), [signature], False
    required = len(all_words)
    for label, text_parts in blocks:
        text = norm_space("".join(text_parts))
        # An author may type a "See Also:" list into the text itself; it is a See Also list all the same.
        typed = text.find("See Also:") if not see_also else -1
        all_words += words(label) + words(text)
        texts.append(f"{label} {text}".strip())
        see_also = see_also or label.lower().startswith("see also")
        if not see_also and (label == "" or label.lower() in REQUIRED_LABELS) and words(text):
            required = len(all_words) - (len(words(text[typed:])) if typed >= 0 else 0)
        see_also = see_also or typed >= 0
    return all_words, "\n".join(texts), required


def member_from(raw, declaration, nesting):
    # The signature as the page shows it, its annotations at the head; they are left out
    # of the declaration parsed for the entry.
    shown = norm_space("".join(raw.signature))
    signature = norm_space(strip_annotations(shown))
    parts = split_signature(signature)
    if not parts:
        return None
    head, name, params, tail = parts
    modifiers = [w for w in head.split() if w in MODIFIERS]
    head = " ".join(w for w in head.split() if w not in MODIFIERS)
    tvars = dict(declaration.tvars)
    if head.startswith("<"):
        end = balanced_end(head, 0, "<", ">")
        tvars.update(type_variables(head[:end]))
        head = head[end:].strip()
    types = [parameter_type(p, tvars) for p in split_top_level(params)]
    prefix = "".join(n + "$" for n in nesting[:-1])
    if raw.section == "ctor":
        member = prefix + nesting[-1]
        if len(nesting) > 1 and declaration.kind == "class" and "static" not in declaration.modifiers:
            types.insert(0, prefix[:-1])            # the outer instance
        entry = f"{member}({','.join(types)})"
    else:
        member = prefix + name
        returned = erase(head, tvars) if head else "void"
        entry = f"{'static ' * ('static' in modifiers)}{returned} {member}({','.join(types)})"
    throws = re.match(r"\s*throws\s+(.*)", tail)
    if throws:
        entry += " throws " + ",".join(erase(t, tvars) for t in split_top_level(throws.group(1)))
    public = "public" in modifiers or (declaration.kind in ("interface", "@interface")
                                       and not {"private", "protected"} & set(modifiers))
    all_words, text, required = entry_words(shown, raw.blocks)
    return Member(public, member, entry, min(entry[entry.index("(") + 1:].count(","), 6),
                  compact(f"{name}({params})"), text, all_words, len(words(shown)), required)


def page_members(page):
    parser = DetailParser()
    parser.feed(read_page(page.path))
    parser.close()
    declaration = class_declaration(parser.header, page.nesting)
    members = [member_from(raw, declaration, page.nesting) for raw in parser.entries]
    return [m for m in members if m], declaration


# ---------------------------------------------------------------- judging

def first_line(text):
    return next((line for line in text.splitlines() if line.strip()), "")


def compact(text):
    """Blanks only where they separate two words: 'f( int  x )' -> 'f(int x)'."""
    return re.sub(r"\s*([^\w\s$])\s*", r"\1", norm_space(text))


def holds_key(line, key):
    return re.search(r"(?<![\w$])" + re.escape(key), compact(line)) is not None


def common_prefix(a, b):
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


def markup_in(output, expected_text):
    """The first tag or character reference of the output that the entry's text does not show."""
    found = [m.group(0) for m in TAG_TEXT.finditer(output)] + CHAR_REF_TEXT.findall(output)
    return next((f for f in found if f not in expected_text), None)


def leading_signature(output):
    """The output's first non-empty lines, up to the one that closes the first parenthesis."""
    head = ""
    for line in [line for line in output.splitlines() if line.strip()][:4]:
        head += " " + line
        if "(" in head and head.count("(") <= head.count(")"):
            break
    return head


def judge(output, member, other_keys):
    """('whole', '') or (failure kind, reason)."""
    if not output.strip():
        return "empty", "no text"
    got = words(output)
    n = common_prefix(got, member.words)
    if n == len(got) and n >= member.required and holds_key(first_line(output), member.key):
        return "whole", ""
    head = leading_signature(output)
    another_declaration = DECLARATION.match(head) and member.key.split("(")[0] not in WORD.findall(head)
    if not holds_key(head, member.key) and (any(holds_key(head, k) for k in other_keys)
                                            or (another_declaration and n < member.signature_words)):
        return "wrong-member", "starts with: " + compact(head)[:80]
    if member.required <= n < len(got):
        return "overrun", f"word {n} is {got[n]!r}, past the entry's {member.required} required words"
    markup = markup_in(output, member.text)
    if markup:
        return "markup", "shows " + markup
    if n < len(got):
        return "other", f"word {n} is {got[n]!r}, expected {member.words[n]!r}"
    if n < member.required:
        return "cut", f"{n} of {member.required} required words, next {member.words[n]!r}"
    return "other", "first line lacks the parameter list: " + norm_space(first_line(output))[:80]


# ---------------------------------------------------------------- running

def run_doc(cli, page, member, with_entry):
    command = [str(cli), "doc", "--docpath", str(page.root)]
    command += ["--entry", member.entry] if with_entry else []
    command += [page.name, member.member, str(member.count)]
    try:
        done = subprocess.run(command, capture_output=True, timeout=60)
    except subprocess.TimeoutExpired:
        return ""
    return done.stdout.decode("utf-8", errors="replace")


def same_text(a, b):
    return [line.rstrip() for line in a.strip().splitlines()] == [line.rstrip() for line in b.strip().splitlines()]


def pick(args, page, member, keys):
    output = run_doc(args.cli, page, member, not args.no_entry)
    result = {"new": (output, judge(output, member, keys))}
    if args.old_cli:
        old = run_doc(args.old_cli, page, member, not args.no_entry)
        result["old"] = (old, judge(old, member, keys))
        result["changed"] = result["old"][1][0] == "whole" and not same_text(output, html.unescape(old))
    return page, member, result


def report(results, generations, has_old):
    stats = {g: Counter() for g in generations}
    for page, _member, result in results:
        s = stats[page.generation]
        s["members"] += 1
        s[result["new"][1][0]] += 1
        if has_old:
            s["old whole"] += result["old"][1][0] == "whole"
            s["changed"] += result["changed"]
    columns = ["members", "whole", "%"] + list(FAILURE_KINDS) + (["old %", "changed"] if has_old else [])
    widths = [max(8, len(c)) + 1 for c in columns]
    print(f"{'generation':16}" + "".join(f"{c:>{w}}" for c, w in zip(columns, widths)))
    for generation in generations + ["all"]:
        s = sum(stats.values(), Counter()) if generation == "all" else stats[generation]
        if not s["members"]:
            continue
        row = [s["members"], s["whole"], f"{100 * s['whole'] / s['members']:.1f}"] + [s[k] for k in FAILURE_KINDS]
        row += [f"{100 * s['old whole'] / s['members']:.1f}", s["changed"]] if has_old else []
        print(f"{generation:16}" + "".join(f"{v:>{w}}" for v, w in zip(row, widths)))


def write_details(path, results):
    """One tab-separated line per failing pick of either binary, and per right pick the new one changed."""
    with open(path, "w", encoding="utf-8") as out:
        for page, member, result in results:
            lines = [(which, *result[which]) for which in ("new", "old")
                     if which in result and result[which][1][0] != "whole"]
            if result.get("changed"):
                lines.append(("changed", result["new"][0], ("changed", "the baseline's text was already whole")))
            for which, output, (kind, reason) in lines:
                shown = output[:200].replace("\\", "\\\\").replace("\n", "\\n").replace("\t", " ")
                out.write(f"{which}\t{page.generation}\t{page.name}\t{member.entry}\t{kind}: {reason}\t{shown}\n")


def dump(pages, name):
    for page in (p for p in pages if p.name == name):
        members, declaration = page_members(page)
        print(f"== {page.generation} {page.path}\n   {declaration}")
        for m in members:
            print(f"-- {'public' if m.public else 'skipped'}  MEMBER={m.member}  COUNT={m.count}  ENTRY={m.entry}"
                  f"\n   key={m.key}  words={len(m.words)} required={m.required}")
            for line in m.text.splitlines():
                print("   | " + line[:160])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--corpus", type=Path, default=REPO.parent / "shared" / "docs-corpus")
    ap.add_argument("--jdk-docs", type=Path)
    ap.add_argument("--sample", type=int, default=300, help="JDK pages to sample, 0 for all")
    ap.add_argument("--seed", type=int, default=17)
    ap.add_argument("--cli", type=Path, default=REPO / "build" / "src" / "cli" / "quorvane-cli")
    ap.add_argument("--old-cli", type=Path, help="a baseline binary, called as --cli is")
    ap.add_argument("--no-entry", action="store_true", help="call --cli without --entry too")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--details", type=Path, help="write one line per failing pick here")
    ap.add_argument("--dump", metavar="CLASSNAME", help="print the parsed entries of a page and stop")
    args = ap.parse_args()

    pages = corpus_pages(args.corpus)
    if args.jdk_docs:
        pages += jdk_pages(args.jdk_docs, 0 if args.dump else args.sample, args.seed)
    if args.dump:
        dump(pages, args.dump)
        return 0
    for binary in filter(None, (args.cli, args.old_cli)):
        if not binary.is_file():
            sys.exit(f"member_coverage: no binary at {binary}")

    jobs = []
    for page in pages:
        members, _ = page_members(page)
        keys = {m.key for m in members}
        jobs += [(page, m, keys - {m.key}) for m in members if m.public]
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        results = list(pool.map(lambda job: pick(args, *job), jobs))

    generations = list(dict.fromkeys(p.generation for p in pages))
    report(results, generations, bool(args.old_cli))
    if args.details:
        write_details(args.details, results)
    return 0


if __name__ == "__main__":
    sys.exit(main())
