// Personal names: Spanish male first names and surnames, English male and
// female first names, and surnames. Built at load and never changed; each
// list points at plain-ASCII text constants, unique within the list.
#pragma once

#include <vector>

namespace tamberlo {

extern const std::vector<const char*> SpanishMaleFirstNames;
extern const std::vector<const char*> SpanishSurnames;
extern const std::vector<const char*> EnglishMaleFirstNames;
extern const std::vector<const char*> EnglishFemaleFirstNames;
// Alphabetical ignoring case, except that "Fandrick" stands before "Fandric"
// and "Oconal" before "O'Neal".
extern const std::vector<const char*> Surnames;

}  // namespace tamberlo
