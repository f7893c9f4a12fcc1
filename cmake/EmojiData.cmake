# tournel_add_emoji_data(<target> GENERATOR <source.cpp>)
#
# The emoji picker's table, made at build time from the Unicode emoji test file that the
# unicode-data package installs (scripts/bootstrap): a small standard C++ tool keeps the
# fully-qualified emoji with their group, name and skin-tone variants, and the result is
# served to <target> as the resource :/tournel/emoji/emoji.txt.
set(TOURNEL_EMOJI_TEST_FILE "" CACHE FILEPATH "Unicode emoji-test.txt the emoji picker is made from")

function(tournel_add_emoji_data target)
  cmake_parse_arguments(ARG "" "GENERATOR" "" ${ARGN})
  if(NOT TOURNEL_EMOJI_TEST_FILE)
    find_file(emoji_test_file emoji-test.txt
      PATHS /usr/share/unicode/emoji /usr/share/unicode-data/emoji /usr/share/unicode
            /opt/homebrew/share/unicode/emoji /usr/local/share/unicode/emoji
      NO_DEFAULT_PATH)
    if(NOT emoji_test_file)
      message(FATAL_ERROR "emoji-test.txt not found: install unicode-data (scripts/bootstrap) "
                          "or set TOURNEL_EMOJI_TEST_FILE")
    endif()
    set(TOURNEL_EMOJI_TEST_FILE ${emoji_test_file} CACHE FILEPATH
        "Unicode emoji-test.txt the emoji picker is made from" FORCE)
  endif()

  add_executable(tournel_emoji_gen ${ARG_GENERATOR})
  set_target_properties(tournel_emoji_gen PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/emoji_data)
  set(out ${out_dir}/emoji.txt)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND tournel_emoji_gen ${TOURNEL_EMOJI_TEST_FILE} ${out}
    DEPENDS tournel_emoji_gen ${TOURNEL_EMOJI_TEST_FILE}
    COMMENT "Emoji table from ${TOURNEL_EMOJI_TEST_FILE}"
    VERBATIM)
  set_source_files_properties(${out} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} "tournel_emoji_data" PREFIX /tournel/emoji BASE ${out_dir}
                   FILES ${out})
endfunction()
