# Tests of the release packages: the Windows ZIP that cpack wrote into the
# build directory (the windows-package workflow), or the Debian packages
# that dpkg-buildpackage wrote into <build>/debian (.ci/debian.sh, or the
# commands of docs/packages.md, then ctest --preset package), unpacked and
# used by a consumer. lintian, hardening-check, dpkg-gensymbols and
# autopkgtest check the Debian packages as well (.ci/debian.sh).
set(deb_dir ${PROJECT_BINARY_DIR}/debian)
if(MINGW)
  set(package_dir ${PROJECT_BINARY_DIR})
else()
  set(package_dir ${deb_dir})
endif()
set(consume_args
  -DWORK_DIR=${PROJECT_BINARY_DIR}/package-tests
  -DPACKAGE_DIR=${package_dir}
  -DVERSION=${PROJECT_VERSION}
  -DCONFIG=$<CONFIG>)
if(MINGW AND CMAKE_CROSSCOMPILING)
  include(${PROJECT_SOURCE_DIR}/tests/package/platform_consume_args.cmake)
  add_test(NAME package.zip_consumer
    COMMAND ${CMAKE_COMMAND} ${consume_args} -DWAY=zip
      -DTOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      "-DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}"
      -DOBJDUMP=${CMAKE_OBJDUMP}
      ${platform_consume_args}
      -P ${PROJECT_SOURCE_DIR}/tests/package/consume.cmake)
  set_tests_properties(package.zip_consumer PROPERTIES
    ENVIRONMENT "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix;WINEDEBUG=-all"
    TIMEOUT 600)
  set(runtime_dll_names)
  foreach(dll IN LISTS PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
    get_filename_component(name ${dll} NAME)
    list(APPEND runtime_dll_names ${name})
  endforeach()
  string(REPLACE ";" "," runtime_dll_names "${runtime_dll_names}")
  find_program(PRINTQUALITYSETTINGS_STRINGS NAMES ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-strings strings REQUIRED)
  add_test(NAME package.zip_contents
    COMMAND ${CMAKE_COMMAND}
      -DZIP=${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-win64.zip
      -DWORK_DIR=${PROJECT_BINARY_DIR}/package-tests/zip-contents
      -DVERSION=${PROJECT_VERSION}
      -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
      -DRUNTIME_DLLS=${runtime_dll_names}
      -DOBJDUMP=${CMAKE_OBJDUMP}
      -DSTRINGS=${PRINTQUALITYSETTINGS_STRINGS}
      -P ${PROJECT_SOURCE_DIR}/tests/package/zip_contents.cmake)
elseif(NOT CMAKE_CROSSCOMPILING)
  # The packages' version, the project's with the Debian revision:
  # debian/changelog's latest entry.
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_head LIMIT_COUNT 1)
  if(NOT changelog_head MATCHES "^printqualitysettings \\((${PROJECT_VERSION}-[0-9]+)\\) ")
    message(FATAL_ERROR "debian/changelog begins '${changelog_head}', not with "
                        "the project's version ${PROJECT_VERSION}-N")
  endif()
  set(deb_version ${CMAKE_MATCH_1})
  add_test(NAME package.deb_consumers
    COMMAND ${CMAKE_COMMAND} ${consume_args} -DWAY=deb -DDEB_VERSION=${deb_version}
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -P ${PROJECT_SOURCE_DIR}/tests/package/consume.cmake)
  set_tests_properties(package.deb_consumers PROPERTIES
    TIMEOUT 600)
  # What no packaging tool checks: each -dbgsym package's Multi-Arch and
  # dependency, and the copyright files' license.
  add_test(NAME package.debian_hand_checks
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/debian_hand_checks.sh
      ${deb_dir} ${PROJECT_SOURCE_DIR}/LICENSE)
  # The checks themselves, each refusing the packages with a fault planted.
  add_test(NAME package.debian_hand_checks.refuse_planted_faults
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/debian_hand_checks_refuses.sh
      ${deb_dir} ${PROJECT_SOURCE_DIR}/LICENSE
      ${PROJECT_BINARY_DIR}/package-tests/hand-checks-refused)
  # The source package holds what the source release holds, file for file.
  add_test(NAME package.debian_source
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/debian_source.sh
      ${deb_dir} ${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz
      ${PROJECT_BINARY_DIR}/package-tests/debian-source)
  # With the stand-ins packaged: a real platform package replaces its
  # stand-in through apt, in a scratch root of dpkg and apt.
  find_program(PRINTQUALITYSETTINGS_APT_GET apt-get)
  set(standins_packaged FALSE)
  if(TARGET vintra_lumo)
    get_target_property(imported vintra_lumo IMPORTED)
    if(NOT imported)
      set(standins_packaged TRUE)
    endif()
  endif()
  if(standins_packaged AND PRINTQUALITYSETTINGS_APT_GET)
    add_test(NAME package.deb_platform_replacement
      COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/deb_platform_replacement.sh
        ${deb_dir} ${deb_version}
        ${PROJECT_BINARY_DIR}/package-replacement-test)
    set_tests_properties(package.deb_platform_replacement PROPERTIES TIMEOUT 300)
  endif()
endif()
