# A Windows build made here runs its tests under Wine, in prefixes of the build's own that
# tests/windows/wine-prefix makes: `wine` beside the program for most tests, `wine-comma` with
# a decimal comma in its regional settings for those that need one.
find_program(TESSALY_WINE_PROGRAM wine REQUIRED)
set(TESSALY_WINE ON)
set(TESSALY_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(TESSALY_WINE_COMMA_PREFIX ${CMAKE_BINARY_DIR}/wine-comma)
configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
# The build cannot run a test binary, so ctest lists each one's tests when it starts.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
# Tests that need the other prefix, or a console, are registered apart (tests/windows).
set(TESSALY_WINE_APART "DecimalComma*:ConsoleStop*")
