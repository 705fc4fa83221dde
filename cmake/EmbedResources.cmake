include(${CMAKE_CURRENT_LIST_DIR}/ResourceIncludes.cmake)

# orvzq_embed_resources(<target> SET <name> SCRIPTS <file>...): embeds the
# resource scripts (dialog templates), the id headers they #include (beside the
# script, or from the source root) and the bitmaps they name with
# "<id> BITMAP "<file>"" and "<id> ICON "<file>"" lines (paths relative to the script) into <target> as
# one resource set, registered when the target is loaded.
function(orvzq_embed_resources target)
  cmake_parse_arguments(ARG "" "SET" "SCRIPTS" ${ARGN})
  if(NOT ARG_SET)
    set(ARG_SET ${target})
  endif()
  set(bitmaps)
  set(headers)
  foreach(script IN LISTS ARG_SCRIPTS)
    orvzq_resource_includes(${script} ${CMAKE_SOURCE_DIR} names files)
    list(APPEND headers ${files})
    get_filename_component(folder ${script} DIRECTORY)
    file(STRINGS ${script} lines REGEX "^[ \t]*[0-9]+[ \t]+(BITMAP|ICON)")
    foreach(line IN LISTS lines)
      if(line MATCHES "\"([^\"]+)\"")
        string(REPLACE "\\" "/" relative "${CMAKE_MATCH_1}")
        list(APPEND bitmaps ${folder}/${relative})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES headers)
  # The scripts and headers decide what is embedded: configure again when they change.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_SCRIPTS} ${headers})
  set(generator ${CMAKE_SOURCE_DIR}/cmake/EmbedResourcesScript.cmake)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  string(REPLACE ";" "|" scripts_arg "${ARG_SCRIPTS}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DSET_NAME=${ARG_SET} "-DSCRIPTS=${scripts_arg}"
            -DSOURCE_ROOT=${CMAKE_SOURCE_DIR} -P ${generator}
    DEPENDS ${ARG_SCRIPTS} ${headers} ${bitmaps} ${generator}
            ${CMAKE_SOURCE_DIR}/cmake/ResourceIncludes.cmake
    COMMENT "Embedding the resource set ${ARG_SET} into ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()

# orvzq_embed_program_resources(<target> [EXTRA <script>...]): the program's own
# set, every script under resources/dialogos, plus any extra scripts (a test's own templates).
function(orvzq_embed_program_resources target)
  cmake_parse_arguments(ARG "" "" "EXTRA" ${ARGN})
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/dialogos/*.rc)
  orvzq_embed_resources(${target} SET OrvZQ SCRIPTS ${scripts} ${ARG_EXTRA})
endfunction()
