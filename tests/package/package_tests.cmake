# Tests of what cpack wrote into the build directory (the package presets run
# them after cpack): the Debian packages, or the Windows ZIP, unpacked and
# used by a consumer.
set(consume_args
  -DWORK_DIR=${PROJECT_BINARY_DIR}/package-tests
  -DPACKAGE_DIR=${PROJECT_BINARY_DIR}
  -DVERSION=${PROJECT_VERSION}
  -DCONFIG=$<CONFIG>)
if(MINGW AND CMAKE_CROSSCOMPILING)
  add_test(NAME package.zip_consumer
    COMMAND ${CMAKE_COMMAND} ${consume_args} -DWAY=zip
      -DTOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
      "-DWINE=${CMAKE_CROSSCOMPILING_EMULATOR}"
      -P ${PROJECT_SOURCE_DIR}/tests/package/consume.cmake)
  set_tests_properties(package.zip_consumer PROPERTIES
    ENVIRONMENT "WINEPREFIX=${PROJECT_BINARY_DIR}/wineprefix;WINEDEBUG=-all"
    TIMEOUT 600)
elseif(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME package.deb_consumers
    COMMAND ${CMAKE_COMMAND} ${consume_args} -DWAY=deb
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DCXX_COMPILER=${CMAKE_CXX_COMPILER}
      -P ${PROJECT_SOURCE_DIR}/tests/package/consume.cmake)
  set_tests_properties(package.deb_consumers PROPERTIES
    TIMEOUT 600)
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
        ${PROJECT_BINARY_DIR} ${PROJECT_VERSION}
        ${PROJECT_BINARY_DIR}/package-replacement-test)
    set_tests_properties(package.deb_platform_replacement PROPERTIES TIMEOUT 300)
  endif()
endif()
