# Lays out the page: the static files beside the built script and wasm, and a
# service worker whose cache is named after the content of all of them.
# cmake -DSOURCE=<frontends/web> -DICONS=<packaging/icons/hicolor> -DPAGE=<out> -P publish.cmake
foreach(file index.html kvamel.css manifest.webmanifest)
    configure_file(${SOURCE}/${file} ${PAGE}/${file} COPYONLY)
endforeach()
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
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js @ONLY)
