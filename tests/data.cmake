# The game's data as the build makes it: complete, valid and reproducible.
set(data_test_defs BRIKAVO_DATASTAGE="${CMAKE_BINARY_DIR}/datastage")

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
add_dependencies(data_determinism_test brikavo_data)
