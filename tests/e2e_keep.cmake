# The game's own options in a real X server (label "e2e"): the game in
# progress kept through SIGKILL, SIGTERM and a write cut short, and the keys
# page.
if(TARGET stakko AND TARGET brikavo_skins AND TARGET brikavo_visuals_archive)
  brikavo_add_test(NAME e2e_keep_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_keep_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_skins brikavo_visuals_archive brikavo_core brikavo_common Qt6::Gui
    TIMEOUT 300
    LABELS e2e)
  add_dependencies(e2e_keep_test stakko ScorePost unrar brikavo_data)
endif()
