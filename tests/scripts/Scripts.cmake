# The end-to-end scripts: tests/scripts/NAME.script is the test Script.NAME, played by
# tests/scripts/play on the real binary. A test across restarts is NAME.1.script, NAME.2.script ...,
# each its own run, in turn, on one data folder.
file(GLOB e2e_scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.script)
set(e2e_names)
foreach(script ${e2e_scripts})
  get_filename_component(name ${script} NAME)
  string(REGEX REPLACE "(\\.[0-9])?\\.script$" "" name ${name})
  list(APPEND e2e_names ${name})
endforeach()
list(REMOVE_DUPLICATES e2e_names)
foreach(name ${e2e_names})
  file(GLOB runs ${CMAKE_CURRENT_LIST_DIR}/${name}.script ${CMAKE_CURRENT_LIST_DIR}/${name}.[0-9].script)
  list(SORT runs)
  add_test(NAME Script.${name} COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/play $<TARGET_FILE:curbside> ${runs})
  set_tests_properties(Script.${name} PROPERTIES TIMEOUT 600)
endforeach()
