# Each layer is a library whose headers are reachable only by the targets that
# link it: the layer's folder is exposed through a private include root in the
# build tree, so "#include "engine/..."" from a target that does not depend on
# the engine fails to compile instead of silently reaching across layers.
#
# WINGS names subfolders that are layers of their own over this one (the
# author tools over the engine): the root then links each entry of the
# folder but those, so the layer below cannot reach up into its wings.
function(kadry_layer target folder)
  set(options INTERFACE)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "${options}" "" "SOURCES;DEPENDS;WINGS")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  if(ARG_WINGS)
    file(REMOVE_RECURSE "${root}/${folder}")
    file(MAKE_DIRECTORY "${root}/${folder}")
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/${folder}" "${CMAKE_SOURCE_DIR}/${folder}/*")
    list(REMOVE_ITEM entries ${ARG_WINGS})
    foreach(entry IN LISTS entries)
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}/${entry}" "${root}/${folder}/${entry}" SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  endif()
  if(ARG_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${root}")
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
  else()
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${root}")
    target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  endif()
endfunction()
