# What `cmake --install` puts under the prefix: the binary in bin/ (installed from src/), the
# assets in share/crashline/, the menu entry, icons and AppStream metainfo where desktops look
# for them, and the licences the assets carry in share/doc/crashline/.
# bin/ and share/crashline/ are fixed rather than GNUInstallDirs' variables: the binary finds its
# assets at ../share/crashline from its own folder, so the two must not drift apart.
set(CRASHLINE_APP_ID org.crashline.crashline)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

# Software centres show the metainfo's newest release as the installed version.
file(READ ${packaging}/${CRASHLINE_APP_ID}.metainfo.xml metainfo)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${packaging}/${CRASHLINE_APP_ID}.metainfo.xml)
string(FIND "${metainfo}" "<release version=\"${PROJECT_VERSION}\"" release_at)
if(release_at EQUAL -1)
  message(FATAL_ERROR "packaging/${CRASHLINE_APP_ID}.metainfo.xml has no <release version=\"${PROJECT_VERSION}\"> "
                      "for the GameVersion of Assets/GameMain/Configs/BuildInfo.txt")
endif()

install(DIRECTORY ${CRASHLINE_ASSETS_DIR}/ DESTINATION share/crashline)
install(FILES ${packaging}/${CRASHLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/${CRASHLINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/${CRASHLINE_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${packaging}/icons/${size}x${size}/${CRASHLINE_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CRASHLINE_ASSETS_DIR}/GameMain/Fonts/MainFont.LICENSE.txt ${packaging}/SOUNDS.LICENSE.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/crashline)
