# Run by ctest before the tests (a TEST_INCLUDE_FILES script): lists the test program's tests and
# adds one ctest test per test suite, which runs that suite's tests in one process.
#
# A window test program spends seconds starting (libraries, display server, toolkit) and, under
# the sanitizers, again at its end; once per suite instead of once per test halves the window
# label's time. A failing suite names its failed tests in its output.
#
# Set by the including file: KV_EXE (the program), KV_NAME (its name in ctest), KV_LABEL,
# KV_DIR (the folder the tests run in), KV_LIST (the cached list of added tests, made anew when the
# program is newer).

if(NOT EXISTS "${KV_EXE}")
  add_test("${KV_NAME}:NOT_BUILT" "${KV_EXE}")
  return()
endif()

if(NOT EXISTS "${KV_LIST}" OR "${KV_EXE}" IS_NEWER_THAN "${KV_LIST}" OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${KV_LIST}")
  execute_process(
    COMMAND "${KV_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_error
    RESULT_VARIABLE listing_rc
    TIMEOUT 60)
  if(NOT listing_rc EQUAL 0)
    message(FATAL_ERROR "${KV_EXE} --gtest_list_tests failed (${listing_rc}):\n${listing}${listing_error}")
  endif()
  # Suite lines start in the first column and end with a dot ("Suite." or "Prefix/Suite/0.  # ...").
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  # Without the times of an earlier run ctest starts the costliest first by COST: a window test
  # takes about ten times a database test, that one twice a unit test. Long suites started last
  # would keep the run waiting for them alone.
  set(weight 1)
  if(KV_LABEL STREQUAL "gui")
    set(weight 20)
  elseif(KV_LABEL STREQUAL "db")
    set(weight 2)
  endif()
  set(suites "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z_][^ ]*)\\.( |$)")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    elseif(line MATCHES "^  [^ ]" AND suites)
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  endforeach()
  set(script "")
  foreach(suite IN LISTS suites)
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    math(EXPR cost "${count_${suite}} * ${weight}")
    string(APPEND script
      "add_test([=[${KV_NAME}:${suite}]=] [=[${KV_EXE}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${KV_NAME}:${suite}]=] PROPERTIES LABELS ${KV_LABEL} TIMEOUT 1800 COST ${cost}\n"
      "  WORKING_DIRECTORY [=[${KV_DIR}]=])\n")
  endforeach()
  file(WRITE "${KV_LIST}" "${script}")
endif()
include("${KV_LIST}")
