# Warnings for our own code only; third-party headers come in as SYSTEM includes.
add_library(ironshift_warnings INTERFACE)
target_compile_options(ironshift_warnings INTERFACE -Wall -Wextra -Wpedantic
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
# g++ 12 at -O3 reports std::string copies as overlapping (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(ironshift_warnings INTERFACE -Wshadow=local -Wno-restrict -Wno-stringop-overflow)
endif()
if(IRONSHIFT_WERROR)
  target_compile_options(ironshift_warnings INTERFACE -Werror)
endif()
