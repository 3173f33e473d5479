# The packages users install, made by `cpack` in a build folder: a zip of the Windows build, a
# .deb of the Linux build (for Debian 12, installed under /usr).
set(CPACK_PACKAGE_NAME quillby)
set(CPACK_PACKAGE_VENDOR "The Quillby developers")
set(CPACK_PACKAGE_CONTACT "The Quillby developers <quillby@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME quillby-${PROJECT_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.invalid/quillby")
  # One string: a list of several would reach the package's control file with its semicolons.
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quillby turns the AI traffic files of Flight Simulator 2002 into timetable tables and shows "
    "the departures and arrivals of an airport like the board in its hall. The package holds the "
    "window (quillby), the hall board (quillby-board), the command-line tool (quillby-cli) and "
    "the airport list.")
  # The libraries the programs link (Qt 6, the C++ runtime) become the package's dependencies.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
