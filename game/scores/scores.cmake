# The game's best-score windows: the new-record window, the image buttons of
# the skin and the start of ScorePost.
add_library(brikavo_scores STATIC
  ${CMAKE_CURRENT_LIST_DIR}/glyphbutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splashf.cpp
)
target_include_directories(brikavo_scores PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_scores PUBLIC Qt6::Widgets)

find_package(Qt6 REQUIRED COMPONENTS Test)
brikavo_add_test(NAME scores_recf_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/recf_test.cpp
    ${PROJECT_SOURCE_DIR}/game/shell/tests/qtmain.cpp
  LIBS brikavo_scores Qt6::Test)
