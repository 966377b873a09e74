# Drawing of the field and the next-figure box, picture sets, sounds.
add_library(brikavo_visuals STATIC
  ${CMAKE_CURRENT_LIST_DIR}/graphicview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stakkographic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soundplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picturesets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archiveunpacker.cpp
)
target_include_directories(brikavo_visuals PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_visuals PUBLIC brikavo_core brikavo_visuals_archive Qt6::Gui Qt6::Multimedia)

brikavo_add_test(NAME visuals_graphic_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_graphic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals)

brikavo_add_test(NAME visuals_sound_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_sound_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals)

brikavo_add_test(NAME visuals_picturesets_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_picturesets_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals)

brikavo_add_test(NAME visuals_field_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_field_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals)
target_include_directories(visuals_field_test PRIVATE ${PROJECT_SOURCE_DIR}/game/core/tests)

brikavo_add_test(NAME visuals_archive_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_archive_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals brikavo_rarwriter)
add_dependencies(visuals_archive_test unrar)

# The colour-blind aid's marks, on hand-made blocks and on every block look
# the program folder holds.
brikavo_add_test(NAME visuals_kindsymbols_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_kindsymbols_test.cpp
  LIBS brikavo_visuals
  LABELS data)
add_dependencies(visuals_kindsymbols_test brikavo_data)
