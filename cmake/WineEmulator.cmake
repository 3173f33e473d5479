# In a Windows build made on Linux, the tests and the build's own steps that run a program
# (test discovery) run it under Wine through cmake/wine-run.in, in the prefix wine-prefix/ of
# the build folder.
find_program(QUILLBY_WINE wine)
if(QUILLBY_WINE)
  set(QUILLBY_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
else()
  message(STATUS "Wine not found: the Windows tests are built but cannot run here")
endif()
