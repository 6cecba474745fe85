# Small helpers shared by the subsystem folders.

# A static library from the given sources, its headers included from src/.
function(dimmetric_library_from name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# Every *_test.cpp in a folder becomes one GoogleTest executable linked with the given libraries
# and the shared test support code.
function(dimmetric_tests dir)
    file(GLOB tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    foreach(test ${tests})
        get_filename_component(name ${test} NAME_WE)
        add_executable(${name} ${test})
        target_link_libraries(${name} PRIVATE ${ARGN} dimmetric_test_support GTest::gtest GTest::gmock GTest::gtest_main)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
            PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
    endforeach()
endfunction()

# One libFuzzer target from a source file.
function(dimmetric_fuzzer source)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()

# Each header compiled alone, in a source of its own, so that a header that leans on what its
# includer included before it fails the build. Link the libraries its headers need to the target.
function(dimmetric_header_check name)
    set(sources)
    foreach(header ${ARGN})
        file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${header})
        string(MAKE_C_IDENTIFIER ${relative} stem)
        set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}/${stem}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
        list(APPEND sources ${source})
    endforeach()
    add_library(${name} OBJECT ${sources})
endfunction()
