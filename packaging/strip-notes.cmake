# Run by cpack on the staged files before it packs them: what dh_strip removes beyond
# stripping, the compilers' names (.comment) and the .note section, from every program and
# library of the package.
file(GLOB_RECURSE elf_files LIST_DIRECTORIES false
    "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.so")
foreach(file IN LISTS elf_files)
    execute_process(COMMAND "${CPACK_OBJCOPY}" --remove-section=.comment --remove-section=.note
        "${file}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "objcopy could not remove the notes from ${file}")
    endif()
endforeach()
