# Tests of the release packages: the Windows ZIP that cpack wrote into the
# build directory (the windows-package workflow), or the Debian packages
# that dpkg-buildpackage wrote into <build>/debian (.ci/debian.sh, or the
# commands of docs/packages.md, then ctest --preset package), unpacked and
# used by a consumer. lintian, hardening-check, dpkg-gensymbols and
# autopkgtest check the Debian packages as well (.ci/debian.sh).
include(${CMAKE_CURRENT_LIST_DIR}/consumer_test.cmake)
set(deb_dir ${PROJECT_BINARY_DIR}/debian)
set(package_work ${PROJECT_BINARY_DIR}/package-tests)
if(MINGW AND CMAKE_CROSSCOMPILING)
  set(zip ${PROJECT_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}-win64.zip)
  set(tree ${package_work}/zip/${PROJECT_NAME}-${PROJECT_VERSION}-win64)
  set(zip_environment "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix;WINEDEBUG=-all")
  add_test(NAME package.zip_unpack
    COMMAND sh -c [[rm -rf "$1" && mkdir -p "$1" && cd "$1" && "$2" -E tar xf "$3"]]
      unzip ${package_work}/zip ${CMAKE_COMMAND} ${zip})
  set_tests_properties(package.zip_unpack PROPERTIES FIXTURES_SETUP package_zip_unpacked)

  set(runtime_dll_names)
  foreach(dll IN LISTS PRINTQUALITYSETTINGS_MINGW_RUNTIME_DLLS)
    get_filename_component(name ${dll} NAME)
    list(APPEND runtime_dll_names ${name})
  endforeach()
  list(JOIN runtime_dll_names "," runtime_dll_names)
  set(platform_dlls)
  foreach(platform_library IN ITEMS vintra_lumo tovu_quen)
    list(APPEND platform_dlls "$<TARGET_FILE_NAME:printqualitysettings::${platform_library}>")
  endforeach()
  list(JOIN platform_dlls "," platform_dlls)
  find_program(PRINTQUALITYSETTINGS_STRINGS NAMES ${PRINTQUALITYSETTINGS_MINGW_TRIPLE}-strings strings REQUIRED)
  add_test(NAME package.zip_contents
    COMMAND ${CMAKE_COMMAND}
      -DZIP=${zip} -DTREE=${tree}
      -DVERSION=${PROJECT_VERSION}
      -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
      -DRUNTIME_DLLS=${runtime_dll_names}
      -DPLATFORM_DLLS=${platform_dlls}
      -DPLATFORM_PROVIDER=${PRINTQUALITYSETTINGS_PLATFORM_PROVIDER}
      -DOBJDUMP=${CMAKE_OBJDUMP}
      -DSTRINGS=${PRINTQUALITYSETTINGS_STRINGS}
      -P ${PROJECT_SOURCE_DIR}/tests/package/zip_contents.cmake)
  set_tests_properties(package.zip_contents PROPERTIES
    FIXTURES_REQUIRED package_zip_unpacked)

  # The unpacked tree through CMAKE_PREFIX_PATH, as the README says; the
  # platform as the ZIP's build found it, and, built against an installed
  # platform, also through the hints a consumer gives: the platform's
  # prefixes in the environment's CMAKE_PREFIX_PATH, the tree in the
  # cache's.
  printqualitysettings_consumer_test(package.zip_consumer
    ${PROJECT_SOURCE_DIR}/tests/package/consumer ${package_work}/zip_consumer
    OPTIONS -DCMAKE_PREFIX_PATH=${tree} -DEXPECTED_VERSION=${PROJECT_VERSION}
    ENVIRONMENT ${zip_environment})
  set(zip_consumers package.zip_consumer)
  if(PRINTQUALITYSETTINGS_PLATFORM_PROVIDER STREQUAL "package")
    list(JOIN CMAKE_PREFIX_PATH ":" environment_prefix_path)
    printqualitysettings_consumer_test(package.zip_consumer.hinted
      ${PROJECT_SOURCE_DIR}/tests/package/consumer ${package_work}/zip_consumer_hinted
      OPTIONS -DCMAKE_PREFIX_PATH=${tree} -DEXPECTED_VERSION=${PROJECT_VERSION}
        ${printqualitysettings_platform_hints}
      ENVIRONMENT ${zip_environment} CMAKE_PREFIX_PATH=${environment_prefix_path})
    list(APPEND zip_consumers package.zip_consumer.hinted)
  endif()
  # pqs.exe from the ZIP's bin/, with an installed platform's DLLs on the
  # path.
  add_test(NAME package.zip_pqs
    COMMAND ${CMAKE_COMMAND} -DSTATUS=0 "-DSTDOUT=RENDERINGINTENT_ABSOLUTE" "-DSTDERR="
      -P ${PROJECT_SOURCE_DIR}/tests/support/expect_run.cmake --
      ${CMAKE_CROSSCOMPILING_EMULATOR} ${tree}/bin/pqs.exe list)
  set_tests_properties(package.zip_pqs PROPERTIES
    ENVIRONMENT "${zip_environment};${printqualitysettings_platform_wine_path}")
  set_tests_properties(${zip_consumers} package.zip_pqs PROPERTIES
    FIXTURES_REQUIRED package_zip_unpacked TIMEOUT 600)
elseif(NOT CMAKE_CROSSCOMPILING)
  # The packages' version, the project's with the Debian revision:
  # debian/changelog's latest entry.
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog changelog_head LIMIT_COUNT 1)
  if(NOT changelog_head MATCHES "^printqualitysettings \\((${PROJECT_VERSION}-[0-9]+)\\) ")
    message(FATAL_ERROR "debian/changelog begins '${changelog_head}', not with "
                        "the project's version ${PROJECT_VERSION}-N")
  endif()
  set(deb_version ${CMAKE_MATCH_1})
  # Each package's fields, shlibs and files.
  add_test(NAME package.deb_contents
    COMMAND ${CMAKE_COMMAND} -DPACKAGE_DIR=${deb_dir} -DVERSION=${PROJECT_VERSION}
      -DDEB_VERSION=${deb_version} -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DWORK_DIR=${package_work}/deb_contents
      -P ${PROJECT_SOURCE_DIR}/tests/package/deb_contents.cmake)
  # All unpacked into a scratch root, and used there as under /usr: through
  # find_package and pkg-config (the packages' .pc files name /usr: the root
  # is their sysroot), and pqs run.
  set(root ${package_work}/root)
  set(root_libraries LD_LIBRARY_PATH=${root}/usr/${CMAKE_INSTALL_LIBDIR})
  add_test(NAME package.deb_unpack
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/deb_unpack.sh
      ${deb_dir} ${deb_version} ${root})
  set_tests_properties(package.deb_unpack PROPERTIES FIXTURES_SETUP package_deb_unpacked)
  printqualitysettings_consumer_test(package.deb_find_package_consumer
    ${PROJECT_SOURCE_DIR}/tests/package/consumer ${package_work}/deb_find_package
    OPTIONS -DCMAKE_PREFIX_PATH=${root}/usr -DEXPECTED_VERSION=${PROJECT_VERSION}
    ENVIRONMENT ${root_libraries})
  set_tests_properties(package.deb_find_package_consumer PROPERTIES
    FIXTURES_SETUP package_deb_consumer)
  add_test(NAME package.deb_pkg_config_consumer
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/pkg_config_consumer.sh
      ${package_work}/deb_pkg_config ${root}/usr ${root}/usr/${CMAKE_INSTALL_LIBDIR}
      ${PROJECT_VERSION} ${root})
  set_tests_properties(package.deb_pkg_config_consumer PROPERTIES
    ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER}")
  add_test(NAME package.deb_pqs
    COMMAND ${CMAKE_COMMAND} -DSTATUS=0 "-DSTDOUT=RENDERINGINTENT_ABSOLUTE" "-DSTDERR="
      -P ${PROJECT_SOURCE_DIR}/tests/support/expect_run.cmake -- ${root}/usr/bin/pqs list)
  set_tests_properties(package.deb_pqs PROPERTIES ENVIRONMENT ${root_libraries})
  set_tests_properties(package.deb_find_package_consumer package.deb_pkg_config_consumer
    package.deb_pqs PROPERTIES FIXTURES_REQUIRED package_deb_unpacked)
  # dpkg-shlibdeps on that consumer and on the library.
  add_test(NAME package.deb_shlibdeps
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/deb_shlibdeps.sh
      ${deb_dir} ${deb_version} ${PROJECT_VERSION} ${CMAKE_INSTALL_LIBDIR}
      ${package_work}/deb_find_package/consumer ${package_work}/deb_shlibdeps)
  set_tests_properties(package.deb_shlibdeps PROPERTIES
    FIXTURES_REQUIRED package_deb_consumer)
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
  # The comparison of two builds' packages that .ci/debian.sh makes
  # (debian_compare.sh), refusing copies of these with a difference planted.
  add_test(NAME package.debian_compare.refuse_planted_differences
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/debian_compare_refuses.sh
      ${deb_dir} ${PROJECT_BINARY_DIR}/package-tests/compare-refused)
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
