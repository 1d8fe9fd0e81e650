/*
 * Translates between key names and key codes by scanning the shared table from its top, so the
 * first matching row decides.
 */
#include "shared/key_names.h"

namespace tamberlo {
namespace {

// Folds A to Z only, so the result does not depend on the locale.
char Lowered(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Equal lengths are also what keeps b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lowered(a[i]) != Lowered(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<uint32_t> KeyCodeOf(std::string_view name) {
  for (const KeyName& key : kKeyNames) {
    if (SameIgnoringCase(name, key.name)) return key.code;
  }
  return std::nullopt;
}

const char* KeyNameOf(uint32_t code) {
  for (const KeyName& key : kKeyNames) {
    if (key.code == code) return key.name;
  }
  return nullptr;
}

}  // namespace tamberlo
