/*
 * Fills the global pending displays as a caller would, flushes them and compares the natives that
 * the simulated host recorded, in order and argument by argument, with an expected list. The
 * records whose addresses went to the game are then read in place, and their text handles are
 * turned back into strings through the world's state. The displays outlive each test, so they must
 * be zeroed before use: the fixture does it for its tests, and the one test outside it does it for
 * each case.
 */
#include "ui/pending_displays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "sim/host/attach_game.h"
#include "sim/host/expected_calls.h"
#include "sim/host/test_host.h"
#include "sim/world/jenkins_hash.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::ExpectedArg;
using sim::ExpectedCall;

// Takes the object by reference, so for an array sizeof gives the whole array and not a pointer.
// Every byte counts, padding included, which is why the displays are zeroed with memset first.
template <typename T>
bool AllZero(const T& bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(&bytes);
  for (size_t i = 0; i < sizeof bytes; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

// Fills all four texts and leaves only the title to the caller, as the title decides whether the
// notice is shown.
void FillIcon(const char* title) {
  FillText(PendingIconNotice.title, title);
  FillText(PendingIconNotice.dictionary, "menu_textures");
  FillText(PendingIconNotice.texture, "menu_icon_horse");
  FillText(PendingIconNotice.subtitle, "a subtitle");
}

class PendingDisplaysTest : public ::testing::Test {
 protected:
  // Without this a text left by one test would be flushed in the next and add calls to its list.
  PendingDisplaysTest() {
    std::memset(&PendingTextA, 0, sizeof PendingTextA);
    std::memset(&PendingTextB, 0, sizeof PendingTextB);
    std::memset(&PendingIconNotice, 0, sizeof PendingIconNotice);
  }

  // Declared before world, which is built on it and has to be destroyed first.
  sim::TestHost host;
  sim::HostedGame world{host};
};

TEST_F(PendingDisplaysTest, EmptyDisplaysMakeNoCall) {
  FlushPendingDisplays();
  EXPECT_EQ(host.NativeCount(), 0u);
  // No wait either: an empty icon notice must not hold up the script for a dictionary.
  EXPECT_TRUE(host.Waits().empty());
}

TEST_F(PendingDisplaysTest, TextDisplaysAreShownOnceThroughTheirRecords) {
  // 300 characters are twice the 150 that the flush clears in A, so both the cleared part and the
  // part left behind can be checked.
  std::string longText(300, 'a');
  FillText(PendingTextA.text, longText);
  PendingTextA.duration = 3000;
  FillText(PendingTextB.text, "second");
  PendingTextB.duration = -1;
  FlushPendingDisplays();

  // A comes before B, and each text is wrapped just before the notice that shows it. The natives
  // get the address of the display's own buffer and records, not of copies.
  const std::vector<ExpectedCall> expected = {
      {test_natives::kTextValue, {10, ExpectedArg::Text("LITERAL_STRING"), &PendingTextA.text[0]}},
      {kShowTextNoticeA, {&PendingTextA.timing, &PendingTextA.content, 1}},
      {test_natives::kTextValue, {10, ExpectedArg::Text("LITERAL_STRING"), &PendingTextB.text[0]}},
      {kShowTextNoticeB, {&PendingTextB.timing, &PendingTextB.content, 1}},
  };
  ASSERT_EQ(sim::CompareCalls(host.Events(), expected), "");

  struct RecordCase {
    // References to the globals, so the checks read what the flush left in the records.
    const TextTimingRecord& timing;
    const TextContentRecord& content;
    int32_t duration;
    std::string text;
  };
  const RecordCase records[] = {
      {PendingTextA.timing, PendingTextA.content, 3000, longText},
      {PendingTextB.timing, PendingTextB.content, -1, "second"},
  };
  for (const RecordCase& r : records) {
    EXPECT_EQ(r.timing.duration, r.duration);
    EXPECT_TRUE(AllZero(r.timing.zero));
    EXPECT_EQ(r.content.value, 0);
    EXPECT_TRUE(AllZero(r.content.zero));
    // The buffer is already partly cleared at this point; the full text is still found because the
    // simulated game took it when the native was called.
    EXPECT_EQ(world.state.WrappedText(r.content.text), r.text);
  }

  // A clears its first 150 characters, B its first one only.
  EXPECT_TRUE(
      std::all_of(PendingTextA.text, PendingTextA.text + 150, [](char c) { return c == 0; }));
  // Of the 300 characters, those from index 150 on are untouched, which leaves 150.
  EXPECT_EQ(std::string(PendingTextA.text + 150), std::string(150, 'a'));
  EXPECT_EQ(PendingTextB.text[0], '\0');
  EXPECT_EQ(std::string(PendingTextB.text + 1), "econd");

  host.ClearEvents();
  // The second flush finds both first characters zero and shows nothing, whatever is left further
  // on in the buffers.
  FlushPendingDisplays();
  EXPECT_TRUE(host.Events().empty());
}

// A text that uses its whole buffer is shown cut before the last byte: the
// flush never reads or writes outside the field.
TEST_F(PendingDisplaysTest, TextThatFillsItsBufferIsFlushedWithinIt) {
  struct Case {
    const char* name;
    char* field;
    size_t size;
    // A reference, because the flush writes the handle after this table is built; a copy would
    // hold the old value.
    const uint64_t& wrapped;
    bool terminated;  // the filler left a NUL in the last byte
  };
  const Case cases[] = {
      {"A full", PendingTextA.text, sizeof PendingTextA.text, PendingTextA.content.text, true},
      {"A unterminated", PendingTextA.text, sizeof PendingTextA.text, PendingTextA.content.text,
       false},
      {"B unterminated", PendingTextB.text, sizeof PendingTextB.text, PendingTextB.content.text,
       false},
  };
  for (const Case& c : cases) {
    host.ClearEvents();
    // Two different values, checked after the flush to show that handling a full buffer changed
    // neither duration.
    PendingTextA.duration = 11;
    PendingTextB.duration = 22;
    std::memset(c.field, 'x', c.size);
    if (c.terminated) c.field[c.size - 1] = '\0';
    FlushPendingDisplays();
    // Exactly one call: the other display is empty and must stay silent.
    ASSERT_EQ(host.CountCalls(test_natives::kTextValue), 1u) << c.name;
    // Size - 1 characters in both kinds of case: with a NUL in the last byte the text ends there
    // by itself, and without one its last x is cut.
    EXPECT_EQ(world.state.WrappedText(c.wrapped), std::string(c.size - 1, 'x')) << c.name;
    EXPECT_EQ(PendingTextA.duration, 11) << c.name;
    EXPECT_EQ(PendingTextB.duration, 22) << c.name;
    std::memset(c.field, 0, c.size);
  }
}

TEST_F(PendingDisplaysTest, IconNoticeWithoutTitleKeepsItsTexts) {
  FillIcon("");
  FlushPendingDisplays();
  // Three texts are filled, yet an empty title means no call at all. The texts also stay as they
  // are; only a notice that is shown has them cleared.
  EXPECT_EQ(host.NativeCount(), 0u);
  EXPECT_STREQ(PendingIconNotice.dictionary, "menu_textures");
  EXPECT_STREQ(PendingIconNotice.texture, "menu_icon_horse");
  EXPECT_STREQ(PendingIconNotice.subtitle, "a subtitle");
}

TEST_F(PendingDisplaysTest, IconNoticeFillsItsRecordAndClearsItsTexts) {
  // Loaded beforehand, so the list below has a single dictionary check and no request or wait.
  world.state.PreloadTextureDictionary("menu_textures");
  FillIcon("Title");
  const PendingIconDisplay& notice = PendingIconNotice;
  FlushPendingDisplays();
  // The order is part of the check: the texture's name is hashed before the dictionary's, and both
  // texts are wrapped before the notice is shown.
  const std::vector<ExpectedCall> expected = {
      {kDictionaryLoaded, {&notice.dictionary[0]}},
      {test_natives::kNameHash, {&notice.texture[0]}},
      {test_natives::kNameHash, {&notice.dictionary[0]}},
      {test_natives::kTextValue, {10, ExpectedArg::Text("LITERAL_STRING"), &notice.title[0]}},
      {test_natives::kTextValue, {10, ExpectedArg::Text("LITERAL_STRING"), &notice.subtitle[0]}},
      {kShowIconNotice, {&PendingIconNotice.timing, &PendingIconNotice.content, 1, 1}},
  };
  ASSERT_EQ(sim::CompareCalls(host.Events(), expected), "");

  const IconContentRecord& content = PendingIconNotice.content;
  // The hashes in the record are compared with ones worked out here from the names, so swapping
  // the two fields would fail.
  EXPECT_EQ(content.dictionary, sim::JenkinsHash("menu_textures"));
  EXPECT_EQ(content.texture, sim::JenkinsHash("menu_icon_horse"));
  EXPECT_EQ(world.state.WrappedText(content.title), "Title");
  EXPECT_EQ(world.state.WrappedText(content.subtitle), "a subtitle");
  EXPECT_TRUE(AllZero(content.zero0) && AllZero(content.zero24) && AllZero(content.zero36) &&
              AllZero(content.zero44));
  EXPECT_TRUE(AllZero(PendingIconNotice.timing));
  // The icon notice clears its four texts to the last byte, unlike the text displays, which clear
  // only their start.
  EXPECT_TRUE(AllZero(PendingIconNotice.title) && AllZero(PendingIconNotice.dictionary) &&
              AllZero(PendingIconNotice.texture) && AllZero(PendingIconNotice.subtitle));
}

// The dictionary is asked for, requested and waited for at most 20 times.
TEST(PendingIconNotice, WaitsForItsDictionaryWithinABound) {
  enum class Load { kAlready, kAfterThreeTicks, kNever };
  struct Case {
    const char* name;
    Load load;
    // Rounds of request and wait expected before the notice is shown.
    size_t requests;
  };
  const Case cases[] = {
      {"already loaded", Load::kAlready, 0},
      {"loads three ticks after the first request", Load::kAfterThreeTicks, 3},
      {"never loads", Load::kNever, 20},
  };
  for (const Case& c : cases) {
    sim::TestHost host;  // a world of its own for each case
    sim::HostedGame world(host);
    // kAfterThreeTicks needs no line of its own: it is how the simulated world loads a dictionary
    // that it was told nothing about.
    if (c.load == Load::kAlready) world.state.PreloadTextureDictionary("menu_textures");
    if (c.load == Load::kNever) world.state.NeverLoadTextureDictionary("menu_textures");
    // No fixture here, so whatever an earlier test or case left in the display is wiped before it
    // is filled.
    std::memset(&PendingIconNotice, 0, sizeof PendingIconNotice);
    FillIcon("Title");
    FlushPendingDisplays();

    const char* dictionary = PendingIconNotice.dictionary;
    std::vector<ExpectedCall> expected;
    // Each round is a check, a request and a wait, and one more check follows the last round. That
    // makes 1 event for a loaded dictionary, 3 x 3 + 1 = 10 after three ticks, and 20 x 3 + 1 = 61
    // when it never loads.
    for (size_t i = 0; i < c.requests; ++i) {
      expected.push_back({kDictionaryLoaded, {dictionary}});
      expected.push_back({kRequestDictionary, {dictionary, 0}});
      expected.push_back(ExpectedCall::Wait(100));
    }
    expected.push_back({kDictionaryLoaded, {dictionary}});
    // Only the leading events are compared, since the calls that show the notice come after them.
    // The count of requests below covers the whole run, so a late one would still be noticed.
    std::vector<sim::HostEvent> head(host.Events().begin(),
                                     host.Events().begin() + expected.size());
    EXPECT_EQ(sim::CompareCalls(head, expected), "") << c.name;
    EXPECT_EQ(host.CountCalls(kRequestDictionary), c.requests) << c.name;
    EXPECT_EQ(host.CountCalls(kShowIconNotice), 1u) << c.name;  // shown all the same
  }
}

}  // namespace
}  // namespace tamberlo
