# Shared precompiled headers: <windows.h>, GoogleTest and the standard headers cost more to
# parse than most of our files do. One header per kind of target is built once and reused
# by every target of that kind, which all compile with the same flags.

# Sets out to ON in a Windows build when the list, or a library it links, holds user32:
# window code, the code whose files include <windows.h>.
function(korvane_links_windows out)
  set(found OFF)
  if(WIN32)
    foreach(l IN LISTS ARGN)
      if(l STREQUAL user32)
        set(found ON)
      elseif(l MATCHES "^\\$<" OR l MATCHES "::" OR NOT TARGET ${l})
        continue()
      else()
        get_target_property(deps ${l} INTERFACE_LINK_LIBRARIES)
        if(deps)
          korvane_links_windows(sub ${deps})
          if(sub)
            set(found ON)
          endif()
        endif()
      endif()
      if(found)
        break()
      endif()
    endforeach()
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives target the shared header of its kind (library or test) and of the libraries it uses.
function(korvane_precompiled_headers target kind)
  korvane_links_windows(windows ${ARGN})
  # A larger header costs every file more to load than the few that use the extra
  # headers save; GoogleTest brings most of the standard containers.
  if(kind STREQUAL test)
    set(headers <gtest/gtest.h> <cstdio> <cstring>)
  elseif(windows)
    set(headers <cstdio> <cstring> <string> <vector>)
  else()
    return()  # the standard headers alone do not pay for the portable libraries
  endif()
  set(donor korvane_${kind}_pch)
  if(windows)
    list(PREPEND headers <windows.h>)
    set(donor ${donor}_windows)
  endif()
  if(NOT TARGET ${donor})
    add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch.cpp)
    korvane_target_options(${donor})
    if(kind STREQUAL test)
      target_compile_options(${donor} PRIVATE ${KORVANE_TEST_OPTIMIZE})
      target_link_libraries(${donor} PRIVATE GTest::gtest)
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
