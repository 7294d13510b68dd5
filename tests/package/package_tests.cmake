# Tests of the release packages (the package presets run them after building
# the packages): the Windows ZIP that cpack wrote into the build directory,
# or the Debian packages that dpkg-buildpackage wrote into <build>/debian
# (the target printqualitysettings_debian_packages), unpacked and used by a
# consumer.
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
  add_test(NAME package.deb_consumers
    COMMAND ${CMAKE_COMMAND} ${consume_args} -DWAY=deb
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -P ${PROJECT_SOURCE_DIR}/tests/package/consume.cmake)
  set_tests_properties(package.deb_consumers PROPERTIES
    TIMEOUT 600)
  # The maintainer every package must name: the source package's.
  file(STRINGS ${PROJECT_SOURCE_DIR}/debian/control maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
  string(REGEX REPLACE "^Maintainer: " "" maintainer "${maintainer}")
  add_test(NAME package.debian_policy
    COMMAND ${CMAKE_COMMAND}
      -DPACKAGE_DIR=${deb_dir}
      -DWORK_DIR=${PROJECT_BINARY_DIR}/package-tests/debian-policy
      -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE
      "-DMAINTAINER=${maintainer}"
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DCONSUMER_SOURCE=${PROJECT_SOURCE_DIR}/tests/package/consumer/consumer.cpp
      -P ${PROJECT_SOURCE_DIR}/tests/package/debian_policy.cmake)
  # The upload as a whole, source package and binary packages: no tag at
  # all, except those kept in an override with its reason.
  find_program(PRINTQUALITYSETTINGS_LINTIAN lintian REQUIRED)
  add_test(NAME package.lintian
    COMMAND sh -c "exec \"$0\" --pedantic --display-info --fail-on error,warning,info,pedantic \"$1\"/*.changes"
      ${PRINTQUALITYSETTINGS_LINTIAN} ${deb_dir})
  set_tests_properties(package.lintian PROPERTIES TIMEOUT 600)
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
        ${deb_dir} ${PROJECT_VERSION}
        ${PROJECT_BINARY_DIR}/package-replacement-test)
    set_tests_properties(package.deb_platform_replacement PROPERTIES TIMEOUT 300)
  endif()
endif()
