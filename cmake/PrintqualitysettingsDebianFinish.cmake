# Run by cpack after it wrote the Debian packages (CPACK_POST_BUILD_SCRIPTS):
# gives each package what CPack 3.25 cannot write itself, the way Debian's
# own packages have it:
#   - the Multi-Arch field, from CPACK_PRINTQUALITYSETTINGS_MULTI_ARCH
#     (<package>=<value>; a -dbgsym package has its package's "same");
#   - ldconfig by trigger: CPack gives a package with a shared library in
#     the loader's directories a postinst and a postrm that only call
#     ldconfig; they are replaced by an "activate-noawait ldconfig" trigger;
#   - binaries without the compilers' .comment section, as dh_strip leaves
#     them (CPack has stripped them and kept their debug information in the
#     -dbgsym package, whose .debug files the binaries name by build ID);
#   - in a -dbgsym package, the documentation directory as a link to its
#     package's, which it depends on, and md5sums with relative paths.
# Each package is unpacked with dpkg-deb -R, its md5sums made again, and
# built again, owned by root.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(DPKG_DEB dpkg-deb REQUIRED)
find_program(OBJCOPY objcopy REQUIRED)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${result}): ${command}\n${error}")
  endif()
endfunction()

# The only maintainer scripts CPack writes: a call of ldconfig after a
# shared library was installed or removed.
set(ldconfig_script_pattern
    "^#!/bin/sh\n\nset -e\n\nif \\[ \"\\$1\" = \"(configure|remove)\" \\]; then\n\tldconfig\nfi\n$")

set(packages ${CPACK_PACKAGE_FILES})
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  # The -dbgsym packages beside each package.
  get_filename_component(dir "${deb}" DIRECTORY)
  file(GLOB ddebs "${dir}/*-dbgsym_*.ddeb")
  list(APPEND packages ${ddebs})
endforeach()
list(REMOVE_DUPLICATES packages)

foreach(deb IN LISTS packages)
  get_filename_component(name "${deb}" NAME)
  set(tree "${CPACK_TOPLEVEL_DIRECTORY}/finish/${name}")
  file(REMOVE_RECURSE "${tree}")
  file(MAKE_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}/finish")
  run(${DPKG_DEB} -R "${deb}" "${tree}")
  set(control_dir "${tree}/DEBIAN")
  file(READ "${control_dir}/control" control)
  if(NOT control MATCHES "(^|\n)Package: ([^\n]+)\n")
    message(FATAL_ERROR "${deb}: no Package field")
  endif()
  set(package "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "-dbgsym$" "" of_package "${package}")

  set(multi_arch)
  foreach(entry IN LISTS CPACK_PRINTQUALITYSETTINGS_MULTI_ARCH)
    string(REGEX REPLACE "=.*" "" entry_package "${entry}")
    if(entry_package STREQUAL of_package)
      string(REGEX REPLACE "^[^=]*=" "" multi_arch "${entry}")
    endif()
  endforeach()
  if(NOT multi_arch)
    message(FATAL_ERROR "${deb}: no Multi-Arch value for ${of_package}")
  endif()
  if(NOT package STREQUAL of_package AND NOT multi_arch STREQUAL "same")
    set(multi_arch)  # a -dbgsym package is co-installable only as "same"
  endif()
  if(multi_arch AND NOT control MATCHES "\nMulti-Arch: ")
    string(REGEX REPLACE "(^|\n)(Architecture: [^\n]+\n)" "\\1\\2Multi-Arch: ${multi_arch}\n"
      control "${control}")
    if(NOT control MATCHES "\nMulti-Arch: ${multi_arch}\n")
      message(FATAL_ERROR "${deb}: no Architecture field to put Multi-Arch after")
    endif()
    file(WRITE "${control_dir}/control" "${control}")
  endif()

  set(ldconfig_scripts 0)
  foreach(script postinst postrm)
    if(EXISTS "${control_dir}/${script}")
      file(READ "${control_dir}/${script}" text)
      if(NOT text MATCHES "${ldconfig_script_pattern}")
        message(FATAL_ERROR "${deb}: ${script} does more than call ldconfig:\n${text}")
      endif()
      file(REMOVE "${control_dir}/${script}")
      math(EXPR ldconfig_scripts "${ldconfig_scripts} + 1")
    endif()
  endforeach()
  if(ldconfig_scripts)
    file(WRITE "${control_dir}/triggers" "activate-noawait ldconfig\n")
    file(CHMOD "${control_dir}/triggers"
      PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  endif()

  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${tree}" "${tree}/*")
  list(FILTER files EXCLUDE REGEX "^DEBIAN/")
  list(SORT files)
  if(package STREQUAL of_package)
    foreach(file IN LISTS files)
      if(NOT IS_SYMLINK "${tree}/${file}")
        file(READ "${tree}/${file}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
          run(${OBJCOPY} --remove-section=.comment "${tree}/${file}")
        endif()
      endif()
    endforeach()
  else()
    set(doc_link "usr/share/doc/${package}")
    if(NOT EXISTS "${tree}/${doc_link}")
      file(MAKE_DIRECTORY "${tree}/usr/share/doc")
      file(CREATE_LINK "${of_package}" "${tree}/${doc_link}" SYMBOLIC)
    endif()
    # Debug information is data, not a program.
    foreach(file IN LISTS files)
      if(file MATCHES "\\.debug$")
        file(CHMOD "${tree}/${file}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
      endif()
    endforeach()
  endif()
  set(md5sums)
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK "${tree}/${file}")
      file(MD5 "${tree}/${file}" md5)
      string(APPEND md5sums "${md5}  ${file}\n")
    endif()
  endforeach()
  file(WRITE "${control_dir}/md5sums" "${md5sums}")

  file(REMOVE "${deb}")
  run(${DPKG_DEB} --root-owner-group --build "${tree}" "${deb}")
  file(REMOVE_RECURSE "${tree}")
endforeach()
