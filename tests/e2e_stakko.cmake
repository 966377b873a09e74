# End-to-end tests of the game in a real X server: each test starts its own
# Xvfb on a free display, runs the program folder's stakko in a copy of that
# folder and drives it with xdotool. Label "e2e".
if(TARGET stakko AND TARGET brikavo_skins AND TARGET brikavo_visuals_archive)
  # brikavo_add_game_e2e(NAME TIMEOUT seconds NEEDS targets...): a test of
  # tests/e2e/NAME.cpp with the X session helpers, built after what it runs.
  function(brikavo_add_game_e2e)
    cmake_parse_arguments(E "" "NAME;TIMEOUT" "NEEDS" ${ARGN})
    brikavo_add_test(NAME ${E_NAME}
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/e2e/${E_NAME}.cpp ${CMAKE_CURRENT_LIST_DIR}/e2e/xsession.cpp
      LIBS brikavo_skins brikavo_visuals_archive brikavo_common Qt6::Gui
      TIMEOUT ${E_TIMEOUT}
      LABELS e2e)
    add_dependencies(${E_NAME} ${E_NEEDS})
  endfunction()

  brikavo_add_game_e2e(NAME e2e_stakko_test TIMEOUT 180 NEEDS stakko ScorePost unrar brikavo_data)
  # The game at scale factors 2 and 1.5 against scale 1, pixel for pixel.
  brikavo_add_game_e2e(NAME e2e_hidpi_test TIMEOUT 420 NEEDS stakko unrar brikavo_data)
  # The options of modern games: shadow, kicks, soft drop, new-game keys.
  brikavo_add_game_e2e(NAME e2e_modern_test TIMEOUT 180 NEEDS stakko unrar brikavo_data)
  # The game's language: the desktop's locale or the options' choice.
  brikavo_add_game_e2e(NAME e2e_language_test TIMEOUT 240
    NEEDS stakko ScorePost unrar brikavo_data brikavo_translations)
endif()
