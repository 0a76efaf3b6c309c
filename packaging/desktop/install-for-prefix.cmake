# Run by `cmake --install`: the desktop entries name the programs by their full path, which
# is known only once the installation's prefix is (--prefix).
# Given: templates, staging (a folder of the build), bindir, moduledir, datadir.
set(QUARVEL_BINDIR "${CMAKE_INSTALL_PREFIX}/${bindir}")
set(QUARVEL_LIBDIR "${CMAKE_INSTALL_PREFIX}/${moduledir}")
foreach(template IN LISTS templates)
  get_filename_component(name "${template}" NAME_WLE)
  configure_file("${template}" "${staging}/${name}" @ONLY)
  file(INSTALL "${staging}/${name}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${datadir}/applications")
endforeach()
