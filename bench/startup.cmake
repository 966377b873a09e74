# Start-up, memory, idle CPU and key-to-pixels figures of the game against a
# bare Qt window, measured from outside by startprobe; bench/startup.sh runs
# them side by side.
find_package(X11 REQUIRED COMPONENTS Xtst Xdamage)
add_executable(startprobe ${CMAKE_CURRENT_LIST_DIR}/startup/startprobe.cpp)
target_link_libraries(startprobe PRIVATE X11::X11 X11::Xtst X11::Xdamage)
add_executable(barewindow ${CMAKE_CURRENT_LIST_DIR}/startup/barewindow.cpp)
target_link_libraries(barewindow PRIVATE Qt6::Widgets)
add_executable(textfloor ${CMAKE_CURRENT_LIST_DIR}/startup/barewindow.cpp)
target_compile_definitions(textfloor PRIVATE BRIKAVO_TEXT_FLOOR)
target_link_libraries(textfloor PRIVATE Qt6::Widgets OpenSSL::Crypto)
# Preloaded by startprobe: processor time up to each window's map.
add_library(mapclock MODULE ${CMAKE_CURRENT_LIST_DIR}/startup/mapclock.cpp)
target_link_libraries(mapclock PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(startprobe barewindow textfloor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
set_target_properties(mapclock PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench PREFIX "")
