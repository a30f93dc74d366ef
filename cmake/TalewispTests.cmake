# What the tests' build files share: whether this is a CI run, and how a test that cannot run
# is shown rather than counted as passed. tools/run_ctest.sh fails a CI run in which any test
# was skipped.

# CI: the CI variable of the environment set to anything but "", "0" or "false", as tools/ci.sh
# tells it to the scripts. Read at every configure, never kept in the cache.
if(DEFINED ENV{CI} AND NOT "$ENV{CI}" MATCHES "^(0|[Ff][Aa][Ll][Ss][Ee])?$")
  set(TALEWISP_CI TRUE)
else()
  set(TALEWISP_CI FALSE)
endif()

# talewisp_tests_dropped(WHY): tests that this machine cannot make. Said at configure time; under
# CI it stops the configuration, since CI must run every test.
function(talewisp_tests_dropped why)
  if(TALEWISP_CI)
    message(FATAL_ERROR "${why}, and under CI (CI=$ENV{CI}) every test must run")
  endif()
  message(STATUS "${why}")
endfunction()

# talewisp_add_folder(FOLDER WHAT): adds the build folder FOLDER of the current source folder;
# where it is missing (a trimmed copy of the sources), WHAT it would have made is dropped as
# above.
macro(talewisp_add_folder folder what)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  else()
    talewisp_tests_dropped("${CMAKE_CURRENT_SOURCE_DIR}/${folder} is missing: ${what} not built")
  endif()
endmacro()

# QtTest ends with status 0 after a QSKIP; its totals line tells the skip. Call at the end of
# a folder's build file: every test of the folder whose output has a line of totals with
# skipped tests is shown by ctest as skipped, not passed.
function(talewisp_show_qtest_skips)
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_tests_properties(${tests} PROPERTIES SKIP_REGULAR_EXPRESSION
                         "Totals: [0-9]+ passed, [0-9]+ failed, [1-9][0-9]* skipped")
  endif()
endfunction()
