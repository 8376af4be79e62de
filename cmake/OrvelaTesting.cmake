# orvela_add_gtest(NAME SOURCES... LIBRARIES...): one GoogleTest binary registered with CTest, test by test.

find_package(GTest REQUIRED)
include(GoogleTest)

# Under the sanitizers, what third-party libraries do on purpose is not reported: caches they keep until the
# process ends, and locking the ThreadSanitizer cannot see in uninstrumented code. LSAN_OPTIONS: extra
# LeakSanitizer options for the binary's tests.
set(ORVELA_LSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")
set(ORVELA_TSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/tsan-suppressions.txt")

function(orvela_add_gtest name)
  cmake_parse_arguments(ARG "" "LSAN_OPTIONS" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main orvela_warnings)
  set(environment "")
  if(ORVELA_SANITIZE_ADDRESS)
    set(lsan "suppressions=${ORVELA_LSAN_SUPPRESSIONS}")
    if(ARG_LSAN_OPTIONS)
      string(APPEND lsan ":${ARG_LSAN_OPTIONS}")
    endif()
    set(environment ENVIRONMENT "LSAN_OPTIONS=${lsan}")
  elseif(ORVELA_SANITIZE_THREAD)
    set(environment ENVIRONMENT "TSAN_OPTIONS=suppressions=${ORVELA_TSAN_SUPPRESSIONS}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120 ${environment})
endfunction()
