# opsaro_library(<folder> LAYER <layer> [WIDGETS] [DEPENDS <folder>...] [PRIVATE_LINKS <lib>...])
#
# Declares the library of src/<folder> (its own files only; a sub-folder is a
# library of its own) as opsaro_<folder with / as _>. See src/CMakeLists.txt.

set(OPSARO_LAYERS platform core data windows program)
set(OPSARO_LIBRARY_FOLDERS "")
set(OPSARO_LIBRARY_TARGETS "")
set(OPSARO_LAYER_TABLE "")

function(opsaro_library folder)
  cmake_parse_arguments(A "WIDGETS" "LAYER" "DEPENDS;PRIVATE_LINKS" ${ARGN})
  list(FIND OPSARO_LAYERS "${A_LAYER}" rank)
  if(rank LESS 0)
    message(FATAL_ERROR "src/${folder}: unknown layer '${A_LAYER}' (one of ${OPSARO_LAYERS})")
  endif()
  if(DEFINED OPSARO_RANK_${folder})
    message(FATAL_ERROR "src/${folder} is declared twice")
  endif()

  # Dependencies come from above in the table and from this layer or lower:
  # the table then has no cycles and nothing points upward.
  set(links "")
  foreach(dep IN LISTS A_DEPENDS)
    if(NOT DEFINED OPSARO_RANK_${dep})
      message(FATAL_ERROR "src/${folder} depends on src/${dep}, which is not declared above it")
    endif()
    if(OPSARO_RANK_${dep} GREATER rank)
      message(FATAL_ERROR "src/${folder} (${A_LAYER}) depends on src/${dep}, a higher layer")
    endif()
    list(APPEND links ${OPSARO_LINKS_${dep}})
  endforeach()
  list(REMOVE_DUPLICATES links)

  string(REPLACE "/" "_" target "opsaro_${folder}")
  set(dir ${PROJECT_SOURCE_DIR}/src/${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui ${links})
    if(A_WIDGETS)
      target_link_libraries(${target} PUBLIC Qt6::Widgets Qt6::Multimedia
                            Qt6::MultimediaWidgets Qt6::PrintSupport)
    endif()
    if(A_PRIVATE_LINKS)
      target_link_libraries(${target} PRIVATE ${A_PRIVATE_LINKS})
    endif()
    if(A_WIDGETS OR Qt6::Widgets IN_LIST A_PRIVATE_LINKS)
      opsaro_pch_widgets(${target})
    endif()
    # What depends on this folder links this library; an empty folder passes
    # on its own dependencies instead.
    set(links ${target})
    set(OPSARO_LIBRARY_TARGETS ${OPSARO_LIBRARY_TARGETS} ${target} PARENT_SCOPE)
  elseif(headers)
    message(FATAL_ERROR "src/${folder} has headers but no sources")
  endif()

  set(OPSARO_RANK_${folder} ${rank} PARENT_SCOPE)
  set(OPSARO_LINKS_${folder} ${links} PARENT_SCOPE)
  set(OPSARO_LIBRARY_FOLDERS ${OPSARO_LIBRARY_FOLDERS} ${folder} PARENT_SCOPE)
  string(REPLACE ";" "," deps "${A_DEPENDS}")
  set(OPSARO_LAYER_TABLE "${OPSARO_LAYER_TABLE}${folder}|${A_LAYER}|${deps}\n" PARENT_SCOPE)
endfunction()

# Checks that every folder of src/ with sources is declared, writes the layer
# table for the include check and makes opsaro_all, which links every library.
function(opsaro_finish_libraries)
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp
       ${PROJECT_SOURCE_DIR}/src/*.h)
  foreach(f IN LISTS all_sources)
    get_filename_component(d ${f} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${d})
    if(NOT folder STREQUAL "" AND NOT DEFINED OPSARO_RANK_${folder})
      message(FATAL_ERROR "src/${folder} holds sources but has no line in src/CMakeLists.txt")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/opsaro_kerrokset.txt "${OPSARO_LAYER_TABLE}")
  add_library(opsaro_all INTERFACE)
  target_link_libraries(opsaro_all INTERFACE ${OPSARO_LIBRARY_TARGETS})
  set(OPSARO_LIBRARY_TARGETS ${OPSARO_LIBRARY_TARGETS} PARENT_SCOPE)
endfunction()
