#include "common/known_models.h"

namespace tamberlo::common {
namespace {

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string_view>& KnownHorseModels() {
  static const std::vector<std::string_view> models = {
      "a_c_horse_kentuckysaddle_black",
      "a_c_horse_kentuckysaddle_buttermilkbuckskin_pc",
      "a_c_horse_kentuckysaddle_chestnutpinto",
      "a_c_horse_kentuckysaddle_grey",
      "a_c_horse_kentuckysaddle_silverbay",
      "a_c_horse_morgan_bay",
      "a_c_horse_morgan_bayroan",
      "a_c_horse_morgan_flaxenchestnut",
      "a_c_horse_morgan_liverchestnut_pc",
      "a_c_horse_morgan_palomino",
      "a_c_horse_americanpaint_greyovero",
      "a_c_horse_americanpaint_overo",
      "a_c_horse_americanpaint_splashedwhite",
      "a_c_horse_americanpaint_tobiano",
      "a_c_horse_americanstandardbred_black",
      "a_c_horse_americanstandardbred_buckskin",
      "a_c_horse_americanstandardbred_lightbuckskin",
      "a_c_horse_americanstandardbred_palominodapple",
      "a_c_horse_americanstandardbred_silvertailbuckskin",
      "a_c_horse_mustang_grullodun",
      "a_c_horse_mustang_wildbay",
      "a_c_horse_tennesseewalker_chestnut",
      "a_c_horse_arabian_white",
  };
  return models;
}

std::string_view NameTheGameReceives(std::string_view written) {
  return written.substr(0, written.find('\0'));
}

bool IsKnownHorseModel(std::string_view written) {
  std::string_view name = NameTheGameReceives(written);
  for (std::string_view known : KnownHorseModels()) {
    if (SameIgnoringCase(name, known)) return true;
  }
  return false;
}

bool IsWellFormedModelName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

}  // namespace tamberlo::common
