# Run by cpack once it has packed (CPACK_POST_BUILD_SCRIPTS), before it copies
# the package to the build folder: Installed-Size as dpkg counts it
# (installed-size says why).
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/installed-size ${package} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "packaging/installed-size failed on ${package}")
  endif()
endforeach()
