# Opening an archive through the library and extracting 1 MB from it.
add_executable(rar_bench ${CMAKE_CURRENT_LIST_DIR}/rar_bench.cpp)
target_link_libraries(rar_bench PRIVATE unrar brikavo_rar_core brikavo_rarwriter benchmark::benchmark_main)
target_include_directories(rar_bench PRIVATE ${PROJECT_SOURCE_DIR}/rarlib)
set_target_properties(rar_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
