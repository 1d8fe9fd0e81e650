/*
 * Checks the name lists as plain data: sizes, first and last entries, permitted characters,
 * alphabetical order and names that occur in more than one list. kLists ties each list to its name
 * for the tests that go through all of them and for failure messages. The entries are C strings,
 * so the tests turn them into std::string or use the C string functions; comparing the pointers
 * would say nothing about the text.
 */
#include "content/name_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tamberlo {
namespace {

using ::testing::ElementsAreArray;

// Refers to a list without copying it, so the list must outlive this entry.
struct NamedList {
  const char* name;
  const std::vector<const char*>& entries;
};

// The order matters twice: CountsEndsAndCharacters takes its trace names from here by index, and
// NamesSharedBetweenLists expects list names in this order.
const NamedList kLists[] = {
    {"SpanishMaleFirstNames", SpanishMaleFirstNames},
    {"SpanishSurnames", SpanishSurnames},
    {"EnglishMaleFirstNames", EnglishMaleFirstNames},
    {"EnglishFemaleFirstNames", EnglishFemaleFirstNames},
    {"Surnames", Surnames},
};

std::vector<std::string> Texts(const std::vector<const char*>& list) {
  return {list.begin(), list.end()};
}

// Works on its own copy of the text. The cast to unsigned char is needed because tolower is
// undefined for a negative char.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

TEST(NameLists, CountsEndsAndCharacters) {
  struct Case {
    const std::vector<const char*>& list;
    size_t count;
    std::vector<std::string> firstFive;
    std::vector<std::string> lastFive;
  };
  const Case cases[] = {
      {SpanishMaleFirstNames,
       71,
       {"Antonio", "Jose", "Manuel", "Francisco", "Juan"},
       {"Josep", "Mariano", "Domingo", "Alfredo", "Sebastian"}},
      {SpanishSurnames,
       38,
       {"Garcia", "Gonzalez", "Rodriguez", "Fernandez", "Lopez"},
       {"Delgado", "Castro", "Ortiz", "Rubio", "Marin"}},
      {EnglishMaleFirstNames,
       114,
       {"John", "William", "James", "George", "Charles"},
       {"Maurice", "Sidney", "Marion", "Otis", "Vincent"}},
      {EnglishFemaleFirstNames,
       114,
       {"Mary", "Helen", "Margaret", "Anna", "Ruth"},
       {"Effie", "Nancy", "Nettie", "Sylvia", "May"}},
      {Surnames,
       137,
       {"Abrim", "Alcock", "Allen", "Anderson", "Arhile"},
       {"Vallier", "Visnau", "Wagner", "Wall", "Whitmore"}},
  };
  // The index also picks the name from kLists, so a case added or moved here needs the same change
  // there, or failures are reported under the wrong list.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(kLists[i].name);
    // Fatal on a mismatch, because the five-entry slices below would run outside a list shorter
    // than five.
    ASSERT_EQ(c.list.size(), c.count);
    std::vector<std::string> texts = Texts(c.list);
    EXPECT_THAT(std::vector(texts.begin(), texts.begin() + 5), ElementsAreArray(c.firstFive));
    EXPECT_THAT(std::vector(texts.end() - 5, texts.end()), ElementsAreArray(c.lastFive));

    // Starts afresh for each list, so only repeats within one list fail here; a name found in
    // several lists is covered by NamesSharedBetweenLists.
    std::set<std::string> seen;
    for (const std::string& text : texts) {
      EXPECT_TRUE(seen.insert(text).second) << "duplicate " << text;
      // Must stop the test, since back() is undefined on an empty string.
      ASSERT_FALSE(text.empty());
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(text.front()))) << text;
      // Only the end needs this check, as the capital required at the front already rules out a
      // leading blank.
      EXPECT_NE(text.back(), ' ') << text;
      EXPECT_EQ(text.find("  "), std::string::npos) << text;
      for (char ch : text) {
        // Besides letters, only blank, full stop and apostrophe pass. strchr would also accept a
        // NUL, but a text built from a C string cannot contain one.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch)) || std::strchr(" .'", ch))
            << "unexpected character in " << text;
      }
    }
  }
}

TEST(NameLists, PunctuatedAndCompoundNamesKeptAsWritten) {
  const std::pair<const std::vector<const char*>&, std::string> cases[] = {
      {SpanishMaleFirstNames, "Jose Maria"},
      {SpanishMaleFirstNames, "Jose Miguel"},
      {SpanishMaleFirstNames, "Jose Ramon"},
      {SpanishMaleFirstNames, "Jordi"},
      {SpanishMaleFirstNames, "Marc"},
      {SpanishMaleFirstNames, "Joan"},
      {SpanishSurnames, "Munoz"},
      {Surnames, "St. Denis"},
      {Surnames, "St. Johns"},
      {Surnames, "O'Neal"},
      {Surnames, "Friskey"},
      {Surnames, "Frisky"},
      {Surnames, "Mcdonald"},
      {Surnames, "Mcdonals"},
      {Surnames, "Mccloud"},
      {Surnames, "Mccutcheon"},
  };
  for (const auto& [list, name] : cases) {
    // Contains compares whole entries, so "Jose" does not stand in for "Jose Maria", and close
    // pairs such as "Friskey" and "Frisky" must both be present.
    EXPECT_THAT(Texts(list), ::testing::Contains(name));
  }
  // The only blanks are the single ones of the three compound Spanish names
  // and of the two "St." surnames.
  std::set<std::string> withBlank;
  for (const NamedList& list : kLists) {
    for (const char* entry : list.entries) {
      if (std::strchr(entry, ' ')) withBlank.insert(entry);
    }
  }
  // The set iterates in sorted order, so the expected names are written alphabetically, whichever
  // list they come from.
  EXPECT_THAT(withBlank, ElementsAreArray<std::string>({"Jose Maria", "Jose Miguel", "Jose Ramon",
                                                        "St. Denis", "St. Johns"}));
}

// Swaps the two known out-of-order pairs in a copy of the list, then requires each name to sort
// after the one before it.
TEST(NameLists, SurnamesAlphabeticalIgnoringCaseSaveTwoPlaces) {
  std::vector<std::string> names = Texts(Surnames);
  // Each pair is written as it stands in the list. Sorted, "fandric" comes before "fandrick" as
  // its prefix, and "o'neal" before "oconal" because an apostrophe ranks below the letters.
  const std::pair<std::string, std::string> exceptions[] = {{"Fandrick", "Fandric"},
                                                            {"Oconal", "O'Neal"}};
  for (const auto& [before, after] : exceptions) {
    auto at = std::find(names.begin(), names.end(), before);
    // Checked before at + 1 is formed, which would be undefined at the end; the next check does
    // the same for reading the neighbour.
    ASSERT_NE(at, names.end()) << before;
    ASSERT_NE(at + 1, names.end()) << before;
    EXPECT_EQ(*(at + 1), after) << before << " stands right before " << after;
    std::iter_swap(at, at + 1);
  }
  // With the two exceptions put back, the whole list is in strict order.
  for (size_t i = 1; i < names.size(); ++i) {
    // Strictly less, so two surnames that differ only in case fail as well.
    EXPECT_LT(Lower(names[i - 1]), Lower(names[i])) << "at " << i;
  }
}

TEST(NameLists, NamesSharedBetweenLists) {
  std::map<std::string, std::vector<std::string>> listsOf;
  for (const NamedList& list : kLists) {
    // Lists are appended in kLists order, so "Martin" collects four names starting with
    // SpanishMaleFirstNames. A repeat inside one list would add that list twice and also look
    // shared.
    for (const char* entry : list.entries) listsOf[entry].push_back(list.name);
  }
  std::map<std::string, std::vector<std::string>> shared;
  for (const auto& [name, lists] : listsOf) {
    if (lists.size() > 1) shared[name] = lists;
  }
  const std::vector<std::string> englishFirst = {"EnglishMaleFirstNames",
                                                 "EnglishFemaleFirstNames"};
  const std::vector<std::string> maleFirst = {"SpanishMaleFirstNames", "EnglishMaleFirstNames"};
  const std::vector<std::string> maleAndSurnames = {"EnglishMaleFirstNames", "Surnames"};
  const std::map<std::string, std::vector<std::string>> expected = {
      {"Martin", {"SpanishMaleFirstNames", "SpanishSurnames", "EnglishMaleFirstNames", "Surnames"}},
      {"Willie", englishFirst},
      {"Jessie", englishFirst},
      {"Marion", englishFirst},
      {"David", maleFirst},
      {"Daniel", maleFirst},
      {"Oscar", maleFirst},
      {"Victor", maleFirst},
      {"Samuel", maleFirst},
      {"Thomas", maleAndSurnames},
      {"Allen", maleAndSurnames},
  };
  // Whole maps are compared, so a new overlap fails just as a lost one does.
  EXPECT_EQ(shared, expected);
}

TEST(NameLists, LongestEntries) {
  std::map<std::string, size_t> longest;
  for (const NamedList& list : kLists) {
    for (const char* entry : list.entries) {
      // Length counts blanks too: "Jose Miguel" is 4 + 1 + 6 = 11. Anything under 10 is left out,
      // so an added name of 10 or more must also be listed below.
      if (std::strlen(entry) >= 10) longest[entry] = std::strlen(entry);
    }
  }
  const std::map<std::string, size_t> expected = {
      {"Jose Miguel", 11}, {"Jose Maria", 10}, {"Jose Ramon", 10},
      {"Marguerite", 10},  {"Mccutcheon", 10},
  };
  EXPECT_EQ(longest, expected);
}

}  // namespace
}  // namespace tamberlo
