# Checks every Debian package in PACKAGE_DIR (as dpkg-buildpackage wrote
# them) against what Debian asks of its own packages, whatever the packages
# are:
#
#   cmake -DPACKAGE_DIR=... -DWORK_DIR=... -DLICENSE=<LICENSE> \
#         -DMAINTAINER=<Name <address>> -DLIBDIR=<lib directory under /usr> \
#         -DCXX_COMPILER=<c++> -DCONSUMER_SOURCE=<consumer.cpp> \
#         -P debian_policy.cmake
#
# Each package:
#   - its Maintainer is MAINTAINER;
#   - usr/share/doc/<package>/copyright is machine-readable and carries
#     LICENSE's notice and text; changelog.gz's latest entry is the
#     package's version;
#   - Multi-Arch: same for a library package (sections libs, libdevel),
#     foreign for any other; its -dbgsym package is Multi-Arch: same when
#     the package is (else the debug symbols of two architectures' copies
#     cannot be installed together) and has no Multi-Arch otherwise, and
#     depends on exactly the package's version;
#   - no maintainer script calls ldconfig; a package with a shared library
#     activates the ldconfig trigger;
#   - each ELF file is stripped, names its debug file (.gnu_debuglink), whose
#     debug information the package's -dbgsym package holds under
#     usr/lib/debug/.build-id by the file's build ID, and is hardened: full
#     RELRO (GNU_RELRO, BIND_NOW), the stack protector, a program PIE;
#   - Depends covers every library its ELF files link, as dpkg-shlibdeps
#     works it out from the packages' shlibs and symbols files (a dependency
#     on a stand-in is met by the package it stands in for);
#   - a pkg-config file names /usr plainly: without a sysroot, pkg-config
#     gives no -I or -L for the system's directories.
# The package with DEBIAN/symbols: dpkg-gensymbols finds exactly its
# library's symbols in it, none is from a version later than the package's
# own (a consumer would depend on a version that does not exist), and a
# consumer linked against it depends on the package from the highest
# version among the symbols the consumer uses.
# The package with /usr/bin/pqs: pqs(1) is in it, man shows it without a
# warning, by name once installed, and it holds every line of pqs's
# --help and of each command's --help.
cmake_minimum_required(VERSION 3.21)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/scripts/script_support.cmake)
require_variables(PACKAGE_DIR WORK_DIR LICENSE MAINTAINER LIBDIR CXX_COMPILER CONSUMER_SOURCE)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/debian)

function(run)
  cmake_parse_arguments(arg "" "OUTPUT;WORKING_DIRECTORY" "" ${ARGN})
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${WORK_DIR})
  endif()
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS}
    WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${arg_UNPARSED_ARGUMENTS}")
    message(FATAL_ERROR "failed (${result}): ${command}\n${output}\n${error}")
  endif()
  if(arg_OUTPUT)
    set(${arg_OUTPUT} "${output}" PARENT_SCOPE)
  endif()
endfunction()

# Names of a dependency field, without versions and alternatives.
function(names_of output_var field_value)
  string(REGEX REPLACE " *\\([^)]*\\)" "" value "${field_value}")
  string(REGEX REPLACE " *\\|[^,]*" "" value "${value}")
  string(REGEX REPLACE " *, *" ";" value "${value}")
  set(${output_var} "${value}" PARENT_SCOPE)
endfunction()

file(GLOB debs ${PACKAGE_DIR}/*.deb)
if(NOT debs)
  message(FATAL_ERROR "no .deb in ${PACKAGE_DIR} (build the packages first)")
endif()

# Each package unpacked, control files too, where dpkg-shlibdeps and
# dpkg-gensymbols look for a package being built: debian/<package>; and
# all of them unpacked together into a scratch root, the sysroot.
set(sysroot ${WORK_DIR}/sysroot)
set(packages)
set(dbgsym_packages)
foreach(deb IN LISTS debs)
  run(dpkg-deb -f ${deb} Package OUTPUT package)
  run(dpkg-deb -R ${deb} ${WORK_DIR}/debian/${package})
  foreach(field Version Section Depends Provides Multi-Arch Maintainer)
    execute_process(COMMAND dpkg-deb -f ${deb} ${field}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${package}_${field} "${value}")
  endforeach()
  if(package MATCHES "-dbgsym$")
    list(APPEND dbgsym_packages ${package})
  else()
    list(APPEND packages ${package})
    run(dpkg-deb -x ${deb} ${sysroot})
  endif()
endforeach()
file(GLOB_RECURSE all_pc_dirs LIST_DIRECTORIES true ${WORK_DIR}/debian/*/pkgconfig)
list(FILTER all_pc_dirs INCLUDE REGEX "/pkgconfig$")
string(REPLACE ";" ":" all_pc_dirs "${all_pc_dirs}")
file(WRITE ${WORK_DIR}/debian/control
  "Source: policy-check\n\nPackage: policy-check\nArchitecture: any\n")

file(READ ${LICENSE} license)
string(REGEX MATCH "Copyright \\(c\\) [^\n]+" license_notice "${license}")
string(REGEX REPLACE "^Copyright \\(c\\) " "" license_holder "${license_notice}")
string(REGEX MATCH "Copyright \\(c\\) [^\n]+\n\n([^\n]+)" license_first_line "${license}")
set(license_first_line "${CMAKE_MATCH_1}")

set(failed FALSE)
set(found_symbols FALSE)
set(found_pqs FALSE)
foreach(package IN LISTS packages)
  set(root ${WORK_DIR}/debian/${package})
  set(version ${${package}_Version})

  if(NOT ${package}_Maintainer STREQUAL MAINTAINER)
    fail("${package}: Maintainer is '${${package}_Maintainer}', expected '${MAINTAINER}'")
  endif()

  set(doc ${root}/usr/share/doc/${package})
  if(NOT EXISTS ${doc}/copyright)
    fail("${package}: no usr/share/doc/${package}/copyright")
  else()
    file(READ ${doc}/copyright copyright)
    foreach(wanted
        "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "\n\nFiles: \\*\nCopyright: ${license_holder}\nLicense: Expat\n ${license_first_line}\n")
      if(NOT copyright MATCHES "${wanted}")
        fail("${package}: copyright lacks '${wanted}':\n${copyright}")
      endif()
    endforeach()
  endif()
  if(NOT EXISTS ${doc}/changelog.gz)
    fail("${package}: no usr/share/doc/${package}/changelog.gz")
  else()
    run(gzip -dc ${doc}/changelog.gz OUTPUT changelog)
    if(NOT changelog MATCHES "^[a-z0-9.+-]+ \\(${version}\\) ")
      string(REGEX MATCH "^[^\n]*" head "${changelog}")
      fail("${package}: changelog begins '${head}', not with version ${version}")
    endif()
  endif()

  set(section ${${package}_Section})
  if(section STREQUAL "libs" OR section STREQUAL "libdevel")
    set(multi_arch same)
  else()
    set(multi_arch foreign)
  endif()
  if(NOT ${package}_Multi-Arch STREQUAL multi_arch)
    fail("${package}: Multi-Arch is '${${package}_Multi-Arch}', expected ${multi_arch}")
  endif()
  set(dbgsym ${package}-dbgsym)
  if(dbgsym IN_LIST dbgsym_packages)
    if(multi_arch STREQUAL "same" AND NOT ${dbgsym}_Multi-Arch STREQUAL "same")
      fail("${dbgsym}: Multi-Arch is '${${dbgsym}_Multi-Arch}', expected same, as ${package}'s")
    elseif(NOT multi_arch STREQUAL "same" AND NOT ${dbgsym}_Multi-Arch MATCHES "^(no)?$")
      fail("${dbgsym}: Multi-Arch is '${${dbgsym}_Multi-Arch}', expected none, as ${package} is ${multi_arch}")
    endif()
    if(NOT ${dbgsym}_Depends STREQUAL "${package} (= ${version})")
      fail("${dbgsym}: Depends is '${${dbgsym}_Depends}', expected '${package} (= ${version})'")
    endif()
  endif()

  foreach(script preinst postinst prerm postrm)
    if(EXISTS ${root}/DEBIAN/${script})
      file(READ ${root}/DEBIAN/${script} text)
      if(text MATCHES "ldconfig")
        fail("${package}: ${script} calls ldconfig:\n${text}")
      endif()
    endif()
  endforeach()
  file(GLOB_RECURSE shared_libraries ${root}/usr/lib/*.so.*)
  set(triggers "")
  if(EXISTS ${root}/DEBIAN/triggers)
    file(READ ${root}/DEBIAN/triggers triggers)
  endif()
  if(shared_libraries AND NOT triggers MATCHES "(^|\n)activate-noawait ldconfig\n")
    fail("${package}: holds shared libraries but no ldconfig trigger: '${triggers}'")
  endif()

  file(GLOB_RECURSE files LIST_DIRECTORIES false ${root}/*)
  list(FILTER files EXCLUDE REGEX "^${root}/DEBIAN/")
  set(elf_files)
  foreach(file IN LISTS files)
    if(NOT IS_SYMLINK ${file})
      file(READ ${file} magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        list(APPEND elf_files ${file})
      endif()
    endif()
  endforeach()
  foreach(file IN LISTS elf_files)
    file(RELATIVE_PATH path ${root} ${file})
    run(readelf -SW ${file} OUTPUT sections)
    foreach(section_name .symtab .debug_info .comment)
      if(sections MATCHES " \\${section_name} ")
        fail("${package}: ${path} is not stripped (has ${section_name})")
      endif()
    endforeach()
    if(NOT sections MATCHES " \\.gnu_debuglink ")
      fail("${package}: ${path} names no debug file (.gnu_debuglink)")
    endif()
    run(readelf -nW ${file} OUTPUT notes)
    if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
      fail("${package}: ${path} has no build ID")
    else()
      set(debug_file usr/lib/debug/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
      set(debug_root ${WORK_DIR}/debian/${package}-dbgsym)
      if(NOT EXISTS ${debug_root}/${debug_file})
        fail("${package}: ${path}'s debug file ${debug_file} is not in ${package}-dbgsym")
      else()
        run(readelf -SW ${debug_root}/${debug_file} OUTPUT debug_sections)
        if(NOT debug_sections MATCHES " \\.debug_info ")
          fail("${package}-dbgsym: ${debug_file} holds no debug information")
        endif()
      endif()
    endif()
    run(readelf -lW ${file} OUTPUT segments)
    run(readelf -dW ${file} OUTPUT dynamic)
    run(readelf --dyn-syms -W ${file} OUTPUT symbols)
    if(NOT segments MATCHES "GNU_RELRO")
      fail("${package}: ${path} has no RELRO segment")
    endif()
    if(NOT dynamic MATCHES "\\(FLAGS\\)[^\n]*BIND_NOW" AND NOT dynamic MATCHES "\\(FLAGS_1\\)[^\n]* NOW")
      fail("${package}: ${path} is not linked with -z now")
    endif()
    if(NOT symbols MATCHES " __stack_chk_fail")
      fail("${package}: ${path} calls no stack protector (__stack_chk_fail)")
    endif()
    if(path MATCHES "^usr/bin/" AND NOT dynamic MATCHES "\\(FLAGS_1\\)[^\n]* PIE")
      fail("${package}: ${path} is not a position-independent executable")
    endif()
  endforeach()

  # Depends against dpkg-shlibdeps' verdict, the package itself left out.
  if(elf_files)
    run(dpkg-shlibdeps -O -x${package} ${elf_files} OUTPUT substvars)
    string(REGEX REPLACE "^shlibs:Depends=" "" needed "${substvars}")
    names_of(needed_names "${needed}")
    names_of(declared_names "${${package}_Depends}")
    foreach(name IN LISTS needed_names)
      set(met FALSE)
      if(name IN_LIST declared_names)
        set(met TRUE)
      elseif(${name}_Provides)
        names_of(stood_for "${${name}_Provides}")
        foreach(provided IN LISTS stood_for)
          if(provided IN_LIST declared_names)
            set(met TRUE)
          endif()
        endforeach()
      endif()
      if(NOT met)
        fail("${package}: Depends '${${package}_Depends}' lacks ${name}, which its "
             "binaries need (dpkg-shlibdeps: ${needed})")
      endif()
    endforeach()
  endif()

  file(GLOB_RECURSE pc_files ${root}/*.pc)
  foreach(pc IN LISTS pc_files)
    file(STRINGS ${pc} prefix_line REGEX "^prefix=")
    if(NOT prefix_line STREQUAL "prefix=/usr")
      fail("${package}: ${pc} has '${prefix_line}', not prefix=/usr")
    endif()
  endforeach()
  # With every package's files: the modules a file requires are in others.
  set(ENV{PKG_CONFIG_PATH} "${all_pc_dirs}")
  unset(ENV{PKG_CONFIG_SYSROOT_DIR})
  foreach(pc IN LISTS pc_files)
    get_filename_component(module ${pc} NAME_WE)
    run(pkg-config --cflags --libs ${module} OUTPUT flags)
    if(flags MATCHES "(^| )-[IL]")
      fail("${package}: pkg-config --cflags --libs ${module} gives '${flags}': "
           "the system's directories are not filtered out")
    endif()
  endforeach()

  if(EXISTS ${root}/DEBIAN/symbols)
    set(found_symbols TRUE)
    set(symbols_package ${package})
  endif()
  if(EXISTS ${root}/usr/bin/pqs)
    set(found_pqs TRUE)
    set(pqs_package ${package})
  endif()
endforeach()

# The symbols file.
if(NOT found_symbols)
  fail("no package has DEBIAN/symbols")
else()
  set(root ${WORK_DIR}/debian/${symbols_package})
  # -c4: any symbol of the library missing from the file, or of the file
  # missing from the library, is an error.
  run(dpkg-gensymbols -p${symbols_package} -v${${symbols_package}_Version}
      -Pdebian/${symbols_package} -Idebian/${symbols_package}/DEBIAN/symbols
      -O${WORK_DIR}/generated.symbols -c4)

  # A consumer, compiled as the README shows, with the packages as a sysroot.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} ${sysroot})
  set(ENV{PKG_CONFIG_PATH} ${sysroot}/usr/${LIBDIR}/pkgconfig)
  run(pkg-config --cflags --libs printqualitysettings OUTPUT flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  run(${CXX_COMPILER} -std=c++17 -o ${WORK_DIR}/consumer ${CONSUMER_SOURCE}
      "-DEXPECTED_VERSION=\"${${symbols_package}_Version}\"" ${flags}
      # In /usr the linker would find the libraries the library needs.
      -Wl,-rpath-link,${sysroot}/usr/${LIBDIR})
  run(dpkg-shlibdeps -O ${WORK_DIR}/consumer OUTPUT consumer_substvars)
  # Each symbol from a version no later than the package's; the highest
  # version among the symbols the consumer takes from the library (nm names
  # them with their version nodes, "name@node").
  run(nm -D --undefined-only ${WORK_DIR}/consumer OUTPUT undefined)
  string(REGEX REPLACE "@[^\n]*" "" undefined "${undefined}\n")
  file(STRINGS ${root}/DEBIAN/symbols symbol_lines REGEX "^ ")
  set(package_version ${${symbols_package}_Version})
  set(minimal_version 0)
  foreach(line IN LISTS symbol_lines)
    if(NOT line MATCHES "^ ([^@ ]+)@[^ ]+ ([^ ]+)")
      fail("${symbols_package}: DEBIAN/symbols has a line '${line}'")
      continue()
    endif()
    set(symbol ${CMAKE_MATCH_1})
    set(symbol_version ${CMAKE_MATCH_2})
    execute_process(COMMAND dpkg --compare-versions ${symbol_version} le ${package_version}
      RESULT_VARIABLE later)
    if(NOT later EQUAL 0)
      fail("${symbols_package} ${package_version}: DEBIAN/symbols has ${symbol} from "
           "version ${symbol_version}, later than the package")
    endif()
    string(FIND "${undefined}" " ${symbol}\n" at)
    if(NOT at EQUAL -1 AND symbol_version VERSION_GREATER minimal_version)
      set(minimal_version ${symbol_version})
    endif()
  endforeach()
  string(REGEX REPLACE "^shlibs:Depends=" "" consumer_depends "${consumer_substvars}")
  string(REPLACE ", " ";" consumer_depends "${consumer_depends}")
  if(minimal_version STREQUAL "0" OR
     NOT "${symbols_package} (>= ${minimal_version})" IN_LIST consumer_depends)
    fail("a consumer's dpkg-shlibdeps gives '${consumer_substvars}', expected "
         "'${symbols_package} (>= ${minimal_version})'")
  endif()
endif()

# pqs(1).
if(NOT found_pqs)
  fail("no package has usr/bin/pqs")
else()
  set(root ${WORK_DIR}/debian/${pqs_package})
  set(page ${root}/usr/share/man/man1/pqs.1.gz)
  if(NOT EXISTS ${page})
    fail("${pqs_package}: no usr/share/man/man1/pqs.1.gz")
  else()
    set(ENV{MANWIDTH} 200)
    set(ENV{LC_ALL} C.UTF-8)
    execute_process(COMMAND man --warnings -E UTF-8 -l ${page}
      RESULT_VARIABLE result OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
    if(NOT result EQUAL 0 OR warnings)
      fail("man -l pqs.1.gz: status ${result}, warnings:\n${warnings}")
    endif()
    # At 80 columns no line passes them.
    set(ENV{MANWIDTH} 80)
    execute_process(COMMAND man -E ascii -l ${page}
      RESULT_VARIABLE result OUTPUT_VARIABLE narrow)
    string(REPLACE ";" "," narrow "${narrow}")
    string(REPLACE "\n" ";" narrow_lines "${narrow}")
    foreach(line IN LISTS narrow_lines)
      string(LENGTH "${line}" width)
      if(width GREATER 80)
        fail("pqs(1) at MANWIDTH=80 has a line of ${width} columns: '${line}'")
      endif()
    endforeach()
    set(ENV{MANWIDTH} 200)
    execute_process(COMMAND man -M ${sysroot}/usr/share/man pqs
      RESULT_VARIABLE result OUTPUT_VARIABLE by_name)
    if(NOT result EQUAL 0 OR NOT by_name MATCHES "\nNAME\n +pqs - ")
      fail("man -M <root>/usr/share/man pqs: status ${result}")
    endif()
    set(ENV{LD_LIBRARY_PATH} ${sysroot}/usr/${LIBDIR})
    run(${sysroot}/usr/bin/pqs --help OUTPUT help)
    string(REGEX MATCHALL "\n  [a-z][a-z-]*  " commands "\n${help}")
    set(helps "${help}")
    foreach(command IN LISTS commands)
      string(STRIP "${command}" command)
      run(${sysroot}/usr/bin/pqs ${command} --help OUTPUT command_help)
      string(APPEND helps "\n${command_help}")
    endforeach()
    # One line a list element: a ";" of the texts would split it.
    string(REGEX REPLACE "[ \t]+" " " shown "${shown}")
    string(REPLACE ";" "<semicolon>" shown "${shown}")
    string(REPLACE ";" "<semicolon>" helps "${helps}")
    string(REPLACE "\n" ";" help_lines "${helps}")
    foreach(line IN LISTS help_lines)
      string(REGEX REPLACE "^Usage: " "" line "${line}")
      string(REGEX REPLACE "[ \t]+" " " line "${line}")
      string(STRIP "${line}" line)
      # These heads are the page's EXIT STATUS and EXAMPLES sections.
      if(line MATCHES "^(Exit status|Examples):$")
        continue()
      endif()
      string(FIND "${shown}" "${line}" at)
      if(line AND at EQUAL -1)
        fail("pqs(1) lacks the help line '${line}'")
      endif()
    endforeach()
  endif()
endif()

if(failed)
  message(FATAL_ERROR "the packages break Debian policy (above)")
endif()
