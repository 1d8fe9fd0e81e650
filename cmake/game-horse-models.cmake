# Writes the C++ table of the game's horse models from the data file, and the
# horse models of the sample settings, at build time:
#   cmake -DMODELS=common/data/horse-models.tsv -DSAMPLE=config/Horses.dat
#         -DOUTPUT=game_horse_models.cc -P cmake/game-horse-models.cmake
# Every row of the data file is checked: a name of lower-case letters, digits
# and underscores, a hash of eight hexadecimal digits, a source "list" or
# "later", no name twice. Every model of the sample settings must be a horse
# model of the game. Anything else stops the build with the line at fault.
cmake_minimum_required(VERSION 3.25)

foreach(variable MODELS SAMPLE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "game-horse-models.cmake: ${variable} is not set")
  endif()
endforeach()

file(STRINGS ${MODELS} lines)
set(rows "")
set(names "")
set(number 0)
set(header_seen FALSE)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT header_seen)
    if(NOT line STREQUAL "name\thash\tsource")
      message(FATAL_ERROR "${MODELS}:${number}: the header \"name<TAB>hash<TAB>source\" is missing")
    endif()
    set(header_seen TRUE)
    continue()
  endif()
  if(NOT line MATCHES "^([a-z0-9_]+)\t0x([0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F])\t(list|later)$")
    message(FATAL_ERROR "${MODELS}:${number}: not a row of name, hash (0x and eight hexadecimal "
                        "digits) and source (list or later), separated by tabs: ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(hash ${CMAKE_MATCH_2})
  if(CMAKE_MATCH_3 STREQUAL "list")
    set(from_game true)
  else()
    set(from_game false)
  endif()
  if(name IN_LIST names)
    message(FATAL_ERROR "${MODELS}:${number}: ${name} is listed twice")
  endif()
  list(APPEND names ${name})
  string(APPEND rows "    {\"${name}\", 0x${hash}u, ${from_game}},\n")
endforeach()
if(names STREQUAL "")
  message(FATAL_ERROR "${MODELS}: no horse model")
endif()

# The sample settings' horse_models line, names as the player reads them.
file(STRINGS ${SAMPLE} sample_lines REGEX "^horse_models=")
list(LENGTH sample_lines sample_count)
if(NOT sample_count EQUAL 1)
  message(FATAL_ERROR "${SAMPLE}: one horse_models line expected, found ${sample_count}")
endif()
string(REGEX REPLACE "^horse_models=" "" sample_models "${sample_lines}")
string(REGEX REPLACE "\r$" "" sample_models "${sample_models}")
string(REPLACE "," ";" sample_models "${sample_models}")
set(sample_rows "")
foreach(model IN LISTS sample_models)
  string(TOLOWER "${model}" folded)
  if(NOT folded IN_LIST names)
    message(FATAL_ERROR "${SAMPLE}: \"${model}\" is not a horse model of the game (${MODELS})")
  endif()
  string(APPEND sample_rows "    \"${model}\",\n")
endforeach()

file(RELATIVE_PATH models_shown ${CMAKE_CURRENT_LIST_DIR}/.. ${MODELS})
file(RELATIVE_PATH sample_shown ${CMAKE_CURRENT_LIST_DIR}/.. ${SAMPLE})
set(text "// Generated at build time from ${models_shown} and ${sample_shown}
// by cmake/game-horse-models.cmake: edit those, not this.
#include \"common/game_horse_models.h\"

namespace tamberlo::common {
namespace {

// clang-format off
constexpr GameHorseModel kGameHorseModels[] = {
${rows}};

constexpr std::string_view kSampleHorseModels[] = {
${sample_rows}};
// clang-format on

}  // namespace

std::span<const GameHorseModel> GameHorseModels() { return kGameHorseModels; }

std::span<const std::string_view> SampleSettingsHorseModels() { return kSampleHorseModels; }

}  // namespace tamberlo::common
")
file(WRITE ${OUTPUT} "${text}")
