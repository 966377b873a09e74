# Fails when a file of common/, game/core/ or siteserver/ includes a Qt header.
file(GLOB_RECURSE files ${ROOT}/common/*.h ${ROOT}/common/*.cpp ${ROOT}/game/core/*.h ${ROOT}/game/core/*.cpp
  ${ROOT}/siteserver/*.h ${ROOT}/siteserver/*.cpp)
set(bad "")
foreach(f ${files})
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
  if(lines)
    list(APPEND bad "${f}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "Qt headers included in the Qt-free layers: ${bad}")
endif()
message(STATUS "common/, game/core/ and siteserver/ are free of Qt")
