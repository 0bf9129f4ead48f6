# The libraries that have no toolkit in them (the core classes, the digest
# engine, the window library's layout rules and classes, the program's
# windows) are the same files whatever the widget set. A build of the second
# widget set beside a first with the same compiler and flags (the suite's
# GTK 3 twins, scripts/suite-builds) names that build in
# SUMVERO_LIBRARIES_FROM and links the first build's archives instead of
# compiling them again; the first must be built before it.
set(SUMVERO_LIBRARIES_FROM "" CACHE PATH
    "A build of this tree, with the same compiler and flags, whose toolkit-free libraries to link")

# sumvero_library(NAME SOURCE... [LINKS LIBRARY...] [PRIVATE_LINKS LIBRARY...]):
# the static library NAME of the SOURCEs, which links LINKS for itself and
# those that link it, and PRIVATE_LINKS for itself; or, in a build given
# SUMVERO_LIBRARIES_FROM, that build's archive of NAME with the same links.
function(sumvero_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS;PRIVATE_LINKS")
  if(SUMVERO_LIBRARIES_FROM)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(archive ${SUMVERO_LIBRARIES_FROM}/${folder}/lib${name}.a)
    add_library(${name} STATIC IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${archive})
    set(links ${arg_LINKS})
    foreach(private ${arg_PRIVATE_LINKS})
      list(APPEND links $<LINK_ONLY:${private}>)
    endforeach()
    target_link_libraries(${name} INTERFACE ${links})
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  else()
    add_library(${name} STATIC ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  endif()
endfunction()
