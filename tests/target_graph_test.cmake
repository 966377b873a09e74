cmake_minimum_required(VERSION 3.25)
# The cycle finder of the configure step's link check, on small graphs: a
# cycle anywhere is found and named, a graph without one passes. Catches a
# finder that misses a cycle behind an acyclic part or one of two targets.
include(${ROOT}/cmake/BrikavoTargetGraph.cmake)

function(expect_cycle nodes expected)
  brikavo_find_link_cycle("${nodes}" cycle)
  if(NOT "${cycle}" STREQUAL "${expected}")
    message(FATAL_ERROR "graph ${nodes}: expected cycle '${expected}', found '${cycle}'")
  endif()
endfunction()

# shell -> menus -> shell, as the two window targets once linked.
set(BRIKAVO_LINKS_shell menus controls)
set(BRIKAVO_LINKS_menus shell controls)
set(BRIKAVO_LINKS_controls core Qt6::Widgets)
set(BRIKAVO_LINKS_core "")
expect_cycle("core;controls;menus;shell" "menus;shell;menus")

# A longer cycle reached only through a target that is on none.
set(BRIKAVO_LINKS_program a)
set(BRIKAVO_LINKS_a b)
set(BRIKAVO_LINKS_b c)
set(BRIKAVO_LINKS_c a)
expect_cycle("program;a;b;c" "a;b;c;a")

# A target linking itself.
set(BRIKAVO_LINKS_self self)
expect_cycle("self" "self;self")

# Shared dependencies (a diamond) are no cycle; neither are links to names
# outside the project's targets.
set(BRIKAVO_LINKS_top left right)
set(BRIKAVO_LINKS_left base)
set(BRIKAVO_LINKS_right base GTest::gtest)
set(BRIKAVO_LINKS_base "")
expect_cycle("top;left;right;base" "")
