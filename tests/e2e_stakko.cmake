# End-to-end tests of the game in a real X server: each test starts its own
# Xvfb on a free display, runs the program folder's stakko in a copy of that
# folder and drives it with xdotool. Label "e2e".
if(TARGET stakko AND TARGET brikavo_skins AND TARGET brikavo_visuals_archive)
  brikavo_add_test(NAME e2e_stakko_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_stakko_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_skins brikavo_visuals_archive brikavo_common Qt6::Gui
    TIMEOUT 180
    LABELS e2e)
  add_dependencies(e2e_stakko_test stakko ScorePost unrar brikavo_data)

  # The game at scale factors 2 and 1.5 against scale 1, pixel for pixel.
  brikavo_add_test(NAME e2e_hidpi_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_hidpi_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_skins brikavo_visuals_archive brikavo_common Qt6::Gui
    TIMEOUT 420
    LABELS e2e)
  add_dependencies(e2e_hidpi_test stakko unrar brikavo_data)

  # The options of modern games: shadow, kicks, soft drop, new-game keys.
  brikavo_add_test(NAME e2e_modern_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_modern_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_skins brikavo_visuals_archive brikavo_common Qt6::Gui
    TIMEOUT 180
    LABELS e2e)
  add_dependencies(e2e_modern_test stakko unrar brikavo_data)

  # The game's language: the desktop's locale or the options' choice.
  brikavo_add_test(NAME e2e_language_test
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/e2e_language_test.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
    LIBS brikavo_skins brikavo_visuals_archive brikavo_common Qt6::Gui
    TIMEOUT 240
    LABELS e2e)
  add_dependencies(e2e_language_test stakko ScorePost unrar brikavo_data brikavo_translations)
endif()

