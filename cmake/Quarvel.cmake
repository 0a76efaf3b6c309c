# quarvel_add_leak_suppressions(<target>): in a sanitizer build, the leak checker's list of
# what others' libraries keep until the end, compiled into the executable itself.
function(quarvel_add_leak_suppressions target)
  if(QUARVEL_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/console/startup/leak_suppressions.cpp)
  endif()
endfunction()

# quarvel_link_cxx_library_in(<target>): the parts of the C++ library that the target uses,
# linked into it and kept to itself, instead of libstdc++.so loaded beside it: a program that
# loads the shared library maps and relocates all of it, 1.2 MiB of a window's resident
# memory (measured), for the little it uses. Exported, the copy would cost nearly as much in
# symbol tables that the SDL module's lookups page in. So the program and each module have a
# private copy of the library's code; see sdl_module.h for what may cross between them.
# Sanitizer and fuzzer builds keep the shared library, whose functions their interceptors wrap.
function(quarvel_link_cxx_library_in target)
  if(NOT QUARVEL_SANITIZE AND NOT QUARVEL_FUZZ)
    target_link_options(${target} PRIVATE -static-libstdc++ -Wl,--exclude-libs,libstdc++.a)
  endif()
endfunction()

# quarvel_program(NAME <name> LIBRARY <lib>): the program's executable from its main.cpp,
# installed into bin/. The browser build has none: its one module holds every program.
function(quarvel_program)
  if(EMSCRIPTEN)
    return()
  endif()
  cmake_parse_arguments(ARG "" "NAME;LIBRARY" "SOURCES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  quarvel_add_leak_suppressions(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARY} quarvel::console_main)
  # The SDL module binds to the program's own copy of the console (one signal flag).
  set_target_properties(${ARG_NAME} PROPERTIES ENABLE_EXPORTS ON)
  quarvel_link_cxx_library_in(${ARG_NAME})
  add_dependencies(${ARG_NAME} quarvel_sdl_module quarvel_png_module)
  install(TARGETS ${ARG_NAME} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# quarvel_test(NAME <name> LABEL <label> [FIXTURE <fixture>] SOURCES ... LIBS ...): a GoogleTest
# executable whose tests CTest runs with the given label, after the CTest fixture's setup when
# one is named. Tests find the built programs and data through QUARVEL_BUILD_DIR.
function(quarvel_test)
  cmake_parse_arguments(ARG "" "NAME;LABEL;FIXTURE" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  quarvel_add_leak_suppressions(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${ARG_NAME} PRIVATE
    QUARVEL_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QUARVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${ARG_NAME}
    NO_PRETTY_VALUES
    PROPERTIES LABELS ${ARG_LABEL} FIXTURES_REQUIRED "${ARG_FIXTURE}"
    DISCOVERY_TIMEOUT 30)
endfunction()

# quarvel_build_tool(<target>): a program that the build runs. In the browser build it is
# run by node and reads and writes the build machine's files.
function(quarvel_build_tool target)
  if(EMSCRIPTEN)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/console/web/process_umask.cpp)
    target_link_options(${target} PRIVATE
      -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
  endif()
endfunction()

# quarvel_use_debian_build_flags(): compiles and links everything from here on with what
# dpkg-buildflags gives with all hardening on (stack protector, fortify, relro and immediate
# binding), and control-flow and stack clash protection where the release's dpkg does not add
# them yet. Nothing without dpkg-buildflags.
function(quarvel_use_debian_build_flags)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT DPKG_BUILDFLAGS)
    return()
  endif()
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(${kind} UNIX_COMMAND "${flags}")
  endforeach()
  include(CheckCXXCompilerFlag)
  foreach(flag -fcf-protection -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "QUARVEL_HAS${flag}" known)
    check_cxx_compiler_flag(${flag} ${known})
    if(${known} AND NOT flag IN_LIST CXXFLAGS)
      list(APPEND CXXFLAGS ${flag})
    endif()
  endforeach()
  add_compile_options(${CPPFLAGS} ${CXXFLAGS})
  add_link_options(${LDFLAGS})
endfunction()
