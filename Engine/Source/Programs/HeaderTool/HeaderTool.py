#!/usr/bin/env python3
"""Writes the reflection glue of one module.

  HeaderTool.py --module Name --package /Script/Name --root DIR --output DIR header.h...

For every header it writes <header>.generated.h (the GENERATED_BODY macros and
declarations the header needs) and, for the module, <Name>.gen.cpp with the
class, structure, enumeration and function records, the native function
table, the bodies of events and remote calls, and the static registration.
Files are only rewritten when their text changes. A declaration that cannot
be read stops the tool with "file:line: error: ...".
"""

import argparse
import binascii
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from HeaderParser import ParseError, parse_header  # noqa: E402

CLASS_SPECIFIERS = {
    "transient": ["CLASS_Transient"],
    "notplaceable": ["CLASS_NotPlaceable"],
    "defaulttoinstanced": ["CLASS_DefaultToInstanced"],
    "abstract": ["CLASS_Abstract"],
    "config": ["CLASS_Config"],
    "defaultconfig": ["CLASS_DefaultConfig"],
}
IGNORED_CLASS_SPECIFIERS = {"blueprinttype", "blueprintable", "notblueprintable", "classgroup", "meta", "minimalapi",
                            "hidecategories", "showcategories", "editinlinenew", "within", "hidedropdown", "noexport"}

PROPERTY_SPECIFIERS = {
    "editanywhere": ["CPF_Edit"],
    "editdefaultsonly": ["CPF_Edit", "CPF_DisableEditOnInstance"],
    "editinstanceonly": ["CPF_Edit", "CPF_DisableEditOnTemplate"],
    "visibleanywhere": ["CPF_Edit", "CPF_EditConst"],
    "visibledefaultsonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnInstance"],
    "visibleinstanceonly": ["CPF_Edit", "CPF_EditConst", "CPF_DisableEditOnTemplate"],
    "blueprintreadwrite": ["CPF_BlueprintVisible"],
    "blueprintreadonly": ["CPF_BlueprintVisible", "CPF_BlueprintReadOnly"],
    "replicated": ["CPF_Net"],
    "replicatedusing": ["CPF_Net", "CPF_RepNotify"],
    "transient": ["CPF_Transient"],
    "instanced": ["CPF_InstancedReference", "CPF_ExportObject"],
    "config": ["CPF_Config"],
}
IGNORED_PROPERTY_SPECIFIERS = {"category", "meta", "advanceddisplay", "simpledisplay", "interp", "blueprintassignable",
                               "savegame", "noclear", "export"}

FUNCTION_SPECIFIERS = {
    "blueprintcallable": ["FUNC_BlueprintCallable"],
    "blueprintpure": ["FUNC_BlueprintCallable", "FUNC_BlueprintPure"],
    "blueprintimplementableevent": ["FUNC_Event", "FUNC_BlueprintEvent"],
    "blueprintnativeevent": ["FUNC_Event", "FUNC_BlueprintEvent", "FUNC_Native"],
    "exec": ["FUNC_Exec"],
    "server": ["FUNC_Net", "FUNC_NetServer", "FUNC_Event", "FUNC_Native"],
    "client": ["FUNC_Net", "FUNC_NetClient", "FUNC_Event", "FUNC_Native"],
    "netmulticast": ["FUNC_Net", "FUNC_NetMulticast", "FUNC_Event", "FUNC_Native"],
    "reliable": ["FUNC_NetReliable"],
    "unreliable": [],
    "withvalidation": ["FUNC_NetValidate"],
    "blueprintauthorityonly": ["FUNC_BlueprintAuthorityOnly"],
}
IGNORED_FUNCTION_SPECIFIERS = {"category", "meta", "blueprintcosmetic", "callineditor", "keywords"}


def file_id(module, root, path):
    relative = os.path.relpath(path, root)
    return "FID_" + re.sub(r"\W", "_", f"{module}_{relative}")


def reflected_name(decl):
    name = decl.name
    if decl.kind == "class" and name[:1] in ("A", "U"):
        return name[1:]
    if decl.kind == "struct" and name[:1] == "F":
        return name[1:]
    return name


def flags_from(specifiers, table, ignored, kind, path, line):
    flags = []
    for spec in specifiers:
        key = spec.key.lower()
        if key in table:
            flags += table[key]
        elif key not in ignored:
            raise ParseError(path, line, f"unknown {kind} specifier '{spec.key}'")
    return flags


def join_flags(flags, empty):
    unique = list(dict.fromkeys(flags))
    return " | ".join(unique) if unique else empty


def has_spec(specifiers, key):
    return any(s.key.lower() == key for s in specifiers)


def spec_value(specifiers, key):
    for spec in specifiers:
        if spec.key.lower() == key:
            return spec.value
    return None


class FunctionInfo:
    """What the glue needs to know about one UFUNCTION."""

    def __init__(self, owner, function, path):
        self.owner = owner
        self.function = function
        specs = function.specifiers
        self.flags = flags_from(specs, FUNCTION_SPECIFIERS, IGNORED_FUNCTION_SPECIFIERS, "function", path, function.line)
        self.is_net = "FUNC_Net" in self.flags
        self.is_event = "FUNC_BlueprintEvent" in self.flags
        self.is_native_event = self.is_event and "FUNC_Native" in self.flags
        # Events implemented in scripts (console commands among them) have no
        # native body; everything else is native.
        self.script_only = self.is_event and not self.is_native_event
        self.validated = "FUNC_NetValidate" in self.flags
        if self.is_net and "FUNC_NetServer" in self.flags and not self.validated:
            raise ParseError(path, function.line, f"server call {function.name} needs WithValidation")
        # Bodies reached through ProcessEvent are generated; the class writes
        # Name_Implementation (and Name_Validate) instead.
        self.generated_wrapper = self.is_event or self.is_net
        self.native = not self.script_only
        if self.native:
            self.flags.append("FUNC_Native")
        if function.is_static:
            self.flags.append("FUNC_Static")
        if function.is_const:
            self.flags.append("FUNC_Const")
        if any(p.is_out for p in function.params):
            self.flags.append("FUNC_HasOutParms")
        self.flags.append({"public": "FUNC_Public", "protected": "FUNC_Protected", "private": "FUNC_Private"}[
            function.access or "public"])
        if not self.generated_wrapper and not function.is_virtual:
            self.flags.append("FUNC_Final")
        self.parms = f"Z_Parms_{owner.name}_{function.name}"
        self.name_constant = f"NAME_{owner.name}_{function.name}"

    @property
    def returns(self):
        return self.function.return_type not in ("void",)

    def body_name(self):
        return self.function.name + ("_Implementation" if self.generated_wrapper else "")

    def param_list(self):
        return ", ".join(f"{p.type} {p.name}" for p in self.function.params)

    def arg_list(self, prefix=""):
        return ", ".join(prefix + p.name for p in self.function.params)


def generated_header(module, root, path, info):
    fid = file_id(module, root, path)
    lines = ["// Reflection glue written by the header tool. Do not edit.", "#pragma once", "",
             '#include "UObject/GeneratedCodeHelpers.h"', "", "#undef CURRENT_FILE_ID", f"#define CURRENT_FILE_ID {fid}", ""]
    for enum in info.enums:
        keyword = "enum class" if enum.scoped else "enum"
        lines.append(f"{keyword} {enum.name} : {enum.underlying};")
        lines.append(f"template <> UEnum* StaticEnum<{enum.name}>();")
    for delegate in info.delegates:
        lines.append(f"struct {delegate.name};")
    lines.append("")
    for decl in info.classes:
        body = [f"#define {fid}_{decl.body_line}_GENERATED_BODY \\"]
        if decl.kind == "class":
            body += ["public: \\",
                     f"\tusing Super = {decl.super_name}; \\",
                     f"\tusing ThisClass = {decl.name}; \\",
                     "\tstatic UClass* StaticClass(); \\",
                     f"\tstatic void InternalConstructor(void* Memory) {{ UE4CodeGen::ConstructInPlace<{decl.name}>(Memory); }} \\"]
            for function in decl.functions:
                fn = FunctionInfo(decl, function, path)
                if fn.native:
                    body.append(f"\tstatic void exec{function.name}(UObject* Context, FFrame& Stack, RESULT_DECL); \\")
                if fn.generated_wrapper and fn.native:
                    const = " const" if function.is_const else ""
                    static = "static " if function.is_static else "virtual "
                    body.append(f"\t{static}{function.return_type} {function.name}_Implementation({fn.param_list()}){const}; \\")
                if fn.validated:
                    body.append(f"\tvirtual bool {function.name}_Validate({fn.param_list()}); \\")
        else:
            body += ["public: \\", "\tstatic UScriptStruct* StaticStruct(); \\"]
        body.append(f"\tfriend struct Z_Construct_{decl.name}; \\")
        body.append(f"{decl.access_after_body}:")
        lines += body + [""]
    return "\n".join(lines) + "\n"


def property_flags(prop, path):
    flags = flags_from(prop.specifiers, PROPERTY_SPECIFIERS, IGNORED_PROPERTY_SPECIFIERS, "property", path, prop.line)
    flags.append({"public": "CPF_NativeAccessSpecifierPublic", "protected": "CPF_NativeAccessSpecifierProtected",
                  "private": "CPF_NativeAccessSpecifierPrivate"}[prop.access or "public"])
    return join_flags(flags, "CPF_None")


def param_flags(param):
    flags = ["CPF_Parm"]
    if param.is_out:
        flags += ["CPF_OutParm", "CPF_ReferenceParm"]
    if param.is_const_ref:
        flags += ["CPF_ConstParm", "CPF_ReferenceParm"]
    return " | ".join(flags)


def parms_struct(name, params, return_type):
    lines = [f"struct {name}", "{"]
    for param in params:
        lines.append(f"\t{param.value_type} {param.name}{{}};")
    if return_type and return_type != "void":
        lines.append(f"\t{return_type} ReturnValue{{}};")
    lines.append("};")
    return lines


def property_type_check(value_type, described):
    """A compile-time refusal, naming the member and the supported types, of a type reflection cannot hold."""
    return (f"\t\tstatic_assert(UE4CodeGen::CPropertyType<{value_type}>, \"{described} has a type that cannot be "
            f"reflected; \" KORVANE_SUPPORTED_PROPERTY_TYPES);")


def function_record(target, fn_name, flags, native, parms, params, return_type, owner_expr, declare=True):
    variable = "UFunction* Function" if declare else "Function"
    lines = [f"\t\t{{",
             f"\t\t\t{variable} = UE4CodeGen::AddFunction({owner_expr}, u\"{fn_name}\", "
             f"static_cast<EFunctionFlags>({flags}), {native}, sizeof({parms}), alignof({parms}));"]
    for param in params:
        lines.append("\t" + property_type_check(f"decltype({parms}::{param.name})",
                                                 f"parameter {param.name} of {fn_name}"))
        lines.append(f"\t\t\tUE4CodeGen::AddProperty(Function, UE4CodeGen::MakeProperty<decltype({parms}::{param.name})>("
                     f"FName(u\"{param.name}\"), STRUCT_OFFSET({parms}, {param.name}), {param_flags(param)}));")
    if return_type and return_type != "void":
        lines.append("\t" + property_type_check(f"decltype({parms}::ReturnValue)", f"the result of {fn_name}"))
        lines.append(f"\t\t\tUE4CodeGen::AddProperty(Function, UE4CodeGen::MakeProperty<decltype({parms}::ReturnValue)>("
                     f"FName(u\"ReturnValue\"), STRUCT_OFFSET({parms}, ReturnValue), CPF_Parm | CPF_OutParm | CPF_ReturnParm));")
    lines.append("\t\t\tUE4CodeGen::FinishFunction(Function);")
    lines.append("\t\t}")
    return lines


def class_code(package, decl, path):
    name = decl.name
    lines = [f"// {name}"]
    functions = [FunctionInfo(decl, f, path) for f in decl.functions]
    for fn in functions:
        lines += parms_struct(fn.parms, fn.function.params, fn.function.return_type)
        if fn.generated_wrapper or fn.function.is_static:
            lines.append(f"static const FName {fn.name_constant}(u\"{fn.function.name}\");")
    for fn in functions:
        function = fn.function
        if fn.native:
            lines.append(f"void {name}::exec{function.name}(UObject* Context, FFrame& Stack, RESULT_DECL)")
            lines.append("{")
            if function.params or fn.returns:
                lines.append(f"\t{fn.parms}& Parms = *reinterpret_cast<{fn.parms}*>(Stack.Locals);")
            args = fn.arg_list("Parms.")
            if function.is_static:
                target = f"{name}::"
            else:
                target = f"static_cast<{name}*>(Context)->"
            if fn.validated:
                lines.append(f"\tif (!{target}{function.name}_Validate({args}))")
                lines.append("\t{")
                lines.append(f"\t\tRPC_ValidateFailed(u\"{function.name}_Validate\");")
                lines.append("\t\treturn;")
                lines.append("\t}")
            call = f"{target}{fn.body_name()}({args})"
            lines.append(f"\tParms.ReturnValue = {call};" if fn.returns else f"\t{call};")
            lines.append("}")
        if fn.generated_wrapper:
            const = " const" if function.is_const else ""
            lines.append(f"{function.return_type} {name}::{function.name}({fn.param_list()}){const}")
            lines.append("{")
            lines.append(f"\t{fn.parms} Parms{{}};")
            for param in function.params:
                lines.append(f"\tParms.{param.name} = {param.name};")
            if function.is_static:
                lines.append(f"\tUObject* Target = {name}::StaticClass()->GetDefaultObject();")
            else:
                lines.append(f"\tUObject* Target = const_cast<{name}*>(this);")
            lines.append("\tstatic FFunctionLookupCache FunctionCache;")
            lines.append(f"\tTarget->ProcessEvent(FunctionCache.Find(Target, {fn.name_constant}), &Parms);")
            for param in function.params:
                if param.is_out:
                    lines.append(f"\t{param.name} = Parms.{param.name};")
            if fn.returns:
                lines.append("\treturn Parms.ReturnValue;")
            lines.append("}")
    flags = flags_from(decl.specifiers, CLASS_SPECIFIERS, IGNORED_CLASS_SPECIFIERS, "class", path, decl.line)
    config = spec_value(decl.specifiers, "config")
    config_arg = f'u"{config}"' if config else "nullptr"
    checksum = binascii.crc32(decl.declaration_text.encode()) & 0xFFFFFFFF
    lines += [f"struct Z_Construct_{name}",
              "{",
              "\tstatic UClass* Build(UClass*& Class)",
              "\t{",
              f"\t\tUE4CodeGen::ConstructClassHeader(Class, {{u\"{package}\", u\"{reflected_name(decl)}\", u\"{name}\", "
              f"&{decl.super_name}::StaticClass, static_cast<EClassFlags>({join_flags(flags, 'CLASS_None')}), {config_arg}, "
              f"0x{checksum:08X}u, sizeof({name}), alignof({name}), &{name}::InternalConstructor}});"]
    for prop in decl.properties:
        lines.append(property_type_check(f"decltype({name}::{prop.name})", f"UPROPERTY {name}::{prop.name}"))
        lines.append(f"\t\tUE4CodeGen::AddProperty(Class, UE4CodeGen::MakeProperty<decltype({name}::{prop.name})>("
                     f"FName(u\"{prop.name}\"), STRUCT_OFFSET({name}, {prop.name}), {property_flags(prop, path)}));")
    for fn in functions:
        native = f"&{name}::exec{fn.function.name}" if fn.native else "nullptr"
        lines += function_record(decl, fn.function.name, " | ".join(dict.fromkeys(fn.flags)), native, fn.parms,
                                 fn.function.params, fn.function.return_type, "Class")
    lines += ["\t\treturn Class;", "\t}", "};",
              f"UClass* {name}::StaticClass()",
              "{",
              "\tstatic UClass* Class = nullptr;",
              f"\treturn Class ? Class : Z_Construct_{name}::Build(Class);",
              "}",
              f"static UE4CodeGen::FRegisterCompiledInClass Z_Register_{name}(&{name}::StaticClass);", ""]
    return lines


def struct_code(package, decl, path):
    name = decl.name
    noexport = has_spec(decl.specifiers, "noexport")
    accessor = f"TBaseStructure<{name}>::Get" if noexport else f"{name}::StaticStruct"
    super_arg = f"&TBaseStructure<{decl.super_name}>::Get" if decl.super_name else "nullptr"
    lines = [f"// {name}",
             f"struct Z_Construct_{name}",
             "{",
             "\tstatic UScriptStruct* Build(UScriptStruct*& Struct)",
             "\t{",
             f"\t\tUE4CodeGen::ConstructStructHeader(Struct, {{u\"{package}\", u\"{reflected_name(decl)}\", u\"{name}\", "
             f"{super_arg}, sizeof({name}), alignof({name}), UE4CodeGen::MakeStructOps<{name}>()}});"]
    for prop in decl.properties:
        lines.append(property_type_check(f"decltype({name}::{prop.name})", f"UPROPERTY {name}::{prop.name}"))
        lines.append(f"\t\tUE4CodeGen::AddProperty(Struct, UE4CodeGen::MakeProperty<decltype({name}::{prop.name})>("
                     f"FName(u\"{prop.name}\"), STRUCT_OFFSET({name}, {prop.name}), {property_flags(prop, path)}));")
    lines += ["\t\treturn Struct;", "\t}", "};",
              f"UScriptStruct* {accessor}()",
              "{",
              "\tstatic UScriptStruct* Struct = nullptr;",
              f"\treturn Struct ? Struct : Z_Construct_{name}::Build(Struct);",
              "}",
              f"static UE4CodeGen::FRegisterCompiledInStruct Z_Register_{name}(&{accessor});", ""]
    return lines


def enum_code(package, enum):
    entries = []
    for value_name, value in enum.values:
        entries.append((f"{enum.name}::{value_name}" if enum.scoped else value_name, value))
    max_value = (max(v for _, v in enum.values) + 1) if enum.values else 0
    max_name = f"{enum.name}_MAX"
    entries.append((f"{enum.name}::{max_name}" if enum.scoped else max_name, max_value))
    form = "EnumClass" if enum.scoped else "Regular"
    values = ", ".join(f'{{u"{n}", {v}}}' for n, v in entries)
    return [f"// {enum.name}",
            f"template <> UEnum* StaticEnum<{enum.name}>()",
            "{",
            "\tstatic UEnum* Enum = nullptr;",
            f"\treturn Enum ? Enum : UE4CodeGen::ConstructEnum(Enum, u\"{package}\", u\"{enum.name}\", UEnum::ECppForm::{form}, {{{values}}});",
            "}",
            f"static UE4CodeGen::FRegisterCompiledInEnum Z_Register_{enum.name}(&StaticEnum<{enum.name}>);", ""]


def delegate_code(package, delegate):
    base = delegate.name[1:] if delegate.name.startswith("F") else delegate.name
    signature = f"{base}__DelegateSignature"
    parms = f"Z_Parms_{delegate.name}"
    lines = [f"// {delegate.name}"] + parms_struct(parms, delegate.params, "void")
    params = ", ".join(f"{p.type} {p.name}" for p in delegate.params)
    lines += [f"UFunction* {delegate.name}::GetSignature()",
              "{",
              "\tstatic UFunction* Function = nullptr;",
              "\tif (!Function)",
              "\t{"]
    record = function_record(None, signature, "FUNC_Public | FUNC_Delegate | FUNC_MulticastDelegate" if delegate.multicast
                             else "FUNC_Public | FUNC_Delegate", "nullptr", parms, delegate.params, "void",
                             f"FindOrCreateScriptPackage(u\"{package}\")", declare=False)
    lines += record
    lines += ["\t}", "\treturn Function;", "}",
              f"void {delegate.name}::Broadcast({params}) const",
              "{",
              f"\t{parms} Parms{{}};"]
    for param in delegate.params:
        lines.append(f"\tParms.{param.name} = {param.name};")
    lines += ["\tProcessMulticastDelegate(&Parms);", "}",
              f"static UE4CodeGen::FRegisterCompiledInDelegate Z_Register_{delegate.name}(&{delegate.name}::GetSignature);", ""]
    return lines


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as existing:
            if existing.read() == text:
                return
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--module", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--root", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("headers", nargs="*")
    args = parser.parse_args(argv)
    os.makedirs(args.output, exist_ok=True)

    parsed = []
    try:
        for header in sorted(args.headers):
            with open(header, encoding="utf-8") as source:
                info = parse_header(header, source.read())
            parsed.append(info)
            out_name = os.path.splitext(os.path.basename(header))[0] + ".generated.h"
            write_if_changed(os.path.join(args.output, out_name), generated_header(args.module, args.root, header, info))

        body = ["// Reflection glue of the module, written by the header tool. Do not edit.",
                '#include "UObject/GeneratedCodeHelpers.h"',
                '#include "UObject/FunctionLookupCache.h"']
        for info in parsed:
            if info.has_reflection():
                body.append(f'#include "{os.path.abspath(info.path)}"')
        body += ["", "#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"", ""]
        for info in parsed:
            for enum in info.enums:
                body += enum_code(args.package, enum)
        for info in parsed:
            for delegate in info.delegates:
                body += delegate_code(args.package, delegate)
            for decl in info.classes:
                if decl.kind == "struct":
                    body += struct_code(args.package, decl, info.path)
        for info in parsed:
            for decl in info.classes:
                if decl.kind == "class":
                    body += class_code(args.package, decl, info.path)
    except ParseError as error:
        print(error, file=sys.stderr)
        return 1
    write_if_changed(os.path.join(args.output, f"{args.module}.gen.cpp"), "\n".join(body) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
