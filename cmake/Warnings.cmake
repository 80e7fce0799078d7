# Warnings for our own code only; third-party headers come in as SYSTEM includes.
add_library(ironshift_warnings INTERFACE)
target_compile_options(ironshift_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local
  -Wnon-virtual-dtor -Wno-missing-field-initializers)
if(IRONSHIFT_WERROR)
  target_compile_options(ironshift_warnings INTERFACE -Werror)
endif()
