# Runs at build time: one man page from its filled-in scdoc source. scdoc
# writes the date of the day in ISO form and turns hyphenation off before
# .TH, whose macro turns it on again; here the page gets the release's date
# in its language's form (DATUM) and no hyphenation after .TH.
#   cmake -DSCDOC=... -DQUELLE=PAGE.scd -DZIEL=PAGE -DDATUM="25. Dezember 2026" -P seite.cmake

cmake_policy(VERSION 3.25)

execute_process(COMMAND ${SCDOC} INPUT_FILE ${QUELLE} OUTPUT_VARIABLE roff RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "scdoc failed on ${QUELLE}")
endif()
# .TH "name" "section" "date" "source" "manual"
string(REGEX REPLACE "\n(\\.TH \"[^\"]*\" \"[^\"]*\" )\"[^\"]*\"([^\n]*)\n" "\n\\1\"${DATUM}\"\\2\n.nh\n" neu "${roff}")
if(neu STREQUAL roff)
  message(FATAL_ERROR "${QUELLE}: no .TH line in scdoc's output")
endif()
file(WRITE ${ZIEL}.neu "${neu}")
file(RENAME ${ZIEL}.neu ${ZIEL})
