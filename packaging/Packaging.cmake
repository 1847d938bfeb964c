# What `cmake --install` puts where, and the Debian package built from it
# with `cpack -G DEB`. The version comes from project() alone.
include(GNUInstallDirs)

set(QUILLMOOR_RELEASE_DATE 2026-12-16)
set(QUILLMOOR_RELEASE_DATE_RFC2822 "Wed, 16 Dec 2026 12:00:00 +0000")
set(QUILLMOOR_MAINTAINER "Quillmoor developers <maintainers@quillmoor.example.org>")
set(QUILLMOOR_APPSTREAM_ID org.example.quillmoor)

set(pkg_dir ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(gen_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${pkg_dir}/quillmoor.1.in ${gen_dir}/quillmoor.1 @ONLY)
configure_file(${pkg_dir}/quillmoor.metainfo.xml.in ${gen_dir}/${QUILLMOOR_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${pkg_dir}/changelog.in ${gen_dir}/changelog @ONLY)

# Debian wants manual pages and changelogs compressed, without a time stamp
# so that two builds give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
foreach(name quillmoor.1 changelog)
  add_custom_command(OUTPUT ${gen_dir}/${name}.gz
    COMMAND ${GZIP_PROGRAM} -9nc ${gen_dir}/${name} > ${gen_dir}/${name}.gz
    DEPENDS ${gen_dir}/${name})
endforeach()
add_custom_target(quillmoor_docs ALL DEPENDS ${gen_dir}/quillmoor.1.gz ${gen_dir}/changelog.gz)

install(TARGETS quillmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Searched after PATH, so that a distribution's own toc2mp3 wins.
install(TARGETS toc2mp3 RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quillmoor)
# Run by quillmoor --verify; only there, as nobody else calls it.
install(TARGETS quillmoor-verify RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quillmoor)
# The decoders, opened from beside the helper programs when the Audio CD page
# is first used (platform/Module.h); dpkg-shlibdeps reads their libraries
# from it. Outside the library folders, where no ldconfig run is wanted.
install(TARGETS quillmoor_audio_module LIBRARY DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quillmoor
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES resources/quillmoor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen_dir}/${QUILLMOOR_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${gen_dir}/quillmoor.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES resources/quillmoor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES resources/quillmoor.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
foreach(size 16 22 24 48 64 128 256)
  install(FILES resources/icons/quillmoor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quillmoor.png)
endforeach()
install(FILES ${pkg_dir}/copyright ${gen_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillmoor)

set(CPACK_PACKAGE_NAME quillmoor)
set(CPACK_PACKAGE_VENDOR "Quillmoor developers")
set(CPACK_PACKAGE_CONTACT "${QUILLMOOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read, write and copy CDs with cdrdao in a window")
set(CPACK_PACKAGE_DESCRIPTION
  "Quillmoor builds cdrdao, toc2cue and toc2mp3 command lines from its tabs,\n"
  "runs the tool and shows its output live. It reads a CD into a TOC file and\n"
  "a BIN image, writes a CD from a TOC file, copies a CD on the fly or through\n"
  "an image, looks up CDDB data and converts TOC files to CUE sheets.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://quillmoor.example.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Shared libraries are found by dpkg-shlibdeps; the tools we run are not.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "cdrdao, eject")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

if(QUILLMOOR_TESTS)
  find_program(BASH_PROGRAM bash REQUIRED)
  add_test(NAME package_tests
    COMMAND ${BASH_PROGRAM} ${pkg_dir}/package_test.sh ${CMAKE_CURRENT_BINARY_DIR} ${QUILLMOOR_APPSTREAM_ID} ${PROJECT_VERSION})
  set_tests_properties(package_tests PROPERTIES TIMEOUT 300)
endif()
