# Packs a staged folder again with the build's own arguments and compares the
# result with the archive the build made: the archives are reproducible.
# Variables: RARPACK, PASSWORD, SEED, FOLDER, MEMBERS (comma-separated), BUILT, OUT.
string(REPLACE "," ";" MEMBERS "${MEMBERS}")
set(files "")
foreach(member ${MEMBERS})
  list(APPEND files ${FOLDER}/${member})
endforeach()
file(REMOVE ${OUT})
execute_process(COMMAND ${RARPACK} --password ${PASSWORD} --seed ${SEED} ${OUT} ${files} RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "rarpack failed: ${packed}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${BUILT} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${BUILT} differs from a fresh packing of ${FOLDER}")
endif()
