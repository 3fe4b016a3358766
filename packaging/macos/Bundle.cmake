# The macOS application bundle Tallyra.app and its disk image. Included from packaging/CMakeLists.txt on
# Apple platforms only; steps and settings are described in packaging/macos/README.md.

set(TALLYRA_CODESIGN_IDENTITY "" CACHE STRING
  "Signing identity for the bundle and disk image, e.g. \"Developer ID Application: <name> (<team>)\"; empty: unsigned")

set_target_properties(tallyra PROPERTIES
  MACOSX_BUNDLE TRUE
  OUTPUT_NAME Tallyra
  MACOSX_BUNDLE_INFO_PLIST ${TALLYRA_MACOS_INFO_PLIST}
  # tallyra_app travels inside the bundle, in Contents/Frameworks.
  BUILD_RPATH "@executable_path/../Frameworks"
  INSTALL_RPATH "@executable_path/../Frameworks")

# Tallyra.icns from the rendered icons: an iconset folder with the sizes macOS asks for, then iconutil.
set(iconset ${CMAKE_CURRENT_BINARY_DIR}/Tallyra.iconset)
set(icns ${CMAKE_CURRENT_BINARY_DIR}/Tallyra.icns)
set(iconset_commands)
foreach(size 16 32 128 256 512)
  math(EXPR double "${size} * 2")
  list(APPEND iconset_commands
    COMMAND ${CMAKE_COMMAND} -E copy ${icon_dir}/tallyra-${size}.png ${iconset}/icon_${size}x${size}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icon_dir}/tallyra-${double}.png ${iconset}/icon_${size}x${size}@2x.png)
endforeach()
add_custom_command(OUTPUT ${icns}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${iconset}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${iconset}
  ${iconset_commands}
  COMMAND iconutil --convert icns --output ${icns} ${iconset}
  DEPENDS ${icon_pngs}
  COMMENT "Making Tallyra.icns")
add_custom_target(tallyra_icns DEPENDS ${icns})
add_dependencies(tallyra tallyra_icns)
set_source_files_properties(${icns} PROPERTIES GENERATED TRUE MACOSX_PACKAGE_LOCATION Resources)
target_sources(tallyra PRIVATE ${icns})

# Deployment: macdeployqt copies Qt, the QML modules the views import, the plug-ins and tallyra_app into
# the bundle. With an identity set, everything inside is signed for the hardened runtime, the bundle last
# with our entitlements, then the disk image; tallyra_notarize sends it to Apple and staples the ticket.
find_program(MACDEPLOYQT macdeployqt HINTS ${QT6_INSTALL_PREFIX}/bin REQUIRED)
set(bundle $<TARGET_BUNDLE_DIR:tallyra>)
set(dmg ${CMAKE_CURRENT_BINARY_DIR}/Tallyra-${PROJECT_VERSION}.dmg)
set(deploy_options -qmldir=${PROJECT_SOURCE_DIR}/app -always-overwrite)
if(TALLYRA_CODESIGN_IDENTITY)
  list(APPEND deploy_options -hardened-runtime -timestamp "-codesign=${TALLYRA_CODESIGN_IDENTITY}")
endif()
set(deploy_commands COMMAND ${MACDEPLOYQT} ${bundle} ${deploy_options})
if(TALLYRA_CODESIGN_IDENTITY)
  list(APPEND deploy_commands
    COMMAND codesign --force --options runtime --timestamp
            --entitlements ${CMAKE_CURRENT_SOURCE_DIR}/macos/Tallyra.entitlements
            --sign "${TALLYRA_CODESIGN_IDENTITY}" ${bundle})
endif()
list(APPEND deploy_commands
  COMMAND ${CMAKE_COMMAND} -E rm -f ${dmg}
  COMMAND hdiutil create -volname Tallyra -srcfolder ${bundle} -format UDZO -ov ${dmg})
if(TALLYRA_CODESIGN_IDENTITY)
  list(APPEND deploy_commands COMMAND codesign --timestamp --sign "${TALLYRA_CODESIGN_IDENTITY}" ${dmg})
endif()
add_custom_target(tallyra_dmg ${deploy_commands}
  DEPENDS tallyra
  COMMENT "Deploying Qt into Tallyra.app and making Tallyra-${PROJECT_VERSION}.dmg"
  VERBATIM)

# Notarisation with a notarytool keychain profile (xcrun notarytool store-credentials <profile> ...).
set(TALLYRA_NOTARY_PROFILE "" CACHE STRING "notarytool keychain profile used by the tallyra_notarize target")
add_custom_target(tallyra_notarize
  COMMAND xcrun notarytool submit ${dmg} --keychain-profile "${TALLYRA_NOTARY_PROFILE}" --wait
  COMMAND xcrun stapler staple ${dmg}
  COMMENT "Notarising Tallyra-${PROJECT_VERSION}.dmg"
  VERBATIM)
add_dependencies(tallyra_notarize tallyra_dmg)
