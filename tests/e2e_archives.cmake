# Archives that carry more than a picture set or a skin holds, against the
# real game in a copy of its program folder (label "e2e"). The marker module
# stands in for code an archive might carry: loaded, it says so.
if(TARGET stakko AND TARGET brikavo_rarwriter AND TARGET skincheck)
  add_library(brikavo_marker_module MODULE ${CMAKE_CURRENT_LIST_DIR}/e2e/markermodule.c)
  set_target_properties(brikavo_marker_module PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${BRIKAVO_TESTDIR})
  add_library(brikavo_hostile_archives STATIC ${CMAKE_CURRENT_LIST_DIR}/e2e/hostilearchives.cpp)
  target_include_directories(brikavo_hostile_archives PUBLIC ${CMAKE_CURRENT_LIST_DIR}/e2e)
  target_compile_definitions(brikavo_hostile_archives PRIVATE BRIKAVO_APPDIR="${BRIKAVO_APPDIR}")
  target_link_libraries(brikavo_hostile_archives PUBLIC brikavo_skins brikavo_visuals_archive brikavo_rarwriter Qt6::Gui)

  brikavo_add_test(NAME e2e_archives_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_archives_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_hostile_archives brikavo_common Qt6::Gui
    TIMEOUT 300
    LABELS e2e)
  target_include_directories(e2e_archives_test PRIVATE ${PROJECT_SOURCE_DIR}/common/tests)
  target_compile_definitions(e2e_archives_test PRIVATE
    BRIKAVO_MARKER_MODULE="$<TARGET_FILE:brikavo_marker_module>" BRIKAVO_SKINCHECK="$<TARGET_FILE:skincheck>")
  add_dependencies(e2e_archives_test stakko ScorePost unrar brikavo_data brikavo_marker_module skincheck)
endif()
