# The project's link graph, checked once every folder has declared its
# targets: a name that is linked but is no target (a renamed or missing
# library would otherwise turn into a plain -lname and fail late, or a
# program would silently not be built), and targets that link each other,
# directly or through others, both fail the configure step.

# Names that may be linked without being targets of the project. Names with
# "::" are imported targets, which CMake itself requires to exist (they may
# be visible only in the folder that found their package).
set(BRIKAVO_SYSTEM_LIBRARIES dl m pthread rt)

# Every build-system target declared in dir and below it.
function(brikavo_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    brikavo_collect_targets(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The plain names a target links, its private and its interface links; the
# $<LINK_ONLY:x> wrapping of static libraries' private links is removed,
# other generator expressions are left out.
function(brikavo_linked_names target out)
  get_target_property(direct ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  set(names "")
  foreach(item IN LISTS direct interface)
    if(item MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
      set(item ${CMAKE_MATCH_1})
    endif()
    if(item AND NOT item MATCHES "NOTFOUND$" AND NOT item MATCHES "[$<>/]" AND NOT item MATCHES "^-")
      list(APPEND names ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# A cycle among nodes, or an empty list when there is none. The edges of a
# node N are the list in the variable BRIKAVO_LINKS_<N> of the caller; edges
# to names outside nodes are ignored. Nodes without edges into the rest are
# taken away until none is left (no cycle) or every node left links another
# one left: then following those links from any of them must come back to a
# node already passed, and the path from there is a cycle.
function(brikavo_find_link_cycle nodes out)
  set(left ${nodes})
  set(removed TRUE)
  while(removed)
    set(removed FALSE)
    foreach(node IN LISTS left)
      set(inside FALSE)
      foreach(next IN LISTS BRIKAVO_LINKS_${node})
        if(next IN_LIST left)
          set(inside TRUE)
          break()
        endif()
      endforeach()
      if(NOT inside)
        list(REMOVE_ITEM left ${node})
        set(removed TRUE)
      endif()
    endforeach()
  endwhile()
  if(NOT left)
    set(${out} "" PARENT_SCOPE)
    return()
  endif()
  list(GET left 0 node)
  set(path "")
  while(NOT node IN_LIST path)
    list(APPEND path ${node})
    foreach(next IN LISTS BRIKAVO_LINKS_${node})
      if(next IN_LIST left)
        set(node ${next})
        break()
      endif()
    endforeach()
  endwhile()
  list(FIND path ${node} start)
  list(SUBLIST path ${start} -1 cycle)
  list(APPEND cycle ${node})
  set(${out} ${cycle} PARENT_SCOPE)
endfunction()

# Fails the configure step when one of the programs is not declared, a linked
# name is neither a target nor a system library, or the project's targets
# link in a cycle.
function(brikavo_check_target_graph)
  cmake_parse_arguments(G "" "" "PROGRAMS" ${ARGN})
  foreach(program IN LISTS G_PROGRAMS)
    if(NOT TARGET ${program})
      message(FATAL_ERROR "The program target '${program}' is not declared: a piece it needs is missing or renamed")
    endif()
  endforeach()
  brikavo_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(unknown "")
  foreach(target IN LISTS targets)
    brikavo_linked_names(${target} names)
    set(BRIKAVO_LINKS_${target} "")
    foreach(name IN LISTS names)
      if(TARGET ${name})
        list(APPEND BRIKAVO_LINKS_${target} ${name})
      elseif(NOT name IN_LIST BRIKAVO_SYSTEM_LIBRARIES AND NOT name MATCHES "::")
        list(APPEND unknown "${target} -> ${name}")
      endif()
    endforeach()
  endforeach()
  if(unknown)
    list(JOIN unknown "\n  " text)
    message(FATAL_ERROR "Linked names that are no target of the project:\n  ${text}")
  endif()
  brikavo_find_link_cycle("${targets}" cycle)
  if(cycle)
    list(JOIN cycle " -> " text)
    message(FATAL_ERROR "The project's targets link in a cycle: ${text}")
  endif()
endfunction()
