# One static library per folder; its tests beside it in tests/.
#
#   kv_folder(NAME kv_core DEPS kv_afxbase ... [SUBDIRS a b ...] [TEST_DEPS ...])
#
# Sources are the folder's *.cpp (and those of its SUBDIRS, for subsystems that form one
# library); main.cpp is left to the executable. A folder builds one target, so the folder
# says the floor: a window-free part and its window part live in folders of their own. Test
# files in tests/ are grouped by their suffix into one executable per label: *GuiTest.cpp ->
# gui, *DbTest.cpp -> db, other *Test.cpp -> unit; TEST_DEPS adds libraries to them;
# *Fixture.cpp files in tests/ are helpers linked into each of them. A folder without sources
# yet becomes an INTERFACE target.
function(kv_folder)
  cmake_parse_arguments(KV "" "NAME" "DEPS;SUBDIRS;TEST_DEPS" ${ARGN})
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(sub ${KV_SUBDIRS})
    list(APPEND dirs ${CMAKE_CURRENT_SOURCE_DIR}/${sub})
  endforeach()
  set(sources "")
  foreach(dir ${dirs})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${KV_NAME} STATIC ${sources})
    target_include_directories(${KV_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${KV_NAME} PUBLIC ${KV_DEPS})
  else()
    add_library(${KV_NAME} INTERFACE)
    target_include_directories(${KV_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${KV_NAME} INTERFACE ${KV_DEPS})
  endif()
  kv_tests(${KV_NAME} ${KV_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/tests ${KV_TEST_DEPS})
  foreach(sub ${KV_SUBDIRS})
    kv_tests(${KV_NAME}_${sub} ${KV_NAME} ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/tests ${KV_TEST_DEPS})
  endforeach()
endfunction()

# kv_tests(prefix library testdir [extra link libraries...])
function(kv_tests prefix lib testdir)
  file(GLOB all_tests CONFIGURE_DEPENDS ${testdir}/*Test.cpp)
  file(GLOB test_helpers CONFIGURE_DEPENDS ${testdir}/*Fixture.cpp)
  set(gui_tests "")
  set(db_tests "")
  set(unit_tests "")
  foreach(t ${all_tests})
    if(t MATCHES "GuiTest\\.cpp$")
      list(APPEND gui_tests ${t})
    elseif(t MATCHES "DbTest\\.cpp$")
      list(APPEND db_tests ${t})
    else()
      list(APPEND unit_tests ${t})
    endif()
  endforeach()
  foreach(label unit db gui)
    if(${label}_tests)
      set(exe ${prefix}_${label}_tests)
      add_executable(${exe} ${${label}_tests} ${test_helpers})
      target_link_libraries(${exe} PRIVATE ${lib} ${ARGN} kv_testsupport_${label})
      target_include_directories(${exe} PRIVATE ${testdir})
      # The test code itself unoptimised: the libraries under test keep the build's optimisation,
      # and the test files, most of the build's compile time, compile in half the time.
      target_compile_options(${exe} PRIVATE -O0)
      # The folder the tests belong to says whether the program must run without the window
      # toolkit (kv_floors_window_free_tests).
      set_target_properties(${exe} PROPERTIES KV_TESTS_LABEL ${label} KV_TESTS_DIR ${testdir})
      set_property(GLOBAL APPEND PROPERTY KV_TEST_PROGRAMS ${exe})
      # The tests are listed at test time, so building never needs a display or a server; each
      # batch of suites runs as one ctest test (cmake/KvTestSuites.cmake says why).
      set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites_include.cmake)
      file(GENERATE OUTPUT ${include_file} CONTENT
        "set(KV_EXE [=[$<TARGET_FILE:${exe}>]=])
set(KV_NAME ${exe})
set(KV_LABEL ${label})
set(KV_DIR [=[${CMAKE_CURRENT_BINARY_DIR}]=])
set(KV_LIST [=[${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake]=])
include([=[${CMAKE_SOURCE_DIR}/cmake/KvTestSuites.cmake]=])
")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
    endif()
  endforeach()
endfunction()

# kv_test_loads_window_toolkit(test-target WHY): a test program of a window-free folder whose
# fixtures need the window toolkit, and why; the check that such programs load none leaves it out.
function(kv_test_loads_window_toolkit target why)
  if(NOT why)
    message(FATAL_ERROR "kv_test_loads_window_toolkit(${target}) needs the reason")
  endif()
  set_property(TARGET ${target} PROPERTY KV_LOADS_WINDOW_TOOLKIT "${why}")
endfunction()

# kv_build_path_definition(test-target MACRO target-or-path): MACRO names, in the test program, a
# program or file of this build (testsupport/TestPaths.h). It is given relative to the build folder,
# so the test files' command lines are the same in every clone and hit the compiler cache.
function(kv_build_path_definition target name what)
  if(TARGET ${what})
    set(path "$<TARGET_FILE:${what}>")
  else()
    set(path "${what}")
  endif()
  target_compile_definitions(${target} PRIVATE
    "${name}=(::kvtest::BuildPath(\"$<PATH:RELATIVE_PATH,${path},${CMAKE_BINARY_DIR}>\"))")
endfunction()

# A libFuzzer program (KV_FUZZ builds with clang) around one fuzz entry `void ENTRY(const uint8_t*,
# size_t)` declared in HEADER. The readers under test belong in SOURCES, not only in LIBS: only
# what is compiled here is instrumented, so only that guides the fuzzer.
function(kv_fuzzer)
  cmake_parse_arguments(F "" "NAME;ENTRY;HEADER" "SOURCES;LIBS" ${ARGN})
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${F_NAME}_main.cpp)
  file(GENERATE OUTPUT ${main} CONTENT "#include \"${F_HEADER}\"

extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ${F_ENTRY}(data, size);
    return 0;
}
")
  add_executable(${F_NAME} ${main} ${F_SOURCES})
  # Its own copies of the readers must not meet their library's copies in one unity object, which
  # the link would then pull in beside them (cmake/KvUnity.cmake).
  foreach(source IN LISTS F_SOURCES)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    set_property(GLOBAL APPEND PROPERTY KV_UNITY_ALONE_PATHS ${source})
  endforeach()
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_include_directories(${F_NAME} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined -fno-omit-frame-pointer)
  target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer,address,undefined)
endfunction()
