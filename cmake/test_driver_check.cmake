# Whether a program file holds the test build's driver, found by the names of its
# settings: the shipped game must not read them.
#   cmake -DPROGRAM=Game.exe -P test_driver_check.cmake                 fails when they are there
#   cmake -DPROGRAM=GameTest.exe -DEXPECT=present -P test_driver_check.cmake   fails when not
file(STRINGS "${PROGRAM}" hits REGEX "KORVANE_TEST" LIMIT_COUNT 1)
if(EXPECT STREQUAL "present")
  if(NOT hits)
    message(FATAL_ERROR "${PROGRAM} holds no test driver setting")
  endif()
elseif(hits)
  message(FATAL_ERROR "${PROGRAM} holds the test driver setting \"${hits}\": the test driver is linked into it")
endif()
