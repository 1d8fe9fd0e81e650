#include "check/names/horse_model_words.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

namespace tamberlo::check {
namespace {

constexpr std::string_view kHorsePrefix = "a_c_horse_";

// Names of the game's horses that are no breed, and breeds whose name runs
// words together: what the name says, and where the catalogue lists it. A
// breed of one word not listed here is that word, with a capital.
struct NameStart {
  std::string_view start;  // the name's start, up to an underscore
  std::string_view words;
  int groupRank;           // 0 a breed, 1 gang horses, 2 mules, 3 the others
  bool thenAName = false;  // the next part of the name is someone's name
};

// clang-format off
constexpr NameStart kNameStarts[] = {
    {"a_c_horse_americanpaint_",        "American Paint",        0},
    {"a_c_horse_americanstandardbred_", "American Standardbred", 0},
    {"a_c_horse_dutchwarmblood_",       "Dutch Warmblood",       0},
    {"a_c_horse_gypsycob_",             "Gypsy Cob",             0},
    {"a_c_horse_hungarianhalfbred_",    "Hungarian Halfbred",    0},
    {"a_c_horse_kentuckysaddle_",       "Kentucky Saddle",       0},
    {"a_c_horse_missourifoxtrotter_",   "Missouri Fox Trotter",  0},
    {"a_c_horse_norfolkroadster_",      "Norfolk Roadster",      0},
    {"a_c_horse_suffolkpunch_",         "Suffolk Punch",         0},
    {"a_c_horse_tennesseewalker_",      "Tennessee Walker",      0},
    {"a_c_horse_gang_",                 "Gang horse",            1, true},
    {"a_c_horsemule_",                  "Mule",                  2},
    {"a_c_horsemulepainted_",           "Mule, painted",         2},
    {"a_c_horse_buell_",                "Buell",                 3},
    {"a_c_horse_eagleflies",            "Eagle Flies",           3},
    {"a_c_horse_john_",                 "John",                  3},
    {"a_c_horse_mp_",                   "mp",                    3},
    {"a_c_horse_murfreebrood_",         "Murfree Brood",         3},
    {"a_c_horse_winter02_",             "Winter02",              3},
    {"p_c_horse_",                      "Horse",                 3},
};
// clang-format on

constexpr std::string_view kGroups[] = {"", "Horses of the gang", "Mules", "Other horse models"};

// The words that coats and the other parts of the names run together.
constexpr std::string_view kWords[] = {
    "amber",    "backup",    "bay",      "black",    "blagdon",  "blanket",    "blond",
    "blood",    "blue",      "brindle",  "brown",    "buckskin", "buttermilk", "champagne",
    "chestnut", "chocolate", "cremello", "dapple",   "dappled",  "dark",       "dun",
    "endless",  "few",       "flaxen",   "frame",    "gold",     "golden",     "gray",
    "grey",     "grullo",    "iron",     "leopard",  "light",    "liver",      "mahogany",
    "mange",    "mangy",     "marble",   "mealy",    "overo",    "palomino",   "perlino",
    "piebald",  "pinto",     "rabicano", "raven",    "red",      "reverse",    "roan",
    "rose",     "sable",     "sabino",   "seal",     "silver",   "skewbald",   "snowflake",
    "sooty",    "sorrel",    "speckled", "splashed", "spotted",  "steel",      "strawberry",
    "striped",  "summer",    "tail",     "tiger",    "tobiano",  "tovero",     "tricolor",
    "vets",     "war",       "warped",   "white",    "wild",
};

bool IsWord(std::string_view text) {
  return std::find(std::begin(kWords), std::end(kWords), text) != std::end(kWords);
}

bool IsNumber(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One part of a name (between underscores) as words: a number as it is, else
// the fewest words of kWords that spell it; nothing when none do.
std::optional<std::string> PartAsWords(std::string_view part) {
  if (IsNumber(part)) return std::string(part);
  // fewest[i]: the fewest words that spell the first i letters, and where the
  // last of them starts.
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<size_t> fewest(part.size() + 1, kNone);
  std::vector<size_t> lastStart(part.size() + 1, 0);
  fewest[0] = 0;
  for (size_t end = 1; end <= part.size(); ++end) {
    for (size_t start = 0; start < end; ++start) {
      if (fewest[start] == kNone || !IsWord(part.substr(start, end - start))) continue;
      if (fewest[start] + 1 < fewest[end]) {
        fewest[end] = fewest[start] + 1;
        lastStart[end] = start;
      }
    }
  }
  if (fewest[part.size()] == kNone) return std::nullopt;
  std::vector<std::string_view> words;
  for (size_t end = part.size(); end > 0; end = lastStart[end])
    words.push_back(part.substr(lastStart[end], end - lastStart[end]));
  std::string text;
  for (auto word = words.rbegin(); word != words.rend(); ++word)
    text += (text.empty() ? "" : " ") + std::string(*word);
  return text;
}

std::string Capitalized(std::string_view word) {
  std::string text(word);
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

std::vector<std::string_view> Parts(std::string_view rest) {
  std::vector<std::string_view> parts;
  while (!rest.empty()) {
    size_t end = rest.find('_');
    parts.push_back(rest.substr(0, end));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return parts;
}

}  // namespace

HorseModelWords WordsOfHorseModel(std::string_view model) {
  HorseModelWords words;
  std::string_view rest;
  const NameStart* start = nullptr;
  for (const NameStart& row : kNameStarts) {
    if (model.substr(0, row.start.size()) == row.start) start = &row;
  }
  if (start != nullptr) {
    words.words = start->words;
    words.groupRank = start->groupRank;
    rest = model.substr(start->start.size());
  } else if (model.substr(0, kHorsePrefix.size()) == kHorsePrefix) {
    // A breed of one word: a_c_horse_turkoman_gold.
    rest = model.substr(kHorsePrefix.size());
    size_t end = rest.find('_');
    words.words = Capitalized(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  } else {
    return {std::string(kGroups[3]), 3, std::string(model), false};
  }
  words.group = words.groupRank == 0 ? words.words : std::string(kGroups[words.groupRank]);
  words.complete = true;
  std::vector<std::string_view> parts = Parts(rest);
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string part;
    if (i == 0 && start != nullptr && start->thenAName) {
      part = Capitalized(parts[i]);
    } else if (parts[i] == "pc") {
      part = "(pc)";  // kept as the name says it
    } else if (std::optional<std::string> spelled = PartAsWords(parts[i])) {
      part = *spelled;
    } else {
      part = parts[i];
      words.complete = false;
    }
    bool joined = part == "(pc)" || IsNumber(parts[i]);
    words.words += (joined ? " " : ", ") + part;
  }
  return words;
}

}  // namespace tamberlo::check
