# Lays out the page: the static files beside the built script and wasm, and a
# service worker whose cache is named after the content of all of them. The
# style sheet loses its comments and layout, the first script and the service
# worker go through terser, as the page's script did.
# cmake -DSOURCE=<frontends/web> -DICONS=<packaging/icons/hicolor> -DPAGE=<out> -DTERSER=<terser's script> -P publish.cmake
foreach(file index.html manifest.webmanifest)
    configure_file(${SOURCE}/${file} ${PAGE}/${file} COPYONLY)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/small-css.cmake)
kvamel_small_css(${SOURCE}/kvamel.css css)
file(WRITE ${PAGE}/kvamel.css.new "${css}\n")
file(COPY_FILE ${PAGE}/kvamel.css.new ${PAGE}/kvamel.css ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/kvamel.css.new)
configure_file(${ICONS}/48x48/apps/ru.kvamel.Kvamel.png ${PAGE}/icons/kvamel-48.png COPYONLY)

# Its one name, Module, is what kvamel.js reads.
set(ENV{NODE_PATH} /usr/share/nodejs)
execute_process(COMMAND /usr/bin/node ${TERSER} ${SOURCE}/start.js --compress --mangle --ecma 2020 -o ${PAGE}/start.js.new
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${PAGE}/start.js.new ${PAGE}/start.js ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/start.js.new)

# A SHA-256 as a fetch's integrity wants it: "sha256-" and the digest in base64.
function(integrity_of path out)
    file(SHA256 ${path} hex)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(APPEND hex "00")  # 32 bytes: ten groups of three and two left, padded to a group
    set(text "")
    foreach(at RANGE 0 65 6)
        string(SUBSTRING ${hex} ${at} 6 group)
        math(EXPR bits "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${bits} >> ${shift}) & 63")
            string(SUBSTRING ${alphabet} ${index} 1 letter)
            string(APPEND text ${letter})
        endforeach()
    endforeach()
    string(SUBSTRING ${text} 0 43 text)
    set(${out} "sha256-${text}=" PARENT_SCOPE)
endfunction()

# The directory itself is index.html as the server hands it out.
set(files ./ index.html start.js kvamel.css kvamel.js kvamel.wasm manifest.webmanifest icons/kvamel-48.png)
set(content "")
set(entries "")
foreach(file IN LISTS files)
    set(source ${file})
    if(file STREQUAL "./")
        set(source index.html)
    endif()
    integrity_of(${PAGE}/${source} integrity)
    string(APPEND content "${file} ${integrity}\n")
    list(APPEND entries "[\"${file}\", \"${integrity}\"]")
endforeach()
string(SHA256 version "${content}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
list(JOIN entries ", " PAGE_FILES)
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js.full @ONLY)
execute_process(COMMAND /usr/bin/node ${TERSER} ${PAGE}/sw.js.full --compress --mangle --toplevel --ecma 2020 -o ${PAGE}/sw.js.new
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${PAGE}/sw.js.new ${PAGE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${PAGE}/sw.js.full ${PAGE}/sw.js.new)

# Beside each file that compresses, its gzip and brotli forms, for a server
# that hands out precompressed files; the page itself never names them.
foreach(file index.html start.js kvamel.css kvamel.js kvamel.wasm manifest.webmanifest sw.js)
    execute_process(COMMAND gzip -9 -n -c ${PAGE}/${file} OUTPUT_FILE ${PAGE}/${file}.gz COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -f -o ${PAGE}/${file}.br ${PAGE}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
