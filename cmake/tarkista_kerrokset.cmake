# Checks every include of src/ against the layer table of src/CMakeLists.txt:
# a file may include headers of its own folder and of the folders its library
# depends on, directly or through others, and no other folder of src/.
#
#   cmake -DLAHDE=<src folder> -DTAULU=<opsaro_kerrokset.txt> -P tarkista_kerrokset.cmake
#
# Ends with an error listing each include that points upward or sideways, and
# each part of the program context made in more than one file: a part is made
# by its subsystem's accessor only, the one call of its slot's Anna().

cmake_minimum_required(VERSION 3.25)

if(NOT LAHDE OR NOT TAULU)
  message(FATAL_ERROR "LAHDE and TAULU must be given")
endif()

file(STRINGS ${TAULU} rivit)
set(kansiot "")
foreach(rivi IN LISTS rivit)
  string(REPLACE "|" ";" osat "${rivi}")
  list(GET osat 0 kansio)
  list(LENGTH osat n)
  set(riippuvuudet "")
  if(n GREATER 2)
    list(GET osat 2 riippuvuudet)
    string(REPLACE "," ";" riippuvuudet "${riippuvuudet}")
  endif()
  list(APPEND kansiot ${kansio})
  # The table lists a folder after everything it depends on, so the closure
  # of the dependencies is complete when a folder is reached.
  set(sallitut_${kansio} ${kansio})
  foreach(r IN LISTS riippuvuudet)
    list(APPEND sallitut_${kansio} ${sallitut_${r}})
  endforeach()
  list(REMOVE_DUPLICATES sallitut_${kansio})
endforeach()

# The declared folder that holds a path of src/ (the longest match), or "".
function(kansio_polulle polku tulos)
  get_filename_component(hakemisto ${polku} DIRECTORY)
  set(paras "")
  foreach(k IN LISTS kansiot)
    if(hakemisto STREQUAL k)
      set(paras ${k})
    endif()
  endforeach()
  set(${tulos} "${paras}" PARENT_SCOPE)
endfunction()

set(virheet "")
# Slots of the context seen made, and the file that makes each.
set(tehdyt_paikat "")
set(tekijat "")
file(GLOB_RECURSE tiedostot RELATIVE ${LAHDE} ${LAHDE}/*.h ${LAHDE}/*.cpp)
foreach(tiedosto IN LISTS tiedostot)
  kansio_polulle(${tiedosto} oma)
  if(oma STREQUAL "")
    get_filename_component(hakemisto ${tiedosto} DIRECTORY)
    if(hakemisto STREQUAL "")
      continue() # the program's main file sits above everything
    endif()
    string(APPEND virheet "  ${tiedosto}: its folder has no line in src/CMakeLists.txt\n")
    continue()
  endif()
  file(STRINGS ${LAHDE}/${tiedosto} sisallytykset REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(s IN LISTS sisallytykset)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" otsake "${s}")
    if(NOT EXISTS ${LAHDE}/${otsake})
      continue() # not a header of src/ (a generated or local one)
    endif()
    kansio_polulle(${otsake} kohde)
    if(kohde STREQUAL "")
      string(APPEND virheet "  ${tiedosto}: includes ${otsake} from an undeclared folder\n")
    elseif(NOT kohde IN_LIST sallitut_${oma})
      string(APPEND virheet
             "  ${tiedosto}: includes ${otsake}, but src/${oma} does not depend on src/${kohde}\n")
    endif()
  endforeach()
  file(STRINGS ${LAHDE}/${tiedosto} tekevat REGEX "Konteksti\\(\\)\\.[^ .()]+\\.Anna\\(\\)")
  foreach(rivi IN LISTS tekevat)
    string(REGEX MATCHALL "Konteksti\\(\\)\\.[^ .()]+\\.Anna\\(\\)" kutsut "${rivi}")
    foreach(kutsu IN LISTS kutsut)
      string(REGEX REPLACE "^Konteksti\\(\\)\\.([^ .()]+)\\.Anna\\(\\)$" "\\1" paikka "${kutsu}")
      list(FIND tehdyt_paikat "${paikka}" i)
      if(i EQUAL -1)
        list(APPEND tehdyt_paikat "${paikka}")
        list(APPEND tekijat "${tiedosto}")
      else()
        list(GET tekijat ${i} tekija)
        if(NOT tekija STREQUAL tiedosto)
          string(APPEND virheet
                 "  ${tiedosto}: makes the part ${paikka}, which ${tekija} makes\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(virheet)
  message(FATAL_ERROR "Includes against the layers of src/CMakeLists.txt, or parts made "
                      "outside their accessor:\n${virheet}")
endif()
list(LENGTH tiedostot maara)
message(STATUS "${maara} files of src/ include only downward")
