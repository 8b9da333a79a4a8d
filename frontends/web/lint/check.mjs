// The page's JavaScript and style sheet checked, as `make lint` does: one
// format (prettier) and the lint (eslint). The script's parts are linted
// put together as the build puts them, with the library's calls written from
// ../bridge.calls, so that a name one part uses and no part declares, a name
// declared twice and a function nothing calls are all found; what it reports
// is said of the part and line it is in. Module.page must answer exactly
// the script calls of bridge.calls, and no part is longer than 400 lines.
// node check.mjs [--write]: --write formats the files instead of checking them.
import { ESLint } from "eslint";
import * as prettier from "prettier";
import { readdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, relative } from "node:path";
import { argv, exit } from "node:process";
import { fileURLToPath } from "node:url";
import { camel, generate, parse } from "../bridge.mjs";

const web = join(dirname(fileURLToPath(import.meta.url)), "..");
const root = join(web, "..", "..");
const write = argv.includes("--write");
let failed = false;

function complain(where, text) {
    console.error(`${relative(root, where)}: ${text}`);
    failed = true;
}

// The service worker is a template: its list of files is filled in by the
// build, and is a comment while it is checked.
const template = [/@PAGE_FILES@/g, "/*@PAGE_FILES@*/"];
const asScript = (path, text) => (path.endsWith(".in") ? text.replace(...template) : text);
const asTemplate = (path, text) => (path.endsWith(".in") ? text.replaceAll(template[1], "@PAGE_FILES@") : text);

const parts = readdirSync(join(web, "page"))
    .filter((name) => name.endsWith(".js"))
    .sort()
    .map((name) => join(web, "page", name));
const formatted = [
    ...parts,
    ...[
        "start.js",
        "sw.js.in",
        "bridge.mjs",
        "kvamel.css",
        "window.css",
        "lint/check.mjs",
        "lint/eslint.config.mjs",
        "tests/bridge_watch.js",
    ].map((name) => join(web, name)),
];

for (const path of formatted) {
    const text = asScript(path, readFileSync(path, "utf8"));
    const options = { ...(await prettier.resolveConfig(path)), filepath: path.replace(/\.in$/, "") };
    if (write) {
        const done = asTemplate(path, await prettier.format(text, options));
        if (done !== readFileSync(path, "utf8")) writeFileSync(path, done);
    } else if (!(await prettier.check(text, options))) {
        complain(path, "not in the one format (make format writes it)");
    }
}

// Every part stays small enough to read as one concern.
for (const path of parts) {
    const lines = readFileSync(path, "utf8").split("\n").length - 1;
    if (lines > 400) complain(path, `${lines} lines: a part has at most 400`);
}

// Every part is one the build puts together.
const build = readFileSync(join(root, "app", "web", "CMakeLists.txt"), "utf8");
const listed = build.match(/set\(script_parts ([^)]*)\)/);
for (const path of parts) {
    const name = relative(join(web, "page"), path).replace(/\.js$/, "");
    if (!listed || (!listed[1].split(/\s+/).includes(name) && !build.includes(`page/${name}.js`))) {
        complain(path, "a part that app/web/CMakeLists.txt does not put into the script");
    }
}

// Module.page's functions, by the table's script calls.
const table = readFileSync(join(web, "bridge.calls"), "utf8");
const calls = parse(table);
const scriptCalls = calls.filter((c) => c.side === "script").map((c) => camel(c.name));
const bridgeCalls = {
    meta: { type: "problem", schema: [] },
    create(context) {
        let found = false;
        return {
            "Program:exit"(node) {
                if (!found) context.report({ node, message: "no page = { ... } answers bridge.calls" });
            },
            "VariableDeclarator[id.name='page'] > ObjectExpression"(node) {
                found = true;
                const keys = node.properties.map((p) => p.key && (p.key.name || p.key.value));
                node.properties.forEach((p, i) => {
                    if (!scriptCalls.includes(keys[i])) {
                        context.report({ node: p, message: `page.${keys[i]} is not a script call of bridge.calls` });
                    }
                });
                for (const name of scriptCalls) {
                    if (!keys.includes(name)) context.report({ node, message: `page has no ${name} (bridge.calls)` });
                }
            },
        };
    },
};

// The parts as the build puts them together (../script.cmake), after the
// windows' style sheet as a text, each part's first line remembered.
const library = generate(table)["library.js"];
const pieces = [
    ...parts.map((path) => [path, readFileSync(path, "utf8")]),
    ["(library.js from bridge.calls)", library],
];
let joined = '"use strict";\n\n(function () {\nconst windowStyle = "";\n';
const starts = [];
for (const [path, text] of pieces) {
    starts.push([joined.split("\n").length, path]);
    joined += `${text}\n`;
}
joined += "})();\n";
const whereIs = (line) => {
    const [first, path] = starts.filter(([from]) => from <= line).pop() || [1, "(joined)"];
    return [path, line - first + 1];
};

const loaderCalls = Object.fromEntries(
    calls.filter((c) => c.side === "library").map((c) => [`_kvamel_${c.name}`, "readonly"]),
);
const eslint = new ESLint({ cwd: web, overrideConfigFile: join(web, "lint", "eslint.config.mjs") });
const together = new ESLint({
    cwd: web,
    overrideConfigFile: join(web, "lint", "eslint.config.mjs"),
    overrideConfig: {
        files: ["page/**/*.js"],
        languageOptions: { globals: loaderCalls },
        plugins: { kvamel: { rules: { "bridge-calls": bridgeCalls } } },
        rules: { "kvamel/bridge-calls": "error" },
    },
});
const reports = [
    ...(await together.lintText(joined, { filePath: join(web, "page", "together.js") })).map((r) => ({ ...r, joined })),
    ...(await eslint.lintFiles([
        "start.js",
        "bridge.mjs",
        "lint/check.mjs",
        "lint/eslint.config.mjs",
        "tests/bridge_watch.js",
    ])),
    ...(
        await eslint.lintText(asScript(".in", readFileSync(join(web, "sw.js.in"), "utf8")), {
            filePath: join(web, "sw.js"),
        })
    ).map((r) => ({ ...r, filePath: join(web, "sw.js.in") })),
];
for (const report of reports) {
    for (const m of report.messages) {
        const [path, line] = report.joined ? whereIs(m.line) : [report.filePath, m.line];
        complain(path, `${line}:${m.column}: ${m.message} (${m.ruleId || "syntax"})`);
    }
}

exit(failed ? 1 : 0);
