# printqualitysettings::warnings: an INTERFACE target that carries the
# project's warnings, errors when PRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS is
# on. Each of the project's targets links it PRIVATE through
# $<BUILD_INTERFACE:...>, so it never reaches an export or a consumer.
if(NOT TARGET printqualitysettings_warnings)
  add_library(printqualitysettings_warnings INTERFACE)
  add_library(printqualitysettings::warnings ALIAS printqualitysettings_warnings)
  if(MSVC)
    target_compile_options(printqualitysettings_warnings INTERFACE /W4)
    if(PRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS)
      target_compile_options(printqualitysettings_warnings INTERFACE /WX)
    endif()
  else()
    target_compile_options(printqualitysettings_warnings INTERFACE
      -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion -Wshadow)
    if(PRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS)
      target_compile_options(printqualitysettings_warnings INTERFACE -Werror)
    endif()
  endif()
endif()
