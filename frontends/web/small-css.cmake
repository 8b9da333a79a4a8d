# A style sheet without its comments and layout: its rules hold no strings
# with comment marks or blanks that matter.
function(kvamel_small_css file out)
    file(READ ${file} css)
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" css "${css}")
    string(REGEX REPLACE "[ \t\r\n]+" " " css "${css}")
    string(REGEX REPLACE " ?([{};,]) ?" "\\1" css "${css}")
    string(REGEX REPLACE ": " ":" css "${css}")
    string(REGEX REPLACE ";}" "}" css "${css}")
    string(STRIP "${css}" css)
    set(${out} "${css}" PARENT_SCOPE)
endfunction()
