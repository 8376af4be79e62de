# Build switches shared by every target of the project.

if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_orvela_debug_default ON)
else()
  set(_orvela_debug_default OFF)
endif()
option(ORVELA_DEBUG_BUILD "Debug build: enables the recorder's debugging options" ${_orvela_debug_default})
option(ORVELA_SANITIZE_ADDRESS "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ORVELA_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(ORVELA_SANITIZE_ADDRESS AND ORVELA_SANITIZE_THREAD)
  message(FATAL_ERROR "AddressSanitizer and ThreadSanitizer cannot be combined")
endif()

# Warnings apply to our own targets only, never to third-party headers (included as system headers).
add_library(orvela_warnings INTERFACE)
# Designated initializers that leave members at their defaults are intended, hence no
# -Wmissing-field-initializers.
target_compile_options(orvela_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers)

if(ORVELA_SANITIZE_ADDRESS)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(ORVELA_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
