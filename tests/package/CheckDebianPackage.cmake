cmake_minimum_required(VERSION 3.25)
# Makes the Debian package of the build in BUILD_DIR, unpacks it into a scratch root below WORK and
# runs what it installed from there; any failed check ends with FATAL_ERROR.

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/package")
execute_process(COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${WORK}/package"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${WORK}/package/*.deb")
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}): ${out}")
endif()

# The package says what it needs of the system.
execute_process(COMMAND dpkg-deb --field "${debs}" Package Depends RESULT_VARIABLE rc OUTPUT_VARIABLE fields)
if(NOT rc EQUAL 0 OR NOT fields MATCHES "Package: cardlinker" OR NOT fields MATCHES "libqt6widgets6"
   OR NOT fields MATCHES "libcurl4")
  message(FATAL_ERROR "unexpected package fields: ${fields}")
endif()

set(root "${WORK}/root")
execute_process(COMMAND dpkg -x "${debs}" "${root}" RESULT_VARIABLE rc ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg -x failed: ${out}")
endif()
set(program "${root}/usr/${PROGRAM_DIR}")
foreach(file "${root}/usr/bin/cardlinker" "${root}/usr/bin/cardlinker-tool" "${program}/cardlinker"
             "${program}/keys.ini" "${program}/Modules/zipsfx32.bin"
             "${root}/usr/libexec/cardlinker/cardlinker-banner-converter"
             "${root}/usr/libexec/cardlinker/cardlinker-link-checker"
             "${root}/usr/libexec/cardlinker/cardlinker-bookmarks"
             "${root}/usr/share/applications/cardlinker.desktop"
             "${root}/usr/share/icons/hicolor/256x256/apps/cardlinker.png" "${root}/usr/share/cardlinker/keys.ini")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "the package lacks ${file}")
  endif()
endforeach()
file(GLOB skins "${program}/Skins/*")
file(GLOB_RECURSE samples "${program}/Cardlinkers/Collections/*.gif")
if(NOT skins OR NOT samples)
  message(FATAL_ERROR "the package lacks the skins or the sample collections below ${program}")
endif()

# Both commands run from the unpacked root, without anything of the build.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${root}/usr/bin/cardlinker" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE version ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT version MATCHES "Cardlinker")
  message(FATAL_ERROR "cardlinker --version failed (${rc}): ${version} ${err}")
endif()
list(GET samples 0 sample)
execute_process(COMMAND "${root}/usr/bin/cardlinker-tool" show --json "${sample}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE shown ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT shown MATCHES "\"isCardlinker\":true")
  message(FATAL_ERROR "cardlinker-tool show failed (${rc}): ${shown} ${err}")
endif()
message(STATUS "${debs}: ${version}")
file(REMOVE_RECURSE "${WORK}")
