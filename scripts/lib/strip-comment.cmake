# Run by CPack on the staged package (CPACK_PRE_BUILD_SCRIPTS): removes the sections Debian's
# own packaging strips beside the symbols, the compiler's .comment and the .note section.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program ${programs})
  execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${program}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "strip failed on ${program}")
  endif()
endforeach()
