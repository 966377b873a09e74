# The splash window as the about window: links and the skin's picture.
brikavo_add_test(NAME scores_about_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/about_test.cpp
    ${PROJECT_SOURCE_DIR}/game/shell/tests/qtmain.cpp
  LIBS brikavo_scores brikavo_common)
target_include_directories(scores_about_test PRIVATE ${PROJECT_SOURCE_DIR}/common/tests)
