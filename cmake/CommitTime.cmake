# sumvero_use_commit_time(SOURCE_DIR): sets the environment's
# SOURCE_DATE_EPOCH to the time of the last commit of the git tree in
# SOURCE_DIR, unless the caller set it. The package's dates and every member
# of it take their time from it, so the same commit gives the same package.
# Only installing and packing need it (dated-files.cmake, cpack-config.cmake):
# configuring, building and testing need no git. Fails, saying what is
# missing, when that time cannot be read: a package stamped with the time of
# packing instead would differ on every build.
function(sumvero_use_commit_time source_dir)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    return()
  endif()
  # As root on a checkout that another user owns (a CI container), git
  # refuses the tree unless told it is safe.
  execute_process(COMMAND git -c safe.directory=${source_dir} -C ${source_dir} log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_VARIABLE git_error ERROR_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_result)
  if(NOT git_result EQUAL 0 OR NOT commit_time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "The package's files carry the time of the last commit, and git cannot "
                        "read it in ${source_dir} (git: ${git_result}: ${git_error}). Outside a "
                        "git tree, or without git, set SOURCE_DATE_EPOCH to the release's time "
                        "in seconds since 1970, e.g. SOURCE_DATE_EPOCH=$(date -d 2027-01-01 +%s).")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
endfunction()
