# Helpers shared by every layer's CMakeLists.

# dino_glob_sources(OUT_VAR DIR...): every .cpp below the given folders.
function(dino_glob_sources out_var)
    set(sources)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
        list(APPEND sources ${found})
    endforeach()
    set(${out_var} ${sources} PARENT_SCOPE)
endfunction()

# dino_add_test_suite(NAME LABEL label SOURCES ... LIBRARIES ...):
# one GoogleTest executable registered with CTest, every case carrying LABEL.
function(dino_add_test_suite name)
    cmake_parse_arguments(ARG "" "LABEL;WORKING_DIRECTORY" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
    if(NOT ARG_SOURCES)
        return()
    endif()
    find_package(GTest REQUIRED)
    include(GoogleTest)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        DINO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
        DINO_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
    if(NOT ARG_WORKING_DIRECTORY)
        set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    endif()
    set(properties LABELS ${ARG_LABEL})
    # Sanitizer builds check for leaks, leaving out the libraries' own
    # process-long memory.
    if(DINO_SANITIZE AND NOT "${ARG_ENVIRONMENT}" MATCHES "LSAN_OPTIONS")
        list(APPEND ARG_ENVIRONMENT
            "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan-suppressions.txt")
    endif()
    if(ARG_ENVIRONMENT)
        # Each case runs under `cmake -E env`: an ENVIRONMENT property passed
        # through test discovery keeps only the first of several variables.
        set_target_properties(${name} PROPERTIES
            CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${ARG_ENVIRONMENT}")
    endif()
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY}
        DISCOVERY_TIMEOUT 60
        PROPERTIES ${properties})
endfunction()
