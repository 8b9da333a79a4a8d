# Lays out the page: the static files beside the built script and wasm, and a
# service worker whose cache is named after the content of all of them. The
# style sheet loses its comments and layout, the service worker goes through
# terser, as the script did.
# cmake -DSOURCE=<frontends/web> -DICONS=<packaging/icons/hicolor> -DPAGE=<out> -DTERSER=<terser's script> -P publish.cmake
foreach(file index.html manifest.webmanifest)
    configure_file(${SOURCE}/${file} ${PAGE}/${file} COPYONLY)
endforeach()

# Its rules hold no strings with comment marks or blanks that matter.
file(READ ${SOURCE}/kvamel.css css)
string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" css "${css}")
string(REGEX REPLACE "[ \t\r\n]+" " " css "${css}")
string(REGEX REPLACE " ?([{};,]) ?" "\\1" css "${css}")
string(REGEX REPLACE ": " ":" css "${css}")
string(REGEX REPLACE ";}" "}" css "${css}")
string(STRIP "${css}" css)
file(WRITE ${PAGE}/kvamel.css.new "${css}\n")
file(COPY_FILE ${PAGE}/kvamel.css.new ${PAGE}/kvamel.css ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/kvamel.css.new)
configure_file(${ICONS}/48x48/apps/ru.kvamel.Kvamel.png ${PAGE}/icons/kvamel-48.png COPYONLY)

set(files ./ index.html kvamel.css kvamel.js kvamel.wasm manifest.webmanifest icons/kvamel-48.png)
set(content "")
foreach(file IN LISTS files)
    if(NOT file STREQUAL "./")
        file(SHA256 ${PAGE}/${file} hash)
        string(APPEND content "${file} ${hash}\n")
    endif()
endforeach()
string(SHA256 version "${content}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(TRANSFORM files PREPEND "\"")
list(TRANSFORM files APPEND "\"")
list(JOIN files ", " PAGE_FILES)
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js.full @ONLY)
set(ENV{NODE_PATH} /usr/share/nodejs)
execute_process(COMMAND /usr/bin/node ${TERSER} ${PAGE}/sw.js.full --compress --mangle --toplevel --ecma 2020 -o ${PAGE}/sw.js.new
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${PAGE}/sw.js.new ${PAGE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/sw.js.full ${PAGE}/sw.js.new)
