cmake_minimum_required(VERSION 3.25)
# Fails when a fused multiply-add instruction stands in the calculation
# library or the probe, and when the probe is not what it must be: built with
# VEX-encoded (x86-64-v3) instructions, its products left as products.
#   cmake -DOBJDUMP=... -DPROBE=probe.o -DLIBRARY=libkvamel_calc.a -DSTAMP=... -P no_fused_multiply_add.cmake
foreach(objects IN ITEMS PROBE LIBRARY)
    execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${${objects}}
        OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${OBJDUMP} failed on ${${objects}}: ${errors}")
    endif()
    string(REGEX MATCHALL "[^\n]*[ \t]vf(n)?m(add|sub)[0-9a-z]*[ \t][^\n]*" fused "${listing}")
    if(fused)
        list(JOIN fused "\n" lines)
        message(FATAL_ERROR "Fused multiply-add in ${${objects}}; is -ffp-contract=off missing?\n${lines}")
    endif()
    if(objects STREQUAL "PROBE")
        string(REGEX MATCHALL "[ \t]vmulsd[ \t]" products "${listing}")
        list(LENGTH products count)
        if(count LESS 3)
            message(FATAL_ERROR "The probe ${PROBE} has ${count} VEX products, not 3: "
                                "it was not built for x86-64-v3 as it must be")
        endif()
    endif()
endforeach()
file(TOUCH ${STAMP})
