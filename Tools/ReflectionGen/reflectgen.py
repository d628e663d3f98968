#!/usr/bin/env python3
"""Reflection generator.

Reads the engine markers (UCLASS, USTRUCT, UENUM, UINTERFACE, UPROPERTY, UFUNCTION,
GENERATED_BODY, dynamic delegate declarations) in the headers of one module and writes, per
header X.h, "X.generated.h" (the GENERATED_BODY expansions keyed by file and line) and
"X.gen.cpp" (registration of the module's classes, structs, enums, properties, functions,
thunks and event stubs). Property types are not parsed: the C++ side deduces each property's
kind from decltype(Member). Anything marked that cannot be read is a hard error reported as
"file:line: error: message".
"""

import argparse
import os
import re
import sys

import reflect_cache

# --------------------------------------------------------------------------------------------
# Errors


class GenError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")
        self.path = path
        self.line = line
        self.message = message


# --------------------------------------------------------------------------------------------
# Lexing

FALSE_CONDITIONS = {"0", "WITH_EDITOR", "WITH_EDITORONLY_DATA", "WITH_HOT_RELOAD", "CPP"}


def preprocess(path, text):
    """Blanks comments, preprocessor lines and code in known-false #if blocks, keeping every
    newline so offsets map to the original lines."""
    out = list(text)
    n = len(text)
    i = 0
    line_start = True
    # stack entries: [skipping_this_branch, parent_skipping, branch_taken]
    stack = []

    def skipping():
        return any(s[0] for s in stack)

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if c == "/" and i + 1 < n and text[i + 1] == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
            continue
        if c == "/" and i + 1 < n and text[i + 1] == "*":
            j = text.find("*/", i + 2)
            if j < 0:
                raise GenError(path, text.count("\n", 0, i) + 1, "unterminated comment")
            blank(i, j + 2)
            i = j + 2
            continue
        if c in "\"'" and not skipping():
            j = skip_literal(path, text, i)
            i = j
            line_start = False
            continue
        if c == "R" and text.startswith('R"', i) and not skipping():
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                if end < 0:
                    raise GenError(path, text.count("\n", 0, i) + 1, "unterminated raw string")
                i = end + len(m.group(1)) + 2
                continue
        if line_start and c == "#":
            # whole directive, with continuations
            j = i
            while True:
                k = text.find("\n", j)
                k = n if k < 0 else k
                # strip trailing comments are already blank? they are not yet; handle simply
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                break
            directive = re.sub(r"/\*.*?\*/|//.*", "", text[i + 1:k].replace("\\\n", " ")).strip()
            handle_directive(directive, stack)
            blank(i, k)
            i = k
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
            if skipping():
                out[i] = " "
        i += 1
    return "".join(out)


def handle_directive(d, stack):
    m = re.match(r"(\w+)\s*(.*)", d)
    if not m:
        return
    kw, rest = m.group(1), m.group(2).strip()
    if kw in ("if", "ifdef", "ifndef"):
        cond = rest
        skip = False
        if kw == "if":
            c = re.sub(r"\s+", "", cond)
            skip = c in FALSE_CONDITIONS
        stack.append([skip, False, not skip])
    elif kw in ("elif",):
        if stack:
            top = stack[-1]
            if top[2]:
                top[0] = True
            else:
                c = re.sub(r"\s+", "", rest)
                top[0] = c in FALSE_CONDITIONS
                top[2] = not top[0]
    elif kw == "else":
        if stack:
            top = stack[-1]
            top[0] = top[2]
            top[2] = True
    elif kw == "endif":
        if stack:
            stack.pop()


def skip_literal(path, text, i):
    q = text[i]
    j = i + 1
    n = len(text)
    while j < n:
        if text[j] == "\\":
            j += 2
            continue
        if text[j] == q:
            return j + 1
        if text[j] == "\n":
            break
        j += 1
    raise GenError(path, text.count("\n", 0, i) + 1, "unterminated literal")


TOKEN_RE = re.compile(
    r"""(?P<ws>\s+)|(?P<ident>[A-Za-z_]\w*)|(?P<num>\.?\d(?:[\w.]|[eE][+-])*)"""
    r"""|(?P<str>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')|(?P<p>::|->|\.\.\.|[^\s\w])""")


class Tok:
    __slots__ = ("kind", "text", "pos", "end", "line")

    def __init__(self, kind, text, pos, end, line):
        self.kind = kind
        self.text = text
        self.pos = pos
        self.end = end
        self.line = line

    def __repr__(self):
        return f"Tok({self.text!r}@{self.line})"


def tokenize(path, text):
    toks = []
    line = 1
    pos = 0
    n = len(text)
    while pos < n:
        m = TOKEN_RE.match(text, pos)
        if not m:
            raise GenError(path, line, f"unexpected character {text[pos]!r}")
        kind = m.lastgroup
        s = m.group(kind)
        if kind != "ws":
            toks.append(Tok(kind, s, pos, m.end(), line))
        line += s.count("\n")
        pos = m.end()
    return toks


# --------------------------------------------------------------------------------------------
# Model


class Specs:
    """Specifier list of a marker: plain words and key=value pairs, plus meta=(...)."""

    def __init__(self):
        self.items = []  # (key, value or None) in order
        self.meta = []   # (key, value)

    def has(self, key):
        k = key.lower()
        return any(a.lower() == k for a, _ in self.items)

    def get(self, key):
        k = key.lower()
        for a, v in self.items:
            if a.lower() == k:
                return v
        return None

    def all_meta(self):
        out = []
        for k, v in self.items:
            if k.lower() in ("meta",):
                continue
            out.append((k, "" if v is None else v))
        out.extend(self.meta)
        return out


class Property:
    def __init__(self):
        self.name = ""
        self.type = ""
        self.line = 0
        self.specs = None
        self.bitfield = False
        self.access = "public"


class Param:
    def __init__(self):
        self.name = ""
        self.type = ""
        self.default = None
        self.specs = None


class Function:
    def __init__(self):
        self.name = ""
        self.ret = "void"
        self.params = []
        self.specs = None
        self.line = 0
        self.is_static = False
        self.is_const = False
        self.is_virtual = False
        self.access = "public"


class TypeDecl:
    def __init__(self, kind):
        self.kind = kind  # class, struct, interface
        self.name = ""
        self.specs = None
        self.line = 0
        self.supers = []  # list of base names (first is the super)
        self.props = []
        self.funcs = []
        self.body_lines = []  # (line, macro kind)
        self.idents = set()  # the identifiers at the top level of the body
        self.initializer_ctor = False
        self.has_ctor = False
        self.namespace = ""
        self.iface = None  # for UINTERFACE: the I class TypeDecl
        self.api = ""


class EnumDecl:
    def __init__(self):
        self.name = ""
        self.cpp_type = ""
        self.form = "EnumClass"
        self.entries = []  # (name, cpp_value_expr, meta list)
        self.specs = None
        self.line = 0
        self.namespace = ""


class DelegateDecl:
    def __init__(self):
        self.name = ""
        self.multicast = False
        self.ret = None
        self.params = []
        self.line = 0


# --------------------------------------------------------------------------------------------
# Parsing


OPEN = {"(": ")", "[": "]", "{": "}"}
CLOSE = {")", "]", "}"}
QUALIFIER_WORDS = {"const", "volatile", "mutable", "typename", "struct", "class", "enum"}
BUILTIN_TYPES = {"int", "float", "double", "bool", "char", "long", "short", "unsigned",
                 "signed", "void", "auto", "wchar_t"}
PREFIX_WORDS = {"virtual", "static", "inline", "FORCEINLINE", "FORCENOINLINE", "explicit",
                "constexpr", "UE_NODISCARD", "friend"}


class Parser:
    def __init__(self, path, text):
        self.path = path
        self.src = text
        self.toks = tokenize(path, preprocess(path, text))
        self.classes = []
        self.structs = []
        self.enums = []
        self.delegates = []
        self.body_macros = []  # (line, owner TypeDecl)

    # -- helpers
    def err(self, tok_or_line, msg):
        line = tok_or_line if isinstance(tok_or_line, int) else tok_or_line.line
        raise GenError(self.path, line, msg)

    def text_of(self, a, b):
        """Original source text of tokens a..b-1, whitespace collapsed."""
        if a >= b:
            return ""
        return re.sub(r"\s+", " ", self.src[self.toks[a].pos:self.toks[b - 1].end]).strip()

    def match_close(self, i):
        """Index of the token closing the bracket at i."""
        stack = []
        n = len(self.toks)
        j = i
        while j < n:
            t = self.toks[j].text
            if self.toks[j].kind == "p":
                if t in OPEN:
                    stack.append((OPEN[t], self.toks[j]))
                elif t in CLOSE:
                    if not stack:
                        self.err(self.toks[j], f"unbalanced '{t}'")
                    if stack[-1][0] != t:
                        opener = stack[-1][1]
                        self.err(opener, f"unbalanced '{opener.text}': closed by '{t}' on line {self.toks[j].line}")
                    stack.pop()
                    if not stack:
                        return j
            j += 1
        self.err(self.toks[i], f"unbalanced '{self.toks[i].text}'")

    def expect(self, i, text):
        if i >= len(self.toks) or self.toks[i].text != text:
            got = self.toks[i].text if i < len(self.toks) else "end of file"
            line = self.toks[min(i, len(self.toks) - 1)].line
            self.err(line, f"expected '{text}', found '{got}'")
        return i + 1

    def parse_specs(self, i):
        """Parses MARKER( ... ) starting at the '(' index; returns (Specs, index after ')')."""
        i_open = i
        if i >= len(self.toks) or self.toks[i].text != "(":
            self.err(self.toks[i - 1], f"expected '(' after {self.toks[i - 1].text}")
        close = self.match_close(i_open)
        specs = Specs()
        for part in self.split_commas(i_open + 1, close):
            a, b = part
            if a == b:
                continue
            key = self.toks[a].text
            if key.lower() == "meta":
                if b - a < 3 or self.toks[a + 1].text != "=" or self.toks[a + 2].text != "(":
                    self.err(self.toks[a], "malformed meta=(...)")
                mclose = self.match_close(a + 2)
                for ma, mb in self.split_commas(a + 3, mclose):
                    if ma == mb:
                        continue
                    specs.meta.append(self.key_value(ma, mb))
                specs.items.append(("meta", None))
                continue
            specs.items.append(self.key_value(a, b))
        return specs, close + 1

    def key_value(self, a, b):
        key = self.toks[a].text
        if self.toks[a].kind not in ("ident", "str"):
            self.err(self.toks[a], f"unexpected '{key}' in specifiers")
        key = unquote(key)
        if b - a == 1:
            return (key, None)
        if self.toks[a + 1].text != "=":
            self.err(self.toks[a], f"malformed specifier '{self.text_of(a, b)}'")
        val = self.text_of(a + 2, b)
        if val.startswith("(") and val.endswith(")"):
            val = val[1:-1].strip()
        return (key, unquote(val))

    def split_commas(self, a, b, angles=False):
        parts = []
        depth = 0
        adepth = 0
        start = a
        j = a
        while j < b:
            t = self.toks[j]
            if t.kind == "p":
                if t.text in OPEN:
                    depth += 1
                elif t.text in CLOSE:
                    depth -= 1
                elif angles and t.text == "<" and depth == 0:
                    adepth += 1
                elif angles and t.text == ">" and depth == 0 and adepth > 0:
                    adepth -= 1
                elif t.text == "," and depth == 0 and adepth == 0:
                    parts.append((start, j))
                    start = j + 1
            j += 1
        parts.append((start, b))
        return parts

    # -- top level
    def parse(self):
        toks = self.toks
        n = len(toks)
        i = 0
        ns_stack = []  # names of open braces (namespace name or None)
        pending_iface = {}
        while i < n:
            t = toks[i]
            if t.kind == "ident":
                if t.text in ("UCLASS", "UINTERFACE"):
                    decl, i = self.parse_class(i, "interface" if t.text == "UINTERFACE" else "class",
                                               ns_stack)
                    if decl.kind == "interface":
                        pending_iface["I" + decl.name[1:]] = decl
                    continue
                if t.text == "USTRUCT":
                    decl, i = self.parse_class(i, "struct", ns_stack)
                    continue
                if t.text == "UENUM":
                    i = self.parse_enum(i, ns_stack)
                    continue
                if t.text.startswith("DECLARE_DYNAMIC_"):
                    i = self.parse_delegate(i)
                    continue
                if t.text == "UDELEGATE":
                    _, i = self.parse_specs(i + 1)
                    continue
                if t.text in ("UPROPERTY", "UFUNCTION"):
                    self.err(t, f"{t.text} outside a reflected class or struct")
                if t.text in ("GENERATED_BODY", "GENERATED_UCLASS_BODY", "GENERATED_USTRUCT_BODY",
                              "GENERATED_IINTERFACE_BODY", "GENERATED_UINTERFACE_BODY"):
                    self.err(t, f"{t.text} outside a reflected class or struct")
                if t.text in ("class", "struct") and i + 1 < n:
                    # the native half of an interface: class IFoo { GENERATED_BODY() ... };
                    j = i + 1
                    while j < n and toks[j].kind == "ident" and toks[j].text.endswith("_API"):
                        j += 1
                    if j < n and toks[j].text in pending_iface:
                        k = j + 1
                        while k < n and toks[k].text not in ("{", ";"):
                            k += 1
                        if k < n and toks[k].text == "{":
                            owner = pending_iface.pop(toks[j].text)
                            iface = TypeDecl("native_interface")
                            iface.name = toks[j].text
                            iface.line = toks[j].line
                            iface.specs = owner.specs
                            owner.iface = iface
                            close = self.match_close(k)
                            self.parse_body(iface, k + 1, close)
                            i = close + 1
                            continue
                if t.text == "namespace":
                    j = i + 1
                    name = []
                    while j < n and toks[j].text != "{" and toks[j].text != ";" and toks[j].text != "=":
                        name.append(toks[j].text)
                        j += 1
                    if j < n and toks[j].text == "{":
                        ns_stack.append("".join(name))
                        i = j + 1
                        continue
            if t.kind == "p":
                if t.text == "{":
                    ns_stack.append(None)
                elif t.text == "}":
                    if ns_stack:
                        ns_stack.pop()
            i += 1
        for name, decl in pending_iface.items():
            self.err(decl.line, f"UINTERFACE {decl.name} has no native interface class {name}")

    def namespace_of(self, ns_stack):
        parts = [p for p in ns_stack if p]
        if len(parts) != len(ns_stack):
            return None
        return "::".join(parts)

    def parse_class(self, i, kind, ns_stack):
        toks = self.toks
        marker = toks[i]
        specs, i = self.parse_specs(i + 1)
        if i >= len(toks) or toks[i].text not in ("class", "struct"):
            self.err(marker, f"{marker.text} is not followed by a class or struct")
        decl = TypeDecl(kind)
        decl.specs = specs
        ns = self.namespace_of(ns_stack)
        if ns is None:
            self.err(marker, f"{marker.text} inside a function or class body")
        decl.namespace = ns
        i += 1
        while i < len(toks) and toks[i].kind == "ident" and (
                toks[i].text.endswith("_API") or toks[i].text in ("alignas",)):
            decl.api = toks[i].text
            i += 1
        if i >= len(toks) or toks[i].kind != "ident":
            self.err(marker, f"{marker.text} without a class name")
        decl.name = toks[i].text
        decl.line = toks[i].line
        i += 1
        if i < len(toks) and toks[i].text == "final":
            i += 1
        if i < len(toks) and toks[i].text == ":":
            j = i + 1
            while j < len(toks) and toks[j].text != "{":
                if toks[j].text == ";":
                    self.err(toks[j], f"{marker.text} {decl.name} has no body")
                j += 1
            for a, b in self.split_commas(i + 1, j, angles=True):
                words = [t.text for t in toks[a:b] if t.text not in ("public", "protected", "private", "virtual")]
                if not words:
                    self.err(toks[i], f"empty base class in {decl.name}")
                decl.supers.append("".join(words))
            i = j
        if i >= len(toks) or toks[i].text != "{":
            self.err(marker, f"{marker.text} {decl.name} has no body")
        close = self.match_close(i)
        self.parse_body(decl, i + 1, close)
        if not decl.body_lines:
            self.err(decl.line, f"{decl.name} has no GENERATED_BODY()")
        if kind == "struct":
            self.structs.append(decl)
        else:
            if not decl.supers:
                if decl.name != "UObject":
                    self.err(decl.line, f"{marker.text} {decl.name} must derive from a UObject class")
            self.classes.append(decl)
        return decl, close + 1

    def parse_body(self, decl, a, b):
        toks = self.toks
        access = "public" if decl.kind == "struct" else "private"
        i = a
        while i < b:
            t = toks[i]
            if t.kind == "p" and t.text in OPEN:
                i = self.match_close(i) + 1
                continue
            if t.kind == "ident":
                decl.idents.add(t.text)
                if t.text in ("public", "protected", "private") and i + 1 < b and toks[i + 1].text == ":":
                    access = t.text
                    i += 2
                    continue
                if t.text in ("GENERATED_BODY", "GENERATED_UCLASS_BODY", "GENERATED_USTRUCT_BODY",
                              "GENERATED_IINTERFACE_BODY", "GENERATED_UINTERFACE_BODY"):
                    if i + 1 >= b or toks[i + 1].text != "(":
                        self.err(t, f"expected '(' after {t.text}")
                    close = self.match_close(i + 1)
                    decl.body_lines.append((t.line, t.text))
                    self.body_macros.append((t.line, decl, t.text))
                    access = "public" if t.text != "GENERATED_BODY" or decl.kind == "struct" else "private"
                    i = close + 1
                    continue
                if t.text == "UPROPERTY":
                    i = self.parse_property(decl, i, b, access)
                    continue
                if t.text == "UFUNCTION":
                    i = self.parse_function(decl, i, b, access)
                    continue
                if t.text in ("UCLASS", "USTRUCT", "UENUM", "UINTERFACE"):
                    self.err(t, f"{t.text} nested inside {decl.name} is not supported")
                if (t.text == decl.name and i + 1 < b and toks[i + 1].text == "("
                        and (i == a or toks[i - 1].text not in ("~", "::", "*", "&"))):
                    decl.has_ctor = True
                    if self.looks_like_initializer_ctor(i + 2):
                        decl.initializer_ctor = True
            i += 1
        if decl.kind != "native_interface" and decl.kind != "struct" and any(
                k == "GENERATED_UCLASS_BODY" or k == "GENERATED_UINTERFACE_BODY" for _, k in decl.body_lines):
            decl.initializer_ctor = True

    def looks_like_initializer_ctor(self, j):
        toks = self.toks
        words = []
        while j < len(toks) and toks[j].text not in (")", ","):
            words.append(toks[j].text)
            j += 1
        return "FObjectInitializer" in words

    def statement_end(self, i, b, stop_at_brace):
        """Index of the ';' (or the '{' of a body) ending the declaration starting at i."""
        toks = self.toks
        j = i
        while j < b:
            t = toks[j]
            if t.kind == "p":
                if t.text == "{" and stop_at_brace:
                    return j
                if t.text in OPEN:
                    j = self.match_close(j) + 1
                    continue
                if t.text == ";":
                    return j
                if t.text == "}":
                    break
            if t.kind == "ident" and t.text in ("UPROPERTY", "UFUNCTION", "GENERATED_BODY") and j > i:
                break
            j += 1
        return -1

    def parse_property(self, decl, i, b, access):
        toks = self.toks
        marker = toks[i]
        specs, i = self.parse_specs(i + 1)
        end = self.statement_end(i, b, stop_at_brace=False)
        if end < 0 or end == i:
            self.err(marker, "UPROPERTY without a following member declaration")
        # cut an initializer: '=' or a brace at top level
        j = i
        decl_end = end
        while j < end:
            tx = toks[j].text
            if toks[j].kind == "p" and tx == "=":
                decl_end = j
                break
            if toks[j].kind == "p" and tx == "{":
                decl_end = j
                break
            if toks[j].kind == "p" and tx in OPEN:
                j = self.match_close(j) + 1
                continue
            j += 1
        words = [t for t in toks[i:decl_end]]
        # multiple declarators are not readable
        for a2, b2 in self.split_commas(i, decl_end, angles=True)[1:]:
            self.err(marker, "UPROPERTY with more than one declarator")
        p = Property()
        p.specs = specs
        p.line = marker.line
        p.access = access
        k = decl_end
        if k - 2 >= i and toks[k - 2].text == ":" and toks[k - 1].kind == "num":
            p.bitfield = True
            k -= 2
        elif k - 1 >= i and toks[k - 1].text == "]":
            depth = 0
            m = k - 1
            while m >= i:
                if toks[m].text == "]":
                    depth += 1
                elif toks[m].text == "[":
                    depth -= 1
                    if depth == 0:
                        break
                m -= 1
            k = m
        if k - 1 < i or toks[k - 1].kind != "ident":
            self.err(marker, "cannot read the member name after UPROPERTY")
        p.name = toks[k - 1].text
        start = i
        while start < k - 1 and toks[start].text in ("mutable",):
            start += 1
        p.type = self.text_of(start, k - 1)
        if not p.type or not words:
            self.err(marker, "cannot read the member type after UPROPERTY")
        if toks[start].text == "static":
            self.err(marker, "UPROPERTY on a static member")
        decl.props.append(p)
        return end + 1

    def parse_function(self, decl, i, b, access):
        toks = self.toks
        marker = toks[i]
        specs, i = self.parse_specs(i + 1)
        end = self.statement_end(i, b, stop_at_brace=True)
        if end < 0 or end == i:
            self.err(marker, "UFUNCTION without a following function declaration")
        f = Function()
        f.specs = specs
        f.line = marker.line
        f.access = access
        # find the parameter list: first '(' outside angle brackets
        j = i
        adepth = 0
        open_idx = -1
        while j < end:
            tx = toks[j].text
            if tx == "<":
                adepth += 1
            elif tx == ">" and adepth > 0:
                adepth -= 1
            elif tx == "(" and adepth == 0:
                if toks[j - 1].kind == "ident" and toks[j - 1].text not in (
                        "UE_DEPRECATED", "alignas", "decltype") and not toks[j - 1].text.endswith("_API"):
                    open_idx = j
                    break
                j = self.match_close(j) + 1
                continue
            j += 1
        if open_idx < 0:
            self.err(marker, "cannot find the parameter list of the UFUNCTION")
        f.name = toks[open_idx - 1].text
        # return type with leading specifiers dropped
        k = i
        while k < open_idx - 1:
            tx = toks[k].text
            if tx in PREFIX_WORDS or tx.endswith("_API"):
                if tx == "static":
                    f.is_static = True
                if tx == "virtual":
                    f.is_virtual = True
                k += 1
                continue
            if tx == "[" and k + 1 < open_idx and toks[k + 1].text == "[":
                k = self.match_close(k) + 1
                continue
            break
        f.ret = self.text_of(k, open_idx - 1)
        if not f.ret:
            self.err(marker, f"UFUNCTION {f.name} has no return type")
        close = self.match_close(open_idx)
        # qualifiers after the parameters
        q = close + 1
        while q < end:
            tx = toks[q].text
            if tx == "const":
                f.is_const = True
            elif tx == "->":
                self.err(toks[q], "trailing return types are not supported on UFUNCTION")
            elif tx in ("(", "[", "{"):
                q = self.match_close(q)
            q += 1
        if f.is_const and f.is_static:
            self.err(marker, "static UFUNCTION cannot be const")
        params = self.split_commas(open_idx + 1, close, angles=True)
        if not (len(params) == 1 and (params[0][0] == params[0][1] or (
                params[0][1] - params[0][0] == 1 and toks[params[0][0]].text == "void"))):
            for a, c in params:
                f.params.append(self.parse_param(marker, f.name, a, c))
        decl.funcs.append(f)
        if toks[end].text == "{":
            return self.match_close(end) + 1
        return end + 1

    def parse_param(self, marker, fname, a, c):
        toks = self.toks
        p = Param()
        p.specs = Specs()
        if a < c and toks[a].text == "UPARAM":
            p.specs, a = self.parse_specs(a + 1)
        eq = -1
        j = a
        while j < c:
            if toks[j].text in OPEN:
                j = self.match_close(j) + 1
                continue
            if toks[j].text == "=":
                eq = j
                break
            j += 1
        last = c
        if eq >= 0:
            p.default = self.text_of(eq + 1, c)
            last = eq
        if last - a < 2 or toks[last - 1].kind != "ident" or toks[last - 1].text in BUILTIN_TYPES | QUALIFIER_WORDS:
            self.err(marker, f"cannot split parameter '{self.text_of(a, c)}' of {fname} into a type and a name")
        type_words = [t.text for t in toks[a:last - 1] if t.text not in QUALIFIER_WORDS]
        if not type_words or all(w in ("*", "&") for w in type_words):
            self.err(marker, f"cannot split parameter '{self.text_of(a, c)}' of {fname} into a type and a name")
        p.name = toks[last - 1].text
        p.type = self.text_of(a, last - 1)
        return p

    def parse_enum(self, i, ns_stack):
        toks = self.toks
        marker = toks[i]
        specs, i = self.parse_specs(i + 1)
        e = EnumDecl()
        e.specs = specs
        e.line = marker.line
        ns = self.namespace_of(ns_stack)
        if ns is None:
            self.err(marker, "UENUM inside a function or class body")
        e.namespace = ns
        if i < len(toks) and toks[i].text == "namespace":
            if i + 2 >= len(toks) or toks[i + 1].kind != "ident" or toks[i + 2].text != "{":
                self.err(marker, "UENUM namespace without a name and body")
            e.name = toks[i + 1].text
            e.form = "Namespaced"
            ns_close = self.match_close(i + 2)
            j = i + 3
            if j >= ns_close or toks[j].text != "enum" or toks[j + 1].kind != "ident":
                self.err(marker, f"UENUM namespace {e.name} must contain 'enum Type {{...}}'")
            e.cpp_type = f"{e.name}::{toks[j + 1].text}"
            j += 2
            if toks[j].text == ":":
                while j < ns_close and toks[j].text != "{":
                    j += 1
            if toks[j].text != "{":
                self.err(marker, f"UENUM {e.name} has no enumerators")
            body_close = self.match_close(j)
            self.parse_enumerators(e, j + 1, body_close, f"{e.name}::")
            end = ns_close
        else:
            if i >= len(toks) or toks[i].text != "enum":
                self.err(marker, "UENUM is not followed by an enum")
            j = i + 1
            scoped = False
            if toks[j].text in ("class", "struct"):
                scoped = True
                j += 1
            if toks[j].kind != "ident":
                self.err(marker, "UENUM without an enum name")
            e.name = toks[j].text
            e.cpp_type = e.name
            e.form = "EnumClass" if scoped else "Regular"
            j += 1
            if toks[j].text == ":":
                while j < len(toks) and toks[j].text not in ("{", ";"):
                    j += 1
            if j >= len(toks) or toks[j].text != "{":
                self.err(marker, f"UENUM {e.name} has no enumerators")
            body_close = self.match_close(j)
            self.parse_enumerators(e, j + 1, body_close, f"{e.name}::" if scoped else "")
            end = body_close
        if e.namespace:
            e.cpp_type = f"{e.namespace}::{e.cpp_type}"
        self.enums.append(e)
        return end + 1

    def parse_enumerators(self, e, a, b, prefix):
        toks = self.toks
        qual = (e.namespace + "::" if e.namespace else "")
        for x, y in self.split_commas(a, b):
            if x == y:
                continue
            meta = []
            k = x
            name = None
            while k < y:
                if toks[k].text == "UMETA":
                    specs, k = self.parse_specs(k + 1)
                    meta = specs.all_meta()
                    continue
                if name is None:
                    if toks[k].kind != "ident":
                        self.err(toks[k], f"cannot read an enumerator of {e.name}")
                    name = toks[k].text
                k += 1
            if name is None:
                continue
            e.entries.append((f"{prefix}{name}", f"{qual}{prefix}{name}", meta))

    def parse_delegate(self, i):
        toks = self.toks
        t = toks[i]
        m = re.match(r"DECLARE_DYNAMIC_(MULTICAST_)?DELEGATE(_RetVal)?(?:_(\w+?)Params?)?$", t.text)
        if not m:
            self.err(t, f"unsupported delegate declaration {t.text}")
        counts = {None: 0, "One": 1, "Two": 2, "Three": 3, "Four": 4, "Five": 5, "Six": 6,
                  "Seven": 7, "Eight": 8, "Nine": 9}
        if m.group(3) not in counts:
            self.err(t, f"unsupported delegate declaration {t.text}")
        count = counts[m.group(3)]
        d = DelegateDecl()
        d.multicast = bool(m.group(1))
        d.line = t.line
        if i + 1 >= len(toks) or toks[i + 1].text != "(":
            self.err(t, f"expected '(' after {t.text}")
        close = self.match_close(i + 1)
        args = [self.text_of(a, b) for a, b in self.split_commas(i + 2, close)]
        if m.group(2):
            if d.multicast:
                self.err(t, "multicast delegates cannot return a value")
            d.ret = args.pop(0) if args else ""
        if not args or not re.match(r"^[A-Za-z_]\w*$", args[0]):
            self.err(t, f"cannot read the delegate name of {t.text}")
        d.name = args[0]
        rest = args[1:]
        if len(rest) != 2 * count or any(not x for x in rest):
            self.err(t, f"{t.text} expects {count} type/name pairs")
        for k in range(count):
            p = Param()
            p.type = rest[2 * k]
            p.name = rest[2 * k + 1]
            p.specs = Specs()
            if not re.match(r"^[A-Za-z_]\w*$", p.name):
                self.err(t, f"cannot read parameter name '{p.name}' of {d.name}")
            d.params.append(p)
        self.delegates.append(d)
        return close + 1


def unquote(s):
    s = s.strip()
    if len(s) >= 2 and s[0] == '"' and s[-1] == '"':
        return bytes(s[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
    return s


# --------------------------------------------------------------------------------------------
# Flags


PROPERTY_FLAGS = {
    "editanywhere": ["CPF_Edit"],
    "editinstanceonly": ["CPF_Edit", "CPF_DisableEditOnTemplate"],
    "editdefaultsonly": ["CPF_Edit", "CPF_DisableEditOnInstance"],
    "visibleanywhere": ["CPF_Edit", "CPF_EditConst"],
    "visibleinstanceonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"],
    "visibledefaultsonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"],
    "blueprintreadwrite": ["CPF_BlueprintVisible"],
    "blueprintreadonly": ["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"],
    "blueprintgetter": ["CPF_BlueprintVisible"],
    "blueprintsetter": ["CPF_BlueprintVisible"],
    "blueprintassignable": ["CPF_BlueprintAssignable"],
    "blueprintcallable": ["CPF_BlueprintCallable"],
    "blueprintauthorityonly": ["CPF_BlueprintAuthorityOnly"],
    "config": ["CPF_Config"],
    "globalconfig": ["CPF_GlobalConfig", "CPF_Config"],
    "transient": ["CPF_Transient"],
    "duplicatetransient": ["CPF_DuplicateTransient"],
    "nonpieduplicatetransient": ["CPF_NonPIEDuplicateTransient"],
    "textexporttransient": ["CPF_TextExportTransient"],
    "savegame": ["CPF_SaveGame"],
    "replicated": ["CPF_Net"],
    "replicatedusing": ["CPF_Net", "CPF_RepNotify"],
    "notreplicated": ["CPF_RepSkip"],
    "instanced": ["CPF_PersistentInstance", "CPF_ExportObject", "CPF_InstancedReference"],
    "export": ["CPF_ExportObject"],
    "noclear": ["CPF_NoClear"],
    "editfixedsize": ["CPF_EditFixedSize"],
    "interp": ["CPF_Edit", "CPF_BlueprintVisible", "CPF_Interp"],
    "nontransactional": ["CPF_NonTransactional"],
    "advanceddisplay": ["CPF_AdvancedDisplay"],
    "simpledisplay": ["CPF_SimpleDisplay"],
    "assetregistrysearchable": ["CPF_AssetRegistrySearchable"],
    "skipserialization": ["CPF_SkipSerialization"],
    "deprecated": ["CPF_Deprecated"],
}

FUNCTION_FLAGS = {
    "blueprintcallable": ["FUNC_BlueprintCallable"],
    "blueprintpure": ["FUNC_BlueprintCallable", "FUNC_BlueprintPure"],
    "blueprintimplementableevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "blueprintnativeevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "exec": ["FUNC_Exec"],
    "server": ["FUNC_Net", "FUNC_NetServer"],
    "client": ["FUNC_Net", "FUNC_NetClient"],
    "netmulticast": ["FUNC_Net", "FUNC_NetMulticast"],
    "reliable": ["FUNC_NetReliable"],
    "withvalidation": ["FUNC_NetValidate"],
    "blueprintauthorityonly": ["FUNC_BlueprintAuthorityOnly"],
    "blueprintcosmetic": ["FUNC_BlueprintCosmetic"],
    "sealedevent": ["FUNC_Final"],
}

CLASS_FLAGS = {
    "abstract": ["CLASS_Abstract"],
    "config": ["CLASS_Config"],
    "defaultconfig": ["CLASS_DefaultConfig"],
    "globaluserconfig": ["CLASS_GlobalUserConfig"],
    "projectuserconfig": ["CLASS_ProjectUserConfig"],
    "perobjectconfig": ["CLASS_PerObjectConfig"],
    "transient": ["CLASS_Transient"],
    "notplaceable": ["CLASS_NotPlaceable"],
    "deprecated": ["CLASS_Deprecated"],
    "minimalapi": ["CLASS_MinimalAPI"],
    "editinlinenew": ["CLASS_EditInlineNew"],
    "defaulttoinstanced": ["CLASS_DefaultToInstanced"],
    "const": ["CLASS_Const"],
    "hidedropdown": ["CLASS_HideDropDown"],
    "collapsecategories": ["CLASS_CollapseCategories"],
}


def flag_expr(flags, default):
    seen = []
    for f in flags:
        if f not in seen:
            seen.append(f)
    return " | ".join(seen) if seen else default


def cstr(s):
    out = []
    for ch in s:
        if ch == "\\":
            out.append("\\\\")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\n":
            out.append("\\n")
        else:
            out.append(ch)
    return 'TEXT("' + "".join(out) + '")'


def meta_expr(pairs):
    if not pairs:
        return "{}"
    # A key given without a value (meta=(Key)) has the empty value.
    return "{ " + ", ".join("{ %s, %s }" % (cstr(k), cstr(v if v is not None else "")) for k, v in pairs) + " }"


# --------------------------------------------------------------------------------------------
# Emission


def struct_short_name(name):
    # A structure's script name always drops its first letter, whatever follows it.
    return name[1:] if len(name) > 1 else name


def short_name(name):
    if len(name) > 1 and name[0] in "UAFI" and name[1].isupper():
        return name[1:]
    return name


class Emitter:
    def __init__(self, module, root, path, parser):
        self.module = module
        self.path = path
        self.p = parser
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        self.rel = rel
        self.file_id = "FID_" + re.sub(r"\W", "_", f"{module}_{rel}")
        self.package = f"/Script/{module}"
        self.base = os.path.splitext(os.path.basename(path))[0]
        self.statics = {}

    def err(self, line, msg):
        raise GenError(self.path, line, msg)

    # ---- generated.h
    def header(self):
        lines = [
            "// Generated by the reflection generator. Do not edit.",
            "#include \"UObject/ObjectMacros.h\"",
            "",
            "class UClass;",
            "class UScriptStruct;",
            "class UObject;",
            "class FObjectInitializer;",
            "",
            "#ifdef CURRENT_FILE_ID",
            "#undef CURRENT_FILE_ID",
            "#endif",
            f"#define CURRENT_FILE_ID {self.file_id}",
            "",
        ]
        for line, decl, kind in self.p.body_macros:
            body = self.body_for(decl, kind)
            macro = f"{self.file_id}_{line}_GENERATED_BODY"
            lines.append(f"#ifdef {macro}")
            lines.append(f"#undef {macro}")
            lines.append("#endif")
            lines.append(f"#define {macro} \\")
            lines.extend("\t" + b + " \\" for b in body)
            lines.append("")
            lines.append("")
        return "\n".join(lines) + "\n"

    def statics_name(self, decl):
        if decl.kind == "struct":
            return f"Z_Construct_UScriptStruct_{decl.name}_Statics"
        if decl.kind == "native_interface":
            return f"Z_Construct_UInterface_{decl.name}_Statics"
        return f"Z_Construct_UClass_{decl.name}_Statics"

    def body_for(self, decl, kind):
        statics = self.statics_name(decl)
        if decl.kind == "struct":
            out = ["public:", f"friend struct {statics};", "static UScriptStruct* StaticStruct();"]
            if decl.supers:
                out.append(f"using Super = {decl.supers[0]};")
            return out
        if decl.kind == "native_interface":
            owner = self.owner_of(decl)
            out = ["public:", f"friend struct {statics};", f"using UClassType = {owner.name};",
                   f"using ThisClass = {decl.name};", "virtual UObject* _getUObject() const;"]
            for f in decl.funcs:
                if is_event(f):
                    out.append(f"static {f.ret} Execute_{f.name}({self.execute_params(f)});")
            out.append("public:")
            return out
        out = ["public:", f"friend struct {statics};", f"using ThisClass = {decl.name};"]
        if decl.supers:
            out.append(f"using Super = {decl.supers[0]};")
        out.append("static UClass* StaticClass();")
        out.append(f"static constexpr const TCHAR* StaticPackage() {{ return {cstr(self.package)}; }}")
        out.extend(self.net_bodies(decl))
        if kind in ("GENERATED_UCLASS_BODY", "GENERATED_UINTERFACE_BODY"):
            out.append(f"{decl.name}(const FObjectInitializer& ObjectInitializer);")
            out.append("public:")
        elif not decl.has_ctor:
            # Like the engine: a class without constructors gets the initializer one; it calls
            # the super's initializer constructor when there is one, else its default one.
            out.append("template <typename TInit = FObjectInitializer, std::enable_if_t<UE::CoreUObject::Private::TTakesInitializer<Super, TInit>::value, int> = 0>")
            out.append(f"{decl.name}(const TInit& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer) {{}}")
            out.append("template <typename TInit = FObjectInitializer, std::enable_if_t<!UE::CoreUObject::Private::TTakesInitializer<Super, TInit>::value, int> = 0>")
            out.append(f"{decl.name}() : Super() {{}}")
            out.append("private:")
        else:
            out.append("private:")
        return out

    def net_bodies(self, decl):
        """As the engine's header tool does: the body and the validation of each remote call,
        unless the class declares them itself."""
        out = []
        for f in decl.funcs:
            if not is_net(f):
                continue
            params = ", ".join(f"{p.type} {p.name}" for p in f.params)
            if f"{f.name}_Implementation" not in decl.idents:
                out.append(f"void {f.name}_Implementation({params});")
            if f.specs.has("WithValidation") and f"{f.name}_Validate" not in decl.idents:
                out.append(f"bool {f.name}_Validate({params});")
        return out

    def owner_of(self, iface):
        for c in self.p.classes:
            if c.iface is iface:
                return c
        raise AssertionError

    def execute_params(self, f):
        parts = ["UObject* O"] + [f"{p.type} {p.name}" for p in f.params]
        return ", ".join(parts)

    # ---- gen.cpp
    def source(self):
        out = [
            "// Generated by the reflection generator. Do not edit.",
            f"#include \"{self.rel}\"",
            "#include \"UObject/GeneratedCppIncludes.h\"",
        ]
        # The module's headers declaring the types this header's properties, parameters and
        # bases name, so members pointing at their classes see complete types even where this
        # header only forward-declares them. Only those: each extra header is compiled again here.
        out.extend(f"#include \"{r}\"" for r in getattr(self, "module_rels", []) if r != self.rel)
        out += [
            "",
            "#if defined(__clang__)",
            "#pragma clang diagnostic ignored \"-Winvalid-offsetof\"",
            "#elif defined(__GNUC__)",
            "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"",
            "#endif",
            "",
            f"static const TCHAR* const Z_Package_{self.file_id} = {cstr(self.package)};",
            "",
        ]
        for e in self.p.enums:
            out.extend(self.enum_source(e))
        for d in self.p.delegates:
            out.extend(self.delegate_source(d))
        for s in self.p.structs:
            out.extend(self.struct_source(s))
        for c in self.p.classes:
            out.extend(self.class_source(c))
        return "\n".join(out) + "\n"

    def pkg(self):
        return f"Z_Package_{self.file_id}"

    def enum_source(self, e):
        names = [n for n, _, _ in e.entries]
        out = []
        fn = f"Z_Construct_UEnum_{re.sub(r'[^A-Za-z0-9_]', '_', e.cpp_type)}"
        out.append(f"static UEnum* {fn}()")
        out.append("{")
        out.append("\tusing namespace UE::CoreUObject::Private;")
        out.append("\tstatic const FEnumEntryParams Entries[] = {")
        for n, v, meta in e.entries:
            out.append(f"\t\t{{ {cstr(n)}, (int64){v}, {meta_expr(meta)} }},")
        if not e.entries:
            self.err(e.line, f"UENUM {e.name} has no enumerators")
        out.append("\t};")
        has_max = any(n.endswith("_MAX") for n in names)
        out.append(f"\tstatic UEnum* Enum = RegisterNativeEnum(FEnumParams{{ {self.pkg()}, {cstr(e.name)}, "
                   f"UEnum::ECppForm::{e.form}, Entries, UE_ARRAY_COUNT(Entries), "
                   f"{'false' if has_max else 'true'}, typeid({e.cpp_type}), sizeof({e.cpp_type}), "
                   f"std::is_signed_v<std::underlying_type_t<{e.cpp_type}>>, {meta_expr(e.specs.all_meta())} }});")
        out.append("\treturn Enum;")
        out.append("}")
        out.append(f"static UE::CoreUObject::Private::FEnumRegistrar Z_Register_{fn}(&{fn});")
        out.append("")
        return out

    # -- parameter blocks
    def parms_struct(self, name, params, ret):
        out = [f"\tstruct {name}", "\t{"]
        # Values made as reflection makes them: a struct whose default constructor does more than
        # make a value (draws an id) says so, and a call's parameters do not do it a second time.
        for p in params:
            t = f"std::remove_cv_t<std::remove_reference_t<{p.type}>>"
            out.append(f"\t\t{t} {p.name} = UE::CoreUObject::Private::MakeReflectedValue<{t}>();")
        if ret and ret != "void":
            t = f"std::remove_cv_t<std::remove_reference_t<{ret}>>"
            out.append(f"\t\t{t} ReturnValue = UE::CoreUObject::Private::MakeReflectedValue<{t}>();")
        if not params and (not ret or ret == "void"):
            out.append("\t\tuint8 Dummy = 0;")
        out.append("\t};")
        return out

    def param_flags(self, p):
        flags = ["CPF_Parm"]
        t = p.type.replace(" ", "")
        is_ref = t.endswith("&")
        is_const = t.startswith("const") or re.search(r"\bconst\b", p.type) is not None and not t.endswith("*")
        if is_ref and not is_const:
            flags.append("CPF_OutParm")
        if is_ref and is_const:
            flags.append("CPF_ReferenceParm")
        if p.specs.has("ref"):
            flags.append("CPF_ReferenceParm")
        if is_const:
            flags.append("CPF_ConstParm")
        return flags

    def param_meta(self, p):
        meta = p.specs.all_meta()
        return meta

    def function_params_builder(self, f, parms, indent="\t\t"):
        out = []
        for p in f.params:
            out.append(f"{indent}MakeProperty<decltype({parms}::{p.name})>(Fn, {cstr(p.name)}, "
                       f"offsetof({parms}, {p.name}), {flag_expr(self.param_flags(p), 'CPF_None')}, "
                       f"{meta_expr(self.param_meta(p))});")
        if f.ret and f.ret != "void":
            out.append(f"{indent}MakeProperty<decltype({parms}::ReturnValue)>(Fn, TEXT(\"ReturnValue\"), "
                       f"offsetof({parms}, ReturnValue), CPF_Parm | CPF_OutParm | CPF_ReturnParm, {{}});")
        return out

    def delegate_source(self, d):
        st = f"Z_Construct_UDelegateFunction_{d.name}_Statics"
        f = Function()
        f.name = d.name
        f.params = d.params
        f.ret = d.ret or "void"
        out = [f"struct {st}", "{"]
        out.extend(self.parms_struct("Parms", d.params, f.ret))
        out.append("\tstatic void Link(UFunction* Fn)")
        out.append("\t{")
        out.append("\t\tusing namespace UE::CoreUObject::Private;")
        out.extend(self.function_params_builder(f, "Parms"))
        out.append("\t}")
        out.append("};")
        flags = ["FUNC_Public", "FUNC_Delegate"] + (["FUNC_MulticastDelegate"] if d.multicast else [])
        if any("CPF_OutParm" in self.param_flags(p) for p in d.params):
            flags.append("FUNC_HasOutParms")
        sig = short_name(d.name) + "__DelegateSignature"
        out.append(f"static UE::CoreUObject::Private::FDelegateRegistrar Z_Register_{d.name}("
                   f"UE::CoreUObject::Private::FDelegateParams{{ {self.pkg()}, {cstr(sig)}, typeid({d.name}), "
                   f"{flag_expr(flags, 'FUNC_None')}, {parms_size(f, st + '::Parms')}, alignof({st}::Parms), &{st}::Link }});")
        out.append("")
        return out

    def prop_flags(self, p):
        flags = []
        for k, v in p.specs.items:
            flags.extend(PROPERTY_FLAGS.get(k.lower(), []))
        for k, v in p.specs.meta:
            if k.lower() == "exposeonspawn" and (v or "true").lower() != "false":
                flags.append("CPF_ExposeOnSpawn")
        return flag_expr(flags, "CPF_None")

    def prop_builder(self, owner_type, p, statics_cast, struct_owner=False):
        rep = p.specs.get("ReplicatedUsing")
        if p.specs.has("ReplicatedUsing") and not rep:
            self.err(p.line, f"ReplicatedUsing on {p.name} needs a function name")
        rep_expr = cstr(rep) if rep else "nullptr"
        meta = meta_expr(p.specs.all_meta())
        if p.bitfield and struct_owner:
            # A struct can be made on the spot: its bytes before and after flipping the member
            # (2 x sizeof) show where the bit is.
            return (f"\t\tMakeBitfieldBoolProperty(Owner, {cstr(p.name)}, sizeof({owner_type}), "
                    f"[](void* Out) {{ {owner_type} Probe{{}}; const uint8* Bytes = reinterpret_cast<const uint8*>(&Probe); "
                    f"uint8* To = static_cast<uint8*>(Out); for (SIZE_T I = 0; I < sizeof({owner_type}); ++I) {{ To[I] = Bytes[I]; }} "
                    f"Probe.{p.name} = !Probe.{p.name}; for (SIZE_T I = 0; I < sizeof({owner_type}); ++I) {{ To[sizeof({owner_type}) + I] = Bytes[I]; }} }}, "
                    f"{self.prop_flags(p)}, {meta}, {rep_expr});")
        if p.bitfield:
            return (f"\t\tMakeBitfieldBoolProperty(Owner, {cstr(p.name)}, sizeof({owner_type}), "
                    f"[](void* Obj) {{ {owner_type}& Object = *static_cast<{owner_type}*>(Obj); Object.{p.name} = !Object.{p.name}; }}, "
                    f"{self.prop_flags(p)}, {meta}, {rep_expr});")
        return (f"\t\tMakeProperty<decltype({owner_type}::{p.name})>(Owner, {cstr(p.name)}, "
                f"STRUCT_OFFSET({owner_type}, {p.name}), {self.prop_flags(p)}, {meta}, {rep_expr});")

    def struct_source(self, s):
        st = self.statics_name(s)
        qual = f"{s.namespace}::{s.name}" if s.namespace else s.name
        if s.funcs:
            self.err(s.funcs[0].line, f"UFUNCTION in USTRUCT {s.name} is not supported")
        out = [f"struct {st}", "{", "\tstatic void Link(UScriptStruct* Owner)", "\t{",
               "\t\tusing namespace UE::CoreUObject::Private;"]
        for p in s.props:
            out.append(self.prop_builder(qual, p, None, True))
        out.append("\t}")
        out.append("};")
        super_expr = f"&UE::CoreUObject::Private::StaticStructOf<{s.supers[0]}>" if s.supers else "nullptr"
        out.append(f"UScriptStruct* {qual}::StaticStruct()")
        out.append("{")
        out.append(f"\tstatic UScriptStruct* Struct = UE::CoreUObject::Private::RegisterNativeStruct("
                   f"UE::CoreUObject::Private::FStructParams{{ {self.pkg()}, {cstr(struct_short_name(s.name))}, "
                   f"UE::CoreUObject::Private::MakeStructOps<{qual}>(), {super_expr}, &{st}::Link, "
                   f"typeid({qual}), {meta_expr(s.specs.all_meta())} }});")
        out.append("\treturn Struct;")
        out.append("}")
        out.append(f"static UE::CoreUObject::Private::FStructRegistrar Z_Register_{re.sub(r'[^A-Za-z0-9_]', '_', qual)}(&{qual}::StaticStruct);")
        out.append("")
        return out

    def function_flags(self, f, iface=False):
        flags = ["FUNC_Native"]
        for k, v in f.specs.items:
            flags.extend(FUNCTION_FLAGS.get(k.lower(), []))
        if f.specs.has("BlueprintImplementableEvent"):
            flags.remove("FUNC_Native")
        if f.specs.has("BlueprintPure") and f.specs.get("BlueprintPure") and f.specs.get("BlueprintPure").lower() == "false":
            flags = [x for x in flags if x != "FUNC_BlueprintPure"]
        if f.specs.has("Server") or f.specs.has("Client") or f.specs.has("NetMulticast"):
            flags.append("FUNC_Event")
        if not f.is_virtual and not is_event(f) and not is_net(f):
            flags.append("FUNC_Final")
        if f.is_static:
            flags.append("FUNC_Static")
        if f.is_const:
            flags.append("FUNC_Const")
        flags.append({"public": "FUNC_Public", "protected": "FUNC_Protected", "private": "FUNC_Private"}[f.access])
        if any("CPF_OutParm" in self.param_flags(p) for p in f.params) or (f.ret and f.ret != "void"):
            flags.append("FUNC_HasOutParms")
        if any(p.default is not None for p in f.params):
            flags.append("FUNC_HasDefaults")
        return flag_expr(flags, "FUNC_None")

    def function_meta(self, f):
        meta = f.specs.all_meta()
        for p in f.params:
            if p.default is not None:
                meta.append((f"CPP_Default_{p.name}", cpp_default_text(p.default)))
        return meta

    def check_function(self, decl, f):
        if is_net(f):
            if f.ret.strip() != "void":
                self.err(f.line, f"remote function {f.name} must return void")
            n = sum(1 for x in ("Server", "Client", "NetMulticast") if f.specs.has(x))
            if n > 1:
                self.err(f.line, f"{f.name} names more than one remote target")
            if not (f.specs.has("Reliable") or f.specs.has("Unreliable")):
                self.err(f.line, f"remote function {f.name} must be Reliable or Unreliable")
            if f.is_static:
                self.err(f.line, f"remote function {f.name} cannot be static")
        if f.specs.has("BlueprintNativeEvent") and f.specs.has("BlueprintImplementableEvent"):
            self.err(f.line, f"{f.name} cannot be both a native and an implementable event")
        if (is_event(f) or is_net(f)) and f.is_static:
            self.err(f.line, f"event {f.name} cannot be static")
        if f.specs.has("CustomThunk"):
            self.err(f.line, f"CustomThunk on {f.name} is not supported")

    def call_args(self, f, pv="P"):
        return ", ".join(f"{pv}.{p.name}" for p in f.params)

    def thunk(self, decl, f, target, owner, iface=False):
        parms = f"{f.name}_Parms"
        lines = [f"\tstatic void exec{f.name}(UObject* Context, void* Parms)", "\t{"]
        # A function that takes and returns nothing may be called with no parameter block at
        # all (ProcessEvent(Function, nullptr)); a reference bound to that would be undefined.
        if f.params or f.ret.strip() != "void":
            lines.append(f"\t\t[[maybe_unused]] {parms}& P = *static_cast<{parms}*>(Parms);")
        if iface:
            lines.append(f"\t\t{decl.name}* This = static_cast<{decl.name}*>(Context->GetInterfaceAddress({owner.name}::StaticClass()));")
            lines.append("\t\tif (!This) { return; }")
            call_on = "This->"
        elif f.is_static:
            call_on = f"{decl.name}::"
        else:
            lines.append(f"\t\t{decl.name}* This = static_cast<{decl.name}*>(Context);")
            call_on = "This->"
        name = f.name
        if is_event(f) or is_net(f):
            name = f"{f.name}_Implementation"
        if f.specs.has("WithValidation"):
            lines.append(f"\t\tif (!{call_on}{f.name}_Validate({self.call_args(f)}))")
            lines.append("\t\t{")
            lines.append(f"\t\t\tRPC_ValidateFailed(TEXT(\"{f.name}_Validate\"));")
            lines.append("\t\t\treturn;")
            lines.append("\t\t}")
        call = f"{call_on}{name}({self.call_args(f)})"
        if f.ret.strip() != "void":
            lines.append(f"\t\tP.ReturnValue = {call};")
        else:
            lines.append(f"\t\t{call};")
        lines.append("\t}")
        lines.extend(self.direct_thunk(decl, f, call_on, name, iface))
        return lines

    def has_direct_thunk(self, f, iface=False):
        # Delegates call these with their arguments in place; validated and remote calls go
        # through ProcessEvent, whose call space and validation they need.
        return not iface and not f.is_static and not is_net(f) and not f.specs.has("WithValidation") \
            and not f.specs.has("BlueprintImplementableEvent")

    def direct_thunk(self, decl, f, call_on, name, iface):
        if not self.has_direct_thunk(f, iface):
            return []
        lines = [f"\tstatic void direct{f.name}(UObject* Context, void* const* Args, void* Result)", "\t{"]
        lines.append(f"\t\t{decl.name}* This = static_cast<{decl.name}*>(Context);")
        args = ", ".join(f"*static_cast<std::remove_cv_t<std::remove_reference_t<{p.type}>>*>(Args[{i}])" for i, p in enumerate(f.params))
        call = f"{call_on}{name}({args})"
        lines.append("\t\t(void)Args;")
        lines.append("\t\t(void)Result;")
        if f.ret.strip() != "void":
            t = f"std::remove_cv_t<std::remove_reference_t<{f.ret}>>"
            lines.append(f"\t\t*static_cast<{t}*>(Result) = {call};")
        else:
            lines.append(f"\t\t{call};")
        lines.append("\t}")
        return lines

    def stub_params(self, f):
        return ", ".join(f"{p.type} {p.name}" for p in f.params)

    def event_stub(self, decl, f, qual):
        """Definition of the event's C++ entry point: a native event without a script override
        calls its body; otherwise pack, then ProcessEvent."""
        st = self.statics_name(decl)
        parms = f"{st}::{f.name}_Parms"
        const = " const" if f.is_const else ""
        out = [f"{f.ret} {qual}::{f.name}({self.stub_params(f)}){const}", "{"]
        this = f"const_cast<{qual}*>(this)" if f.is_const else "this"
        out.append(f"\tstatic const FName Z_Name_{f.name}(TEXT(\"{f.name}\"));")
        if f.specs.has("BlueprintNativeEvent") and not is_net(f) and not f.is_static:
            # Without a script override the event is its native body: called directly, it costs
            # neither the look-up by name nor ProcessEvent (events asked every frame).
            args = ", ".join(p.name for p in f.params)
            call = f"{this}->{f.name}_Implementation({args})"
            out.append(f"\tif ({this}->GetClass()->FindScriptOverride(Z_Name_{f.name}) == nullptr)")
            out.append("\t{")
            out.append(f"\t\treturn {call};" if f.ret.strip() != "void" else f"\t\t{call};\n\t\treturn;")
            out.append("\t}")
        out.append(f"\t{parms} Parms;")
        for p in f.params:
            out.append(f"\tParms.{p.name} = {p.name};")
        out.append(f"\t{this}->ProcessEvent({this}->FindFunctionChecked(Z_Name_{f.name}), &Parms);")
        for p in f.params:
            if "CPF_OutParm" in self.param_flags(p):
                out.append(f"\t{p.name} = Parms.{p.name};")
        if f.ret.strip() != "void":
            out.append("\treturn Parms.ReturnValue;")
        out.append("}")
        return out

    def execute_stub(self, iface, owner, f):
        st = self.statics_name(iface)
        parms = f"{st}::{f.name}_Parms"
        out = [f"{f.ret} {iface.name}::Execute_{f.name}({self.execute_params(f)})", "{"]
        out.append(f"\t{parms} Parms;")
        for p in f.params:
            out.append(f"\tParms.{p.name} = {p.name};")
        out.append(f"\tstatic const FName Z_Name_{f.name}(TEXT(\"{f.name}\"));")
        out.append(f"\tUE::CoreUObject::Private::ExecuteInterfaceEvent(O, {owner.name}::StaticClass(), Z_Name_{f.name}, &Parms);")
        for p in f.params:
            if "CPF_OutParm" in self.param_flags(p):
                out.append(f"\t{p.name} = Parms.{p.name};")
        if f.ret.strip() != "void":
            out.append("\treturn Parms.ReturnValue;")
        out.append("}")
        return out

    def class_flags(self, c):
        flags = ["CLASS_Native"]
        for k, v in c.specs.items:
            flags.extend(CLASS_FLAGS.get(k.lower(), []))
        if c.kind == "interface":
            flags.append("CLASS_Interface")
            flags = [f for f in flags if f != "CLASS_Abstract"] + ["CLASS_Abstract"]
        if c.api:
            flags.append("CLASS_RequiredAPI")
        return flag_expr(flags, "CLASS_None")

    def class_source(self, c):
        st = self.statics_name(c)
        out = []
        funcs = list(c.funcs)
        iface = c.iface
        all_funcs = [(c, f, False) for f in funcs]
        if iface:
            all_funcs += [(iface, f, True) for f in iface.funcs]
        for owner, f, _ in all_funcs:
            self.check_function(owner, f)
        for p in c.props:
            if p.specs.has("Config") and not (c.specs.has("Config") or True):
                pass
        if iface:
            ist = self.statics_name(iface)
            out.append(f"struct {ist}")
            out.append("{")
            for f in iface.funcs:
                out.extend(self.parms_struct(f"{f.name}_Parms", f.params, f.ret))
                if not f.specs.has("BlueprintImplementableEvent"):
                    out.extend(self.thunk(iface, f, f.name, c, iface=True))
            out.append("};")
            out.append(f"UObject* {iface.name}::_getUObject() const")
            out.append("{")
            out.append("\treturn const_cast<UObject*>(dynamic_cast<const UObject*>(this));")
            out.append("}")
            for f in iface.funcs:
                if is_event(f):
                    out.extend(self.execute_stub(iface, c, f))
        out.append(f"struct {st}")
        out.append("{")
        for owner, f, is_if in all_funcs:
            if owner is c:
                out.extend(self.parms_struct(f"{f.name}_Parms", f.params, f.ret))
                if not f.specs.has("BlueprintImplementableEvent"):
                    out.extend(self.thunk(c, f, f.name, c))
        # construct
        out.append("\tstatic void Construct(const FObjectInitializer& ObjectInitializer)")
        out.append("\t{")
        if c.specs.has("Abstract") or c.kind == "interface":
            pass
        if not c.has_ctor:
            out.append(f"\t\tUE::CoreUObject::Private::ConstructWithGeneratedConstructor<{c.name}>(ObjectInitializer);")
        elif c.initializer_ctor:
            out.append(f"\t\tnew (ObjectInitializer.GetObj()) {c.name}(ObjectInitializer);")
        else:
            out.append(f"\t\tnew (ObjectInitializer.GetObj()) {c.name}();")
        out.append("\t}")
        out.append("\tstatic void Link(UClass* Owner)")
        out.append("\t{")
        out.append("\t\tusing namespace UE::CoreUObject::Private;")
        for p in c.props:
            out.append(self.prop_builder(c.name, p, None))
        out.append("\t}")
        # Each function is made apart from the properties and from the others: at the first
        # look-up of it by name (or of the class's list or inners), which most never see.
        for index, (owner, f, is_if) in enumerate(all_funcs):
            parms = f"{f.name}_Parms" if owner is c else f"{self.statics_name(owner)}::{f.name}_Parms"
            thunk = "nullptr"
            if not f.specs.has("BlueprintImplementableEvent"):
                thunk = f"&exec{f.name}" if owner is c else f"&{self.statics_name(owner)}::exec{f.name}"
            out.append(f"\tstatic UFunction* BuildFunction{index}(UClass* Owner)")
            out.append("\t{")
            out.append("\t\tusing namespace UE::CoreUObject::Private;")
            out.append(f"\t\tUFunction* Fn = MakeFunction(Owner, {cstr(f.name)}, {self.function_flags(f)}, "
                       f"{thunk}, {parms_size(f, parms)}, alignof({parms}), {meta_expr(self.function_meta(f))});")
            out.extend(self.function_params_builder(f, parms, "\t\t"))
            if self.has_direct_thunk(f, is_if):
                direct = f"&direct{f.name}" if owner is c else f"&{self.statics_name(owner)}::direct{f.name}"
                out.append(f"\t\tFn->DirectFunc = {direct};")
            out.append("\t\treturn Fn;")
            out.append("\t}")
        if all_funcs:
            out.append("\tstatic constexpr UE::CoreUObject::Private::FFunctionBuilder Functions[] = {")
            for index, (owner, f, is_if) in enumerate(all_funcs):
                out.append(f"\t\t{{ {cstr(f.name)}, &BuildFunction{index} }},")
            out.append("\t};")
        # interfaces
        ifaces = [b for b in c.supers[1:] if re.match(r"^I[A-Z]", b)]
        out.append("\tstatic const UE::CoreUObject::Private::FImplementedInterfaceParams* Interfaces(int32& Count)")
        out.append("\t{")
        if ifaces:
            out.append("\t\tstatic const UE::CoreUObject::Private::FImplementedInterfaceParams List[] = {")
            for b in ifaces:
                out.append(f"\t\t\tUE::CoreUObject::Private::MakeInterfaceParams<{c.name}, {b}>(),")
            out.append("\t\t};")
            out.append("\t\tCount = UE_ARRAY_COUNT(List);")
            out.append("\t\treturn List;")
        else:
            out.append("\t\tCount = 0;")
            out.append("\t\treturn nullptr;")
        out.append("\t}")
        out.append("};")
        # event stubs
        for f in funcs:
            if is_event(f) or is_net(f):
                out.extend(self.event_stub(c, f, c.name))
        super_expr = f"&{c.supers[0]}::StaticClass" if c.supers else "nullptr"
        within = c.specs.get("Within")
        within_expr = f"&U{within}::StaticClass" if within else "nullptr"
        if within and within.startswith(("U", "A")) and len(within) > 1 and within[1].isupper():
            within_expr = f"&{within}::StaticClass"
        config = c.specs.get("Config") or ""
        if c.specs.has("Config") and not config:
            self.err(c.line, f"Config on {c.name} needs a config name")
        out.append(f"UClass* {c.name}::StaticClass()")
        out.append("{")
        out.append(f"\tstatic UClass* Class = UE::CoreUObject::Private::RegisterNativeClass("
                   f"UE::CoreUObject::Private::FClassParams{{ {self.pkg()}, {cstr(short_name(c.name))}, "
                   f"sizeof({c.name}), alignof({c.name}), {super_expr}, {within_expr}, {self.class_flags(c)}, "
                   f"{cstr(config)}, &{st}::Construct, &{st}::Link, &{st}::Interfaces, typeid({c.name}), "
                   f"{meta_expr(c.specs.all_meta())}, &{c.name}::AddReferencedObjects, "
                   f"{st + '::Functions' if all_funcs else 'nullptr'}, {len(all_funcs)} }});")
        out.append("\treturn Class;")
        out.append("}")
        out.append(f"static UE::CoreUObject::Private::FClassRegistrar Z_Register_{c.name}(&{c.name}::StaticClass);")
        out.append("")
        return out


def cpp_default_text(v):
    v = v.strip()
    if len(v) >= 2 and v[0] == '"' and v[-1] == '"':
        return unquote(v)
    m = re.match(r'^TEXT\s*\(\s*"(.*)"\s*\)$', v)
    if m:
        return unquote('"' + m.group(1) + '"')
    m = re.match(r"^([-+]?\d+\.\d*|[-+]?\.\d+|[-+]?\d+\.?\d*[eE][-+]?\d+)[fF]?$", v)
    if m:
        return m.group(1)
    if v in ("true", "false"):
        return "True" if v == "true" else "False"
    if v in ("nullptr", "NULL"):
        return "None"
    m = re.match(r"^\w+::(\w+)$", v)
    if m:
        return m.group(1)
    return v


def parms_size(f, parms):
    if not f.params and (not f.ret or f.ret.strip() == "void"):
        return "0"
    return f"sizeof({parms})"


def is_event(f):
    return f.specs.has("BlueprintNativeEvent") or f.specs.has("BlueprintImplementableEvent")


def is_net(f):
    return f.specs.has("Server") or f.specs.has("Client") or f.specs.has("NetMulticast")


# --------------------------------------------------------------------------------------------
# Driver


def write_if_changed(path, content):
    try:
        with open(path, "r", encoding="utf-8") as fh:
            if fh.read() == content:
                return False
    except OSError:
        pass
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(content)
    os.replace(tmp, path)
    return True


def parse_header(path):
    with open(path, "r", encoding="utf-8") as fh:
        text = fh.read()
    base = os.path.splitext(os.path.basename(path))[0]
    if f'"{base}.generated.h"' not in text:
        raise GenError(path, 1, f"reflected header must include \"{base}.generated.h\"")
    parser = Parser(path, text)
    parser.parse()
    check_generated_include_last(path, text, base, parser)
    return parser


def declared_types(parser):
    """The type names a parsed header declares."""
    names = set()
    for c in parser.classes:
        names.add(c.name)
        if c.iface is not None:
            names.add(c.iface.name)
    for st in parser.structs:
        names.add(st.name)
    for e in parser.enums:
        names.add(e.name)
    for d in parser.delegates:
        names.add(d.name)
    return names


def named_types(parser):
    """Every identifier in the types a parsed header's reflected members name: property types,
    function parameters and results, delegate parameters and bases."""
    types = []
    for decl in parser.classes + parser.structs:
        types.extend(decl.supers)
        types.extend(p.type for p in decl.props)
        for f in decl.funcs:
            types.append(f.ret)
            types.extend(p.type for p in f.params)
        if decl.iface is not None:
            types.extend(decl.iface.supers)
            for f in decl.iface.funcs:
                types.append(f.ret)
                types.extend(p.type for p in f.params)
    for d in parser.delegates:
        types.append(d.ret or "")
        types.extend(p.type for p in d.params)
    return {w for t in types for w in re.findall(r"[A-Za-z_]\w*", t or "")}


DECLARED_AFTER_MARKER = re.compile(
    r"\b(?:UCLASS|USTRUCT|UENUM|UINTERFACE)\s*\((?:[^()]|\([^()]*\))*\)\s*"
    r"(?:class|struct|enum(?:\s+class)?|namespace)\s+(?:\w+_API\s+)?(\w+)")
DECLARED_DELEGATE = re.compile(r"\bDECLARE_DYNAMIC_(?!\w*RetVal)\w*DELEGATE\w*\s*\(\s*(\w+)")
DECLARED_RETVAL_DELEGATE = re.compile(r"\bDECLARE_DYNAMIC_\w*DELEGATE_RetVal\w*\s*\(\s*[^,()]+,\s*(\w+)")


def scan_dependency_headers(entries):
    """type name -> include path, for the reflected headers of dependency modules. A light scan
    of the marked declarations: those modules' own generator run reads them properly."""
    header_of = {}
    for entry in entries:
        root, _, listfile = entry.partition("=")
        try:
            with open(listfile, "r", encoding="utf-8") as fh:
                headers = [l.strip() for l in fh if l.strip()]
        except OSError:
            continue
        for h in headers:
            try:
                with open(h, "r", encoding="utf-8") as fh:
                    text = fh.read()
            except OSError:
                continue
            rel = os.path.relpath(h, root).replace(os.sep, "/")
            for m in DECLARED_AFTER_MARKER.finditer(text):
                header_of.setdefault(m.group(1), rel)
            for m in list(DECLARED_DELEGATE.finditer(text)) + list(DECLARED_RETVAL_DELEGATE.finditer(text)):
                header_of.setdefault(m.group(1), rel)
    return header_of


def process_header(module, root, out_dir, path, parser, include_rels=()):
    base = os.path.splitext(os.path.basename(path))[0]
    em = Emitter(module, root, path, parser)
    em.module_rels = list(include_rels)
    files = {f"{base}.generated.h": em.header(), f"{base}.gen.cpp": em.source()}
    for name, text in files.items():
        write_if_changed(os.path.join(out_dir, name), text)
    return files


def check_generated_include_last(path, text, base, parser):
    lines = text.split("\n")
    inc_line = None
    for n, l in enumerate(lines, 1):
        if re.match(r'\s*#\s*include\s*"' + re.escape(base) + r'\.generated\.h"', l):
            inc_line = n
    if inc_line is None:
        raise GenError(path, 1, f"reflected header must include \"{base}.generated.h\"")
    for n, l in enumerate(lines, 1):
        if n > inc_line and re.match(r"\s*#\s*include\b", l):
            raise GenError(path, n, f"\"{base}.generated.h\" must be the last include")
    for line, _, kind in parser.body_macros:
        if line < inc_line:
            raise GenError(path, line, f"{kind} before the \"{base}.generated.h\" include")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--module", required=True)
    ap.add_argument("--root", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--headers", required=True, help="file listing one header per line")
    ap.add_argument("--dep-headers", action="append", default=[], metavar="ROOT=LIST",
                    help="a dependency module's include root and the file listing its reflected headers")
    ap.add_argument("--cache-dir", default="",
                    help="where runs' outputs are kept and taken from (reflect_cache.py); none by default")
    args = ap.parse_args(argv)
    with open(args.headers, "r", encoding="utf-8") as fh:
        headers = [l.strip() for l in fh if l.strip()]
    os.makedirs(args.out, exist_ok=True)
    cache_key = None
    if args.cache_dir:
        here = os.path.dirname(os.path.abspath(__file__))
        generator = [os.path.join(here, "reflectgen.py"), os.path.join(here, "reflect_cache.py")]
        cache_key = reflect_cache.key(generator, args.module, args.root, args.out, headers, args.dep_headers)
        cached = reflect_cache.load(args.cache_dir, args.module, cache_key, headers)
        if cached is not None:
            for name, text in cached.items():
                write_if_changed(os.path.join(args.out, name), text)
            return 0
    outputs = {}
    seen = {}
    failed = False
    parsed = []
    for h in headers:
        base = os.path.splitext(os.path.basename(h))[0]
        if base in seen:
            print(f"{h}:1: error: header name {base}.h is also used by {seen[base]}", file=sys.stderr)
            failed = True
            continue
        seen[base] = h
        try:
            parsed.append((h, parse_header(h)))
        except GenError as e:
            print(str(e), file=sys.stderr)
            failed = True
        except OSError as e:
            print(f"{h}:1: error: {e}", file=sys.stderr)
            failed = True
    # The module scan's type -> header map; a .gen.cpp includes only the headers of the types
    # its own header names.
    rels = {h: os.path.relpath(h, args.root).replace(os.sep, "/") for h, _ in parsed}
    header_of = {}
    for h, parser in parsed:
        for name in declared_types(parser):
            header_of.setdefault(name, h)
    # Types of the modules this one depends on, by the include path their root gives.
    dep_header_of = scan_dependency_headers(args.dep_headers)
    for h, parser in parsed:
        named = named_types(parser)
        wanted = {header_of[w] for w in named if w in header_of}
        include_rels = [rels[o] for o, _ in parsed if o in wanted and o != h]
        include_rels += sorted({dep_header_of[w] for w in named if w not in header_of and w in dep_header_of})
        try:
            outputs.update(process_header(args.module, args.root, args.out, h, parser, include_rels))
        except GenError as e:
            print(str(e), file=sys.stderr)
            failed = True
        except OSError as e:
            print(f"{h}:1: error: {e}", file=sys.stderr)
            failed = True
    if cache_key is not None and not failed:
        reflect_cache.store(args.cache_dir, args.module, cache_key, outputs)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
