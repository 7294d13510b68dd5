# The library's exported entry points, each with its version node and the
# release that first exported it: the one list of them, kept in git per
# release, is the Debian symbols file debian/libprintqualitysettings1.symbols.
# The linker version script, the export checks and the package's symbols
# follow it.
#
# Its form, as dpkg-gensymbols reads it (deb-symbols(5)): after the header,
# one line per version node, " NODE@NODE RELEASE", then one line per entry
# point, " (c++)\"NAME@NODE\" RELEASE", NAME demangled as c++filt prints it
# for libstdc++. A node is named after the release that first exported its
# names, PRINTQUALITYSETTINGS_X.Y for X.Y.0; the first node is the base.
#
# printqualitysettings_read_exports(<list> <prefix>)
#   Sets <prefix>_NODES to the nodes in the list's order, <prefix>_BASE to
#   the first, <prefix>_NAMES to every entry point and <prefix>_NAMES_<node>
#   to the entry points of <node>. Stops, naming the list and the line, on a
#   line of no known form, a name under a node without its own line, or a
#   release that is not its node's.
# printqualitysettings_version_node_of(<output var> <prefix> <demangled name>)
#   The node that the name is exported under: its own, else the base node,
#   which takes every other name of the namespace.
# printqualitysettings_libcxx_spelling(<output var> <demangled name>)
#   The name as c++filt prints it for libc++, whose standard types live in
#   std::__1:: (libstdc++: std::__cxx11:: for strings, std:: for the rest).
# printqualitysettings_write_version_script(<prefix> <file>)
#   The linker version script: the base node takes the namespace's mangled
#   names by pattern and keeps every other symbol local; each later node
#   names its entry points exactly, in both standard libraries' spellings
#   (an exact name outranks the pattern), and inherits the one before it.

function(printqualitysettings_node_release output_var node)
  if(NOT node MATCHES "^PRINTQUALITYSETTINGS_([0-9]+)\\.([0-9]+)$")
    message(FATAL_ERROR "version node ${node} is not PRINTQUALITYSETTINGS_X.Y")
  endif()
  set(${output_var} ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.0 PARENT_SCOPE)
endfunction()

function(printqualitysettings_read_exports list prefix)
  file(STRINGS ${list} lines)
  set(nodes)
  set(names)
  foreach(line IN LISTS lines)
    if(line MATCHES "^ \\(c\\+\\+\\)\"(.+)@([A-Za-z0-9_.]+)\" ([^ ]+)$")
      set(name "${CMAKE_MATCH_1}")
      set(node ${CMAKE_MATCH_2})
      set(release ${CMAKE_MATCH_3})
      if(NOT node IN_LIST nodes)
        message(FATAL_ERROR "${list}: ${name} is under ${node}, which has no "
                            "line \" ${node}@${node} <release>\" above it")
      endif()
      string(REPLACE ";" "<semicolon>" name "${name}")
      list(APPEND names "${name}")
      list(APPEND names_${node} "${name}")
    elseif(line MATCHES "^ ([A-Za-z0-9_.]+)@([A-Za-z0-9_.]+) ([^ ]+)$" AND
           CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
      set(node ${CMAKE_MATCH_1})
      set(release ${CMAKE_MATCH_3})
      list(APPEND nodes ${node})
      set(names_${node})
    elseif(line MATCHES "^(libprintqualitysettings\\.so\\.|\\* |#)" OR line STREQUAL "")
      continue()
    else()
      message(FATAL_ERROR "${list}: not a line of the symbols file: '${line}'")
    endif()
    printqualitysettings_node_release(node_release ${node})
    if(NOT release STREQUAL node_release)
      message(FATAL_ERROR "${list}: '${line}' is from release ${release}, "
                          "its node ${node} from ${node_release}")
    endif()
  endforeach()
  if(NOT nodes)
    message(FATAL_ERROR "${list}: no version node")
  endif()
  list(GET nodes 0 base)
  set(${prefix}_NODES ${nodes} PARENT_SCOPE)
  set(${prefix}_BASE ${base} PARENT_SCOPE)
  set(${prefix}_NAMES "${names}" PARENT_SCOPE)
  foreach(node IN LISTS nodes)
    set(${prefix}_NAMES_${node} "${names_${node}}" PARENT_SCOPE)
  endforeach()
endfunction()

function(printqualitysettings_version_node_of output_var prefix name)
  set(found ${${prefix}_BASE})
  foreach(node IN LISTS ${prefix}_NODES)
    if(name IN_LIST ${prefix}_NAMES_${node})
      set(found ${node})
    endif()
  endforeach()
  set(${output_var} ${found} PARENT_SCOPE)
endfunction()

function(printqualitysettings_libcxx_spelling output_var name)
  string(REPLACE "std::__cxx11::" "std::" name "${name}")
  string(REPLACE "std::" "std::__1::" name "${name}")
  set(${output_var} "${name}" PARENT_SCOPE)
endfunction()

function(printqualitysettings_write_version_script prefix file)
  set(script "/* Written from the symbols file by the build: do not edit. */\n")
  set(previous)
  foreach(node IN LISTS ${prefix}_NODES)
    string(APPEND script "${node} {\n  global:\n")
    if(node STREQUAL ${prefix}_BASE)
      string(APPEND script "    _ZN3kiv5iface20printqualitysettings*;\n")
    else()
      string(APPEND script "    extern \"C++\" {\n")
      foreach(name IN LISTS ${prefix}_NAMES_${node})
        printqualitysettings_libcxx_spelling(libcxx_name "${name}")
        string(APPEND script "      \"${name}\";\n      \"${libcxx_name}\";\n")
      endforeach()
      string(APPEND script "    };\n")
    endif()
    if(node STREQUAL ${prefix}_BASE)
      string(APPEND script "  local:\n    *;\n}")
    else()
      string(APPEND script "} ${previous}")
    endif()
    string(APPEND script ";\n")
    set(previous ${node})
  endforeach()
  string(REPLACE "<semicolon>" ";" script "${script}")
  # Rewritten only when it changes, so that a configure relinks nothing.
  file(WRITE ${file}.new "${script}")
  file(COPY_FILE ${file}.new ${file} ONLY_IF_DIFFERENT)
  file(REMOVE ${file}.new)
endfunction()
