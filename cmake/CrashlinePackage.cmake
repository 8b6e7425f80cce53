# The Debian package tools/package.sh builds with CPack: everything `cmake --install` puts under
# /usr, with dependencies read by dpkg-shlibdeps from the shared libraries the binary links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME crashline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics stunt game with bikes, cars and a flying chair")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Pick one of eight levels and a vehicle (a bicycle, a car, a motorbike or a rocket-driven\n\
flying chair) and ride a physics-driven rider through ramps, mines, rotating gears, cutting\n\
blades and cannons. A hit ends the run in slow motion; reaching the end records the best\n\
time and opens the next level.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Crashline developers <developers@crashline.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL and epoxy open the GL libraries at run time, so dpkg-shlibdeps cannot see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
