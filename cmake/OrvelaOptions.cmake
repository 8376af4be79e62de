# Build switches shared by every target of the project.

if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_orvela_debug_default ON)
else()
  set(_orvela_debug_default OFF)
endif()
option(ORVELA_DEBUG_BUILD "Debug build: enables the recorder's debugging options" ${_orvela_debug_default})
option(ORVELA_SANITIZE_ADDRESS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVELA_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)
option(ORVELA_WARNINGS_AS_ERRORS "Our own targets fail to build on any warning (continuous integration)" OFF)
option(ORVELA_FUZZ "Build the fuzzers in fuzz/ (clang only), with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ORVELA_FUZZ AND NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "ORVELA_FUZZ needs clang (libFuzzer): configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(ORVELA_FUZZ AND ORVELA_SANITIZE_THREAD)
  message(FATAL_ERROR "The fuzzers run under AddressSanitizer, which cannot be combined with ThreadSanitizer")
endif()

if(ORVELA_SANITIZE_ADDRESS AND ORVELA_SANITIZE_THREAD)
  message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot be combined")
endif()

# Warnings apply to our own targets only, never to third-party headers (included as system headers).
add_library(orvela_warnings INTERFACE)
# Designated initializers that leave members at their defaults are intended, hence no
# -Wmissing-field-initializers.
target_compile_options(orvela_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(ORVELA_WARNINGS_AS_ERRORS)
  target_compile_options(orvela_warnings INTERFACE -Werror)
endif()

if(ORVELA_FUZZ)
  # Every library the fuzzers reach reports its coverage to libFuzzer; only the fuzzers link its main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  # The sanitizer runtime as a shared library, so that the shared libraries (the simulated Mac) link against
  # the same one as the programs; it is found where clang keeps it.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libclang_rt.asan-x86_64.so
    OUTPUT_VARIABLE ORVELA_ASAN_RUNTIME OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(_orvela_runtime_dir "${ORVELA_ASAN_RUNTIME}" DIRECTORY)
  add_link_options(-fsanitize=address,undefined -shared-libasan "LINKER:-rpath,${_orvela_runtime_dir}")
elseif(ORVELA_SANITIZE_ADDRESS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(ORVELA_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
