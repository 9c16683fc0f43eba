# A Debian package of everything `cmake --install` puts in place:
#   cmake --build build/default && cpack --config build/default/CPackConfig.cmake -G DEB
# (scripts/dev.sh package does both). The package's Depends line is not written here:
# dpkg-shlibdeps reads it off the installed programs, so it names exactly the libraries they
# link, at the versions this machine built them against.

# The papers a distribution expects beside the programs: the machine-readable copyright file
# and the changelog, compressed like the manual pages (no name or time stamp in the gzip
# header, so that the package builds the same twice).
set(orv_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/orv-language-center)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright DESTINATION ${orv_doc_dir})
install(CODE "
  execute_process(COMMAND gzip -9 -n -c \"${PROJECT_SOURCE_DIR}/data/changelog\"
                  OUTPUT_FILE \"${PROJECT_BINARY_DIR}/changelog.gz\"
                  COMMAND_ERROR_IS_FATAL ANY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${orv_doc_dir}\"
       TYPE FILE FILES \"${PROJECT_BINARY_DIR}/changelog.gz\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orv-language-center)
set(CPACK_PACKAGE_VENDOR "Orv Language Center")
set(CPACK_PACKAGE_CONTACT "Orv Language Center developers <packages@orvlanguagecenter.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "transliterate Japanese text between romaji, hiragana and katakana")
# Debian shows the long description as it stands, so its lines are wrapped here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Orv Language Center is a small desktop tool: type a text, choose the script"
  "it is written in (From) and the script wanted (To), press “Convert it!” and"
  "read the result. Romaji is Hepburn-style, with syllables such as shi, chi,"
  "tsu and fu, in the classic rules or in one of the romaji styles: Hepburn as"
  "textbooks and signs print it (Tōkyō, matcha) or as input methods read"
  "typing."
  ""
  "With MeCab's IPA dictionary (recommended), it also reads kanji: 東京へ"
  "行きます becomes とうきょうへいきます or tōkyō e ikimasu."
  ""
  "The package also holds orv-convert, a command-line filter that performs the"
  "same conversions on standard input or on its arguments, for scripts and"
  "files of any size.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian wants stripped programs; the debugging information stays in the build tree.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME ${CPACK_PACKAGE_NAME})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for a Japanese font by name; without one installed, fontconfig may fall
# back to a font that has no kana and shows empty boxes. Reading kanji needs MeCab's IPA
# dictionary; without it everything else works and the option says what to install.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-ipafont-gothic, mecab-ipadic-utf8")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
