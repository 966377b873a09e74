# Picture files read without waking every image plug-in (see picturefile.h).
add_library(brikavo_picturefile STATIC ${CMAKE_CURRENT_LIST_DIR}/picturefile.cpp)
target_include_directories(brikavo_picturefile PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_picturefile PUBLIC Qt6::Gui)

brikavo_add_test(NAME visuals_picturefile_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_picturefile_test.cpp
  LIBS brikavo_picturefile)

# Drawing of the field and the next-figure box, the archive unpacker of the
# picture sets (the sets themselves are game/core's), sounds.
add_library(brikavo_visuals STATIC
  ${CMAKE_CURRENT_LIST_DIR}/graphicview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/blocklayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/stakkographic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soundplayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/archiveunpacker.cpp
)
target_include_directories(brikavo_visuals PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_visuals PUBLIC brikavo_core brikavo_visuals_archive brikavo_picturefile brikavo_qtcommon Qt6::Gui)

# The wave player on Qt Multimedia, a module of its own in the program folder
# that the game loads on its first sound (see waveoutput.h).
add_library(brikavo_sound MODULE ${CMAKE_CURRENT_LIST_DIR}/sound/wavemodule.cpp)
target_include_directories(brikavo_sound PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_sound PRIVATE Qt6::Multimedia)
set_target_properties(brikavo_sound PROPERTIES CXX_VISIBILITY_PRESET hidden)
# The module calls nothing of libc itself, which --as-needed would then leave
# out of its needed libraries; a shared library should name the C library.
target_link_options(brikavo_sound PRIVATE "LINKER:--no-as-needed")

brikavo_add_test(NAME visuals_graphic_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_graphic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals)

brikavo_add_test(NAME visuals_sound_test QT
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_sound_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/visuals_lsan.cpp
  LIBS brikavo_visuals)
add_dependencies(visuals_sound_test brikavo_sound)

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
