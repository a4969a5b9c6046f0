# Installs the build into a scratch prefix and checks the layout a desktop expects.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
set(expected
  ${BINDIR}/deskfish
  share/applications/${APP_ID}.desktop
  share/metainfo/${APP_ID}.metainfo.xml
  share/man/man6/deskfish.6.gz
  share/man/zh_CN/man6/deskfish.6.gz
  share/doc/deskfish/copyright
  share/doc/deskfish/changelog.Debian.gz
  share/deskfish/assets/ending_art/default.webp
  share/deskfish/assets/sounds/bgm/main_menu.ogg
  share/deskfish/screenshots/MainMenu.png
  share/deskfish/data/actions/action_config.json)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
set(missing)
foreach(f IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${f})
    list(APPEND missing ${f})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
# Only the build tree's game has the marker that points it at the build tree's resources.
file(GLOB_RECURSE markers ${PREFIX}/*build-tree*)
if(markers)
  message(FATAL_ERROR "the build tree's marker was installed: ${markers}")
endif()
# The title font is the font package's file, reached by a relative link, never a copy.
set(font ${PREFIX}/share/deskfish/assets/fonts/SmileySans-Oblique.ttf)
if(NOT IS_SYMLINK ${font})
  message(FATAL_ERROR "${font} is not a link")
endif()
file(READ_SYMLINK ${font} target)
if(IS_ABSOLUTE "${target}")
  message(FATAL_ERROR "${font} links to the absolute ${target}")
endif()
get_filename_component(resolved ${font} REALPATH)
get_filename_component(wanted ${TITLE_FONT} REALPATH)
if(EXISTS ${TITLE_FONT} AND NOT resolved STREQUAL wanted)
  message(FATAL_ERROR "${font} leads to ${resolved}, not ${TITLE_FONT}")
endif()
file(GLOB licences ${PREFIX}/share/deskfish/assets/fonts/*LICENSE*)
if(licences)
  message(FATAL_ERROR "font licence shipped beside the link: ${licences}")
endif()
# The desktop entry names the icon that was installed.
file(STRINGS ${PREFIX}/share/applications/${APP_ID}.desktop icon_line REGEX "^Icon=")
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
  message(FATAL_ERROR "desktop entry has '${icon_line}', expected Icon=${APP_ID}")
endif()
file(REMOVE_RECURSE ${PREFIX})
