# The library's exported entry points and their version node: the one list
# of them, kept in git per release, is the Debian symbols file
# debian/libprintqualitysettings1.symbols. The linker version script, the
# export checks and the package's symbols follow it.
#
# Its form, as dpkg-gensymbols reads it (deb-symbols(5)): after the header,
# the node's line, " NODE@NODE RELEASE", then one line per entry point,
# " (c++)\"NAME@NODE\" RELEASE", NAME demangled as c++filt prints it for
# libstdc++. The node is named after the release that first exported its
# names, PRINTQUALITYSETTINGS_X.Y for X.Y.0.
#
# Every entry point is under one node, PRINTQUALITYSETTINGS_1.0, and a
# second node is refused. The first release that adds entry points under a
# node of its own, PRINTQUALITYSETTINGS_X.Y, lifts that refusal and:
#   - read_exports keeps each node's names apart;
#   - write_version_script writes after the base node a block for it that
#     names its entry points exactly, in libstdc++'s and libc++'s spelling
#     (std::__1:: for std:: and std::__cxx11::), since an exact name
#     outranks the base node's pattern:
#       PRINTQUALITYSETTINGS_X.Y {
#         global:
#           extern "C++" { "<name>"; "<libc++ name>"; };
#       } PRINTQUALITYSETTINGS_1.0;
#   - tests/abi/check_exports.cmake wants each name under its own node, and
#     tests/abi/check_version_script.cmake shows the script of two nodes.
#
# printqualitysettings_read_exports(<list> <prefix>)
#   Sets <prefix>_NODE to the node and <prefix>_NAMES to every entry point.
#   Stops, naming the list and the line, on a line of no known form, a name
#   under a node without its line, a release that is not its node's, no
#   node, or a second node.
# printqualitysettings_write_version_script(<prefix> <file>)
#   The linker version script: the node takes the namespace's mangled names
#   by pattern and keeps every other symbol local.

function(printqualitysettings_read_exports list prefix)
  file(STRINGS ${list} lines)
  set(node)
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ \\(c\\+\\+\\)\"(.+)@([A-Za-z0-9_.]+)\" ([^ ]+)$")
      set(name "${CMAKE_MATCH_1}")
      set(release ${CMAKE_MATCH_3})
      if(NOT CMAKE_MATCH_2 STREQUAL node)
        message(FATAL_ERROR "${list}: ${name} is under ${CMAKE_MATCH_2}, which has "
                            "no line \" ${CMAKE_MATCH_2}@${CMAKE_MATCH_2} <release>\" above it")
      endif()
      string(REPLACE ";" "<semicolon>" name "${name}")
      list(APPEND names "${name}")
    elseif(line MATCHES "^ ([A-Za-z0-9_.]+)@([A-Za-z0-9_.]+) ([^ ]+)$" AND
           CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      if(node)
        message(FATAL_ERROR "${list}: a second version node, ${CMAKE_MATCH_1}: the "
          "version script puts every name under ${node}. To export names under a "
          "node of their own, extend cmake/build-settings/"
          "PrintqualitysettingsSymbolVersions.cmake first, as its comment says")
      endif()
      set(node ${CMAKE_MATCH_1})
      set(release ${CMAKE_MATCH_3})
    elseif(line MATCHES "^(libprintqualitysettings\\.so\\.|\\* |#)" OR line STREQUAL "")
      continue()
    else()
      message(FATAL_ERROR "${list}: not a line of the symbols file: '${line}'")
    endif()
    if(NOT node MATCHES "^PRINTQUALITYSETTINGS_([0-9]+)\\.([0-9]+)$")
      message(FATAL_ERROR "${list}: version node ${node} is not PRINTQUALITYSETTINGS_X.Y")
    endif()
    set(node_release ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.0)
    if(NOT release STREQUAL node_release)
      message(FATAL_ERROR "${list}: '${line}' is from release ${release}, "
                          "its node ${node} from ${node_release}")
    endif()
  endforeach()
  if(NOT node)
    message(FATAL_ERROR "${list}: no version node")
  endif()
  set(${prefix}_NODE ${node} PARENT_SCOPE)
  set(${prefix}_NAMES "${names}" PARENT_SCOPE)
endfunction()

function(printqualitysettings_write_version_script prefix file)
  set(script "/* Written from the symbols file by the build: do not edit. */
${${prefix}_NODE} {
  global:
    _ZN3kiv5iface20printqualitysettings*;
  local:
    *;
};
")
  # Rewritten only when it changes, so that a configure relinks nothing.
  file(WRITE ${file}.new "${script}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
