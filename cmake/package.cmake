# `make package`: both games as one Debian package, built by CPack from the
# install rules: programs in /usr/games, manual pages in section 6, menu
# entries, and the player's README with the licence in /usr/share/doc/thalorian.
set(THALORIAN_MAINTAINER "Thalorian maintainers <thalorian@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME thalorian)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${THALORIAN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text-mode sword fights between immortals in Paris")
set(CPACK_PACKAGE_DESCRIPTION
"Two console games about immortal swordsmen in present-day Paris, who fight
until only one of them is left.

thalorian is the single-player adventure: wake up in the morgue, travel
between five places of the city, challenge other immortals, fight them turn
by turn, train at the church's card table, and be the last immortal alive.

thalorian_duel is the two-player battle edition: two players at one keyboard
each bring a roster file, pick one of their living immortals, and fight one
battle.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What Debian asks of every package beyond the install rules: a copyright
# file, a changelog, compressed documents and lean programs.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake)
set(CPACK_THALORIAN_GAMES thalorian thalorian_duel)
set(CPACK_THALORIAN_STRIP ${CMAKE_STRIP})
include(CPack)
