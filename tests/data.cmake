# The game's data as the build makes it: complete, valid and reproducible.
set(data_test_defs BRIKAVO_DATASTAGE="${CMAKE_BINARY_DIR}/datastage" BRIKAVO_ICONDIR="${BRIKAVO_ICON_DIR}")

brikavo_add_test(NAME data_output_test QT
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/data_output_test.cpp ${PROJECT_SOURCE_DIR}/tools/datagen/sounds.cpp
  LIBS brikavo_skintools Qt6::Gui
  LABELS data)
target_include_directories(data_output_test PRIVATE ${PROJECT_SOURCE_DIR}/tools/datagen)
target_compile_definitions(data_output_test PRIVATE ${data_test_defs})
add_dependencies(data_output_test brikavo_data)

brikavo_add_test(NAME data_skincheck_test QT
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/data_skincheck_test.cpp
  LIBS brikavo_skintools Qt6::Gui
  LABELS data)
target_compile_definitions(data_skincheck_test PRIVATE ${data_test_defs})
add_dependencies(data_skincheck_test brikavo_data)

brikavo_add_test(NAME data_determinism_test QT TIMEOUT 600
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/data_determinism_test.cpp
  LIBS Qt6::Core
  LABELS data)
target_compile_definitions(data_determinism_test PRIVATE ${data_test_defs} BRIKAVO_DATAGEN="$<TARGET_FILE:datagen>")
add_dependencies(data_determinism_test brikavo_data brikavo_icons)

# Every skin archive the build packs opens with the game's own archive library
# and passes the checker, exactly as the game will read it.
if(TARGET skincheck AND TARGET rarpack AND TARGET unrar)
  foreach(skin standard aurora)
    add_test(NAME DataArchive.SkinOpensAndPasses.${skin}
      COMMAND skincheck --password ${BRIKAVO_SKIN_PASSWORD} --library $<TARGET_FILE:unrar> ${BRIKAVO_APPDIR}/Skins/${skin}.pel)
    set_tests_properties(DataArchive.SkinOpensAndPasses.${skin} PROPERTIES
      ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS data PASS_REGULAR_EXPRESSION "no faults")
  endforeach()
  add_test(NAME DataArchive.WrongPasswordIsRefused
    COMMAND skincheck --password wrong --library $<TARGET_FILE:unrar> ${BRIKAVO_APPDIR}/Skins/standard.pel)
  set_tests_properties(DataArchive.WrongPasswordIsRefused PROPERTIES
    ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS data WILL_FAIL TRUE)
endif()

# An independent reader opens the shipped archives too.
find_program(BRIKAVO_LSAR lsar)
if(BRIKAVO_LSAR AND TARGET rarpack)
  add_test(NAME DataArchive.IndependentReaderListsSkinMembers
    COMMAND ${BRIKAVO_LSAR} -p ${BRIKAVO_SKIN_PASSWORD} ${BRIKAVO_APPDIR}/Skins/standard.pel)
  set_tests_properties(DataArchive.IndependentReaderListsSkinMembers PROPERTIES LABELS data
    PASS_REGULAR_EXPRESSION "MSK_HLPF\\.BMP")
  add_test(NAME DataArchive.IndependentReaderListsPictures
    COMMAND ${BRIKAVO_LSAR} -p ${BRIKAVO_PICTURE_PASSWORD} ${BRIKAVO_APPDIR}/PICTURES/standard.lpc)
  set_tests_properties(DataArchive.IndependentReaderListsPictures PROPERTIES LABELS data
    PASS_REGULAR_EXPRESSION "NMB\\.CFG.*12\\.JPG|12\\.JPG")
endif()

if(TARGET rarpack)
  string(REPLACE ";" "," members "${BRIKAVO_SKIN_MEMBERS}")
  add_test(NAME DataArchive.SkinArchiveIsReproducible
    COMMAND ${CMAKE_COMMAND} -DRARPACK=$<TARGET_FILE:rarpack> -DPASSWORD=${BRIKAVO_SKIN_PASSWORD} -DSEED=1001
      -DFOLDER=${CMAKE_BINARY_DIR}/datastage/Skins/standard "-DMEMBERS=${members}"
      -DBUILT=${BRIKAVO_APPDIR}/Skins/standard.pel -DOUT=${CMAKE_CURRENT_BINARY_DIR}/repacked_standard.pel
      -P ${PROJECT_SOURCE_DIR}/tools/datagen/compare_repack.cmake)
  set_tests_properties(DataArchive.SkinArchiveIsReproducible PROPERTIES LABELS data)
endif()

brikavo_add_test(NAME data_figures_test
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/data_figures_test.cpp
  LIBS brikavo_core
  LABELS data)
add_dependencies(data_figures_test brikavo_data)

# The help page in every language: present, with the English page's skeleton.
brikavo_add_test(NAME data_help_pages_test QT
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/help_pages_test.cpp
  LIBS Qt6::Core
  LABELS data)
add_dependencies(data_help_pages_test brikavo_data)
