# Build helpers shared by every folder.

# Adds the folder itself when it holds a CMakeLists.txt, else each of its
# direct sub-folders that holds one, in name order.
function(zentiq_add_subdirectories dir)
  set(base ${CMAKE_SOURCE_DIR}/${dir})
  if(NOT IS_DIRECTORY ${base})
    return()
  endif()
  if(EXISTS ${base}/CMakeLists.txt)
    add_subdirectory(${base})
    return()
  endif()
  file(GLOB children RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${base}/${child} AND EXISTS ${base}/${child}/CMakeLists.txt)
      add_subdirectory(${base}/${child})
    endif()
  endforeach()
endfunction()

find_program(ZENTIQ_XVFB Xvfb)

# Environment of the tests that render with OpenGL under the X server, known
# before any test folder is added. With AddressSanitizer's full malloc
# stacks, llvmpipe's JIT deadlocks in the unwinder (it registers frames under
# the unwinder's lock and allocates); softpipe has no JIT.
set(ZQ_GL_TEST_ENV "QT_QPA_PLATFORM=xcb")
if(ZENTIQ_SANITIZE STREQUAL "address")
  list(APPEND ZQ_GL_TEST_ENV "GALLIUM_DRIVER=softpipe")
endif()

# zentiq_add_test(<name> SOURCES ... [LIBS ...] [ENV ...] [LABELS ...] [TIMEOUT s]
#                 [OWN_DISPLAY] [INPUTS file ...])
# Builds a test executable into tests/ and registers it with CTest. Every test
# runs with the build's working directory known as ZENTIQ_WORKDIR and the Qt
# offscreen platform unless ENV says otherwise. OWN_DISPLAY runs it on an X
# server of its own (when Xvfb is installed): the windows of the tests
# running beside it on a shared display take the keyboard focus and send
# pointer crossings. INPUTS registers one test per file instead, named
# <name>_<file name without tst_ and suffix>, each running the program with
# "-input <file>", so that the files run side by side.
function(zentiq_add_test name)
  cmake_parse_arguments(T "OWN_DISPLAY" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS;INPUTS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZENTIQ_WORKDIR="${ZENTIQ_WORKDIR}" ZENTIQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZENTIQ_TEST_BINDIR})
  set(command $<TARGET_FILE:${name}>)
  if(T_OWN_DISPLAY AND ZENTIQ_XVFB)
    set(command ${CMAKE_SOURCE_DIR}/tests/own_display.sh ${command})
  endif()
  set(tests "")
  if(T_INPUTS)
    foreach(input ${T_INPUTS})
      get_filename_component(stem ${input} NAME_WE)
      string(REGEX REPLACE "^tst_" "" stem ${stem})
      add_test(NAME ${name}_${stem} COMMAND ${command} -input ${input} WORKING_DIRECTORY ${ZENTIQ_TEST_BINDIR})
      list(APPEND tests ${name}_${stem})
    endforeach()
  else()
    add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${ZENTIQ_TEST_BINDIR})
    set(tests ${name})
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # A sanitizer slows a test down several times, more on a busy machine.
  if(ZENTIQ_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 2")
  endif()
  set(env "QT_QPA_PLATFORM=offscreen" "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
          # The longest access history, so that a report keeps both stacks and the
          # suppressions can match the Qt internal on either side.
          "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp:history_size=7"
          "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
          # Full allocation stacks let the suppressions tell Qt's own leaks from ours.
          "ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0")
  list(APPEND env ${T_ENV})
  set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
endfunction()

# zentiq_add_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark program in bench/.
function(zentiq_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE ZENTIQ_WORKDIR="${ZENTIQ_WORKDIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
