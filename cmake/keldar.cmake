# Sources of a folder become a static library; files named *_main.cpp are program entries and stay out.
function(keldar_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND all ${found})
  endforeach()
  list(FILTER all EXCLUDE REGEX "_main\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# A test that a program loads no window system: no Qt library among those ldd lists for it.
function(keldar_loads_no_window_system target)
  add_test(NAME ${target}_loads_no_window_system
    COMMAND sh -c "libs=$(ldd \"$1\") && ! printf '%s\\n' \"$libs\" | grep libQt" sh $<TARGET_FILE:${target}>)
endfunction()

# One GoogleTest binary per test folder, each test case registered with CTest. A folder named in
# keldar_rules_test_dirs tests the rules alone: its program links the rules (kel_rules_tests, a
# shared library of the rules' objects) and the rules' test support, no window system, and a test
# checks that it loads no Qt. Every other folder links the whole game and the windows' support.
# With KELDAR_SANITIZE_TESTS the folder gets a second program of the same sources, linked with the
# sanitized libraries, that ctest runs whole (tests/CMakeLists.txt defines those libraries and
# sanitize_env).
function(keldar_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  # A tool folder can lend its library to the tests of a folder (a global property, since tools are
  # configured before the tests). It links after the shared game or rules, which keep the only copy
  # of the game's objects (the library's own copies are never pulled in).
  get_property(lent GLOBAL PROPERTY keldar_test_links_${dir})
  # The support the sources compile with; both kinds of program also take the rules' support objects.
  if(dir IN_LIST keldar_rules_test_dirs)
    set(support keldar_rules_test_main)
    set(linked_with kel_rules_tests GTest::gtest GTest::gmock)
    set(labels LABELS rules)
  else()
    set(support keldar_test_support)
    set(linked_with kel_game_tests keldar_test_links)
    set(labels)
  endif()
  # The sources are compiled apart from the program, so that only linking waits for the game
  # folder the tests read, not the compiling.
  add_library(${name}_objects OBJECT ${srcs})
  target_link_libraries(${name}_objects PUBLIC ${support} ${lent})
  # Linked against the shared game or rules and the support's objects, so that no static game
  # library is an input of the program.
  add_executable(${name} $<TARGET_OBJECTS:${name}_objects> $<TARGET_OBJECTS:${support}>
    $<TARGET_OBJECTS:keldar_rules_test_support>)
  target_link_libraries(${name} PRIVATE ${linked_with} ${lent})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  add_dependencies(${name} keldar_game_folder)
  # No environment among the properties: discovery splits a list value apart (the programs find
  # the game and source folders compiled in, and set the headless platform and sound themselves).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES TIMEOUT 300 ${labels})
  if(dir IN_LIST keldar_rules_test_dirs)
    keldar_loads_no_window_system(${name})
  endif()

  if(KELDAR_SANITIZE_TESTS)
    # Linking the sanitized support (an object library) takes its objects and the sanitized
    # libraries it links.
    list(TRANSFORM lent APPEND _sanitized)
    add_executable(${name}_sanitized ${srcs} $<TARGET_OBJECTS:keldar_rules_test_support_sanitized>)
    target_link_libraries(${name}_sanitized PRIVATE ${support}_sanitized ${lent})
    add_dependencies(${name}_sanitized keldar_game_folder)
    # The sanitizers make GCC see std::regex's state as maybe uninitialized; the plain build still warns.
    target_compile_options(${name}_sanitized PRIVATE -Wno-maybe-uninitialized)
    add_test(NAME ${dir}_sanitized COMMAND ${name}_sanitized WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${dir}_sanitized PROPERTIES LABELS sanitize TIMEOUT 900 ENVIRONMENT "${sanitize_env}")
  endif()
endfunction()

# Files the build makes in the game folder (absolute paths). The top level lists them, relative to
# the folder, in game-files.txt beside it: the tests, the tools and scripts/run copy only these,
# never the world a game played in the folder has written there.
function(keldar_game_files)
  set_property(GLOBAL APPEND PROPERTY KELDAR_GAME_FILES ${ARGN})
endfunction()
