# The Debian package, built by `cpack` in a Release tree (scripts/dev package).
# Included from tariff_install_programs(), once the programs are known.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tariff)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The tariff developers")
set(CPACK_PACKAGE_CONTACT "${TARIFF_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator of mobile-telephone tariff costs")
# Called once the programs are known: TARIFF_PACKAGE_PROGRAMS names those the
# package holds, one list item each.
list(JOIN TARIFF_PACKAGE_PROGRAMS "\n" programs)
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop calculator (Qt 6, Russian texts) of what a mobile-telephone
tariff costs per month. The terms of one tariff are entered - the dollar
exchange rate, the monthly fee, the share of incoming talk and, for incoming
and outgoing calls, the billing unit, the day and night prices, the night
share and the free-grace share - and a table shows the monthly cost for 10 to
1000 minutes of talk in dollars and rubles; the table can be saved as a text
report.

The package holds:
${programs}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
# Directories get 0755 whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARIFF_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TARIFF_HOMEPAGE}")
# The libraries come from the binaries (dpkg-shlibdeps); what they load at run
# time is named here: the window's font, Qt's X11 platform plugin and the tz
# database a call log's times are placed in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-crosextra-carlito, qt6-qpa-plugins, tzdata")
# Qt's own buttons and dialogs in Russian; without it they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
