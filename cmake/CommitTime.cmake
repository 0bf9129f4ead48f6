# sumvero_use_commit_time(SOURCE_DIR): sets the environment's
# SOURCE_DATE_EPOCH to the time of the last commit of the git tree in
# SOURCE_DIR, unless the caller set it. The package's dates and every member
# of it take their time from it, so the same commit gives the same package.
# Only packing needs it (cpack-config.cmake, dated-files.cmake): configuring,
# building and testing need no git. Fails, saying what is missing, when that
# time cannot be read: a package stamped with the time of packing instead
# would differ on every build.
function(sumvero_use_commit_time source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  find_program(SUMVERO_GIT git)
  if(NOT SUMVERO_GIT)
    set(why "git is not installed")
  else()
    # As root on a checkout that another user owns (a CI container), git
    # refuses the tree unless told it is safe.
    execute_process(COMMAND ${SUMVERO_GIT} -c safe.directory=${source_dir} -C ${source_dir}
                            log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE git_error ERROR_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_result)
    if(git_result EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
      return()
    endif()
    set(why "git cannot read the last commit there (${git_result}: ${git_error})")
  endif()
  message(FATAL_ERROR "The package's files carry the time of the last commit of ${source_dir}, "
                      "and ${why}. Set SOURCE_DATE_EPOCH to the release's time in seconds since "
                      "1970 (e.g. SOURCE_DATE_EPOCH=$(date -d 2025-06-01 +%s)), or pack in the "
                      "project's git tree.")
endfunction()
