# The menus in a real X server (label "e2e"): the settings and help menus
# opened by their painted launchers, and the about window.
if(TARGET stakko AND TARGET brikavo_skins AND TARGET brikavo_visuals_archive)
  brikavo_add_test(NAME e2e_menus_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_menus_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_skins brikavo_visuals_archive Qt6::Gui
    TIMEOUT 180
    LABELS e2e)
  add_dependencies(e2e_menus_test stakko ScorePost unrar brikavo_data)
endif()
