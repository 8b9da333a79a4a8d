# Puts the page's script together from its parts, in the order given, inside
# one function: the parts share their names as one script's would, and none
# of them becomes a global beside the loader's. The windows' style sheet
# comes first, as the text that each window's shadow tree adopts: parsed
# once, never read back from the page's rules.
# cmake -DPARTS=<a.js,b.js,...> -DSTYLE=<window.css> -DSCRIPT=<out> -P script.cmake
include(${CMAKE_CURRENT_LIST_DIR}/small-css.cmake)
string(REPLACE "," ";" parts "${PARTS}")
kvamel_small_css(${STYLE} style)
string(REPLACE "\\" "\\\\" style "${style}")
string(REPLACE "\"" "\\\"" style "${style}")
set(script "\"use strict\";\n\n(function () {\nconst windowStyle = \"${style}\";\n")
foreach(part IN LISTS parts)
    file(READ ${part} text)
    string(APPEND script "${text}\n")
endforeach()
string(APPEND script "})();\n")
file(WRITE ${SCRIPT}.new "${script}")
file(COPY_FILE ${SCRIPT}.new ${SCRIPT} ONLY_IF_DIFFERENT)
file(REMOVE ${SCRIPT}.new)
