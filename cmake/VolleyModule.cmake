# volley_library(NAME DIR DEPS...): a static library of every .cpp directly in DIR.
# Sources are globbed so that adding a file needs no edit here.
function(volley_library name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# volley_tests(NAME DIR LIBS...): one GoogleTest executable of every .cpp in DIR.
function(volley_tests name dir)
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} test_fresh_global_state GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE VOLLEY_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             VOLLEY_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# volley_link(TARGET DEPS...): adds dependencies to a library made by volley_library,
# whether it has sources yet or not. The game's folders call into one another (the play
# field asks the reward service, the reward screens read the play field), so their
# libraries may name each other; static libraries allow that.
function(volley_link name)
  get_target_property(kind ${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()
