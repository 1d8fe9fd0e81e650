# Writes the C++ tables of the game's ped models and of its horse models from
# the data files, and the horse models of the sample settings, at build time:
#   cmake -DPEDS=common/data/ped-models.tsv -DMODELS=common/data/horse-models.tsv
#         -DSAMPLE=config/Horses.dat -DOUTPUT=game_horse_models.cc
#         -P cmake/game-horse-models.cmake
# Every row of the data files is checked: a name of lower-case letters, digits
# and underscores, a hash of eight hexadecimal digits, a kind "horse",
# "animal", "person" or "saddle" (the ped models), a source "list" or "later"
# (the horse models), no name twice. The horse rows of the ped models are
# exactly the horse models, with the same hashes. Every model of the sample
# settings must be a horse model of the game. Anything else stops the build
# with the line at fault.
cmake_minimum_required(VERSION 3.25)

foreach(variable PEDS MODELS SAMPLE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "game-horse-models.cmake: ${variable} is not set")
  endif()
endforeach()

file(STRINGS ${MODELS} lines)
set(rows "")
set(names "")
set(hashes "")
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
  list(APPEND hashes ${hash})
  string(APPEND rows "    {\"${name}\", 0x${hash}u, ${from_game}},\n")
endforeach()
if(names STREQUAL "")
  message(FATAL_ERROR "${MODELS}: no horse model")
endif()
foreach(name hash IN ZIP_LISTS names hashes)
  set(horse_hash_${name} ${hash})
endforeach()

# Every ped model of the game, with its kind; its horses are the horse models.
file(STRINGS ${PEDS} lines)
set(ped_rows "")
set(ped_horses 0)
set(number 0)
set(header_seen FALSE)
foreach(line IN LISTS lines)
  math(EXPR number "${number} + 1")
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT header_seen)
    if(NOT line STREQUAL "name\thash\tkind")
      message(FATAL_ERROR "${PEDS}:${number}: the header \"name<TAB>hash<TAB>kind\" is missing")
    endif()
    set(header_seen TRUE)
    continue()
  endif()
  if(NOT line MATCHES "^([a-z0-9_]+)\t0x([0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F][0-9A-F])\t(horse|animal|person|saddle)$")
    message(FATAL_ERROR "${PEDS}:${number}: not a row of name, hash (0x and eight hexadecimal "
                        "digits) and kind (horse, animal, person or saddle), separated by tabs: ${line}")
  endif()
  set(name ${CMAKE_MATCH_1})
  set(hash ${CMAKE_MATCH_2})
  set(kind ${CMAKE_MATCH_3})
  if(DEFINED ped_seen_${name})
    message(FATAL_ERROR "${PEDS}:${number}: ${name} is listed twice")
  endif()
  set(ped_seen_${name} TRUE)
  if(kind STREQUAL "horse")
    if(NOT DEFINED horse_hash_${name})
      message(FATAL_ERROR "${PEDS}:${number}: ${name} is a horse, but not one of ${MODELS}")
    endif()
    if(NOT horse_hash_${name} STREQUAL hash)
      message(FATAL_ERROR "${PEDS}:${number}: ${name} has the hash 0x${hash}, ${MODELS} "
                          "0x${horse_hash_${name}}")
    endif()
    math(EXPR ped_horses "${ped_horses} + 1")
  endif()
  string(SUBSTRING ${kind} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${kind} 1 -1 rest)
  string(APPEND ped_rows "    {\"${name}\", 0x${hash}u, GameModelKind::k${first}${rest}},\n")
endforeach()
list(LENGTH names horse_count)
if(NOT ped_horses EQUAL horse_count)
  message(FATAL_ERROR "${PEDS}: ${ped_horses} horses, ${MODELS} ${horse_count}: every horse model "
                      "is a ped model of kind horse")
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

file(RELATIVE_PATH peds_shown ${CMAKE_CURRENT_LIST_DIR}/.. ${PEDS})
file(RELATIVE_PATH models_shown ${CMAKE_CURRENT_LIST_DIR}/.. ${MODELS})
file(RELATIVE_PATH sample_shown ${CMAKE_CURRENT_LIST_DIR}/.. ${SAMPLE})
set(text "// Generated at build time from ${peds_shown}, ${models_shown} and
// ${sample_shown} by cmake/game-horse-models.cmake: edit those, not this.
#include \"common/game_horse_models.h\"
#include \"common/game_models.h\"

namespace tamberlo::common {
namespace {

// clang-format off
constexpr GameModel kGameModels[] = {
${ped_rows}};

constexpr GameHorseModel kGameHorseModels[] = {
${rows}};

constexpr std::string_view kSampleHorseModels[] = {
${sample_rows}};
// clang-format on

}  // namespace

std::span<const GameModel> GameModels() { return kGameModels; }

std::span<const GameHorseModel> GameHorseModels() { return kGameHorseModels; }

std::span<const std::string_view> SampleSettingsHorseModels() { return kSampleHorseModels; }

}  // namespace tamberlo::common
")
file(WRITE ${OUTPUT} "${text}")
