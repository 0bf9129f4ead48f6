# Writes a C++ source that compiles files into the program as its resource
# table (widgets/Resources.h), so that it runs from any folder with no data
# files and needs no toolkit to read them. Run as a script:
#   cmake -DOUTPUT=FILE.cpp -DENTRIES=NAME=PATH;NAME=PATH -P EmbedResources.cmake
# Each NAME is the resource's name in the table ("forms/TForm1.txt"), each
# PATH the file whose bytes it is.
if(NOT OUTPUT OR NOT ENTRIES)
  message(FATAL_ERROR "EmbedResources.cmake needs OUTPUT and ENTRIES")
endif()

set(arrays "")
set(rows "")
set(index 0)
foreach(entry IN LISTS ENTRIES)
  string(FIND "${entry}" "=" separator)
  string(SUBSTRING "${entry}" 0 ${separator} name)
  math(EXPR start "${separator} + 1")
  string(SUBSTRING "${entry}" ${start} -1 path)
  file(READ "${path}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  # Bytes as escapes in string literals of 32 bytes a line: quick to compile,
  # and every byte (a zero too) counts, since the size is given.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
  string(REPEAT "\\\\x[0-9a-f][0-9a-f]" 32 line)
  string(REGEX REPLACE "(${line})" "\\1\"\n    \"" escaped "${escaped}")
  string(APPEND arrays "// ${name}\nconstexpr char Bytes${index}[] =\n    \"${escaped}\";\n")
  string(APPEND rows "    {\"${name}\", {Bytes${index}, ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()

set(text "// Made by cmake/EmbedResources.cmake from the program's resource files.\n\n")
string(APPEND text "#include \"widgets/Resources.h\"\n\nnamespace {\n\n${arrays}\n")
string(APPEND text "constexpr TResource Table[] = {\n${rows}};\n\n")
string(APPEND text "const bool Registered = RegisterResources(Table);\n\n}  // namespace\n")

# Written only when it changed, so that nothing is compiled again for nothing.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
