# Build helpers shared by every folder.

# Adds a source folder unless it was added before (a folder can be reached
# both as a sub-folder of a listed folder and as a listed folder itself).
function(zentiq_add_directory_once dir)
  get_property(added GLOBAL PROPERTY ZENTIQ_ADDED_DIRS)
  if(dir IN_LIST added)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY ZENTIQ_ADDED_DIRS ${dir})
  add_subdirectory(${dir})
endfunction()

# Adds the folder itself when it holds a CMakeLists.txt, else each of its
# direct sub-folders that holds one, in name order.
function(zentiq_add_subdirectories dir)
  set(base ${CMAKE_SOURCE_DIR}/${dir})
  if(NOT IS_DIRECTORY ${base})
    return()
  endif()
  if(EXISTS ${base}/CMakeLists.txt)
    zentiq_add_directory_once(${base})
    return()
  endif()
  file(GLOB children RELATIVE ${base} ${base}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${base}/${child} AND EXISTS ${base}/${child}/CMakeLists.txt)
      zentiq_add_directory_once(${base}/${child})
    endif()
  endforeach()
endfunction()

# zentiq_add_test(<name> SOURCES ... [LIBS ...] [ENV ...] [LABELS ...] [TIMEOUT s])
# Builds a test executable into tests/ and registers it with CTest. Every test
# runs with the build's working directory known as ZENTIQ_WORKDIR and the Qt
# offscreen platform unless ENV says otherwise.
function(zentiq_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    ZENTIQ_WORKDIR="${ZENTIQ_WORKDIR}" ZENTIQ_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZENTIQ_TEST_BINDIR})
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${ZENTIQ_TEST_BINDIR})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # ThreadSanitizer slows a test down several times, more on a busy machine.
  if(ZENTIQ_SANITIZE STREQUAL "thread")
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
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${T_TIMEOUT} LABELS "${T_LABELS}")
endfunction()

# zentiq_add_bench(<name> SOURCES ... [LIBS ...]): a Google Benchmark program in bench/.
function(zentiq_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE ZENTIQ_WORKDIR="${ZENTIQ_WORKDIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
