# Puts the page's script together from its parts, in the order given, inside
# one function: the parts share their names as one script's would, and none
# of them becomes a global beside the loader's.
# cmake -DPARTS=<a.js,b.js,...> -DSCRIPT=<out> -P script.cmake
string(REPLACE "," ";" parts "${PARTS}")
set(script "\"use strict\";\n\n(function () {\n")
foreach(part IN LISTS parts)
    file(READ ${part} text)
    string(APPEND script "${text}\n")
endforeach()
string(APPEND script "})();\n")
file(WRITE ${SCRIPT}.new "${script}")
file(COPY_FILE ${SCRIPT}.new ${SCRIPT} ONLY_IF_DIFFERENT)
file(REMOVE ${SCRIPT}.new)
