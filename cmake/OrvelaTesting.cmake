# orvela_add_gtest(NAME SOURCES... LIBRARIES... [LABELS...] [TIMEOUT SECONDS] [RUN_SERIAL] [WRAPPER COMMAND...]):
# one GoogleTest binary registered with CTest, test by test; with a WRAPPER, as one CTest entry that runs the
# whole binary through that command.

find_package(GTest REQUIRED)
include(GoogleTest)

# Under the sanitizers, what third-party libraries do on purpose is not reported: caches they keep until the
# process ends, and locking the ThreadSanitizer cannot see in uninstrumented code. LSAN_OPTIONS: extra
# LeakSanitizer options for the binary's tests.
set(ORVELA_LSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")
set(ORVELA_TSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/tsan-suppressions.txt")

function(orvela_add_gtest name)
  cmake_parse_arguments(ARG "RUN_SERIAL" "LSAN_OPTIONS;TIMEOUT" "SOURCES;LIBRARIES;LABELS;WRAPPER" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gtest_main orvela_warnings)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  if(ARG_RUN_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  if(ORVELA_SANITIZE_ADDRESS)
    set(lsan "suppressions=${ORVELA_LSAN_SUPPRESSIONS}")
    if(ARG_LSAN_OPTIONS)
      string(APPEND lsan ":${ARG_LSAN_OPTIONS}")
    endif()
    list(APPEND properties ENVIRONMENT "LSAN_OPTIONS=${lsan}")
  elseif(ORVELA_SANITIZE_THREAD)
    list(APPEND properties ENVIRONMENT "TSAN_OPTIONS=suppressions=${ORVELA_TSAN_SUPPRESSIONS}")
  endif()
  if(ARG_WRAPPER)
    add_test(NAME ${name} COMMAND ${ARG_WRAPPER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endif()
endfunction()
