# What `cmake --install` puts where, under the usual GNU folders of the prefix:
# programs in bin/, the read-only resources in share/ostrel (found there by an installed
# program, see platform/storage/Resources.hpp), the desktop entry and the icon.
# A folder that makes a program adds its own `install(TARGETS <program>)`; the programs
# below are listed here because their folders predate this file.
include(GNUInstallDirs)

foreach(program ostrel-engine ostrel-workbench ostrel-server ostrel-room-server)
  if(TARGET ${program})
    install(TARGETS ${program})
  endif()
endforeach()

install(DIRECTORY ${OSTREL_RESOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/ostrel)

# The entry starts `ostrel` from the PATH, so the prefix can be chosen at install time.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/ostrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${OSTREL_RESOURCE_DIR}/ui/sprites/app_icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME ostrel.png OPTIONAL)
