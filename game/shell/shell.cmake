# The main window's controls: command table, keys, drop loop, context menu,
# tray icon, window placement, dialogs and the error guard.
add_library(brikavo_shell_controls STATIC
  ${CMAKE_CURRENT_LIST_DIR}/dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maincommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polemenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/trayicon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/uithreadqueue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windowplace.cpp
)
target_include_directories(brikavo_shell_controls PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_shell_controls PUBLIC brikavo_core Qt6::Widgets)

brikavo_add_test(NAME shell_controls_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/maincommands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/windowplace_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/polemenu_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/uithreadqueue_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/qtmain.cpp
  LIBS brikavo_shell_controls)
