# orvela_add_gtest(NAME SOURCES... LIBRARIES...): one GoogleTest binary registered with CTest, test by test.

find_package(GTest REQUIRED)
include(GoogleTest)

function(orvela_add_gtest name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main orvela_warnings)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()
