# Builds and runs a consumer of the library in one of the ways a user takes
# it in, each in a fresh WORK_DIR:
#   cmake -DWAY=<way> -DWORK_DIR=... [variables of the way] -P consume.cmake
#
#   install         installs the build tree BUILD_DIR into PREFIX, checks
#                   that no file of the Debian packages' own is among what
#                   it installed, and runs the installed pqs, if there is
#                   one
#   find_package    consumer/ against the tree at PREFIX, through
#                   find_package, given no hint of the platform's (its
#                   consumer and fmt_consumer, which takes fmt as well)
#   examples        EXAMPLES_SOURCE (examples/) on its own against the tree
#                   at PREFIX, through find_package, and each example run by
#                   its tests
#   pkg_config      consumer.cpp compiled as the README shows, with the
#                   pkg-config files of the tree at PREFIX (libraries in
#                   LIBDIR), and run as the README says
#   subproject      subproject/ with the source tree LIBRARY_SOURCE taken in
#                   by HOW (add_subdirectory or FetchContent); INSTALL=ON
#                   asks for the library's install rules, otherwise there
#                   must be none; PARENT_PLATFORM=ON: the consumer has
#                   vintra_lumo and tovu_quen targets of its own, which the
#                   library must link (on Windows with their own version
#                   resources, which must stay theirs); PLATFORM_PROVIDER:
#                   the library's PRINTQUALITYSETTINGS_PLATFORM_PROVIDER
#   platform_alone  platform_alone/: LIBRARY_SOURCE's platform/ taken in by
#                   a project without a version, the stand-ins numbered
#                   VERSION
#   deb             the Debian packages in PACKAGE_DIR (dpkg-buildpackage):
#                   names, fields and contents, then unpacked into a scratch
#                   root and used through find_package and pkg-config, and
#                   pqs run; dpkg-shlibdeps on what is built against them
#   zip             the Windows ZIP in PACKAGE_DIR: its layout (the platform's
#                   files only when they are the stand-ins), PLATFORM.txt and
#                   the DLLs the library imports (PLATFORM_DLLS), then a
#                   consumer cross-built against it with TOOLCHAIN_FILE
#                   through CMAKE_PREFIX_PATH (against an installed platform
#                   once with no hint and once with the build's) and run
#                   under WINE, and pqs.exe run
#
# Built against an installed platform (PRINTQUALITYSETTINGS_PLATFORM_PROVIDER
# package): its libraries (on Windows its DLLs), and any .pc files beside
# them, are in PLATFORM_LIBRARY_DIRS (":"-separated); the sub-projects find
# it as the library's build did, with every hint that build was given:
# PLATFORM_PREFIX_PATH (":"-separated) and <name>_DIR, <name>_ROOT,
# <name>_INCLUDE_DIR, <name>_LIBRARY and <name>_DLL for vintra_lumo and
# tovu_quen.
#
# SKIP_INSTALL_RPATH: the tested build installs its binaries without a
# RUNPATH (CMAKE_SKIP_INSTALL_RPATH, as a distribution's package build does
# for /usr); the installed library and programs then find the libraries in
# PREFIX/LIBDIR only where the loader is shown them (LD_LIBRARY_PATH).
#
# Consumers are built with the compiler and flags of the tested build
# (CXX_COMPILER, CXX_FLAGS, EXE_LINKER_FLAGS, CONFIG), so that a sanitizer
# build links a sanitized consumer; cross-built for Windows, with
# TOOLCHAIN_FILE, and run with EMULATOR (Wine), which finds the DLLs through
# WINEPATH; RC_COMPILER (windres) reads the version resources back and
# OBJDUMP the import tables. VERSION is the project's version, which every
# package must report and version.h must hold.

cmake_minimum_required(VERSION 3.21)
set(tests_dir ${CMAKE_CURRENT_LIST_DIR})
include(${tests_dir}/../../cmake/scripts/script_support.cmake)
require_variables(WAY WORK_DIR)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

string(REPLACE ":" ";" platform_library_dirs "${PLATFORM_LIBRARY_DIRS}")
# What the sub-projects are told of the platform.
set(platform_hints)
if(PLATFORM_PREFIX_PATH)
  string(REPLACE ":" ";" prefix_path "${PLATFORM_PREFIX_PATH}")
  list(APPEND platform_hints "-DCMAKE_PREFIX_PATH=${prefix_path}")
endif()
foreach(library IN ITEMS vintra_lumo tovu_quen)
  foreach(hint IN ITEMS DIR ROOT INCLUDE_DIR LIBRARY DLL)
    if(${library}_${hint})
      list(APPEND platform_hints "-D${library}_${hint}=${${library}_${hint}}")
    endif()
  endforeach()
endforeach()
if(SKIP_INSTALL_RPATH AND PREFIX AND LIBDIR)
  set(ENV{LD_LIBRARY_PATH} ${PREFIX}/${LIBDIR})
endif()

function(run)
  cmake_parse_arguments(arg "" "OUTPUT" "" ${ARGN})
  if(arg_OUTPUT)
    execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} RESULT_VARIABLE result
      OUTPUT_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
  else()
    execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} RESULT_VARIABLE result)
  endif()
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${arg_UNPARSED_ARGUMENTS}")
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

# set_wine_path(<dir>...): WINEPATH naming the directories, where Wine
# looks for the DLLs a program loads.
function(set_wine_path)
  set(wine_path)
  foreach(dir IN LISTS ARGN)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND wine_path "${dir}")
  endforeach()
  list(JOIN wine_path ";" wine_path)
  set(ENV{WINEPATH} "${wine_path}")
endfunction()

# run_program(<program> [<argument>...] [OUTPUT <var>] [DLL_DIRS <dir>...])
# Runs a program of the consumer's platform: under EMULATOR, with DLL_DIRS
# (and the program's own directory) in WINEPATH, when there is one.
function(run_program program)
  cmake_parse_arguments(arg "" "OUTPUT" "DLL_DIRS" ${ARGN})
  set(output_args)
  if(arg_OUTPUT)
    set(output_args OUTPUT output)
  endif()
  if(EMULATOR)
    set_wine_path(${arg_DLL_DIRS})
    run(${EMULATOR} ${program} ${arg_UNPARSED_ARGUMENTS} ${output_args})
    unset(ENV{WINEPATH})
  else()
    run(${program} ${arg_UNPARSED_ARGUMENTS} ${output_args})
  endif()
  if(arg_OUTPUT)
    set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
  endif()
endfunction()

set(config_args)
if(CONFIG)
  set(config_args --config ${CONFIG})
endif()
set(compiler_args)
if(TOOLCHAIN_FILE)
  set(compiler_args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE})
elseif(CXX_COMPILER)
  set(compiler_args -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
                    "-DCMAKE_EXE_LINKER_FLAGS=${EXE_LINKER_FLAGS}")
endif()
# How a consumer's find_package finds the tree at PREFIX, as the README
# says: cross-building too, where the toolchain file makes each prefix of
# CMAKE_PREFIX_PATH a root of its own.
set(package_hint -DCMAKE_PREFIX_PATH=${PREFIX})
# Where a consumer's build puts its programs: the toolchain file's bin/.
set(program_dir)
set(exe_suffix)
if(TOOLCHAIN_FILE)
  set(program_dir /bin)
  set(exe_suffix .exe)
endif()

# consume_with_find_package(<dir> <version> [configure arguments...]):
# configures and builds consumer/ in <dir>, requiring the package's version to
# be <version>; the consumers are <dir>/consumer and <dir>/fmt_consumer.
function(consume_with_find_package dir version)
  run(${CMAKE_COMMAND} -S ${tests_dir}/consumer -B ${dir}
      -DCMAKE_BUILD_TYPE=${CONFIG} -DEXPECTED_VERSION=${version} ${ARGN})
  run(${CMAKE_COMMAND} --build ${dir} ${config_args})
endfunction()

# consume_with_pkg_config(<dir> <prefix> <library dir> <version>
#                         [SYSROOT <root>]):
# with the pkg-config files of the tree at <prefix>, whose libraries are in
# <library dir>, compiles consumer.cpp into <dir>/consumer as the README
# shows, the version it checks taken from pkg-config, and runs it as the
# README says: LD_LIBRARY_PATH naming every directory that pkg-config's -L
# flags name. With a SYSROOT (the files name /usr, the tree lies under
# <root>), linking also needs -Wl,-rpath-link to the libraries' directory.
function(consume_with_pkg_config dir prefix library_dir version)
  cmake_parse_arguments(arg "" "SYSROOT" "" ${ARGN})
  find_program(PKG_CONFIG NAMES pkg-config pkgconf REQUIRED)
  set(pc_path ${library_dir}/pkgconfig)
  foreach(dir IN LISTS platform_library_dirs)
    string(APPEND pc_path ":${dir}/pkgconfig")
  endforeach()
  set(ENV{PKG_CONFIG_PATH} ${pc_path})
  if(arg_SYSROOT)
    set(ENV{PKG_CONFIG_SYSROOT_DIR} ${arg_SYSROOT})
  endif()
  run(${PKG_CONFIG} --modversion printqualitysettings OUTPUT pc_version)
  if(NOT pc_version STREQUAL version)
    message(FATAL_ERROR "printqualitysettings.pc is version ${pc_version}, expected ${version}")
  endif()
  # Each file names the tree where it lies, wherever the tree was installed.
  foreach(package IN ITEMS printqualitysettings vintra_lumo tovu_quen)
    if(NOT EXISTS ${library_dir}/pkgconfig/${package}.pc)
      continue()  # a platform installed apart
    endif()
    foreach(variable_and_dir IN ITEMS libdir=${library_dir} includedir=${prefix}/include)
      string(REGEX REPLACE "=.*" "" variable ${variable_and_dir})
      string(REGEX REPLACE "^[^=]*=" "" expected ${variable_and_dir})
      run(${PKG_CONFIG} --variable=${variable} ${package} OUTPUT value)
      file(REAL_PATH "${value}" value)
      file(REAL_PATH "${expected}" expected)
      if(NOT value STREQUAL expected)
        message(FATAL_ERROR "${package}.pc: ${variable} is ${value}, expected ${expected}")
      endif()
    endforeach()
  endforeach()
  run(${PKG_CONFIG} --cflags --libs printqualitysettings OUTPUT flags)
  message(STATUS "pkg-config --cflags --libs printqualitysettings: ${flags}")
  file(MAKE_DIRECTORY ${dir})
  if(NOT CXX_COMPILER)
    set(CXX_COMPILER c++)
  endif()
  set(rpath_link)
  if(arg_SYSROOT)
    set(rpath_link "-Wl,-rpath-link,${library_dir}")
  endif()
  unset(ENV{LD_LIBRARY_PATH})
  run(sh -c "${CXX_COMPILER} -std=c++17 ${CXX_FLAGS} -o '${dir}/consumer' \
'${tests_dir}/consumer/consumer.cpp' \
-DEXPECTED_VERSION=\"\\\"$(${PKG_CONFIG} --modversion printqualitysettings)\\\"\" \
$(${PKG_CONFIG} --cflags --libs printqualitysettings) ${rpath_link} ${EXE_LINKER_FLAGS}")
  if(arg_SYSROOT)
    # pkg-config leaves the system's directories out; under a sysroot the
    # libraries are in the sysroot's.
    set(search_path ${library_dir})
  else()
    run(${PKG_CONFIG} --libs-only-L printqualitysettings OUTPUT library_flags)
    string(REGEX MATCHALL "-L[^ ]+" library_flags "${library_flags}")
    list(TRANSFORM library_flags REPLACE "^-L" "")
    list(JOIN library_flags ":" search_path)
  endif()
  set(ENV{LD_LIBRARY_PATH} "${search_path}")
  run(${dir}/consumer)
  unset(ENV{LD_LIBRARY_PATH})
  unset(ENV{PKG_CONFIG_SYSROOT_DIR})
endfunction()

# check_version_resource(<binary> <description> <version> <product>): the
# binary has exactly one version resource, and it says <description>,
# <version> and <product>, as RC_COMPILER reads it back.
function(check_version_resource binary description version product)
  run_tool(resources ${RC_COMPILER} --input ${binary} --input-format coff
           --output-format rc)
  string(REGEX MATCHALL "VERSIONINFO" version_infos "${resources}")
  list(LENGTH version_infos count)
  get_filename_component(name ${binary} NAME)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${name} has ${count} version resources:\n${resources}")
  endif()
  foreach(key_and_value "FileDescription|${description}" "FileVersion|${version}"
                        "ProductName|${product}")
    string(REPLACE "|" ";" key_and_value "${key_and_value}")
    list(GET key_and_value 0 key)
    list(GET key_and_value 1 value)
    if(NOT resources MATCHES "VALUE \"${key}\", \"([^\"]*)\"")
      message(FATAL_ERROR "${name} has no ${key}:\n${resources}")
    endif()
    if(NOT CMAKE_MATCH_1 STREQUAL value)
      message(FATAL_ERROR "${name} calls itself ${key} '${CMAKE_MATCH_1}', not '${value}'")
    endif()
  endforeach()
  message(STATUS "${name}: ${description}, ${version}")
endfunction()

if(WAY STREQUAL "install")
  file(REMOVE_RECURSE ${PREFIX})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} ${config_args})
  # Only the library's own files: what a Debian package alone carries (the
  # lintian overrides, its copyright file and changelog.gz) comes from
  # debian/.
  file(GLOB_RECURSE debian_only RELATIVE ${PREFIX}
    ${PREFIX}/share/lintian/* ${PREFIX}/share/doc/*/copyright ${PREFIX}/share/doc/*/changelog*)
  if(debian_only)
    message(FATAL_ERROR "cmake --install put files of the Debian packages in ${PREFIX}: ${debian_only}")
  endif()
  # The installed command finds the libraries by itself (on Windows beside
  # it, the platform's where they were found; from a build without install
  # RUNPATHs, where LD_LIBRARY_PATH shows them).
  if(EXISTS ${PREFIX}/bin/pqs${exe_suffix})
    run_program(${PREFIX}/bin/pqs${exe_suffix} list OUTPUT listing
      DLL_DIRS ${platform_library_dirs})
    if(NOT listing MATCHES "RENDERINGINTENT_ABSOLUTE")
      message(FATAL_ERROR "pqs list printed:\n${listing}")
    endif()
  endif()

elseif(WAY STREQUAL "find_package")
  consume_with_find_package(${WORK_DIR}/build ${VERSION} ${package_hint} ${compiler_args})
  foreach(consumer IN ITEMS consumer fmt_consumer)
    run_program(${WORK_DIR}/build${program_dir}/${consumer}${exe_suffix}
      DLL_DIRS ${PREFIX}/bin ${platform_library_dirs})
  endforeach()

elseif(WAY STREQUAL "examples")
  set(build ${WORK_DIR}/build)
  run(${CMAKE_COMMAND} -S ${EXAMPLES_SOURCE} -B ${build} -DCMAKE_BUILD_TYPE=${CONFIG}
      ${package_hint} ${compiler_args})
  run(${CMAKE_COMMAND} --build ${build} ${config_args})
  # The examples' own tests run each one (under EMULATOR, which the
  # toolchain file names).
  set_wine_path(${PREFIX}/bin ${platform_library_dirs})
  set(ctest_config_args)
  if(CONFIG)
    set(ctest_config_args -C ${CONFIG})
  endif()
  run(${CMAKE_CTEST_COMMAND} --test-dir ${build} --output-on-failure --no-tests=error
      --timeout 120 ${ctest_config_args})
  unset(ENV{WINEPATH})

elseif(WAY STREQUAL "pkg_config")
  consume_with_pkg_config(${WORK_DIR} ${PREFIX} ${PREFIX}/${LIBDIR} ${VERSION})

elseif(WAY STREQUAL "subproject")
  set(ask)
  if(INSTALL)
    set(ask -DPRINTQUALITYSETTINGS_INSTALL=ON)
  endif()
  if(PARENT_PLATFORM)
    list(APPEND ask -DPARENT_PLATFORM=ON)
  endif()
  if(PLATFORM_PROVIDER)
    list(APPEND ask -DPRINTQUALITYSETTINGS_PLATFORM_PROVIDER=${PLATFORM_PROVIDER})
  endif()
  if(PLATFORM_PROVIDER STREQUAL "package" AND NOT PARENT_PLATFORM)
    list(APPEND ask ${platform_hints})
  endif()
  set(build ${WORK_DIR}/build)
  run(${CMAKE_COMMAND} -S ${tests_dir}/subproject -B ${build}
      -DCMAKE_BUILD_TYPE=${CONFIG} -DPRINTQUALITYSETTINGS_SOURCE=${LIBRARY_SOURCE}
      -DHOW=${HOW} ${ask} ${compiler_args})
  # The build's output is kept: a linker that merges two version resources
  # into one binary says so and goes on.
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} ${config_args}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message("${output}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the consumer's build failed (${result})")
  endif()
  if(output MATCHES "[^\n]*rsrc merge failure[^\n]*")
    message(FATAL_ERROR "the linker merged version resources: ${CMAKE_MATCH_0}")
  endif()
  run_program(${build}${program_dir}/consumer${exe_suffix}
    DLL_DIRS ${platform_library_dirs})
  if(PARENT_PLATFORM AND TOOLCHAIN_FILE)
    # The library imports the parent's DLLs, and each keeps the parent's own
    # version resource, the library's its own.
    run_tool(imports ${OBJDUMP} -p ${build}/bin/libprintqualitysettings.dll)
    foreach(library IN ITEMS vintra_lumo tovu_quen)
      if(NOT imports MATCHES "DLL Name: libparent_${library}\\.dll")
        message(FATAL_ERROR "libprintqualitysettings.dll does not import the "
                            "parent's libparent_${library}.dll")
      endif()
      check_version_resource(${build}/bin/libparent_${library}.dll
        "The parent's own ${library}" 9.8.7 parent)
    endforeach()
    check_version_resource(${build}/bin/libprintqualitysettings.dll
      "Print-quality settings: names, text forms and wire form" ${VERSION}
      printqualitysettings)
  elseif(PARENT_PLATFORM)
    # The loader maps the consumer's own platform files.
    run(ldd ${build}/consumer OUTPUT loaded)
    foreach(library IN ITEMS vintra_lumo tovu_quen)
      if(NOT loaded MATCHES "libparent_${library}\\.so => ${build}/")
        message(FATAL_ERROR "the consumer does not load its own ${library}:\n${loaded}")
      endif()
      if(loaded MATCHES "lib${library}\\.so")
        message(FATAL_ERROR "the consumer loads a second ${library}:\n${loaded}")
      endif()
    endforeach()
  endif()
  # The consumer installs nothing of its own: whatever lands in the prefix
  # comes from the library's install rules.
  run(${CMAKE_COMMAND} --install ${build} --prefix ${WORK_DIR}/installed
      ${config_args})
  file(GLOB_RECURSE installed RELATIVE ${WORK_DIR}/installed ${WORK_DIR}/installed/*)
  if(INSTALL)
    if(NOT installed MATCHES "printqualitysettingsConfig.cmake")
      message(FATAL_ERROR "asked for, the install rules installed only: ${installed}")
    endif()
  elseif(installed)
    message(FATAL_ERROR "installed without being asked: ${installed}")
  endif()

elseif(WAY STREQUAL "platform_alone")
  set(build ${WORK_DIR}/build)
  run(${CMAKE_COMMAND} -S ${tests_dir}/platform_alone -B ${build}
      -DCMAKE_BUILD_TYPE=${CONFIG} -DPRINTQUALITYSETTINGS_SOURCE=${LIBRARY_SOURCE}
      -DEXPECTED_VERSION=${VERSION} ${compiler_args})
  run(${CMAKE_COMMAND} --build ${build} ${config_args})
  run_program(${build}${program_dir}/uses_platform${exe_suffix})
  if(TOOLCHAIN_FILE)
    foreach(library_and_description
        "vintra_lumo|Stand-in for the messaging runtime"
        "tovu_quen|Stand-in for the diagnostics library")
      string(REPLACE "|" ";" library_and_description "${library_and_description}")
      list(GET library_and_description 0 library)
      list(GET library_and_description 1 description)
      # A stand-in is the library's product, whoever takes it in.
      check_version_resource(${build}/bin/lib${library}.dll "${description}"
        ${VERSION} printqualitysettings)
    endforeach()
  endif()

elseif(WAY STREQUAL "deb")
  # PACKAGE_DIR, VERSION, DEB_VERSION (the packages' version, VERSION-N),
  # LIBDIR (the library directory under /usr).
  require_variables(DEB_VERSION)
  run(dpkg --print-architecture OUTPUT arch)
  set(packages
    libprintqualitysettings1 libprintqualitysettings-dev pqs
    libvintra-lumo-standin1 libvintra-lumo-standin-dev
    libtovu-quen-standin1 libtovu-quen-standin-dev)
  # What each package must hold, a regular expression per line of
  # `dpkg-deb -c`'s paths (DEBIAN/<file>: a control file), and the packages
  # each of its relationship fields must name.
  set(lib usr/${LIBDIR})
  set(libprintqualitysettings1_files
    "${lib}/libprintqualitysettings\\.so\\.1$"
    "${lib}/libprintqualitysettings\\.so\\.${VERSION}$"
    "DEBIAN/shlibs")
  set(libprintqualitysettings1_depends libc6 libstdc\\+\\+6 libvintra-lumo1 libtovu-quen1)
  set(libprintqualitysettings-dev_files
    "${lib}/libprintqualitysettings\\.so$"
    "usr/include/printqualitysettings/printqualitysettings\\.h$"
    "usr/include/printqualitysettings/enumerators\\.h$"
    "usr/include/printqualitysettings/fmt\\.h$"
    "usr/include/printqualitysettings/version\\.h$"
    "${lib}/cmake/printqualitysettings/printqualitysettingsConfig\\.cmake$"
    "${lib}/cmake/printqualitysettings/printqualitysettingsConfigVersion\\.cmake$"
    "${lib}/cmake/printqualitysettings/printqualitysettingsTargets\\.cmake$"
    "${lib}/cmake/printqualitysettings/Findvintra_lumo\\.cmake$"
    "${lib}/cmake/printqualitysettings/Findtovu_quen\\.cmake$"
    "${lib}/pkgconfig/printqualitysettings\\.pc$")
  set(libprintqualitysettings-dev_depends
    "libprintqualitysettings1 \\(= ${DEB_VERSION}\\)" libvintra-lumo-dev libtovu-quen-dev)
  set(pqs_files "usr/bin/pqs$")
  # pqs runs only on the stand-ins it was built against.
  set(pqs_depends libc6 libstdc\\+\\+6 "libprintqualitysettings1 \\(>= ${VERSION}\\)"
    "libvintra-lumo-standin1 \\(= ${DEB_VERSION}\\)" "libtovu-quen-standin1 \\(= ${DEB_VERSION}\\)")
  # Each stand-in: <library> <real package stem> <header>.
  foreach(standin
      "vintra_lumo;vintra-lumo;kiv/vintra/lumo/byte_stream\\.h"
      "tovu_quen;tovu-quen;tovu_quen/tovu_quen\\.h")
    list(GET standin 0 library)
    list(GET standin 1 real)
    list(GET standin 2 header)
    set(runtime lib${real}-standin1)
    set(dev lib${real}-standin-dev)
    set(${runtime}_files
      "${lib}/lib${library}\\.so\\.1$" "${lib}/lib${library}\\.so\\.${VERSION}$"
      "DEBIAN/shlibs")
    set(${runtime}_depends libc6 libstdc\\+\\+6)
    set(${runtime}_provides "lib${real}1 \\(= ${DEB_VERSION}\\)")
    set(${runtime}_conflicts lib${real}1)
    set(${runtime}_replaces lib${real}1)
    # What is built against the stand-in depends on the real package.
    set(${runtime}_shlibs "lib${library} 1 lib${real}1")
    set(${dev}_files
      "${lib}/lib${library}\\.so$" "usr/include/${header}$"
      "${lib}/cmake/${library}/${library}Config\\.cmake$"
      "${lib}/cmake/${library}/${library}ConfigVersion\\.cmake$"
      "${lib}/pkgconfig/${library}\\.pc$")
    set(${dev}_depends "${runtime} \\(= ${DEB_VERSION}\\)")
    set(${dev}_provides "lib${real}-dev \\(= ${DEB_VERSION}\\)")
    set(${dev}_conflicts lib${real}-dev)
    set(${dev}_replaces lib${real}-dev)
  endforeach()

  set(root ${WORK_DIR}/root)
  set(claimed_by_all)
  foreach(package IN LISTS packages)
    set(deb ${PACKAGE_DIR}/${package}_${DEB_VERSION}_${arch}.deb)
    if(NOT EXISTS ${deb})
      message(FATAL_ERROR "no ${deb} (build the packages first)")
    endif()
    foreach(field_and_value Package=${package} Version=${DEB_VERSION} Architecture=${arch})
      string(REGEX REPLACE "=.*" "" field ${field_and_value})
      string(REGEX REPLACE "^[^=]*=" "" expected ${field_and_value})
      run(dpkg-deb -f ${deb} ${field} OUTPUT value)
      if(NOT value STREQUAL expected)
        message(FATAL_ERROR "${deb}: ${field} is '${value}', expected '${expected}'")
      endif()
    endforeach()
    foreach(field Depends Provides Conflicts Replaces)
      string(TOLOWER ${field} suffix)
      run(dpkg-deb -f ${deb} ${field} OUTPUT value)
      foreach(wanted IN LISTS ${package}_${suffix})
        if(NOT value MATCHES "(^|, )${wanted}( \\(|,|$)")
          message(FATAL_ERROR "${deb}: ${field} '${value}' lacks ${wanted}")
        endif()
      endforeach()
      # fmt.h is for the callers that include it, which bring fmt.
      if(field STREQUAL "Depends" AND value MATCHES "fmt")
        message(FATAL_ERROR "${deb}: Depends '${value}' names fmt")
      endif()
    endforeach()
    # The control files' names (`dpkg-deb -I`), then the data's.
    run(dpkg-deb -I ${deb} OUTPUT control)
    string(APPEND control "\n")
    run(dpkg-deb -c ${deb} OUTPUT listing)
    string(REGEX REPLACE "[^\n]* \\./" "" paths "${listing}")
    string(REGEX REPLACE " -> [^\n]*" "" paths "${paths}")
    string(REPLACE "\n" ";" paths "${paths}")
    if(DEFINED ${package}_shlibs)
      file(MAKE_DIRECTORY ${WORK_DIR}/control/${package})
      run(dpkg-deb -e ${deb} ${WORK_DIR}/control/${package})
      file(READ ${WORK_DIR}/control/${package}/shlibs shlibs)
      string(STRIP "${shlibs}" shlibs)
      if(NOT shlibs STREQUAL "${${package}_shlibs}")
        message(FATAL_ERROR "${deb}: shlibs is '${shlibs}', expected '${${package}_shlibs}'")
      endif()
    endif()
    foreach(wanted IN LISTS ${package}_files)
      if(wanted MATCHES "^DEBIAN/(.*)")
        set(control_file ${CMAKE_MATCH_1})
        if(NOT control MATCHES " ${control_file} *\n")
          message(FATAL_ERROR "${deb} has no control file ${control_file}:\n${control}")
        endif()
        continue()
      endif()
      set(found FALSE)
      foreach(path IN LISTS paths)
        if(path MATCHES "^${wanted}")
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        message(FATAL_ERROR "${deb} lacks ${wanted}; it holds:\n${listing}")
      endif()
    endforeach()
    # No file in two packages.
    foreach(path IN LISTS paths)
      if(NOT path MATCHES "/$" AND path IN_LIST claimed_by_all)
        message(FATAL_ERROR "${path} is in two packages (one is ${package})")
      endif()
    endforeach()
    list(APPEND claimed_by_all ${paths})
    run(dpkg-deb -x ${deb} ${root})
  endforeach()

  set(library_dir ${root}/usr/${LIBDIR})
  set(ENV{LD_LIBRARY_PATH} ${library_dir})
  consume_with_find_package(${WORK_DIR}/find_package ${VERSION}
    -DCMAKE_PREFIX_PATH=${root}/usr ${compiler_args})
  run(${WORK_DIR}/find_package/consumer)
  run(${WORK_DIR}/find_package/fmt_consumer)
  # The packages' pkg-config files name /usr: the scratch root is their sysroot.
  consume_with_pkg_config(${WORK_DIR}/pkg_config ${root}/usr ${library_dir} ${VERSION}
    SYSROOT ${root})
  set(ENV{LD_LIBRARY_PATH} ${library_dir})
  run(${root}/usr/bin/pqs list OUTPUT listing)
  if(NOT listing MATCHES "RENDERINGINTENT_ABSOLUTE")
    message(FATAL_ERROR "pqs list printed:\n${listing}")
  endif()

  # dpkg-shlibdeps, in a tree of the packages as a package build sees them
  # (debian/<package>/), on the consumer and on the library itself: what is
  # built against the packages depends on the real platform packages, never
  # on a stand-in.
  set(shlibdeps_dir ${WORK_DIR}/shlibdeps)
  file(MAKE_DIRECTORY ${shlibdeps_dir}/debian)
  foreach(package IN LISTS packages)
    run(dpkg-deb -R ${PACKAGE_DIR}/${package}_${DEB_VERSION}_${arch}.deb
        ${shlibdeps_dir}/debian/${package})
  endforeach()
  file(COPY ${WORK_DIR}/find_package/consumer
    DESTINATION ${shlibdeps_dir}/debian/consumer/usr/bin)
  file(MAKE_DIRECTORY ${shlibdeps_dir}/debian/consumer/DEBIAN)
  file(WRITE ${shlibdeps_dir}/debian/control "")
  foreach(binary_and_needs
      "consumer/usr/bin/consumer|libprintqualitysettings1;libvintra-lumo1"
      "libprintqualitysettings1/${lib}/libprintqualitysettings.so.${VERSION}|libvintra-lumo1;libtovu-quen1")
    string(REPLACE "|" ";" binary_and_needs "${binary_and_needs}")
    list(POP_FRONT binary_and_needs binary)
    run(${CMAKE_COMMAND} -E chdir ${shlibdeps_dir}
        dpkg-shlibdeps -O debian/${binary} OUTPUT shlibdeps)
    message(STATUS "dpkg-shlibdeps ${binary}: ${shlibdeps}")
    foreach(wanted IN LISTS binary_and_needs)
      if(NOT shlibdeps MATCHES "[=,] ?${wanted}( |,|$)")
        message(FATAL_ERROR "dpkg-shlibdeps on ${binary} does not name ${wanted}: ${shlibdeps}")
      endif()
    endforeach()
    if(shlibdeps MATCHES "standin")
      message(FATAL_ERROR "dpkg-shlibdeps on ${binary} names a stand-in: ${shlibdeps}")
    endif()
  endforeach()

elseif(WAY STREQUAL "zip")
  # PACKAGE_DIR, VERSION, TOOLCHAIN_FILE, WINE, OBJDUMP, PLATFORM_DLLS;
  # against an installed platform PLATFORM_PROVIDER, PLATFORM_LIBRARY_DIRS
  # and the hints.
  require_variables(PACKAGE_DIR VERSION TOOLCHAIN_FILE WINE OBJDUMP PLATFORM_DLLS)
  set(zip ${PACKAGE_DIR}/printqualitysettings-${VERSION}-win64.zip)
  if(NOT EXISTS ${zip})
    message(FATAL_ERROR "no ${zip} (run cpack in ${PACKAGE_DIR} first)")
  endif()
  file(MAKE_DIRECTORY ${WORK_DIR}/unpacked)
  run(${CMAKE_COMMAND} -E chdir ${WORK_DIR}/unpacked ${CMAKE_COMMAND} -E tar xf ${zip})
  set(tree ${WORK_DIR}/unpacked/printqualitysettings-${VERSION}-win64)
  file(GLOB_RECURSE held RELATIVE ${tree} ${tree}/*)
  string(REPLACE "," ";" platform_dlls "${PLATFORM_DLLS}")
  set(wanted
    bin/libprintqualitysettings.dll
    bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll bin/pqs.exe
    lib/libprintqualitysettings.dll.a
    lib/cmake/printqualitysettings/printqualitysettingsConfig.cmake
    lib/cmake/printqualitysettings/printqualitysettingsConfigVersion.cmake
    lib/pkgconfig/printqualitysettings.pc
    include/printqualitysettings/printqualitysettings.h
    include/printqualitysettings/fmt.h
    include/printqualitysettings/version.h
    LICENSE PLATFORM.txt)
  # The stand-ins' files; the files of a platform found installed are its
  # vendor's to ship, and none of them is in the ZIP.
  set(platform_files
    bin/libvintra_lumo.dll bin/libtovu_quen.dll
    lib/libvintra_lumo.dll.a lib/libtovu_quen.dll.a
    include/kiv/vintra/lumo/byte_stream.h include/tovu_quen/tovu_quen.h)
  if(PLATFORM_PROVIDER STREQUAL "package")
    foreach(file IN LISTS held)
      if(file MATCHES "^(include/(kiv|tovu_quen)/|lib/cmake/(vintra_lumo|tovu_quen)/|lib/pkgconfig/(vintra_lumo|tovu_quen)\\.pc)")
        message(FATAL_ERROR "${zip} holds the platform's ${file}")
      endif()
      get_filename_component(name ${file} NAME)
      if(name IN_LIST platform_dlls)
        message(FATAL_ERROR "${zip} holds the platform's ${file}")
      endif()
    endforeach()
    set(platform_note "holds none of the platform's files")
  else()
    list(APPEND wanted ${platform_files})
    set(platform_note "for development and tests against the stand-ins")
  endif()
  foreach(file IN LISTS wanted)
    if(NOT EXISTS ${tree}/${file})
      string(REPLACE ";" "\n" held "${held}")
      message(FATAL_ERROR "${zip} lacks ${file}; it holds:\n${held}")
    endif()
  endforeach()
  # PLATFORM.txt says what the ZIP was built against, and which DLLs the
  # library imports by name: those its import table names.
  file(READ ${tree}/PLATFORM.txt note)
  string(REGEX REPLACE "[ \n]+" " " note "${note}")
  if(NOT note MATCHES "${platform_note}")
    message(FATAL_ERROR "PLATFORM.txt does not say it ${platform_note}:\n${note}")
  endif()
  run_tool(imports ${OBJDUMP} -p ${tree}/bin/libprintqualitysettings.dll)
  foreach(dll IN LISTS platform_dlls)
    string(REPLACE "." "\\." dll_pattern "${dll}")
    string(REPLACE "+" "\\+" dll_pattern "${dll_pattern}")
    if(NOT imports MATCHES "DLL Name: ${dll_pattern}\n")
      message(FATAL_ERROR "libprintqualitysettings.dll does not import ${dll}")
    endif()
    if(NOT note MATCHES "${dll_pattern}")
      message(FATAL_ERROR "PLATFORM.txt does not name ${dll}:\n${note}")
    endif()
  endforeach()

  # The unpacked tree through CMAKE_PREFIX_PATH, as the README says; the
  # platform as the ZIP's build found it, and, built against an installed
  # platform, also through the hints a consumer gives.
  set(consumers remembered)
  if(PLATFORM_PROVIDER STREQUAL "package")
    list(APPEND consumers hinted)
  endif()
  foreach(consumer IN LISTS consumers)
    set(hints)
    if(consumer STREQUAL "hinted")
      # The platform's prefixes in the environment's CMAKE_PREFIX_PATH, the
      # tree in the cache's.
      set(hints ${platform_hints})
      list(FILTER hints EXCLUDE REGEX "^-DCMAKE_PREFIX_PATH=")
      set(ENV{CMAKE_PREFIX_PATH} "${PLATFORM_PREFIX_PATH}")
    endif()
    consume_with_find_package(${WORK_DIR}/${consumer} ${VERSION}
      -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -DCMAKE_PREFIX_PATH=${tree} ${hints})
    unset(ENV{CMAKE_PREFIX_PATH})
    # Run from bin/, where Windows looks first for the DLLs: the ZIP's own,
    # and those of a platform found installed on the WINEPATH.
    file(COPY ${WORK_DIR}/${consumer}/bin/consumer.exe ${WORK_DIR}/${consumer}/bin/fmt_consumer.exe
      DESTINATION ${tree}/bin)
    set_wine_path(${platform_library_dirs})
    run(${WINE} ${tree}/bin/consumer.exe)
    run(${WINE} ${tree}/bin/fmt_consumer.exe)
  endforeach()
  run(${WINE} ${tree}/bin/pqs.exe list OUTPUT listing)
  unset(ENV{WINEPATH})
  if(NOT listing MATCHES "RENDERINGINTENT_ABSOLUTE")
    message(FATAL_ERROR "pqs.exe list printed:\n${listing}")
  endif()

else()
  message(FATAL_ERROR "unknown WAY '${WAY}'")
endif()
