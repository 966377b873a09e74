# The installed game end to end: installed into a read-only prefix, played as
# an unprivileged user with a fresh HOME under Xvfb. Label "e2e".
if(TARGET stakko AND TARGET scorepost_testkit)
  brikavo_add_test(NAME e2e_install_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_install_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_hostile_archives brikavo_skins brikavo_visuals_archive brikavo_common scorepost_testkit Qt6::Gui
    TIMEOUT 300
    LABELS e2e)
  target_compile_definitions(e2e_install_test PRIVATE BRIKAVO_BUILD_DIR="${CMAKE_BINARY_DIR}"
    BRIKAVO_MARKER_MODULE="$<TARGET_FILE:brikavo_marker_module>")
  add_dependencies(e2e_install_test stakko ScorePost unrar brikavo_data brikavo_icons brikavo_packaging_files
    brikavo_marker_module)
endif()
