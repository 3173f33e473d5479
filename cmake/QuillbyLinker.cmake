# Links with mold when it is installed: linking the test programs with debug information took
# 10 to 12 s each with the default linker and 1.5 to 2 s with mold (gui_tests, two alternating
# rounds), most of a build's serial tail. Only for ELF builds; the Windows cross build keeps
# MinGW's own linker.
option(QUILLBY_MOLD "Link with mold when it is installed" ON)
if(QUILLBY_MOLD AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING)
  find_program(QUILLBY_MOLD_PROGRAM mold)
  if(QUILLBY_MOLD_PROGRAM)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=mold QUILLBY_LINKER_TAKES_MOLD)
    if(QUILLBY_LINKER_TAKES_MOLD)
      add_link_options(-fuse-ld=mold)
    endif()
  endif()
endif()
