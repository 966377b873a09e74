# The time from starting the program folder's stakko to its first painted
# main window, in an Xvfb of its own.
if(TARGET stakko AND TARGET brikavo_skins AND TARGET brikavo_visuals_archive)
  add_executable(shell_bench ${CMAKE_CURRENT_LIST_DIR}/shell_bench.cpp
    ${PROJECT_SOURCE_DIR}/tests/e2e/xsession.cpp)
  target_include_directories(shell_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/e2e)
  target_compile_definitions(shell_bench PRIVATE BRIKAVO_APPDIR="${BRIKAVO_APPDIR}")
  target_link_libraries(shell_bench PRIVATE brikavo_skins brikavo_visuals_archive Qt6::Gui
    benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(shell_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  add_dependencies(shell_bench stakko unrar brikavo_data)
endif()
