# The program folder's picture sets through the game's picture-set code and
# archive library.
brikavo_add_test(NAME visuals_data_test QT
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/visuals_data_test.cpp
    ${PROJECT_SOURCE_DIR}/game/visuals/tests/visuals_lsan.cpp
  LIBS brikavo_visuals
  LABELS data)
add_dependencies(visuals_data_test brikavo_data unrar)
target_include_directories(visuals_data_test PRIVATE ${PROJECT_SOURCE_DIR}/game/visuals/tests)
