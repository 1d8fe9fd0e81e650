#include "check/names/what_model_is.h"

#include <string_view>

namespace tamberlo::check {
namespace {

// Animals whose name runs words together, and kinds of animal that many
// names share (a_c_dogcollie_01: a dog); any other animal is its name's word
// (a_c_deer_01: a deer).
struct AnimalWords {
  std::string_view start;  // the name's word, or its start
  std::string_view words;
};

// clang-format off
constexpr AnimalWords kAnimalWords[] = {
    {"bearblack", "black bear"},          {"bighornram", "bighorn ram"},
    {"bluejay", "blue jay"},              {"boarlegendary", "legendary boar"},
    {"californiacondor", "California condor"}, {"carolinaparakeet", "Carolina parakeet"},
    {"cedarwaxwing", "cedar waxwing"},    {"cranewhooping", "whooping crane"},
    {"frogbull", "bullfrog"},             {"gilamonster", "Gila monster"},
    {"goosecanada", "Canada goose"},      {"iguanadesert", "desert iguana"},
    {"lionmangy", "mangy lion"},          {"prairiechicken", "prairie chicken"},
    {"redfootedbooby", "red-footed booby"}, {"roseatespoonbill", "roseate spoonbill"},
    {"sharkhammerhead", "hammerhead shark"}, {"sharktiger", "tiger shark"},
    {"turkeywild", "wild turkey"},        {"turtlesea", "sea turtle"},
    {"turtlesnapping", "snapping turtle"}, {"horsecorpse", "horse's corpse"},
    {"lostdog", "dog"},                   {"dog", "dog"},
    {"fish", "fish"},                     {"snake", "snake"},
};
// clang-format on

std::string WithArticle(std::string_view words) {
  bool vowel =
      !words.empty() && std::string_view("aeiouAEIOU").find(words[0]) != std::string_view::npos;
  return std::string(vowel ? "an " : "a ") + std::string(words);
}

// The animal's word of a name: a_c_deer_01, mp_a_c_deer_01: deer.
std::string_view AnimalWord(std::string_view name) {
  for (std::string_view start : {"mp_", "re_", "a_c_"}) {
    if (name.substr(0, start.size()) == start) name.remove_prefix(start.size());
  }
  return name.substr(0, name.find('_'));
}

}  // namespace

std::string WhatModelIs(const common::GameModel& model) {
  std::string_view name = model.name;
  switch (model.kind) {
    case common::GameModelKind::kHorse:
      return "a horse";
    case common::GameModelKind::kSaddle:
      return "a saddle";
    case common::GameModelKind::kPerson:
      // a_m_m_..., u_f_o_...: a man or a woman; the other names say no more.
      if (name.size() > 4 && name[1] == '_' && name[3] == '_') {
        if (name[2] == 'm') return "a man";
        if (name[2] == 'f') return "a woman";
      }
      return "a person";
    case common::GameModelKind::kAnimal:
      break;
  }
  std::string_view word = AnimalWord(name);
  for (const AnimalWords& row : kAnimalWords) {
    if (word.substr(0, row.start.size()) == row.start) return WithArticle(row.words);
  }
  return WithArticle(word);
}

}  // namespace tamberlo::check
