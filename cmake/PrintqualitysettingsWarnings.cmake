# printqualitysettings_enable_warnings(<target>)
# Turns on the project's warnings for <target>; they become errors when
# PRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS is on.
function(printqualitysettings_enable_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
    if(PRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE /WX)
    endif()
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
                                             -Wconversion -Wsign-conversion
                                             -Wshadow)
    if(PRINTQUALITYSETTINGS_WARNINGS_AS_ERRORS)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()
