# Skins and the painted buttons: the skin layout and region files, the
# container of strips and masks, the skin loader and the button sets.
add_library(brikavo_skins STATIC
  ${CMAKE_CURRENT_LIST_DIR}/buttonset.cpp
  ${CMAKE_CURRENT_LIST_DIR}/btngrph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/btngrph1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/containerform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hoverglyphs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mybutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/regionfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinarchive.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinlayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skinloader.cpp
)
target_include_directories(brikavo_skins PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(brikavo_skins PUBLIC brikavo_core brikavo_visuals_archive brikavo_picturefile Qt6::Gui)

brikavo_add_test(NAME skins_tests QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_layout_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_region_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_buttons_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_loader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_archive_test.cpp
  LIBS brikavo_skins brikavo_rarwriter)
# The archive tests read through the library in the program folder.
add_dependencies(skins_tests unrar)

if(BRIKAVO_FUZZ)
  # libFuzzer targets for the two skin parsers; the parser is compiled into
  # the target so that it is instrumented. Seeds: tests/fuzz/corpus_<parser>.
  set(skins_fuzz_layout_sources ${CMAKE_CURRENT_LIST_DIR}/skinlayout.cpp ${PROJECT_SOURCE_DIR}/common/textlines.cpp)
  set(skins_fuzz_region_sources ${CMAKE_CURRENT_LIST_DIR}/regionfile.cpp)
  foreach(parser layout region)
    add_executable(skins_fuzz_${parser}
      ${CMAKE_CURRENT_LIST_DIR}/tests/fuzz/skins_fuzz_${parser}.cpp ${skins_fuzz_${parser}_sources})
    target_include_directories(skins_fuzz_${parser} PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/common)
    target_link_libraries(skins_fuzz_${parser} PRIVATE Qt6::Gui)
    brikavo_fuzz_sanitize(skins_fuzz_${parser} fuzzer)
    set_target_properties(skins_fuzz_${parser} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRIKAVO_TESTDIR})
  endforeach()
endif()

# The skins the build packs into the program folder, read as the game reads them.
brikavo_add_test(NAME skins_builtskins_test QT
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/skins_builtskins_test.cpp
  LIBS brikavo_skins
  LABELS data)
add_dependencies(skins_builtskins_test unrar brikavo_data)
