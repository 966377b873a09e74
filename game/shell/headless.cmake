# Until the main window exists, the game program is a headless demo on the
# rules: it plays one game and prints the field as text.
add_executable(stakko ${CMAKE_CURRENT_LIST_DIR}/headless_main.cpp)
target_link_libraries(stakko PRIVATE brikavo_autoplay)
