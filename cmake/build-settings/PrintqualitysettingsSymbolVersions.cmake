# The version nodes of the ELF library's exported symbols, as the linker
# version script cmake/build-settings/printqualitysettings.map gives them. Read by the
# Debian symbols file's generator and by the export checks, so that each
# follows the script.
#
# The script's form (see its comment): each node opens with "NAME {" at the
# start of a line and closes with a line that starts with "}". A node whose
# global part has a pattern (a "*") takes every name of the namespace that no
# other node names: the base node. A later node names its symbols in an
# extern "C++" block, one quoted demangled name a line.
#
# printqualitysettings_read_version_nodes(<map> <prefix>)
#   Sets <prefix>_NODES to the nodes in the script's order, <prefix>_BASE to
#   the base node and <prefix>_NAMES_<node> to the demangled names that
#   <node> names. Stops on a script without exactly one base node.
# printqualitysettings_version_node_of(<output var> <prefix> <demangled name>)
#   The node that the name is exported under.
# printqualitysettings_node_release(<output var> <node>)
#   The release that first exported the node's symbols, from the node's
#   name: PRINTQUALITYSETTINGS_1.0 -> 1.0.0, PRINTQUALITYSETTINGS_1.2.3 ->
#   1.2.3.

function(printqualitysettings_read_version_nodes map prefix)
  file(READ ${map} text)
  # Comments out, then one list element a line.
  while(TRUE)
    string(FIND "${text}" "/*" start)
    if(start EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${text}" ${start} -1 rest)
    string(FIND "${rest}" "*/" length)
    if(length EQUAL -1)
      message(FATAL_ERROR "${map}: a comment is not closed")
    endif()
    string(SUBSTRING "${text}" 0 ${start} before)
    math(EXPR after "${start} + ${length} + 2")
    string(SUBSTRING "${text}" ${after} -1 rest)
    set(text "${before}${rest}")
  endwhile()
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(nodes)
  set(base)
  set(node)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*(global|local):" "" line "${line}")
    if(NOT node)
      if(line MATCHES "^([A-Za-z_][A-Za-z0-9_.]*)[ \t]*{")
        set(node ${CMAKE_MATCH_1})
        list(APPEND nodes ${node})
        set(names_${node})
      endif()
    elseif(line MATCHES "^}")
      set(node)
    elseif(line MATCHES "^[ \t]*\"(.+)\"[ \t]*<semicolon>")
      list(APPEND names_${node} "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[ \t]*[^\" \t:]*\\*[^\" \t]*<semicolon>" AND
           NOT line MATCHES "^[ \t]*\\*<semicolon>")
      if(base AND NOT base STREQUAL node)
        message(FATAL_ERROR "${map}: both ${base} and ${node} have a pattern")
      endif()
      set(base ${node})
    endif()
  endforeach()
  if(NOT base)
    message(FATAL_ERROR "${map}: no node has a pattern for the namespace")
  endif()
  set(${prefix}_NODES ${nodes} PARENT_SCOPE)
  set(${prefix}_BASE ${base} PARENT_SCOPE)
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

function(printqualitysettings_node_release output_var node)
  if(NOT node MATCHES "_([0-9]+)\\.([0-9]+)(\\.([0-9]+))?$")
    message(FATAL_ERROR "version node ${node} does not end in a release (_X.Y or _X.Y.Z)")
  endif()
  set(patch 0)
  if(CMAKE_MATCH_4)
    set(patch ${CMAKE_MATCH_4})
  endif()
  set(${output_var} ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${patch} PARENT_SCOPE)
endfunction()
