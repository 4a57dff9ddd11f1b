# Helpers shared by every folder's CMakeLists.txt.

# vantor_library(NAME folder DEPS libs...): one static library from the folder's sources.
# Headers are included as "folder/header.h" from the project root.
function(vantor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(vantor_${name} STATIC ${sources})
  target_include_directories(vantor_${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  target_link_libraries(vantor_${name} PUBLIC ${ARG_DEPS})
endfunction()

# vantor_test(NAME SOURCES files... DEPS libs...): a GoogleTest program registered with ctest.
function(vantor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  # tests/test_main.cpp sets QT_QPA_PLATFORM=offscreen and VANTOR_INSTANT=1 for every test.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE VANTOR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  # Value-parameterised tests keep their index in the test's name: a table row printed as
  # bytes (pointers among them) would make names that change from one build to the next.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# vantor_sanitized_library(LIB OUT): a copy of the pure library LIB (and of the vantor_
# libraries it links) compiled with AddressSanitizer and UBSan, for the fuzz replays of the
# ordinary build; OUT names it. Each copy is made once and built only when a replay needs it.
set(VANTOR_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                          -fno-omit-frame-pointer)
function(vantor_sanitized_library lib out)
  set(copy ${lib}_sanitized)
  if(NOT TARGET ${copy})
    get_target_property(sources ${lib} SOURCES)
    get_target_property(source_dir ${lib} SOURCE_DIR)
    set(absolute)
    foreach(source IN LISTS sources)
      if(NOT IS_ABSOLUTE ${source})
        set(source ${source_dir}/${source})
      endif()
      list(APPEND absolute ${source})
    endforeach()
    add_library(${copy} STATIC EXCLUDE_FROM_ALL ${absolute})
    target_include_directories(${copy} PUBLIC $<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${copy} PRIVATE $<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>)
    target_compile_options(${copy} PRIVATE ${VANTOR_SANITIZE_FLAGS})
    # Generated sources (the word tables) are made by the original library's rules.
    add_dependencies(${copy} ${lib})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(dep MATCHES "^vantor_" AND TARGET ${dep})
        vantor_sanitized_library(${dep} dep_copy)
        target_link_libraries(${copy} PUBLIC ${dep_copy})
      elseif(dep)
        target_link_libraries(${copy} PUBLIC ${dep})
      endif()
    endforeach()
  endif()
  set(${out} ${copy} PARENT_SCOPE)
endfunction()

# vantor_fuzzer(NAME SOURCE file DEPS libs... [CORPUS dir]): a fuzz target for a parser.
# In the fuzz build (clang) it is a libFuzzer program that ctest runs for VANTOR_FUZZ_SECONDS,
# seeded from the corpus folder when there is one. In the ordinary build the same entry point is
# linked with a small driver that replays the corpus and a few thousand pseudo-random inputs,
# with the entry point and the libraries it reaches built with AddressSanitizer and UBSan, so
# every crash once found stays a regression test and a quiet overrun still fails it.
function(vantor_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE;CORPUS" "DEPS" ${ARGN})
  set(dirs)
  if(ARG_CORPUS AND EXISTS ${ARG_CORPUS})
    list(APPEND dirs ${ARG_CORPUS})
  endif()
  if(VANTOR_FUZZ)
    add_executable(${name} ${ARG_SOURCE})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # libFuzzer writes the inputs it finds into the first folder; it starts empty every run,
    # so a fixed seed and a fixed number of runs repeat the same work. The time limit only caps
    # a slow machine. `make fuzz FUZZ_RUNS=0 FUZZ_SECONDS=600` explores freely.
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    add_test(NAME ${name}-fresh-corpus
             COMMAND ${CMAKE_COMMAND} -DFOLDER=${work} -P ${PROJECT_SOURCE_DIR}/cmake/fresh_folder.cmake)
    set_tests_properties(${name}-fresh-corpus PROPERTIES FIXTURES_SETUP ${name}-corpus)
    add_test(NAME ${name}
             COMMAND ${name} -seed=${VANTOR_FUZZ_SEED} -runs=${VANTOR_FUZZ_RUNS}
                     -max_total_time=${VANTOR_FUZZ_SECONDS} -rss_limit_mb=2048 -timeout=10
                     -print_final_stats=0 ${work} ${dirs})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}-corpus)
  else()
    add_executable(${name} ${ARG_SOURCE} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    foreach(dep IN LISTS ARG_DEPS)
      if(dep MATCHES "^vantor_" AND TARGET ${dep})
        vantor_sanitized_library(${dep} dep)
      endif()
      target_link_libraries(${name} PRIVATE ${dep})
    endforeach()
    target_compile_options(${name} PRIVATE ${VANTOR_SANITIZE_FLAGS})
    target_link_options(${name} PRIVATE -fsanitize=address,undefined)
    add_test(NAME ${name} COMMAND ${name} ${dirs})
  endif()
endfunction()
