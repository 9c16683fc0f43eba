# Finds MeCab, the morphological analyser, and defines the imported target MeCab::MeCab.
# Looks for mecab.pc through pkg-config first, then asks mecab-config (which Debian's
# libmecab-dev ships instead of a .pc file), then searches the usual folders.
# Sets MeCab_FOUND, MeCab_INCLUDE_DIR and MeCab_LIBRARY.

find_package(PkgConfig QUIET)
if(PKG_CONFIG_FOUND)
  pkg_check_modules(PC_MeCab QUIET mecab)
endif()

find_program(MeCab_CONFIG_EXECUTABLE mecab-config)
if(MeCab_CONFIG_EXECUTABLE AND NOT PC_MeCab_FOUND)
  execute_process(COMMAND "${MeCab_CONFIG_EXECUTABLE}" --inc-dir
                  OUTPUT_VARIABLE _mecab_inc_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${MeCab_CONFIG_EXECUTABLE}" --libs-only-L
                  OUTPUT_VARIABLE _mecab_lib_flags OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  string(REGEX REPLACE "(^| )-L" "\\1" _mecab_lib_dirs "${_mecab_lib_flags}")
  separate_arguments(_mecab_lib_dirs)
endif()

find_path(MeCab_INCLUDE_DIR mecab.h HINTS ${PC_MeCab_INCLUDE_DIRS} ${_mecab_inc_dir})
find_library(MeCab_LIBRARY NAMES mecab HINTS ${PC_MeCab_LIBRARY_DIRS} ${_mecab_lib_dirs})

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MeCab REQUIRED_VARS MeCab_LIBRARY MeCab_INCLUDE_DIR)

if(MeCab_FOUND AND NOT TARGET MeCab::MeCab)
  add_library(MeCab::MeCab UNKNOWN IMPORTED)
  set_target_properties(MeCab::MeCab PROPERTIES
    IMPORTED_LOCATION "${MeCab_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MeCab_INCLUDE_DIR}")
endif()
mark_as_advanced(MeCab_INCLUDE_DIR MeCab_LIBRARY MeCab_CONFIG_EXECUTABLE)
