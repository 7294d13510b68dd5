# licenses/<package>.txt in the Windows package for each Debian package that
# holds one of PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS, or whose headers are
# compiled into pqs.exe (fast_float): which files it covers,
# the package's copyright file (for libstdc++ and libgcc_s: the GPL with the
# GCC Runtime Library Exception; for libwinpthread: its MIT and BSD
# notices), and each license text in /usr/share/common-licenses that the
# copyright file refers to, since a Windows machine has none of them.
find_program(PRINTQUALITYSETTINGS_DPKG_QUERY dpkg-query REQUIRED)
set(licenses_dir ${PROJECT_BINARY_DIR}/licenses)
file(REMOVE_RECURSE ${licenses_dir})

set(license_packages)
foreach(dll IN LISTS PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
  file(REAL_PATH ${dll} dll_path)
  execute_process(COMMAND ${PRINTQUALITYSETTINGS_DPKG_QUERY} -S ${dll_path}
    RESULT_VARIABLE result OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
    message(FATAL_ERROR "No Debian package holds ${dll_path} (dpkg-query -S): "
                        "its license cannot be found")
  endif()
  set(package ${CMAKE_MATCH_1})
  list(APPEND license_packages ${package})
  get_filename_component(dll_name ${dll} NAME)
  list(APPEND ${package}_dlls ${dll_name})
endforeach()
# fast_float is header-only: its code is compiled into pqs.exe.
if(TARGET pqs)
  list(APPEND license_packages libfast-float-dev)
  set(libfast-float-dev_dlls "pqs.exe, which holds fast_float's code")
endif()
list(REMOVE_DUPLICATES license_packages)

foreach(package IN LISTS license_packages)
  set(copyright /usr/share/doc/${package}/copyright)
  if(NOT EXISTS ${copyright})
    message(FATAL_ERROR "${copyright} not found: the license of ${${package}_dlls}")
  endif()
  file(READ ${copyright} text)
  string(REPLACE ";" ", " dlls "${${package}_dlls}")
  set(license "The license of ${dlls}: the copyright file of the Debian package ${package}")
  string(APPEND license ", then the license texts it refers to.\n\n${text}")
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+-]" referred "${text}")
  set(appended)
  foreach(common IN LISTS referred)
    file(REAL_PATH ${common} common_path)
    if(EXISTS ${common_path} AND NOT common_path IN_LIST appended)
      list(APPEND appended ${common_path})
      file(READ ${common_path} common_text)
      string(APPEND license "\n\n==> ${common_path} <==\n\n${common_text}")
    endif()
  endforeach()
  file(WRITE ${licenses_dir}/${package}.txt "${license}")
endforeach()
install(DIRECTORY ${licenses_dir}/ DESTINATION licenses COMPONENT runtime)
