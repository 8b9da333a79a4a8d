# GoogleTest for a cross build: Debian ships it as source, built here with the
# target's compiler, under the names that find_package(GTest) gives.
set(KVAMEL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${KVAMEL_GOOGLETEST_SOURCE}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest source in ${KVAMEL_GOOGLETEST_SOURCE} (package googletest)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${KVAMEL_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(NOT TARGET GTest::gtest_main)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
endif()
# So that every test folder's plain find_package(GTest) finds these targets.
set(config_dir ${CMAKE_BINARY_DIR}/googletest-config)
file(WRITE ${config_dir}/GTestConfig.cmake
    "# The GoogleTest targets of this cross build, made from source.\n")
set(GTest_DIR ${config_dir} CACHE PATH "GoogleTest's package configuration" FORCE)
