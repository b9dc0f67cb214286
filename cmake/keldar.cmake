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

# One GoogleTest binary per test folder, each test case registered with CTest.
function(keldar_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  # A tool folder can lend its library to the tests of a folder (a global property, since tools are
  # configured before the tests).
  get_property(lent GLOBAL PROPERTY keldar_test_links_${dir})
  # The sources are compiled apart from the program, so that only linking waits for the game
  # folder the tests read, not the compiling.
  add_library(${name}_objects OBJECT ${srcs})
  target_link_libraries(${name}_objects PUBLIC keldar_test_support ${ARGN} ${lent})
  # Linked against the shared game (tests/CMakeLists.txt) and the support's objects, so that no
  # static game library is an input of the program.
  add_executable(${name} $<TARGET_OBJECTS:${name}_objects> $<TARGET_OBJECTS:keldar_test_support>)
  target_link_libraries(${name} PRIVATE kel_game_tests keldar_test_links ${ARGN} ${lent})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  add_dependencies(${name} keldar_game_folder)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;KELDAR_GAME_DIR=${KELDAR_GAME_DIR};KELDAR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               TIMEOUT 300)
endfunction()

# One GoogleTest binary of a rules test folder: it links the rules alone (kel_rules_tests, a shared
# library of the rules' objects) and the rules' test support, no window system.
function(keldar_rules_test_folder dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  string(REPLACE "/" "_" name "test_${dir}")
  # A tool's library lent to the folder links after the shared rules, which keep the only copy of
  # the rules' objects (the library's own copies are never pulled in).
  get_property(lent GLOBAL PROPERTY keldar_test_links_${dir})
  add_library(${name}_objects OBJECT ${srcs})
  target_link_libraries(${name}_objects PUBLIC kel_rules GTest::gtest GTest::gmock ${lent})
  # A fixture shared with the windows' tests takes the rules' folder fixture as its base here.
  target_compile_definitions(${name}_objects PUBLIC KELDAR_RULES_TEST_PROGRAM
    KELDAR_TEST_GAME_DIR="${KELDAR_GAME_DIR}" KELDAR_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_executable(${name} $<TARGET_OBJECTS:${name}_objects> $<TARGET_OBJECTS:keldar_rules_test_support>
    $<TARGET_OBJECTS:keldar_rules_test_main>)
  target_link_libraries(${name} PRIVATE kel_rules_tests GTest::gtest GTest::gmock ${lent})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS_NO_SHARED ON)
  add_dependencies(${name} keldar_game_folder)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES ENVIRONMENT "KELDAR_GAME_DIR=${KELDAR_GAME_DIR};KELDAR_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
               TIMEOUT 300 LABELS rules)
  add_test(NAME ${name}_loads_no_window_system
    COMMAND sh -c "libs=$(ldd \"$1\") && ! printf '%s\\n' \"$libs\" | grep libQt" sh $<TARGET_FILE:${name}>)
endfunction()

# Files the build makes in the game folder (absolute paths). The top level lists them, relative to
# the folder, in game-files.txt beside it: the tests, the tools and scripts/run copy only these,
# never the world a game played in the folder has written there.
function(keldar_game_files)
  set_property(GLOBAL APPEND PROPERTY KELDAR_GAME_FILES ${ARGN})
endfunction()
