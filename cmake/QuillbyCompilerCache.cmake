# Compiles through ccache when it is installed, so that a rebuild after switching branches, a
# second worktree or a later CI run on the same machine reuses what was compiled before. A
# launcher given on the command line (-DCMAKE_CXX_COMPILER_LAUNCHER=...) wins.
option(QUILLBY_CCACHE "Compile through ccache when it is installed" ON)
if(QUILLBY_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(QUILLBY_CCACHE_PROGRAM ccache)
  if(QUILLBY_CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${QUILLBY_CCACHE_PROGRAM}")
  endif()
endif()
