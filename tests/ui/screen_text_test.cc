/*
 * Draws texts in a simulated game and checks the natives called and the strings behind the handles
 * passed to them. The drawing code keeps a copy of each text for the frame that is rendered later,
 * in a store that outlives a single test. ReleaseOldDrawnTexts therefore has to run once per pass,
 * before new texts are drawn, and two calls in a row empty the store.
 */
#include "ui/screen_text.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/host/attach_game.h"
#include "sim/host/expected_calls.h"
#include "sim/host/test_host.h"
#include "tests/native_hashes.h"

namespace tamberlo {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

using sim::ExpectedArg;
using sim::ExpectedCall;

class ScreenTextTest : public ::testing::Test {
 protected:
  ScreenTextTest() {
    // Called twice on purpose: one call may still keep the latest texts, two leave none, so each
    // test starts from an empty store.
    ReleaseOldDrawnTexts();
    ReleaseOldDrawnTexts();
  }
  sim::TestHost host;
  sim::HostedGame world{host};
};

TEST_F(ScreenTextTest, DrawTextSetsUpThenDrawsTheMarkup) {
  DrawText("Hello", 0.25f, 0.5f, 10, 20, 30, 40, true, 0.3f, 0.4f, "$body");
  // The markup's colour is white whatever colour is asked for; 10, 20, 30, 40 reach the game only
  // through the colour native.
  const std::string markup = "<FONT FACE='$body' COLOR='#ffffff'>Hello</FONT>";
  const std::vector<ExpectedCall> expected = {
      {kTextColour, {10, 20, 30, 40}},
      {kTextScale, {0.3f, 0.4f}},
      {kTextCentred, {true}},
      {test_natives::kTextValue,
       {10, ExpectedArg::Text("LITERAL_STRING"), ExpectedArg::Text(markup)}},
      {test_natives::kTextValue, {42, ExpectedArg::Text("COLOR_STRING"), 0, ExpectedArg::Any()}},
      {test_natives::kDrawText, {ExpectedArg::Any(), 0.25f, 0.5f}},
  };
  ASSERT_EQ(sim::CompareCalls(host.Events(), expected), "");
  // The coloured text is made from the wrapped markup, and it is what is drawn.
  uint64_t plain = host.CallsTo(test_natives::kTextValue)[1].args[3];
  uint64_t drawn = host.CallsTo(test_natives::kDrawText)[0].args[0];
  EXPECT_EQ(world.state.WrappedText(plain), markup);
  EXPECT_EQ(world.state.WrappedText(drawn), markup);
  EXPECT_NE(drawn, plain);
}

TEST_F(ScreenTextTest, TextAndFontGoIntoTheMarkupUnchanged) {
  struct Case {
    const char* text;
    const char* font;
    const char* markup;
  };
  // Nothing is escaped: a quote in the font's name and tags in the text arrive as they are, and
  // empty strings still give a complete element.
  const Case cases[] = {
      {"it's", "$title", "<FONT FACE='$title' COLOR='#ffffff'>it's</FONT>"},
      {"<b>x</b>", "a'b", "<FONT FACE='a'b' COLOR='#ffffff'><b>x</b></FONT>"},
      {"", "", "<FONT FACE='' COLOR='#ffffff'></FONT>"},
  };
  for (const Case& c : cases) {
    host.ClearEvents();
    DrawText(c.text, 0, 0, 255, 255, 255, 255, false, 1, 1, c.font);
    EXPECT_EQ(world.state.WrappedText(host.CallsTo(test_natives::kDrawText).at(0).args[0]),
              c.markup)
        << c.text;
  }
}

TEST_F(ScreenTextTest, TitleNumberDrawsItsDecimalText) {
  struct Case {
    int32_t n;
    const char* text;
  };
  // The smallest int32_t is written as a subtraction because 2147483648 does not fit an int before
  // the minus is applied.
  const Case cases[] = {
      {0, "0"}, {-15, "-15"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    host.ClearEvents();
    DrawTitleNumber(c.n);
    const std::vector<ExpectedCall> expected = {
        {kTextColour, {255, 255, 255, 255}},
        {kTextScale, {0.7f, 0.7f}},
        {kTextCentred, {false}},
        {test_natives::kTextValue,
         {10, ExpectedArg::Text("LITERAL_STRING"),
          ExpectedArg::Text(std::string("<FONT FACE='$title' COLOR='#ffffff'>") + c.text +
                            "</FONT>")}},
        {test_natives::kTextValue, {42, ExpectedArg::Text("COLOR_STRING"), 0, ExpectedArg::Any()}},
        {test_natives::kDrawText, {ExpectedArg::Any(), 0.0f, 0.0f}},
    };
    EXPECT_EQ(sim::CompareCalls(host.Events(), expected), "") << c.n;
  }
}

// The game reads a drawn text when it renders the frame, after the call; the
// copies stay valid that long, and drawing every pass keeps memory bounded.
TEST_F(ScreenTextTest, CopiesOutliveTheDrawAndStayBounded) {
  constexpr int kPasses = 500;
  for (int pass = 0; pass < kPasses; ++pass) {
    // The order matters: the previous pass's texts are rendered before the release may drop any of
    // them.
    host.Tick();  // renders the previous frame
    ReleaseOldDrawnTexts();
    for (int i = 0; i < 3; ++i)
      DrawTitleText("pass " + std::to_string(pass) + " line " + std::to_string(i));
    // At most two passes of three lines each are kept, however many passes have run.
    EXPECT_LE(KeptDrawnTextCount(), 6u) << pass;
  }
  // Renders the last pass too, which makes 3 x 500 = 1500 texts in all.
  host.Tick();
  ASSERT_EQ(world.record.DrawnTexts().size(), 3u * kPasses);
  // Samples passes 0, 97, 194 and so on up to 485. The third line of pass 97 is at index 3 x 97 +
  // 2 = 293.
  for (int pass = 0; pass < kPasses; pass += 97) {
    EXPECT_EQ(
        world.record.DrawnTexts()[3 * pass + 2].text,
        "<FONT FACE='$title' COLOR='#ffffff'>pass " + std::to_string(pass) + " line 2</FONT>");
  }
  ReleaseOldDrawnTexts();
  ReleaseOldDrawnTexts();
  EXPECT_EQ(KeptDrawnTextCount(), 0u);
}

}  // namespace
}  // namespace tamberlo
