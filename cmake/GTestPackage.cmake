# GoogleTest as the installed package, or built here from its sources where no package fits the
# compiler (a cross build takes Debian's sources in /usr/src/googletest).
if(NOT TESSALY_GTEST_SOURCE_DIR)
  find_package(GTest REQUIRED)
  return()
endif()

set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# Its targets take the names of the installed package's (GTest::gtest_main, GTest::gmock).
add_subdirectory(${TESSALY_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
