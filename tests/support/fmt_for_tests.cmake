# printqualitysettings_fmt_for_tests(<target>): defines <target>, an
# interface target that brings fmt (9 or later) to a test of
# printqualitysettings/fmt.h, as this build can use it. Only the tests take
# fmt: the library and its packages do not depend on it.
#
# fmt is Debian's libfmt-dev, found by find_package. Its compiled library is
# built for Linux against libstdc++, so:
#  - built against libstdc++, the test links fmt::fmt, as a Debian user does;
#  - built against libc++, it takes fmt header-only (fmt::fmt-header-only):
#    the compiled library's std::string is not libc++'s;
#  - cross-built (MinGW-w64), for which Debian has no fmt, or built for
#    another word size than the machine's (g++ -m32), whose fmt package
#    find_package then refuses, it takes fmt header-only from the build
#    machine's headers, copied apart into the
#    build directory: fmt::fmt-header-only would put all of /usr/include,
#    glibc's headers with it, before the cross compiler's own.
#    PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR names the directory that holds
#    fmt/format.h.
function(printqualitysettings_fmt_for_tests target)
  if(NOT CMAKE_CROSSCOMPILING)
    find_package(fmt 9 CONFIG QUIET)
  endif()
  if(NOT fmt_FOUND)
    find_path(PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR fmt/format.h
      NO_CMAKE_FIND_ROOT_PATH
      DOC "The directory of fmt/format.h, for fmt header-only (libfmt-dev)")
    if(NOT PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR)
      message(FATAL_ERROR "fmt's headers not found (libfmt-dev): set "
                          "PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR")
    endif()
    file(STRINGS ${PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR}/fmt/core.h version_line
      REGEX "^#define FMT_VERSION [0-9]+")
    string(REGEX REPLACE "^#define FMT_VERSION " "" version "${version_line}")
    if(NOT version OR version LESS 90000)
      message(FATAL_ERROR "fmt in ${PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR} is "
                          "not fmt 9 or later (FMT_VERSION ${version})")
    endif()
    set(copy ${CMAKE_BINARY_DIR}/fmt-header-only/include)
    file(REMOVE_RECURSE ${copy})
    file(COPY ${PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR}/fmt DESTINATION ${copy})
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES
      INTERFACE_INCLUDE_DIRECTORIES ${copy}
      INTERFACE_COMPILE_DEFINITIONS FMT_HEADER_ONLY=1)
    math(EXPR major "${version} / 10000")
    math(EXPR minor "${version} / 100 % 100")
    math(EXPR patch "${version} % 100")
    message(STATUS "fmt ${major}.${minor}.${patch}, header-only, from "
                   "${PRINTQUALITYSETTINGS_FMT_INCLUDE_DIR}")
    return()
  endif()

  include(CheckCXXSymbolExists)
  check_cxx_symbol_exists(_LIBCPP_VERSION ciso646 PRINTQUALITYSETTINGS_WITH_LIBCXX)
  if(PRINTQUALITYSETTINGS_WITH_LIBCXX)
    set(fmt_target fmt::fmt-header-only)
  else()
    set(fmt_target fmt::fmt)
  endif()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES ${fmt_target})
  message(STATUS "fmt ${fmt_VERSION} from ${fmt_DIR}: ${fmt_target}")
endfunction()
