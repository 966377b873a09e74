# brikavo_add_test(NAME name SOURCES ... LIBS ... [QT] [LABELS ...])
# Builds a GoogleTest binary outside the program folder and registers it with
# CTest. QT runs it on the offscreen platform so widget tests need no display.
include(GoogleTest)
function(brikavo_add_test)
  cmake_parse_arguments(T "QT" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRIKAVO_TESTDIR})
  target_compile_definitions(${T_NAME} PRIVATE
    BRIKAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BRIKAVO_APPDIR="${BRIKAVO_APPDIR}")
  set(env "")
  if(T_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
endfunction()
