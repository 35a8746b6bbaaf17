# Run by ctest before the tests (a TEST_INCLUDE_FILES script): lists the test program's tests and
# adds one ctest test per batch of test suites, which runs those suites' tests in one process.
#
# A window test program spends seconds starting (libraries, display server, toolkit) and, under
# the sanitizers, again at its end; once per batch of suites instead of once per test keeps that
# small. A failing batch names its failed tests in its output.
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
  # Suites are run in batches of about the same number of tests, in the program's order: a
  # program's start (libraries, display server, toolkit, and under the sanitizers the leak check at
  # its end) is paid once per batch, and the batches stay small enough that ctest can spread them
  # over the cores. A suite larger than a batch runs alone.
  set(batch_size 40)
  if(KV_LABEL STREQUAL "gui")
    set(batch_size 10)
  elseif(KV_LABEL STREQUAL "db")
    set(batch_size 20)
  endif()
  set(batches "")
  set(batch "")
  set(batch_count 0)
  foreach(suite IN LISTS suites)
    if(suite MATCHES "^DISABLED_")
      continue()
    endif()
    if(batch AND batch_count GREATER 0 AND NOT batch_count LESS batch_size)
      list(APPEND batches "${batch}")
      set(batch "")
      set(batch_count 0)
    endif()
    if(batch)
      string(APPEND batch ",${suite}")
    else()
      set(batch "${suite}")
    endif()
    math(EXPR batch_count "${batch_count} + ${count_${suite}}")
  endforeach()
  if(batch)
    list(APPEND batches "${batch}")
  endif()
  set(script "")
  foreach(batch IN LISTS batches)
    string(REPLACE "," ";" members "${batch}")
    set(filter "")
    set(tests 0)
    foreach(suite IN LISTS members)
      if(filter)
        string(APPEND filter ":")
      endif()
      string(APPEND filter "${suite}.*")
      math(EXPR tests "${tests} + ${count_${suite}}")
    endforeach()
    math(EXPR cost "${tests} * ${weight}")
    string(APPEND script
      "add_test([=[${KV_NAME}:${batch}]=] [=[${KV_EXE}]=] [=[--gtest_filter=${filter}]=])\n"
      "set_tests_properties([=[${KV_NAME}:${batch}]=] PROPERTIES LABELS ${KV_LABEL} TIMEOUT 1800 COST ${cost}\n"
      "  WORKING_DIRECTORY [=[${KV_DIR}]=])\n")
  endforeach()
  file(WRITE "${KV_LIST}" "${script}")
endif()
include("${KV_LIST}")
