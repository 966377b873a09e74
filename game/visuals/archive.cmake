# The archive reader: loads the archive library at run time (dlopen), so it
# links only its header and QtCore.
add_library(brikavo_visuals_archive STATIC archivereader.cpp archivewarmup.cpp)
target_include_directories(brikavo_visuals_archive PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/rarlib)
target_link_libraries(brikavo_visuals_archive PUBLIC Qt6::Core Threads::Threads PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(brikavo_visuals_archive unrar)
brikavo_add_test(NAME archivereader_test SOURCES tests/archivereader_test.cpp
  LIBS brikavo_visuals_archive brikavo_rarwriter)
add_dependencies(archivereader_test unrar)
