# The test build compiles the files of each library and test program in
# batches (CMAKE_UNITY_BUILD, set by scripts/test.sh): each batch parses the
# heavy headers once, which roughly halves the build. A file whose local names
# (anonymous namespace, static) clash with a neighbour's is compiled alone.
set(OPSARO_ALONE
    # Clashing local names.
    src/gapfill/ilmoitukset.cpp
    src/gapfill/nappaimet.cpp
    src/gapfill/ponnahdusvalikko.cpp
    src/gapfill/sanapankki.cpp
    src/gapfill/tarkistus.cpp
    src/gapfill/valinnat.cpp
    src/matching/ui/frmyhdistely.cpp
    src/placement/sijoittelumalli.cpp
    src/placement/tarkistus.cpp
    tests/gapfill/tarkistus_test.cpp
    tests/gapfill/ui/valinnat_ikkuna_test.cpp
)
foreach(file IN LISTS OPSARO_ALONE)
  string(REGEX MATCH "^[^/]+" top ${file})
  if(top STREQUAL "tests" AND NOT OPSARO_TESTS)
    continue()
  endif()
  set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${PROJECT_SOURCE_DIR}/${top}
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endforeach()
