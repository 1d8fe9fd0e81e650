/*
 * Stateless helpers that tidy, test and quote the bytes of a settings line, each returning a new
 * string or a plain answer and leaving the caller's text as it was.
 */
#include "check/settings/setting_text.h"

#include "common/visible_text.h"

namespace tamberlo::check {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool HasControlBytes(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up, such as those of UTF-8 letters, are negative:
    // without the cast they would count as control bytes.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  }
  return false;
}

std::string Quoted(std::string_view text, size_t maxShown) {
  std::string quoted = "\"";
  quoted += common::VisibleText(text, maxShown);
  quoted += '"';
  return quoted;
}

std::string Shown(std::string_view text) {
  return common::VisibleText(text);
}
std::string LineLabel(size_t number) {
  return "line " + std::to_string(number);
}
std::string WithPoint(std::string_view text) {
  std::string number = Trimmed(text);
  size_t comma = number.find(',');
  if (comma != std::string::npos) number[comma] = '.';
  // An empty value is returned here as well, since number[0] of an empty string is its closing
  // NUL.
  if (number[0] != '.') return number;
  std::string withZero = "0";
  withZero += number;
  return withZero;
}

}  // namespace tamberlo::check
