# What the two Debian packages hold, by component (scripts/package.sh stages
# each with `cmake --install --component` and makes it a .deb):
#   client  the workstation: tavelmir, its menu entry, icon and manual
#   server  the machine that holds the database: tavelmir-admin, the
#           database scripts, its settings and the nightly timer
set(_deb ${CMAKE_CURRENT_LIST_DIR})
set(_srv ${CMAKE_SOURCE_DIR}/src/server)
install(TARGETS tavelmir RUNTIME DESTINATION bin COMPONENT client)
install(FILES ${_deb}/tavelmir.desktop DESTINATION share/applications COMPONENT client)
install(FILES ${_deb}/tavelmir.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT client)
install(FILES ${TAV_MANUAL_PDF} DESTINATION share/tavelmir/Media COMPONENT client)
install(FILES ${_deb}/tavelmir.1 DESTINATION share/man/man1 COMPONENT client)

install(PROGRAMS ${_srv}/tavelmir-admin DESTINATION sbin COMPONENT server)
install(FILES ${_srv}/tavelmir-admin.8 DESTINATION share/man/man8 COMPONENT server)
install(PROGRAMS ${TAV_DB_DIR}/create_db.sh DESTINATION share/tavelmir/db COMPONENT server)
install(DIRECTORY ${TAV_DB_DIR}/ DESTINATION share/tavelmir/db COMPONENT server
        FILES_MATCHING PATTERN "*.sql")
# absolute: the system's places, whatever the prefix
install(FILES ${_srv}/tavelmir-admin.conf DESTINATION /etc/tavelmir COMPONENT server)
install(FILES ${_srv}/systemd/tavelmir-sauvegarde.service ${_srv}/systemd/tavelmir-sauvegarde.timer
        DESTINATION /lib/systemd/system COMPONENT server)
