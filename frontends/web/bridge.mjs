// Writes both sides of the page's bridge from bridge.calls: the C++
// declarations, the bodies of the script calls (EM_JS), the script's way
// into the library and the link's list of exports. A file whose text is
// unchanged is left alone, so that nothing is built again for nothing.
// node bridge.mjs <bridge.calls> <directory>
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { argv } from "node:process";
import { pathToFileURL } from "node:url";

const cppTypes = { text: "const char*", "text?": "const char*", int: "int", number: "double", flag: "int" };
const cppResults = { text: "char*", int: "int" };

// "set_window_font" as the script names it: "setWindowFont".
export function camel(name) {
    return name.replace(/_([a-z])/g, (underscore, letter) => letter.toUpperCase());
}

// The table's calls: [{side, name, args: [{name, type}], result}], in order.
export function parse(table) {
    const calls = [];
    table.split("\n").forEach((line, i) => {
        const text = line.trim();
        if (text === "" || text.startsWith("#")) return;
        const found = text.match(/^(script|library) ([a-z_]+)\(([^)]*)\)(?: -> (\w+))?$/);
        if (!found) throw new Error(`bridge.calls:${i + 1}: not a call: ${text}`);
        const [, side, name, list, result] = found;
        const args = list === "" ? [] : list.split(",").map((arg) => arg.trim().split(/: */));
        for (const [arg, type] of args) {
            if (!/^[a-z_]+$/.test(arg) || !(type in cppTypes)) {
                throw new Error(`bridge.calls:${i + 1}: not an argument: ${arg}: ${type}`);
            }
        }
        if (result && (!(result in cppResults) || (side === "library" && result !== "int"))) {
            throw new Error(`bridge.calls:${i + 1}: no such result: ${result}`);
        }
        if (calls.some((call) => call.side === side && call.name === name)) {
            throw new Error(`bridge.calls:${i + 1}: ${side} ${name} twice`);
        }
        calls.push({ side, name, args: args.map(([arg, type]) => ({ name: arg, type })), result });
    });
    return calls;
}

function cppArgs(call) {
    return call.args.map((arg) => `${cppTypes[arg.type]} ${arg.name}`).join(", ");
}

// An argument as the script takes it, in the EM_JS body.
function scriptArg(arg) {
    if (arg.type === "text") return `UTF8ToString(${arg.name})`;
    if (arg.type === "text?") return `${arg.name} ? UTF8ToString(${arg.name}) : null`;
    if (arg.type === "flag") return `!!${arg.name}`;
    return arg.name;
}

// An argument as the library takes it, from the script.
function libraryArg(arg) {
    return arg.type === "flag" ? `${arg.name} ? 1 : 0` : arg.name;
}

function header(calls) {
    const lines = [
        "#pragma once",
        "",
        "// Written by the build from frontends/web/bridge.calls.",
        "",
        'extern "C" {',
        "// The script's side, as the C++ half calls it (bridge_calls.cpp).",
    ];
    for (const call of calls.filter((c) => c.side === "script")) {
        lines.push(`${cppResults[call.result] || "void"} page_${call.name}(${cppArgs(call)});`);
    }
    lines.push("", "// The library's side, as the script calls it (page.cpp), each exported.");
    for (const call of calls.filter((c) => c.side === "library")) {
        lines.push(`${cppResults[call.result] || "void"} kvamel_${call.name}(${cppArgs(call)});`);
    }
    lines.push("}", "");
    return lines.join("\n");
}

// Each script call is a call of Module.page's function of its name. A text
// result is handed over into the library's memory by Module.handOver.
function bodies(calls) {
    const lines = [
        "// Written by the build from frontends/web/bridge.calls: what each call",
        "// of the C++ half into the script does, in JavaScript.",
        "",
        '#include "bridge.h"',
        "",
        "#include <emscripten.h>",
        "",
        "// clang-format off",
    ];
    for (const call of calls.filter((c) => c.side === "script")) {
        const made = `Module.page.${camel(call.name)}(${call.args.map(scriptArg).join(", ")})`;
        const body =
            call.result === "text" ? `return Module.handOver(${made});` : call.result ? `return ${made};` : `${made};`;
        const result = cppResults[call.result] || "void";
        lines.push(`EM_JS(${result}, page_${call.name}, (${cppArgs(call)}), { ${body} });`);
    }
    lines.push("// clang-format on", "");
    return lines.join("\n");
}

function library(calls) {
    const lines = [
        "// Written by the build from frontends/web/bridge.calls: the library's",
        "// functions as the script calls them, strings handed over by call().",
    ];
    for (const call of calls.filter((c) => c.side === "library")) {
        const args = call.args.map((arg) => arg.name);
        const name = `kvamel${camel(`_${call.name}`)}`;
        lines.push(`function ${name}(${args.join(", ")}) {`);
        const made = `call(${[`_kvamel_${call.name}`, ...call.args.map(libraryArg)].join(", ")})`;
        lines.push(call.result ? `    return ${made};` : `    ${made};`);
        lines.push("}");
    }
    lines.push("");
    return lines.join("\n");
}

export function generate(table) {
    const calls = parse(table);
    const exports = calls.filter((c) => c.side === "library").map((c) => `_kvamel_${c.name}`);
    return {
        "bridge.h": header(calls),
        "bridge_calls.cpp": bodies(calls),
        "library.js": library(calls),
        "exports.txt": exports.join(","),
    };
}

if (import.meta.url === pathToFileURL(argv[1]).href) {
    const [table, directory] = argv.slice(2);
    mkdirSync(directory, { recursive: true });
    for (const [name, text] of Object.entries(generate(readFileSync(table, "utf8")))) {
        const path = join(directory, name);
        if (!existsSync(path) || readFileSync(path, "utf8") !== text) writeFileSync(path, text);
    }
}
