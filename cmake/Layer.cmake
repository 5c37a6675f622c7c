# Each layer is a library whose headers are reachable only by the targets that
# link it: the layer's folder is exposed through a private include root in the
# build tree, so "#include "engine/..."" from a target that does not depend on
# the engine fails to compile instead of silently reaching across layers.
function(kadry_layer target folder)
  set(options INTERFACE)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "${options}" "" "SOURCES;DEPENDS")
  set(root "${CMAKE_BINARY_DIR}/include/${target}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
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
