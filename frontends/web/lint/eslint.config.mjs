// The page's JavaScript lint. The script's parts share one scope (page/,
// put together by ../script.cmake), so check.mjs lints them put together,
// as the browser runs them; everything else is linted file by file.
import js from "@eslint/js";
import globals from "globals";

// What emcc's loader declares in the script the page's parts go before.
const loader = { Module: "writable", HEAPU8: "readonly", _malloc: "readonly", _free: "readonly" };

export default [
    js.configs.recommended,
    {
        rules: {
            eqeqeq: "error",
            "no-var": "error",
            "prefer-const": "error",
            "no-unused-vars": ["error", { args: "after-used", caughtErrors: "all" }],
        },
    },
    {
        files: ["page/**/*.js"],
        languageOptions: { sourceType: "script", globals: { ...globals.browser, ...loader } },
    },
    {
        // It declares the global Module that kvamel.js's loader then reads,
        // and only a var makes one.
        files: ["start.js"],
        languageOptions: { sourceType: "script", globals: globals.browser },
        rules: { "no-var": "off" },
    },
    {
        files: ["tests/**/*.js"],
        languageOptions: { sourceType: "script", globals: globals.browser },
    },
    {
        files: ["sw.js"],
        languageOptions: { sourceType: "script", globals: globals.serviceworker },
    },
    {
        files: ["**/*.mjs"],
        languageOptions: { sourceType: "module", globals: globals.node },
    },
];
