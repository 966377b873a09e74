# The settings and help menu windows, their painted button sets, the tips
# and the update offer.
add_library(brikavo_menus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/setbtngr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filedialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menusurface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menuwindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/setcommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settingsgame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tipsrunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/helpbtngr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hlpmenuf.cpp
)
target_include_directories(brikavo_menus PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_menus PUBLIC brikavo_shell_controls brikavo_skins brikavo_visuals brikavo_core
  Qt6::Widgets)

brikavo_add_test(NAME shell_menus_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/setbtngr_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/setform_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/tipsrunner_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/hlpmenuf_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/filedialogs_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/qtmain.cpp
  LIBS brikavo_menus)
target_include_directories(shell_menus_test PRIVATE
  ${PROJECT_SOURCE_DIR}/game/core/tests ${PROJECT_SOURCE_DIR}/common/tests)
