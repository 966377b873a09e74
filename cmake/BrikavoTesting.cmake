# brikavo_add_test(NAME name SOURCES ... LIBS ... [QT] [TIMEOUT seconds] [LABELS label]
#                  [FIXTURES fixture])
# Builds a GoogleTest binary outside the program folder and registers it with
# CTest. QT runs it on the offscreen platform so widget tests need no display.
include(GoogleTest)
function(brikavo_add_test)
  cmake_parse_arguments(T "QT" "NAME;TIMEOUT;LABELS;FIXTURES" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main Threads::Threads)
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${BRIKAVO_TESTDIR})
  # casename.h: names for the cases of parameterised tests.
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${T_NAME} PRIVATE
    BRIKAVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}" BRIKAVO_APPDIR="${BRIKAVO_APPDIR}")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # The discovered tests get their properties through one flattened list, in
  # which an empty value or a value holding a list would shift every pair
  # after it: each property below is set only with one non-empty value.
  set(props TIMEOUT ${T_TIMEOUT})
  if(T_QT)
    list(APPEND props ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  # The sanitizers' suppression lists also reach the programs the end-to-end
  # tests start.
  if(BRIKAVO_ASAN)
    list(APPEND props ENVIRONMENT_MODIFICATION
      "LSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")
  elseif(BRIKAVO_TSAN)
    list(APPEND props ENVIRONMENT_MODIFICATION
      "TSAN_OPTIONS=set:suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
  endif()
  if(T_LABELS)
    list(APPEND props LABELS ${T_LABELS})
  endif()
  # A CTest fixture the tests need (a database the fixture's setup starts).
  if(T_FIXTURES)
    list(APPEND props FIXTURES_REQUIRED ${T_FIXTURES})
  endif()
  # A parameterised case is listed by its name (casename.h) or its index, never
  # by the printed bytes of its parameter.
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ${props})
endfunction()
