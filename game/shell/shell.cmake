# The main window's controls: command table, keys, drop loop, context menu,
# tray icon, window placement, dialogs and the error guard.
add_library(brikavo_shell_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gamedialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helppage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hintstyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keysform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maincommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/optionsform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polemenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenscale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trayicon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowplace.cpp
)
target_include_directories(brikavo_shell_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_shell_controls PUBLIC brikavo_core brikavo_picturefile brikavo_qtcommon Qt6::Widgets)

find_package(Qt6 REQUIRED COMPONENTS Test)
brikavo_add_test(NAME shell_controls_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/keysform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/optionsform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/maincommands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/windowplace_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/polemenu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/uithreadqueue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/hintstyle_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/screenscale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/gameicon_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/helppage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/qtmain.cpp
  LIBS brikavo_shell_controls Qt6::Test)
# ProcessUntil, shared with the queue's own test.
target_include_directories(shell_controls_test PRIVATE ${PROJECT_SOURCE_DIR}/qtcommon/tests ${PROJECT_SOURCE_DIR}/common/tests)

# Gamepads: SDL's game-controller layer on a thread of its own; no Qt. The
# thread is built position-independent, as its mapper is, to go into the
# gamepad module; the thread's test links it directly.
find_package(SDL2 REQUIRED)
add_library(brikavo_gamepad_thread STATIC ${CMAKE_CURRENT_LIST_DIR}/gamepadthread.cpp)
target_include_directories(brikavo_gamepad_thread PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_gamepad_thread PUBLIC brikavo_gamepadmapper SDL2::SDL2 Threads::Threads)
set_target_properties(brikavo_gamepad_thread PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
# Run under ThreadSanitizer as well (label "timer").
brikavo_add_test(NAME shell_gamepad_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/gamepadthread_test.cpp
  LIBS brikavo_gamepad_thread
  LABELS timer)

# The gamepad module (see gamepadinput.h), in the program folder beside the
# game, which loads it only when the player switches gamepads on: SDL and
# what it pulls in stay out of a game without them.
add_library(brikavo_gamepad MODULE ${CMAKE_CURRENT_LIST_DIR}/gamepad/gamepadmodule.cpp)
target_link_libraries(brikavo_gamepad PRIVATE brikavo_gamepad_thread)
set_target_properties(brikavo_gamepad PROPERTIES CXX_VISIBILITY_PRESET hidden)
# As the sound module: name the C library even where --as-needed would drop it.
target_link_options(brikavo_gamepad PRIVATE "LINKER:--no-as-needed")

# The main window with the parts it owns (its skin, its extras and its menus,
# which reach it through a host interface), and the game program.
add_library(brikavo_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/archiveadapters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainextras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainmenus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainoptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainsides.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mainskin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/viewboxes.cpp
)
target_include_directories(brikavo_shell PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_shell PUBLIC brikavo_menus brikavo_shell_controls brikavo_scores brikavo_visuals
  brikavo_skins brikavo_visuals_archive brikavo_core brikavo_common Qt6::Widgets)

add_executable(stakko ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(stakko PRIVATE brikavo_shell)
add_dependencies(stakko brikavo_sound brikavo_gamepad)

brikavo_add_test(NAME shell_mainf_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainf_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/abouthint_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/mainextras_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/recordname_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/qtmain.cpp
    ${PROJECT_SOURCE_DIR}/tests/e2e/xsession.cpp
  LIBS brikavo_shell brikavo_hostile_archives SDL2::SDL2 Qt6::Test)
target_include_directories(shell_mainf_test PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e
  ${CMAKE_CURRENT_LIST_DIR}/tests)
# The main window loads the modules from its copy of the program folder; the
# test itself plugs in SDL's virtual pads, through the SDL the module uses.
# That copy of the folder holds the program too: without it every test stops
# in its set-up.
add_dependencies(shell_mainf_test stakko unrar brikavo_data brikavo_sound brikavo_gamepad)
