# The drawing work of the field: one fall step, one landing that removes rows.
add_executable(visuals_bench ${CMAKE_CURRENT_LIST_DIR}/visuals_bench.cpp)
target_link_libraries(visuals_bench PRIVATE brikavo_visuals benchmark::benchmark)
set_target_properties(visuals_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
