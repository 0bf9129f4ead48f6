# Files of 2 GiB and more on 32-bit machines (armhf, armel, i386): 64-bit file
# offsets, with the flags that the C library names for them, `getconf
# LFS_CFLAGS` (empty where off_t is 64-bit already). A cross build can't ask
# the target's getconf; there the compiler tells whether off_t is short, and
# the flags are those that glibc's getconf names on every 32-bit target.
# Checked with the compiler either way: configuring stops unless off_t is
# 64-bit.
include(CheckTypeSize)
include(CMakePushCheckState)

if(CMAKE_CROSSCOMPILING)
  check_type_size(off_t SUMVERO_PLAIN_OFF_T)
  if(SUMVERO_PLAIN_OFF_T LESS 8)
    set(lfs_flags -D_LARGEFILE_SOURCE -D_FILE_OFFSET_BITS=64)
  endif()
else()
  execute_process(COMMAND getconf LFS_CFLAGS OUTPUT_VARIABLE lfs_output
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(lfs_flags UNIX_COMMAND "${lfs_output}")
endif()

cmake_push_check_state(RESET)
set(CMAKE_REQUIRED_FLAGS "${lfs_flags}")
list(JOIN CMAKE_REQUIRED_FLAGS " " CMAKE_REQUIRED_FLAGS)
check_type_size(off_t SUMVERO_OFF_T)
cmake_pop_check_state()
if(NOT SUMVERO_OFF_T EQUAL 8)
  message(FATAL_ERROR "off_t is ${SUMVERO_OFF_T} bytes with \"${lfs_flags}\"; files of 2 GiB and more need 8")
endif()
add_compile_options(${lfs_flags})
