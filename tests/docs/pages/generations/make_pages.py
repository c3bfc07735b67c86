#!/usr/bin/env python3
"""Writes one small page of the class p.Sample per javadoc layout, from 1.1 to 24, the
same members and texts in each, so that the extraction is tested on every layout.

    python3 tests/docs/pages/generations/make_pages.py

The pages are committed; run this again after changing it. Each page is laid out the
way that generation of javadoc lays out its pages; the texts are our own.
"""
import html
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def param(type_, name, link=None):
    return {"type": type_, "name": name, "link": link}


# (kind, modifiers, result, name, parameters, throws, description lines, notes)
# notes: list of (label, [(code, text)]) where code is the parameter or exception name.
MEMBERS = [
    ("ctor", "public", None, "Sample", [], [], None, []),
    ("ctor", "public", None, "Sample", [param("int", "capacity")], [],
     ["Makes a sample that holds <code>capacity</code> elements. It works like this:",
      "<pre>", " public Sample(int capacity) { resize(capacity); }", "</pre>"],
     [("Parameters:", [("capacity", "how many elements fit")])]),
    ("method", "public", "void", "addElement", [param("Object", "obj", "java.lang")], [],
     ["Appends the component at the end."],
     [("Parameters:", [("obj", "the component")])]),
    ("method", "public", "boolean", "add", [param("Object", "o", "java.lang")], [],
     ["Appends the element &amp; reports it."],
     [("Parameters:", [("o", "the element")]), ("Returns:", [(None, "true always")])]),
    ("method", "public static", "String", "valueOf", [param("boolean", "b")], [],
     ["Text of a truth value."],
     [("Parameters:", [("b", "the truth value")]), ("Returns:", [(None, "true or false")])]),
    ("method", "public static", "String", "valueOf", [param("int", "i")], [],
     ["Text of a whole number."],
     [("Parameters:", [("i", "the number")]), ("Returns:", [(None, "the digits")]),
      ("See Also:", [(None, "valueOf(boolean)")])]),
    ("method", "public", "void", "putAll", [param("Map&lt;? extends K,? extends V&gt;", "m", "java.util")], [],
     ["Copies every mapping of a <code>Map&lt;K,V&gt;</code>."],
     [("Parameters:", [("m", "the mappings")])]),
    ("method", "public", "void", "connect",
     [param("String", "protocol", "java.lang"), param("String", "host", "java.lang"), param("int", "port"),
      param("String", "file", "java.lang")], [],
     ["Connects to a port."],
     [("Parameters:", [("protocol", "the protocol"), ("host", "the host"), ("port", "the port"),
                       ("file", "the file")])]),
    ("method", "public", "void", "connect",
     [param("String", "protocol", "java.lang"), param("String", "host", "java.lang"),
      param("String", "file", "java.lang")], [],
     ["Connects to the default port."],
     [("Parameters:", [("protocol", "the protocol"), ("host", "the host"), ("file", "the file")])]),
    ("method", "public", "void", "resize", [param("int", "n")], [],
     ["Changes the size; the escape &#92;u0130 stays as text."],
     [("Parameters:", [("n", "the new size")])]),
    ("method", "public", "void", "await", [], ["InterruptedException"],
     ["Waits for ever."],
     [("Throws:", [("InterruptedException", "when interrupted")])]),
    ("method", "public", "void", "await", [param("long", "timeout")], ["InterruptedException", "IllegalStateException"],
     ["Waits at most <code>timeout</code> milliseconds."],
     [("Parameters:", [("timeout", "the longest wait")]),
      ("Throws:", [("InterruptedException", "when interrupted"), ("IllegalStateException", "when closed")])]),
    ("method", "public", "Object", "get", [param("int", "index")], [],
     ["Returns the element, as <a", 'href="#list">the list</a> keeps it.'],
     [("Parameters:", [("index", "where")]), ("Returns:", [(None, "the element")])]),
    ("method", "public", "void", "zap", [], [], None, []),
    ("method", "public", "void", "retire", [], [], ["Retires it."], []),
]

# The documented annotations each layout shows above a member's signature (none before
# 5), by member name.
DEPRECATED_5 = '<a href="../../java/lang/Deprecated.html" title="annotation in java.lang">@Deprecated</a>'
DEPRECATED_9 = ['<a href="../../java/lang/Deprecated.html" title="annotation in java.lang">@Deprecated</a>'
                '(<a href="../../java/lang/Deprecated.html#since()">since</a>="9",',
                '            <a href="../../java/lang/Deprecated.html#forRemoval()">forRemoval</a>=true)']


def annotation_lines(member, style):
    if member[3] != "retire" or style in ("1.1", "1.2", "ja"):
        return []
    return [DEPRECATED_5] if style in ("7", "8") else list(DEPRECATED_9)

PREAMBLE = ["<html>", "<head>", "<title>Sample</title>", "</head>", "<body>"]
CLOSING = ["</body>", "</html>"]


def anchor_name(member, style):
    """The anchor of a member: name(java.lang.Object, int) and the like."""
    name = "&lt;init&gt;" if (member[0] == "ctor" and style == "17") else member[3]
    types = []
    for p in member[4]:
        t = html.unescape(p["type"])
        t = t.split("<")[0]
        types.append(f"{p['link']}.{t}" if p["link"] else t)
    if style == "8":
        return name + "-" + "".join(t + "-" for t in types) + ("" if types else "-")
    sep = ", " if style in ("1.1", "1.2", "7") else ","
    return f"{name}({sep.join(types)})"


def signature_lines(member, style, name_html, nbsp="&nbsp;", zwsp="", indent_throws=True):
    kind, mods, result, name, params, throws, _, _ = member
    head = mods + " " + (result + " " if result else "")
    if style == "1.2":
        head = head.replace(" ", " ")
    parts = [f"{p['type']}{nbsp}{p['name']}" for p in params]
    start = f"{head}{name_html}{zwsp}("
    lines = []
    if not parts:
        lines.append(start + ")")
    else:
        pad = " " * len(html.unescape(f"{head}{name}("))
        for i, part in enumerate(parts):
            text = (start if i == 0 else pad) + part + ("," if i < len(parts) - 1 else ")")
            lines.append(text)
    if throws:
        clause = "throws " + ", ".join(throws)
        if len(throws) > 1 or not params:
            lines.append(" " * 16 + clause)
        else:
            lines[-1] += " " + clause
    return lines


def notes_lines(notes, style):
    """The parameter, result and exception notes in the tags of each generation."""
    out = []
    for label, items in notes:
        if style == "1.1":
            out.append(f"    <dt> <b>{label}</b>")
            for code, text in items:
                out.append(f"    <dd> {code} - {text}" if code else f"    <dd> {text}")
        elif style in ("1.2", "ja"):
            shown = JA_LABELS.get(label, label) if style == "ja" else label
            dds = "".join(f"<DD><CODE>{c}</CODE> - {t}" if c else f"<DD>{t}" for c, t in items)
            out.append(f"<DT><B>{shown}</B>{dds}")
        elif style == "17":
            out.append(f"<dt>{label}</dt>")
            for code, text in items:
                out.append(f"<dd><code>{code}</code> - {text}</dd>" if code else f"<dd>{text}</dd>")
        else:
            out.append(f'<dt><span class="strong">{label}</span></dt>')
            for code, text in items:
                out.append(f"<dd><code>{code}</code> - {text}</dd>" if code else f"<dd>{text}</dd>")
    return out


JA_LABELS = {"Parameters:": "パラメータ:", "Returns:": "戻り値:", "Throws:": "例外:", "See Also:": "関連項目:"}


def entry_1_1(m):
    kind, _, _, name, _, _, desc, notes = m
    ball = "yellow" if kind == "ctor" else "red"
    lines = [f'<a name="{anchor_name(m, "1.1")}"><img src="images/{ball}-ball.gif" alt=" o "></a>',
             f'<a name="{name}"><b>{name}</b></a>', "<pre>"]
    lines += [" " + l for l in signature_lines(m, "1.1", name, nbsp=" ")]
    lines.append("</pre>")
    if desc or notes:
        lines.append("<dl>")
        if desc:
            lines.append("  <dd> " + desc[0])
            lines += desc[1:]
        if notes:
            lines.append("  <dd><dl>")
            lines += notes_lines(notes, "1.1")
            lines.append("  </dl></dd>")
        lines.append("</dl>")
    return lines


def page_1_1():
    lines = PREAMBLE + ['<a name="_top_"></a>', "<pre>", '<a href="packages.html">All Packages</a>  '
                        '<a href="tree.html">Class Hierarchy</a>', "</pre>", "<hr>", "<h1>", "  Class p.Sample",
                        "</h1>", "<dl>", "  <dt> public class <b>Sample</b>", "</dl>", "A sample.", "<hr>",
                        '<a name="index"></a>', "<h2>", '  <img src="images/method-index.gif" alt="Method Index">',
                        "</h2>", "<dl>"]
    for m in MEMBERS:
        if m[0] == "method":
            types = ", ".join(html.unescape(p["type"]).split("<")[0] for p in m[4])
            lines.append(f'  <dt> <a href="#{anchor_name(m, "1.1")}"><b>{m[3]}</b></a>({types})')
    lines += ["</dl>", '<a name="constructors"></a>', "<h2>",
              '  <img src="images/constructors.gif" alt="Constructors">', "</h2>"]
    for m in MEMBERS:
        if m[0] == "ctor":
            lines += entry_1_1(m)
    lines += ['<a name="methods"></a>', "<h2>", '  <img src="images/methods.gif" alt="Methods">', "</h2>"]
    for m in MEMBERS:
        if m[0] == "method":
            lines += entry_1_1(m)
    lines += ["<hr>", "<pre>", '<a href="packages.html">All Packages</a>  <a href="tree.html">Class Hierarchy</a>',
              "</pre>"] + CLOSING
    return lines


def entry_1_2(m, style):
    kind, _, _, name, _, _, desc, notes = m
    lines = [f'<A NAME="{anchor_name(m, "1.2")}"><!-- --></A><H3>', f"{name}</H3>", "<PRE>"]
    sig = signature_lines(m, "1.2", f"<B>{name}</B>")
    sig[-1] += "</PRE>"
    lines += sig
    if desc or notes:
        lines.append("<DL>")
        body = list(desc) if desc else []
        if body:
            body[0] = "<DD>" + body[0]
        if notes:
            note = notes_lines(notes, style)
            # The notes start on the line of the last text, and "See Also" with the text before it.
            body = body or ["<DD>"]
            body[-1] += "<DD><DL>"
            merged = []
            for n in note:
                if (n.startswith("<DT><B>See Also") or n.startswith("<DT><B>" + JA_LABELS["See Also:"])) and merged:
                    merged[-1] += n
                else:
                    merged.append(n)
            merged[-1] += "</DL>"
            body += merged + ["</DD>"]
        else:
            body[-1] += "<DD>"
        lines += body + ["</DL>"]
    lines += ["<HR>", ""]
    return lines


def detail_table(title):
    return ['<TABLE BORDER="1" CELLPADDING="3" CELLSPACING="0" WIDTH="100%">',
            '<TR BGCOLOR="#CCCCFF" CLASS="TableHeadingColor">', '<TD COLSPAN=1><FONT SIZE="+2">',
            f"<B>{title}</B></FONT></TD>", "</TR>", "</TABLE>", ""]


def page_1_2(style):
    ja = style == "ja"
    lines = PREAMBLE + ["<!-- ========== START OF NAVBAR ========== -->",
                        '<A HREF="../overview-summary.html"><B>Overview</B></A>',
                        'DETAIL: <A HREF="#constructor_detail">CONSTR</A> | <A HREF="#method_detail">METHOD</A>',
                        "<!-- =========== END OF NAVBAR =========== -->", "<HR>",
                        "<H2>p<BR>Class Sample</H2>", "<DL>", "<DT>public class <B>Sample</B></DL>", "<P>",
                        "A sample; see the constructors below.", "<P>", "<HR>", "",
                        "<!-- ======== CONSTRUCTOR SUMMARY ======== -->", ""]
    lines += detail_table("コンストラクタの概要" if ja else "Constructor Summary")
    for m in MEMBERS:
        if m[0] == "ctor":
            types = ", ".join(f"{p['type']}&nbsp;{p['name']}" for p in m[4])
            lines += ['<TR BGCOLOR="white" CLASS="TableRowColor">',
                      f'<TD><CODE><B><A HREF="#{anchor_name(m, "1.2")}">Sample</A></B>({types})</CODE>', "</TD>",
                      "</TR>"]
    lines += ["</TABLE>", "", "<!-- ========= CONSTRUCTOR DETAIL ======== -->", "",
              '<A NAME="constructor_detail"><!-- --></A>']
    lines += detail_table("コンストラクタの詳細" if ja else "Constructor Detail")
    for m in MEMBERS:
        if m[0] == "ctor":
            lines += entry_1_2(m, style)
    lines += ["<!-- ============ METHOD DETAIL ========== -->", "", '<A NAME="method_detail"><!-- --></A>']
    lines += detail_table("メソッドの詳細" if ja else "Method Detail")
    for m in MEMBERS:
        if m[0] == "method":
            lines += entry_1_2(m, style)
    lines += ["<!-- ========= END OF CLASS DATA ========= -->", "<HR>",
              "<!-- ========== START OF NAVBAR ========== -->",
              '<A HREF="../overview-summary.html"><B>Overview</B></A>', "<HR>"] + CLOSING
    return lines


def entry_block(m, style):
    """7 and 8: <a name>, then a block list item; 11: <a id> and a methodSignature block."""
    kind, _, _, name, _, _, desc, notes = m
    anchor = anchor_name(m, style)
    attr = "id" if style == "11" else "name"
    lines = [f'<a {attr}="{anchor}">', "<!--   -->", "</a>", '<ul class="blockList">', '<li class="blockList">',
             f"<h4>{name}</h4>"]
    pre = '<pre class="methodSignature">' if style == "11" else "<pre>"
    sig = annotation_lines(m, style) + signature_lines(m, style, name, zwsp="&#8203;" if style == "11" else "")
    sig[0] = pre + sig[0]
    sig[-1] += "</pre>"
    lines += sig
    if desc:
        lines += [f'<div class="block">{desc[0]}'] + desc[1:-1] + ([desc[-1] + "</div>"] if len(desc) > 1 else [])
        if len(desc) == 1:
            lines[-1] += "</div>"
    if notes:
        note = notes_lines([n for n in notes], style)
        lines.append("<dl>")
        if style == "7":
            note[-1] += "</dl>"  # 7 closes the list on the line of its last text
            lines += note
        else:
            lines += note + ["</dl>"]
    lines += ["</li>", "</ul>"]
    return lines


def page_blocks(style):
    summary = ' summary="Constructor Summary table, listing constructors, and an explanation"'
    lines = PREAMBLE + ["<!-- ========= START OF TOP NAVBAR ======= -->",
                        '<li><a href="../overview-summary.html">Overview</a></li>',
                        '<li><a href="#constructor.detail">Constr</a>&nbsp;|&nbsp;</li>',
                        "<!-- ========= END OF TOP NAVBAR ========= -->",
                        '<div class="header">', '<h2 title="Class Sample" class="title">Class Sample</h2>', "</div>",
                        '<div class="description">', '<pre>public class <span class="typeNameLabel">Sample</span>',
                        "extends java.lang.Object</pre>", '<div class="block">A sample.</div>', "</div>",
                        '<div class="summary">', "<!-- ======== CONSTRUCTOR SUMMARY ======== -->",
                        f'<table class="memberSummary" border="0"{summary}>',
                        "<caption><span>Constructors</span></caption>"]
    for m in MEMBERS:
        if m[0] == "ctor":
            types = ", ".join(f"{p['type']}&nbsp;{p['name']}" for p in m[4])
            lines += ['<tr class="altColor">',
                      f'<td class="colOne"><code><span class="memberNameLink"><a href="#{anchor_name(m, style)}">'
                      f"Sample</a></span>({types})</code>&nbsp;</td>", "</tr>"]
    lines += ["</table>", "</div>", '<div class="details">', "<!-- ========= CONSTRUCTOR DETAIL ======== -->",
              '<ul class="blockList">', f'<li class="blockList"><a {"id" if style == "11" else "name"}="constructor.detail">',
              "<!--   -->", "</a>", "<h3>Constructor Detail</h3>"]
    for m in MEMBERS:
        if m[0] == "ctor":
            lines += entry_block(m, style)
    lines += ["</li>", "</ul>", "<!-- ============ METHOD DETAIL ========== -->", '<ul class="blockList">',
              f'<li class="blockList"><a {"id" if style == "11" else "name"}="method.detail">', "<!--   -->", "</a>",
              "<h3>Method Detail</h3>"]
    for m in MEMBERS:
        if m[0] == "method":
            lines += entry_block(m, style)
    lines += ["</li>", "</ul>", "</div>", "<!-- ========= END OF CLASS DATA ========= -->",
              "<!-- ======= START OF BOTTOM NAVBAR ====== -->", '<a href="../overview-summary.html">Overview</a>',
              "<!-- ======== END OF BOTTOM NAVBAR ======= -->"] + CLOSING
    return lines


def entry_section(m):
    kind, mods, result, name, params, throws, desc, notes = m
    lines = [f'<section class="detail" id="{anchor_name(m, "17")}">', f"<h3>{name}</h3>"]
    annotations = annotation_lines(m, "17")
    head = '<div class="member-signature">'
    if annotations:
        lines.append(head + '<span class="annotations">' + "\n".join(annotations))
        head = "</span>"
    head += f'<span class="modifiers">{mods}</span>&nbsp;'
    if result:
        head += f'<span class="return-type">{result}</span>&nbsp;'
    head += f'<span class="element-name">{name}</span>'
    if params:
        parts = [f"{p['type']}&nbsp;{p['name']}" for p in params]
        head += '<wbr><span class="parameters">(' + parts[0]
        lines.append(head + ("," if len(parts) > 1 else ")</span>"))
        for i, part in enumerate(parts[1:], 1):
            lines.append(" " + part + ("," if i < len(parts) - 1 else ")</span>"))
    else:
        lines.append(head + "()")
    if throws:
        lines.append(" " * 16 + 'throws <span class="exceptions">' + ",\n".join(throws) + "</span>")
    lines[-1] += "</div>"
    lines = "\n".join(lines).split("\n")
    if desc:
        block = [f'<div class="block">{desc[0]}'] + desc[1:]
        block[-1] += "</div>"
        lines += block
    if notes:
        lines += ['<dl class="notes">'] + notes_lines(notes, "17") + ["</dl>"]
    lines += ["</section>", "</li>"]
    return lines


def page_sections(with_contents):
    lines = PREAMBLE
    if with_contents:
        lines += ['<nav role="navigation" class="toc">', '<ol class="toc-list">',
                  '<li><a href="#constructor-detail" tabindex="0">Constructor Details</a>',
                  '<li><a href="#method-detail" tabindex="0">Method Details</a>', "</ol>", "</nav>"]
    lines += ["<main role=\"main\">", '<div class="header">', '<h1 title="Class Sample" class="title">Class Sample</h1>',
              "</div>", '<section class="class-description" id="class-description">',
              '<div class="type-signature"><span class="modifiers">public class </span>'
              '<span class="element-name type-name-label">Sample</span>', "</div>",
              '<div class="block">A sample.</div>', "</section>", '<section class="details">',
              '<ul class="details-list">', "<!-- ========= CONSTRUCTOR DETAIL ======== -->", "<li>",
              '<section class="constructor-details" id="constructor-detail">', "<h2>Constructor Details</h2>",
              '<ul class="member-list">', "<li>"]
    for m in MEMBERS:
        if m[0] == "ctor":
            lines += entry_section(m) + (["<li>"] if m is not MEMBERS[1] else [])
    lines += ["</ul>", "</section>", "</li>", "<!-- ============ METHOD DETAIL ========== -->", "<li>",
              '<section class="method-details" id="method-detail">', "<h2>Method Details</h2>",
              '<ul class="member-list">']
    for m in MEMBERS:
        if m[0] == "method":
            lines += ["<li>"] + entry_section(m)
    lines += ["</ul>", "</section>", "</li>", "</ul>", "</section>", "<!-- ========= END OF CLASS DATA ========= -->",
              "</main>", '<footer role="contentinfo">', "<hr>", '<p class="legal-copy"><small>Sample docs.</small></p>',
              "</footer>"] + CLOSING
    return lines


PAGES = {
    "gen-1.1/p.Sample.html": page_1_1,
    "gen-1.2/p/Sample.html": lambda: page_1_2("1.2"),
    "gen-1.2-ja/p/Sample.html": lambda: page_1_2("ja"),
    "gen-7/p/Sample.html": lambda: page_blocks("7"),
    "gen-8/p/Sample.html": lambda: page_blocks("8"),
    "gen-11/p/Sample.html": lambda: page_blocks("11"),
    "gen-17/p/Sample.html": lambda: page_sections(False),
    "gen-24/p/Sample.html": lambda: page_sections(True),
}

if __name__ == "__main__":
    for path, make in PAGES.items():
        full = os.path.join(HERE, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(make()) + "\n")
        print("wrote", path)
