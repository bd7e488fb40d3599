# dino_compile_layouts(TARGET SRC_DIR OUT_DIR [FLATTEN_PATHS])
#
# Compiles every layout source below SRC_DIR (our JSON source, *.json, and the
# designer's source documents, *.ccb) into OUT_DIR with layoutc, keeping the
# folder structure and giving each the .ccbi extension. TARGET is a custom
# target that builds them all and is part of the default build, so the staged
# resources are always fresh; a source that fails to compile fails the build.
# FLATTEN_PATHS reduces the file references inside designer sources to bare
# names, as projects published with flattened paths expect.
#
# Use: include(DinoLayouts) after the tools are added (the layoutc target), or
# anywhere when layoutc is installed on the PATH.
function(dino_compile_layouts target src_dir out_dir)
    cmake_parse_arguments(ARG "FLATTEN_PATHS" "" "" ${ARGN})
    get_filename_component(src_dir "${src_dir}" ABSOLUTE)
    get_filename_component(out_dir "${out_dir}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
    if(TARGET layoutc)
        set(compiler $<TARGET_FILE:layoutc>)
        set(compiler_target layoutc)
    else()
        find_program(DINO_LAYOUTC layoutc REQUIRED)
        set(compiler ${DINO_LAYOUTC})
        set(compiler_target)
    endif()
    set(flags)
    if(ARG_FLATTEN_PATHS)
        list(APPEND flags --flatten-paths)
    endif()

    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${src_dir}/*.json" "${src_dir}/*.ccb")
    set(outputs)
    foreach(source ${sources})
        file(RELATIVE_PATH relative "${src_dir}" "${source}")
        string(REGEX REPLACE "\\.(json|ccb)$" ".ccbi" relative "${relative}")
        set(output "${out_dir}/${relative}")
        add_custom_command(
            OUTPUT "${output}"
            COMMAND ${compiler} compile "${source}" -o "${output}" ${flags}
            DEPENDS "${source}" ${compiler_target}
            COMMENT "Compiling layout ${relative}"
            VERBATIM)
        list(APPEND outputs "${output}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
