"""Reads the reflection declarations of a C++ header.

The parser tokenizes the header (comments dropped, line numbers kept) and
walks the tokens with a brace-depth counter. It understands exactly the
declarations that reflected code writes: UCLASS/USTRUCT/UENUM with their
bodies, UPROPERTY and UFUNCTION members, GENERATED_BODY, access labels and
dynamic delegate declarations. Anything it cannot read raises ParseError
naming the file and line.
"""

import re
from dataclasses import dataclass, field


class ParseError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")


@dataclass
class Token:
    text: str
    line: int
    kind: str  # "id", "num", "str", "punct"


@dataclass
class Specifier:
    key: str
    value: str = ""


@dataclass
class Property:
    name: str
    type: str
    specifiers: list
    access: str
    line: int


@dataclass
class Param:
    name: str
    type: str  # as declared, e.g. "const FString&"
    value_type: str  # as held in a parameter block, e.g. "FString"
    is_out: bool
    is_const_ref: bool


@dataclass
class Function:
    name: str
    return_type: str
    params: list
    specifiers: list
    access: str
    is_static: bool
    is_const: bool
    is_virtual: bool
    line: int


@dataclass
class ClassDecl:
    kind: str  # "class" or "struct"
    name: str
    super_name: str
    specifiers: list
    body_line: int = 0
    properties: list = field(default_factory=list)
    functions: list = field(default_factory=list)
    line: int = 0
    access_after_body: str = "private"
    declaration_text: str = ""


@dataclass
class EnumDecl:
    name: str
    scoped: bool
    underlying: str
    values: list  # (name, value)
    line: int


@dataclass
class DelegateDecl:
    name: str
    params: list
    multicast: bool
    line: int


@dataclass
class HeaderInfo:
    path: str
    classes: list = field(default_factory=list)
    enums: list = field(default_factory=list)
    delegates: list = field(default_factory=list)

    def has_reflection(self):
        return bool(self.classes or self.enums or self.delegates)


TOKEN_RE = re.compile(
    r"""(?P<ws>[ \t\r\f\v]+)|(?P<nl>\n)|(?P<lc>//[^\n]*)|(?P<bc>/\*.*?\*/)|"""
    r"""(?P<str>u?8?R?"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')|"""
    r"""(?P<num>\.?\d[\w.']*)|(?P<id>[A-Za-z_]\w*)|"""
    r"""(?P<punct>::|->|<<|>>|&&|\|\||[-+*/%&|^!=<>]=|\.\.\.|[{}()\[\];:,<>=*&~!+\-/%.?#^|])""",
    re.S,
)


DIRECTIVE_RE = re.compile(r"^[ \t]*#(?:[^\n\\]|\\.|\\\n)*", re.M)


def blank_directives(text):
    """Replaces preprocessor lines (with their continuations) by blank lines."""
    return DIRECTIVE_RE.sub(lambda match: "\n" * match.group(0).count("\n"), text)


def tokenize(path, text):
    tokens = []
    line = 1
    pos = 0
    text = blank_directives(text)
    while pos < len(text):
        match = TOKEN_RE.match(text, pos)
        if not match:
            raise ParseError(path, line, f"unexpected character {text[pos]!r}")
        kind = match.lastgroup
        value = match.group(kind)
        pos = match.end()
        if kind == "nl":
            line += 1
            continue
        if kind in ("ws", "lc"):
            continue
        if kind == "bc":
            line += value.count("\n")
            continue
        tokens.append(Token(value, line, kind))
    return tokens


CLASS_MACROS = {"UCLASS": "class", "USTRUCT": "struct"}
DELEGATE_RE = re.compile(r"^DECLARE_DYNAMIC_(MULTICAST_)?DELEGATE(?:_(OneParam|TwoParams|ThreeParams|FourParams))?$")
PARAM_COUNTS = {None: 0, "OneParam": 1, "TwoParams": 2, "ThreeParams": 3, "FourParams": 4}


def join_type(tokens):
    """Joins type tokens into compilable text: "TArray<APlayerState*>"."""
    out = ""
    for token in tokens:
        text = token.text
        if not out:
            out = text
        elif text in ("<", ">", "*", "&", "::", ",") or out.endswith(("<", "::", "*", "&")) and text not in ("const",):
            out += text if text != "," else ", "
        elif out.endswith(", "):
            out += text
        elif out.endswith(("*", "&")) and text == "const":
            out += " const"
        else:
            out += " " + text
    return out.replace(">>", "> >")


class Parser:
    def __init__(self, path, text):
        self.path = path
        self.text = text
        self.tokens = tokenize(path, text)
        self.pos = 0
        self.info = HeaderInfo(path)

    # Token helpers.
    def peek(self, offset=0):
        index = self.pos + offset
        return self.tokens[index] if index < len(self.tokens) else None

    def next(self):
        token = self.peek()
        if token is None:
            last = self.tokens[-1].line if self.tokens else 1
            raise ParseError(self.path, last, "unexpected end of file")
        self.pos += 1
        return token

    def expect(self, text):
        token = self.next()
        if token.text != text:
            raise ParseError(self.path, token.line, f"expected '{text}', found '{token.text}'")
        return token

    def error(self, token, message):
        raise ParseError(self.path, token.line if token else 0, message)

    def balanced(self, open_text, close_text):
        """Reads from an opening token to its match; returns the inner tokens."""
        start = self.expect(open_text)
        depth = 1
        inner = []
        while True:
            token = self.next()
            if token.text == open_text:
                depth += 1
            elif token.text == close_text:
                depth -= 1
                if depth == 0:
                    return inner
            inner.append(token)
            if token is None:
                self.error(start, f"unbalanced '{open_text}'")

    def split_top_level(self, tokens, separator=","):
        parts, current, depth = [], [], 0
        for token in tokens:
            if token.text in ("(", "<", "[", "{"):
                depth += 1
            elif token.text in (")", ">", "]", "}"):
                depth -= 1
            elif token.text == ">>":
                depth -= 2
            if token.text == separator and depth == 0:
                parts.append(current)
                current = []
            else:
                current.append(token)
        if current:
            parts.append(current)
        return parts

    def specifiers(self, tokens):
        result = []
        for part in self.split_top_level(tokens):
            if not part:
                continue
            key = part[0].text
            value = ""
            if len(part) > 1:
                if part[1].text != "=":
                    self.error(part[0], f"cannot read specifier starting '{key}'")
                value = " ".join(t.text for t in part[2:]).strip('"')
            result.append(Specifier(key, value))
        return result

    # Walk.
    def parse(self):
        scopes = []  # (ClassDecl or None, depth)
        depth = 0
        access = None
        pending_class = None
        while self.peek() is not None:
            token = self.peek()
            text = token.text
            current = scopes[-1][0] if scopes and scopes[-1][1] == depth else None
            if text in CLASS_MACROS:
                self.next()
                specs = self.specifiers(self.balanced("(", ")"))
                decl = self.parse_class_head(CLASS_MACROS[text], specs, token)
                self.info.classes.append(decl)
                pending_class = decl
                continue
            if text == "UENUM":
                self.next()
                self.balanced("(", ")")
                self.info.enums.append(self.parse_enum(token))
                continue
            if DELEGATE_RE.match(text):
                self.next()
                self.info.delegates.append(self.parse_delegate(token))
                continue
            if text == "{":
                self.next()
                depth += 1
                if pending_class is not None:
                    scopes.append((pending_class, depth))
                    access = "private" if pending_class.kind == "class" else "public"
                    pending_class = None
                continue
            if text == "}":
                self.next()
                if scopes and scopes[-1][1] == depth:
                    scopes.pop()
                depth -= 1
                continue
            if current is not None:
                if text in ("public", "protected", "private") and self.peek(1) and self.peek(1).text == ":":
                    access = text
                    self.pos += 2
                    continue
                if text in ("GENERATED_BODY", "GENERATED_UCLASS_BODY", "GENERATED_USTRUCT_BODY"):
                    self.next()
                    self.balanced("(", ")")
                    current.body_line = token.line
                    current.access_after_body = access
                    continue
                if text == "UPROPERTY":
                    self.next()
                    specs = self.specifiers(self.balanced("(", ")"))
                    current.properties.append(self.parse_property(specs, access, token))
                    continue
                if text == "UFUNCTION":
                    self.next()
                    specs = self.specifiers(self.balanced("(", ")"))
                    current.functions.append(self.parse_function(specs, access, token))
                    continue
            elif text in ("UPROPERTY", "UFUNCTION", "GENERATED_BODY"):
                self.error(token, f"{text} outside a UCLASS or USTRUCT body")
            self.next()
        for decl in self.info.classes:
            noexport = any(spec.key.lower() == "noexport" for spec in decl.specifiers)
            if not decl.body_line and not noexport:
                raise ParseError(self.path, decl.line, f"{decl.name} has no GENERATED_BODY()")
        return self.info

    def parse_class_head(self, kind, specs, macro_token):
        keyword = self.next()
        if keyword.text != kind:
            self.error(keyword, f"expected '{kind}' after {macro_token.text}")
        name_token = self.next()
        if name_token.text.endswith("_API"):
            name_token = self.next()
        if name_token.kind != "id":
            self.error(name_token, f"cannot read the {kind} name")
        if self.peek() and self.peek().text == "final":
            self.next()
        super_name = ""
        head_tokens = [keyword, name_token]
        if self.peek() and self.peek().text == ":":
            self.next()
            bases = []
            while self.peek() and self.peek().text != "{":
                bases.append(self.next())
            head_tokens += bases
            parts = self.split_top_level(bases)
            if not parts:
                self.error(name_token, "empty base list")
            first = [t for t in parts[0] if t.text not in ("public", "protected", "private", "virtual")]
            super_name = join_type(first)
        if not self.peek() or self.peek().text != "{":
            self.error(name_token, f"expected the body of {name_token.text}")
        decl = ClassDecl(kind, name_token.text, super_name, specs, line=macro_token.line)
        decl.declaration_text = " ".join(t.text for t in head_tokens) + " " + " ".join(f"{s.key}={s.value}" for s in specs)
        return decl

    def declaration_tokens(self):
        """Tokens of one member declaration, up to ';' or an inline body."""
        tokens = []
        depth = 0
        while True:
            token = self.next()
            if token.text in ("(", "[", "<"):
                depth += 1
            elif token.text in (")", "]", ">"):
                depth -= 1
            elif token.text == ">>":
                depth -= 2
            if depth <= 0 and token.text == ";":
                return tokens, None
            if depth <= 0 and token.text == "{":
                self.pos -= 1
                body = self.balanced("{", "}")
                if self.peek() and self.peek().text == ";":
                    self.next()
                return tokens, body
            tokens.append(token)

    def parse_property(self, specs, access, macro_token):
        tokens, brace_init = self.declaration_tokens()
        if not tokens:
            self.error(macro_token, "UPROPERTY without a declaration")
        # Drop an initializer.
        for index, token in enumerate(tokens):
            if token.text == "=":
                tokens = tokens[:index]
                break
        if any(t.text == ":" for t in tokens):
            self.error(macro_token, "bit-field properties are not supported: declare a bool")
        if any(t.text == "[" for t in tokens):
            self.error(macro_token, "fixed-size array properties are not supported: use TArray")
        name = tokens[-1]
        if name.kind != "id" or len(tokens) < 2:
            self.error(macro_token, "cannot read the UPROPERTY declaration")
        type_tokens = [t for t in tokens[:-1] if t.text not in ("mutable",)]
        return Property(name.text, join_type(type_tokens), specs, access, macro_token.line)

    def parse_params(self, tokens, macro_token):
        params = []
        for part in self.split_top_level(tokens):
            # UPARAM(...) annotations.
            cleaned = []
            skip = 0
            for index, token in enumerate(part):
                if skip:
                    if token.text == "(":
                        skip += 1
                    elif token.text == ")":
                        skip -= 1
                        if skip == 1:
                            skip = 0
                    continue
                if token.text == "UPARAM":
                    skip = 1
                    continue
                cleaned.append(token)
            part = cleaned
            for index, token in enumerate(part):
                if token.text == "=":
                    part = part[:index]
                    break
            if len(part) == 1 and part[0].text == "void":
                continue
            if len(part) < 2 or part[-1].kind != "id":
                self.error(macro_token, "cannot read a parameter (every parameter needs a name)")
            name = part[-1].text
            type_tokens = part[:-1]
            declared = join_type(type_tokens)
            is_ref = type_tokens[-1].text == "&"
            is_const_ref = is_ref and type_tokens[0].text == "const"
            value_tokens = type_tokens
            if is_ref:
                value_tokens = value_tokens[:-1]
                if is_const_ref:
                    value_tokens = value_tokens[1:]
            params.append(Param(name, declared, join_type(value_tokens), is_ref and not is_const_ref, is_const_ref))
        return params

    def parse_function(self, specs, access, macro_token):
        tokens, _ = self.declaration_tokens()
        open_index = next((i for i, t in enumerate(tokens) if t.text == "("), None)
        if open_index is None or open_index < 1:
            self.error(macro_token, "cannot read the UFUNCTION declaration")
        name = tokens[open_index - 1]
        head = tokens[: open_index - 1]
        modifiers = {"virtual", "static", "inline", "FORCEINLINE", "explicit"}
        is_static = any(t.text == "static" for t in head)
        is_virtual = any(t.text == "virtual" for t in head)
        return_tokens = [t for t in head if t.text not in modifiers]
        if not return_tokens:
            self.error(macro_token, "a UFUNCTION needs a return type")
        depth = 0
        close_index = None
        for index in range(open_index, len(tokens)):
            if tokens[index].text == "(":
                depth += 1
            elif tokens[index].text == ")":
                depth -= 1
                if depth == 0:
                    close_index = index
                    break
        if close_index is None:
            self.error(macro_token, "unbalanced parameter list")
        tail = [t.text for t in tokens[close_index + 1:]]
        is_const = "const" in tail
        params = self.parse_params(tokens[open_index + 1: close_index], macro_token)
        return Function(name.text, join_type(return_tokens), params, specs, access, is_static, is_const, is_virtual,
                        macro_token.line)

    def parse_enum(self, macro_token):
        self.expect("enum")
        scoped = False
        if self.peek().text in ("class", "struct"):
            self.next()
            scoped = True
        name = self.next()
        underlying = ""
        if self.peek().text == ":":
            self.next()
            underlying = self.next().text
        if not underlying:
            self.error(name, f"{name.text} needs an underlying type (for example ': uint8')")
        body = self.balanced("{", "}")
        self.expect(";")
        values = []
        next_value = 0
        for part in self.split_top_level(body):
            part = self.strip_umeta(part)
            if not part:
                continue
            value_name = part[0].text
            if len(part) > 1:
                if part[1].text != "=" or len(part) < 3:
                    self.error(part[0], f"cannot read enumerator {value_name}")
                try:
                    next_value = int("".join(t.text for t in part[2:]), 0)
                except ValueError:
                    self.error(part[0], f"enumerator {value_name} needs a literal value")
            values.append((value_name, next_value))
            next_value += 1
        return EnumDecl(name.text, scoped, underlying, values, macro_token.line)

    def strip_umeta(self, part):
        out, skip = [], 0
        for token in part:
            if token.text == "UMETA":
                skip = -1
                continue
            if skip == -1 and token.text == "(":
                skip = 1
                continue
            if skip > 0:
                if token.text == "(":
                    skip += 1
                elif token.text == ")":
                    skip -= 1
                continue
            skip = 0 if skip == -1 else skip
            out.append(token)
        return out

    def parse_delegate(self, macro_token):
        match = DELEGATE_RE.match(macro_token.text)
        count = PARAM_COUNTS[match.group(2)]
        args = self.split_top_level(self.balanced("(", ")"))
        if self.peek() and self.peek().text == ";":
            self.next()
        if len(args) != 1 + 2 * count:
            self.error(macro_token, f"{macro_token.text} needs a name and {count} type/name pairs")
        params = []
        for index in range(count):
            type_tokens = args[1 + 2 * index]
            param_name = args[2 + 2 * index][0].text
            params.extend(self.parse_params(type_tokens + [Token(param_name, macro_token.line, "id")], macro_token))
        return DelegateDecl(args[0][0].text, params, bool(match.group(1)), macro_token.line)


def parse_header(path, text):
    return Parser(path, text).parse()
