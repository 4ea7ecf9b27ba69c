# What `cmake --install` puts where, and the Debian package `cpack -G DEB`
# makes of it. TARMELIK_ID, the licence and the copyright line come from the
# top CMakeLists.txt.
include(GNUInstallDirs)

# Folders the install makes are readable by all and writable by the owner
# only, whatever the umask of whoever installs (at umask 000 they would be
# writable by everyone, and anyone could replace the programs).
set(TARMELIK_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${TARMELIK_DIRECTORY_PERMISSIONS})

set(TARMELIK_MIME_TYPE "application/x-tarmelik-series")

foreach(program IN ITEMS tarmelik tarmelik-check)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

# The program finds them from its own folder as ../share/tarmelik/examples
# (app/SeriesFolder.h), so the data folder stays "share".
file(GLOB INSTALL_EXAMPLES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/examples/*.rvk)
install(FILES ${INSTALL_EXAMPLES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarmelik/examples)
install(FILES ${CMAKE_SOURCE_DIR}/docs/kasutusjuhend.md ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarmelik)

configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/tarmelik.desktop.in
               ${CMAKE_BINARY_DIR}/desktop/${TARMELIK_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/tarmelik-mime.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${TARMELIK_ID}.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${TARMELIK_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${TARMELIK_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# What a software centre shows of the program.
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/tarmelik.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${TARMELIK_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${TARMELIK_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The licence in Debian's machine-readable copyright format, its text from LICENSE
# with every line indented and the empty ones written " .".
string(REGEX REPLACE "^Copyright \\(c\\) " "" TARMELIK_COPYRIGHT_HOLDER "${TARMELIK_COPYRIGHT}")
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE TARMELIK_LICENCE_BODY)
list(REMOVE_AT TARMELIK_LICENCE_BODY 0)
list(FILTER TARMELIK_LICENCE_BODY EXCLUDE REGEX "^Copyright ")
set(TARMELIK_LICENCE_TEXT "")
set(TARMELIK_LICENCE_STARTED OFF)
foreach(line IN LISTS TARMELIK_LICENCE_BODY)
  if(line STREQUAL "" AND NOT TARMELIK_LICENCE_STARTED)
    continue()
  endif()
  set(TARMELIK_LICENCE_STARTED ON)
  if(line STREQUAL "")
    string(APPEND TARMELIK_LICENCE_TEXT " .\n")
  else()
    string(APPEND TARMELIK_LICENCE_TEXT " ${line}\n")
  endif()
endforeach()
string(STRIP "${TARMELIK_LICENCE_TEXT}" TARMELIK_LICENCE_TEXT)
set(TARMELIK_LICENCE_TEXT " ${TARMELIK_LICENCE_TEXT}")
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/copyright.in ${CMAKE_BINARY_DIR}/doc/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarmelik)

if(TARGET tarmelik-icons)
  set(ICON_FILES)
  foreach(size IN ITEMS 16 32 48 128 256)
    list(APPEND ICON_FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${TARMELIK_ID}.png)
  endforeach()
  add_custom_command(OUTPUT ${ICON_FILES}
    COMMAND tarmelik-icons ${CMAKE_BINARY_DIR}/icons/hicolor ${TARMELIK_ID}
    DEPENDS tarmelik-icons
    COMMENT "Drawing the icon at each size")
  add_custom_target(tarmelik-icon-files ALL DEPENDS ${ICON_FILES})
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
          DIRECTORY_PERMISSIONS ${TARMELIK_DIRECTORY_PERMISSIONS})
endif()

# Manual pages, compressed as Debian keeps them.
find_program(GZIP gzip REQUIRED)
set(MAN_PAGES)
foreach(page IN ITEMS tarmelik.1 tarmelik-check.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${GZIP} -9n -c ${CMAKE_SOURCE_DIR}/docs/${page} > ${CMAKE_BINARY_DIR}/man/${page}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${page}
    VERBATIM)
  list(APPEND MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.gz)
endforeach()
add_custom_target(tarmelik-man-pages ALL DEPENDS ${MAN_PAGES})
install(FILES ${MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian's changelog, of the one version the project states and the package's revision.
set(TARMELIK_DEBIAN_RELEASE 1)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
  COMMAND ${GZIP} -9n -c ${CMAKE_BINARY_DIR}/doc/changelog.Debian > ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz
  DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.Debian
  VERBATIM)
add_custom_target(tarmelik-changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.Debian.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarmelik)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarmelik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TARMELIK_DEBIAN_RELEASE})
set(CPACK_PACKAGE_CONTACT "Tarmelik <tarmelik@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "series of computational exercises for school (Estonian)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A teacher writes a series file: quantities with their questions, units,
answer format and formulas, and one data line per variant. A student opens
it, picks a variant and types answers; each answer is judged within a
tolerance and a score is kept. The user interface is in Estonian, or in
Russian or English by the desktop's language.

Includes tarmelik-check, which checks a series file without a window.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The libraries come from what the programs link (dpkg-shlibdeps); the
# faces the program asks for by name, and Qt's Russian words for its own
# dialogs, are only recommended.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)

# The files as installed and packaged, and the series the documents show.
if(TARGET tarmelik-check)
  add_test(NAME DocumentedSeriesLoad
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/documented-series.sh $<TARGET_FILE:tarmelik-check> ${CMAKE_SOURCE_DIR})
endif()
# A sanitizer build links its own runtime and is no build to ship.
if(TARGET tarmelik AND NOT TARMELIK_SANITIZE)
  add_test(NAME InstalledFiles COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/install.sh ${CMAKE_BINARY_DIR})
  add_test(NAME DebianPackage COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/debian-package.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
  # cpack installs into the build folder too; one at a time.
  set_tests_properties(InstalledFiles DebianPackage PROPERTIES RESOURCE_LOCK packaging)
  add_test(NAME ShippedProgramsHoldNoTestSupport COMMAND sh ${CMAKE_SOURCE_DIR}/tests/packaging/no-test-support.sh
    $<TARGET_FILE:tarmelik> $<TARGET_FILE:tarmelik-check>)
endif()
