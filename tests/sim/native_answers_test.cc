// The natives answered from the game state on the test host: names, random
// numbers, the event queue and its two ped tests, model streaming, ped
// creation, release and blips, the clock, the screen and object searches,
// and what the plugin record keeps of them.
#include "sim/answers/native_answers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/game_horse_models.h"
#include "common/game_models.h"
#include "host/native.h"
#include "sim/host/attach_game.h"
#include "sim/world/jenkins_hash.h"
#include "tests/native_hashes.h"

namespace tamberlo::sim {
namespace {

using namespace test_natives;  // NOLINT: the tests read as the natives' names

// The game of the simulator (its catalog streaming in, the host drawing
// random numbers) installed on a host, stepped by the host's ticks; natives
// are called the way the plugin calls them.
class AnswersTest : public ::testing::Test {
 protected:
  explicit AnswersTest(GameOptions options = {}) : world(host, options) {}
  static uint32_t Hash(const char* name) { return JenkinsHash(name); }

  // Must stay declared before world, which is built on it and has to be destroyed first.
  TestHost host;
  HostedGame world;
};

TEST_F(AnswersTest, NameHashIsJenkinsOfTheLowerCasedText) {
  for (const char* text :
       {"EVENT_PED_CREATED", "event_ped_created", "A_C_Horse_Morgan_Bay", "", "x"}) {
    EXPECT_EQ(Invoke<uint32_t>(kNameHash, text), JenkinsHash(text)) << text;
  }
  EXPECT_EQ(Invoke<uint32_t>(kNameHash, "EVENT_PED_CREATED"),
            Invoke<uint32_t>(kNameHash, "event_ped_created"));
  // The checks above compare two computations with each other, so an error common to both would
  // pass; this fixed number would catch it.
  EXPECT_EQ(Invoke<uint32_t>(kNameHash, "bigvalley"), 0x3108C492u);
  // A hash cannot be turned back into its text, so the state has to remember it, here with the
  // capitals the loop passed in.
  EXPECT_EQ(world.state.NameOf(JenkinsHash("A_C_Horse_Morgan_Bay")), "A_C_Horse_Morgan_Bay");
}

TEST_F(AnswersTest, RandomIntRunsFromLowUpToButNotIncludingHigh) {
  struct Case {
    int32_t low, high;
  };
  for (Case c : {Case{3, 10}, Case{0, 2}, Case{-5, 5}, Case{0, 10000}}) {
    std::set<int32_t> seen;
    for (int i = 0; i < 4000; ++i) seen.insert(Invoke<int32_t>(kRandomInt, c.low, c.high));
    EXPECT_EQ(*seen.begin(), c.low) << c.low << ".." << c.high;
    EXPECT_LT(*seen.rbegin(), c.high) << c.low << ".." << c.high;
    // 4000 draws cannot cover the 10000 values of the last range, so the exact top is checked only
    // for the ranges of 7, 2 and 10 values.
    if (c.high - c.low <= 10) {
      EXPECT_EQ(*seen.rbegin(), c.high - 1) << c.low << ".." << c.high;
    }
  }
  // An empty range gives its low end.
  EXPECT_EQ(Invoke<int32_t>(kRandomInt, 7, 7), 7);
  // A high end below the low end counts as an empty range too.
  EXPECT_EQ(Invoke<int32_t>(kRandomInt, 7, 3), 7);
}

TEST_F(AnswersTest, RandomFloatStaysBelowHigh) {
  // Each starts at the opposite end, so the draws pull them apart. Of 20000 even draws about 200
  // fall below 0.01 and as many above 0.99, which makes the bounds below sure to be reached by a
  // fair source.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    float r = Invoke<float>(kRandomFloat, 0.0f, 1.0f);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_GE(lowest, 0.0f);
  EXPECT_LT(lowest, 0.01f);
  EXPECT_LT(highest, 1.0f);
  EXPECT_GT(highest, 0.99f);
}

TEST_F(AnswersTest, EventsOfATickCarryTheCreatedPedAndLeaveAtTheNextTick) {
  uint32_t horse = Hash("a_c_horse_morgan_bay");
  int32_t first = world.state.SpawnAmbient(PedKind::kWildHorse, horse, {1, 2, 3});
  int32_t second = world.state.SpawnAmbient(PedKind::kPerson, Hash("a_m_m_rancher_01"), {4, 5, 6});
  // Each of the two spawns has queued a created event of its own, so this one takes index 2 and
  // the count below is 3.
  world.state.AddEvent({Hash("EVENT_SHOT_FIRED"), second});

  ASSERT_EQ(Invoke<int32_t>(kEventCount, 0), 3);
  EXPECT_EQ(Invoke<int32_t>(kEventCount, 1), 0);  // only queue 0 has events
  EXPECT_EQ(Invoke<uint32_t>(kEventType, 0, 0), Hash("EVENT_PED_CREATED"));
  EXPECT_EQ(Invoke<uint32_t>(kEventType, 0, 2), Hash("EVENT_SHOT_FIRED"));
  uint64_t data[50];
  // All bits are set beforehand, so an answer that wrote only the low 32 bits of the slot would
  // leave the high half behind and fail the comparison.
  data[0] = 0xFFFFFFFFFFFFFFFFull;
  data[1] = 0xABCDull;
  EXPECT_TRUE(Invoke<bool>(kEventData, 0, 1, data, 1));
  EXPECT_EQ(data[0], static_cast<uint64_t>(second));
  EXPECT_EQ(data[1], 0xABCDull);  // one slot asked for, one slot written
  // Index 3 is one past the last event: the native answers false.
  EXPECT_FALSE(Invoke<bool>(kEventData, 0, 3, data, 1));
  // Reading an event's type is what counts as examining it: that was done for events 0 and 2.
  // Event 1 had only its data read, and of the two examined only event 0 is about a wild horse.
  EXPECT_EQ(world.record.Stats().eventsExamined, 2u);
  EXPECT_EQ(world.record.Stats().wildHorsesExamined, 1u);

  host.Tick();
  EXPECT_EQ(Invoke<int32_t>(kEventCount, 0), 0);
  EXPECT_EQ(world.record.Stats().eventsMissed, 1u);  // the event whose type was never read
  EXPECT_NE(world.state.FindPed(first), nullptr);    // the peds stay in the world
}

TEST_F(AnswersTest, BothPedTestsPassOnlyForWildHorses) {
  // The wild, domestic and ridden horses share this model, so the model test cannot tell them
  // apart; the test on the ped itself has to turn the tame ones away.
  uint32_t horse = Hash("a_c_horse_mustang_wildbay");
  struct Case {
    PedKind kind;
    uint32_t model;
    bool wildHorse;
  };
  for (Case c :
       {Case{PedKind::kWildHorse, horse, true}, Case{PedKind::kDomesticHorse, horse, false},
        Case{PedKind::kRiddenHorse, horse, false},
        Case{PedKind::kPerson, Hash("a_m_m_valfarmer_01"), false},
        Case{PedKind::kAnimal, Hash("a_c_deer_01"), false},
        Case{PedKind::kPlayer, Hash("player_zero"), false}}) {
    int32_t ped = world.state.AddPed(c.kind, c.model, {0, 0, 0});
    int32_t value = Invoke<int32_t>(kPedModelOf, ped);
    // The first test takes the model value, the second the ped handle. A model that is no horse
    // ends the expression before the second native is called.
    bool both = Invoke<bool>(kIsHorseModel, value) && Invoke<bool>(kIsWildAnimal, ped);
    EXPECT_EQ(both, c.wildHorse) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(world.record.Stats().noEntityCalls, 0u);
}

TEST_F(AnswersTest, PositionsDirectionsAndDistances) {
  int32_t ped = world.state.AddPed(PedKind::kAnimal, Hash("a_c_deer_01"), {10.0f, -20.0f, 5.0f});
  Vector3 p = Invoke<Vector3>(kEntityPosition, ped, true, false);
  EXPECT_EQ(p.x, 10.0f);
  EXPECT_EQ(p.y, -20.0f);
  EXPECT_EQ(p.z, 5.0f);
  Vector3 forward = Invoke<Vector3>(kEntityForward, ped);
  // The direction must have length one in the ground plane, whatever heading the ped was given.
  EXPECT_NEAR(std::hypot(forward.x, forward.y), 1.0f, 1e-5);
  EXPECT_EQ(Invoke<Vector3>(kEntityRotation, ped, 2).z, world.state.FindPed(ped)->heading);
  // The last argument says whether height counts: the root of 9 + 16 + 144 is 13 with it, the root
  // of 9 + 16 is 5 without.
  EXPECT_FLOAT_EQ(Invoke<float>(kDistance, 0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 12.0f, true), 13.0f);
  EXPECT_FLOAT_EQ(Invoke<float>(kDistance, 0.0f, 0.0f, 0.0f, 3.0f, 4.0f, 12.0f, false), 5.0f);
  EXPECT_EQ(Invoke<int32_t>(kPlayerPed), world.state.PlayerPed());
  // Handle 0 names no entity. The count of exactly 1 also shows that the calls on real peds above
  // were not counted.
  Invoke<Vector3>(kEntityPosition, 0, true, false);
  EXPECT_EQ(world.record.Stats().noEntityCalls, 1u);
}

TEST(WorldClock, FrameTimeIsOneOverTheFrameRate) {
  for (double fps : {30.0, 60.0, 144.0}) {
    GameOptions options;
    options.fps = fps;
    // No host is needed here: the call is built by hand and given straight to the game's answers.
    SimulatedGame world(options);
    NativeCall call;
    call.Begin(kFrameTime);
    ASSERT_TRUE(world.answers.Answer(call));
    float frame;
    // A float result lies as raw bits in the low half of a 64-bit slot. The cast keeps that half
    // and memcpy reinterprets it; a plain conversion to float would turn the bit pattern into a
    // huge number.
    auto bits = static_cast<uint32_t>(call.Results()[0]);
    std::memcpy(&frame, &bits, sizeof frame);
    EXPECT_FLOAT_EQ(frame, static_cast<float>(1.0 / fps));
  }
}

// Every model of the game, horse or not, streams in, in the time a model
// takes; a name that is none (a typo, an underscore missing) never does.
TEST_F(AnswersTest, EveryModelOfTheGameStreamsInAfterAFewTicksAndOtherNamesNever) {
  const StreamingOptions& streaming = world.state.Options().streaming;
  std::vector<uint32_t> known;
  // The name is copied into a string first because Hash needs text that ends in a NUL, which a
  // string view does not promise.
  for (const common::GameModel& model : common::GameModels())
    known.push_back(Hash(std::string(model.name).c_str()));
  std::vector<uint32_t> unknown = {Hash("a_c_horse_no_such_breed"), Hash("a_c_horse_turkomen_gold"),
                                   Hash("a_c_horse_arabianwhite"),  Hash("arabian_white"),
                                   Hash("a_c_horse_unicorn"),       Hash("a_c_donkey_1")};
  EXPECT_FALSE(Invoke<bool>(kModelLoaded, known[0]));  // not asked for yet
  for (uint32_t model : known) Invoke(kRequestModel, model, 0);
  for (uint32_t model : unknown) Invoke(kRequestModel, model, 0);
  std::map<uint32_t, int> loadedAfter;
  // Runs one tick past the longest load time, so a model that is one tick late is recorded with
  // its wrong number and fails the upper bound below instead of just being absent.
  for (int ticks = 0; ticks <= streaming.modelLoadTicksMax + 1; ++ticks) {
    for (uint32_t model : known) {
      // try_emplace keeps the first tick at which a model was seen loaded; the later polls, which
      // also find it loaded, do not overwrite it.
      if (Invoke<bool>(kModelLoaded, model)) loadedAfter.try_emplace(model, ticks);
    }
    host.Tick();
  }
  for (size_t i = 0; i < known.size(); ++i) {
    // The hashes were pushed in catalog order, so the same index gives the name that belongs to
    // known[i].
    std::string_view name = common::GameModels()[i].name;
    ASSERT_EQ(loadedAfter.count(known[i]), 1u) << name;
    EXPECT_GE(loadedAfter[known[i]], streaming.modelLoadTicksMin) << name;
    EXPECT_LE(loadedAfter[known[i]], streaming.modelLoadTicksMax) << name;
  }
  // Far beyond the longest load time, so a name that is still not loaded is not merely slow.
  host.RunTicks(1000);
  for (uint32_t model : unknown) EXPECT_FALSE(Invoke<bool>(kModelLoaded, model));
  EXPECT_TRUE(Invoke<bool>(kModelLoaded, known[0]));  // and it stays loaded
}

// The game's hash of each ped model, horses and all, as the data files list
// it, is the one the simulated host answers for the name, in small letters or
// capitals (the game folds them), and the one the checker and the tests
// compute.
TEST_F(AnswersTest, NameHashOfEveryModelOfTheGameIsTheGamesHash) {
  size_t total = 0;
  for (const char* file : {"/common/data/ped-models.tsv", "/common/data/horse-models.tsv"}) {
    std::ifstream data(std::string(TAMBERLO_SOURCE_DIR) + file);
    ASSERT_TRUE(data.is_open()) << file;
    size_t rows = 0;
    bool header = true;
    for (std::string line; std::getline(data, line);) {
      // The order of the tests matters: the header flag is spent only on the first line that is
      // neither empty nor a remark. Were the exchange first, a remark at the top would use it up
      // and the column titles would be parsed as a model.
      if (line.empty() || line[0] == '#' || std::exchange(header, false)) continue;
      std::string name = line.substr(0, line.find('\t'));
      std::string capitals = name;
      // toupper is undefined for negative values, which a plain char can hold, hence the cast to
      // unsigned char.
      for (char& c : capitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // The hash column starts right after the tab and is ten characters wide, room for 0x and
      // eight digits; stoul in base 16 accepts the prefix.
      auto listed =
          static_cast<uint32_t>(std::stoul(line.substr(name.size() + 1, 10), nullptr, 16));
      EXPECT_EQ(Invoke<uint32_t>(kNameHash, name.c_str()), listed) << name;
      EXPECT_EQ(Invoke<uint32_t>(kNameHash, capitals.c_str()), listed) << capitals;
      EXPECT_EQ(JenkinsHash(name), listed) << name;
      ++rows;
    }
    total += rows;
  }
  // Without this a data file that had lost rows would pass, since the loop checks only the rows it
  // finds.
  EXPECT_EQ(total, common::GameModels().size() + common::GameHorseModels().size());
}

TEST_F(AnswersTest, CreatedHorseKeepsItsSetUpIsReleasedAndRemembersItsWildHorse) {
  uint32_t model = Hash("a_c_horse_arabian_white");
  // Nothing in the creation call names this horse, so the record has to link the two by itself;
  // cause and causePosition are checked at the end.
  int32_t wild = world.state.SpawnAmbient(PedKind::kWildHorse, model, {100.0f, 50.0f, 20.0f});
  ASSERT_TRUE(Invoke<bool>(kIsWildAnimal, wild));

  // Asked before its model has loaded: no ped, and the reason is kept.
  EXPECT_EQ(Invoke<int32_t>(kCreatePed, model, 1.0f, 2.0f, 3.0f, 0.0f, 0, 0, 0, 0), 0);
  ASSERT_EQ(world.record.Failures().size(), 1u);
  EXPECT_EQ(world.record.Failures()[0].reason, FailureReason::kNotLoaded);

  Invoke(kRequestModel, model, 0);
  // Gives the requested model time to stream in; creating at once would give 0 again, as above.
  host.RunTicks(10);
  auto ped = Invoke<int32_t>(kCreatePed, model, 104.0f, 53.0f, 20.3f, 0.0f, 0, 0, 0, 0);
  ASSERT_NE(ped, 0);
  Invoke(kPedConfigFlag, ped, 130, 0);
  Invoke(kPedOutfit, ped, 1);
  Invoke(kPedKeepTasks, ped, 1);
  // Release takes the address of the handle. The handle still finds the ped afterwards: release
  // marks the ped and leaves it in the world.
  Invoke(kReleasePed, &ped);
  const Ped* created = world.state.FindPed(ped);
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->configFlag130);
  EXPECT_TRUE(created->outfit);
  EXPECT_TRUE(created->keepTasks);
  EXPECT_TRUE(created->released);
  // Two creations were asked for, but the one that failed left no entry here.
  ASSERT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(world.record.ExtraHorses()[0].cause, wild);
  EXPECT_EQ(world.record.ExtraHorses()[0].causePosition.x, 100.0f);
  EXPECT_EQ(world.record.ExtraHorses()[0].model, "a_c_horse_arabian_white");
  EXPECT_EQ(world.record.Stats().horsesCreated, 1u);

  // The native wants an address, so the empty handle needs a variable. Releasing it is counted as
  // a call on no entity.
  int32_t nobody = 0;
  Invoke(kReleasePed, &nobody);
  EXPECT_EQ(world.record.Stats().noEntityCalls, 1u);
}

TEST_F(AnswersTest, AModelThatNeverLoadsIsReportedWhenTheNextCreationBeginsOrTheRunEnds) {
  // Hashing through the native shows the world the text. The request below carries only a number,
  // from which the name in the failure could not be read.
  Invoke(kNameHash, "a_c_horse_no_such_breed");
  Invoke(kRequestModel, Hash("a_c_horse_no_such_breed"), 0);
  host.RunTicks(50);
  // Asking for another model closes the first attempt, which failed as unknown. No tick passes
  // before Finish, so this second one is reported as still loading.
  Invoke(kRequestModel, Hash("a_c_horse_morgan_bay"), 0);
  world.Finish();
  ASSERT_EQ(world.record.Failures().size(), 2u);
  EXPECT_EQ(world.record.Failures()[0].reason, FailureReason::kUnknownModel);
  EXPECT_EQ(world.record.Failures()[0].model, "a_c_horse_no_such_breed");
  EXPECT_EQ(world.record.Failures()[1].reason, FailureReason::kStillLoading);
  EXPECT_EQ(world.record.Stats().spawnAttempts, 2u);
}

TEST_F(AnswersTest, BlipsNotificationsAndDrawnTextAreKept) {
  int32_t ped = world.state.AddPed(PedKind::kScripted, Hash("a_c_horse_morgan_bay"), {0, 0, 0});
  auto blip = Invoke<int32_t>(kAddBlip, 0xB04092F8u, ped);
  Invoke(kSetBlipName, blip, WrapText("a_c_horse_morgan_bay"));
  ASSERT_EQ(world.record.Blips().size(), 1u);
  EXPECT_EQ(world.record.Blips()[0].entity, ped);
  EXPECT_EQ(world.record.Blips()[0].type, 0xB04092F8u);
  EXPECT_EQ(world.record.Blips()[0].name, "a_c_horse_morgan_bay");

  Invoke(kNotificationText, WrapText("spawned a horse"));
  // Text, middle and post together make one notification, not three.
  Invoke(kNotificationMid);
  Invoke(kNotificationPost);
  ASSERT_EQ(world.record.Notifications().size(), 1u);
  EXPECT_EQ(world.record.Notifications()[0].text, "spawned a horse");

  uint64_t wrapped = WrapText("<FONT FACE='$title' COLOR='#ffffff'>42</FONT>");
  // The wrapped text passes through a second native before it is drawn; the record must still hold
  // it whole, tags included.
  auto coloured = Invoke<uint64_t>(kTextValue, 42, "COLOR_STRING", 0, wrapped);
  Invoke(kDrawText, coloured, 0.25f, 0.5f);
  host.Tick();  // the frame renders
  ASSERT_EQ(world.record.DrawnTexts().size(), 1u);
  EXPECT_EQ(world.record.DrawnTexts()[0].text, "<FONT FACE='$title' COLOR='#ffffff'>42</FONT>");
  // 0.25 and 0.5 are exact in binary, so plain equality is enough.
  EXPECT_EQ(world.record.DrawnTexts()[0].x, 0.25f);
  EXPECT_EQ(world.record.DrawnTexts()[0].y, 0.5f);
}

TEST_F(AnswersTest, ObjectSearchFindsTheNearestObjectOfTheModelWithinTheRadius) {
  uint32_t lever = Hash("p_gallowslever01x");
  world.state.PlaceObject(lever, {0.0f, 0.0f, 0.0f});
  // The search at x = 4 with radius 2 reaches this lever, 1 away, but not the one at 0, which is 4
  // away. The chair stands exactly at the centre and must lose because its model differs.
  int32_t nearer = world.state.PlaceObject(lever, {3.0f, 0.0f, 0.0f});
  world.state.PlaceObject(Hash("p_chair01x"), {4.0f, 0.0f, 0.0f});
  EXPECT_EQ(Invoke<int32_t>(kFindObject, 4.0f, 0.0f, 0.0f, 2.0f, lever, 0, 0, 0), nearer);
  // The closest lever is 37 away, so the answer is 0; the search is recorded all the same.
  EXPECT_EQ(Invoke<int32_t>(kFindObject, 40.0f, 0.0f, 0.0f, 2.0f, lever, 0, 0, 0), 0);
  ASSERT_EQ(world.record.ObjectSearches().size(), 2u);
  EXPECT_EQ(world.record.ObjectSearches()[0].found, nearer);
  EXPECT_EQ(world.record.ObjectSearches()[1].position.x, 40.0f);
  EXPECT_EQ(world.record.ObjectSearches()[1].radius, 2.0f);
}

// The same world scripted by a test: nothing happens but what the test
// arranges, and what it arranges overrides the game's own answers.
class ScriptedAnswersTest : public AnswersTest {
 protected:
  ScriptedAnswersTest() : AnswersTest(GameOptions::Scripted()) {}
};

TEST_F(ScriptedAnswersTest, KnowsOnlyWhatTheTestArranged) {
  EXPECT_EQ(Invoke<int32_t>(kPlayerPed), 0);
  host.RunTicks(50);
  EXPECT_EQ(Invoke<int32_t>(kEventCount, 0), 0);  // no population
  // A model of the game's catalog that the test did not add never loads, and
  // passes no horse test.
  uint32_t catalogHorse = Hash("a_c_horse_morgan_bay");
  Invoke(kRequestModel, catalogHorse, 0);
  host.RunTicks(20);
  EXPECT_FALSE(Invoke<bool>(kModelLoaded, catalogHorse));
  EXPECT_FALSE(Invoke<bool>(kIsHorseModel, catalogHorse));
  // No draw queued: the low end of the range.
  EXPECT_EQ(Invoke<int32_t>(kRandomInt, 3, 10), 3);
  // Floats follow the same rule as integers: with nothing queued, the low end.
  EXPECT_EQ(Invoke<float>(kRandomFloat, 0.25f, 1.0f), 0.25f);
  EXPECT_EQ(Invoke<float>(kFrameTime), 1.0f);
}

TEST_F(ScriptedAnswersTest, AddedModelLoadsItsTicksAfterTheFirstRequest) {
  world.state.AddModel("A_C_Horse_Wild", 3);
  uint32_t model = Hash("A_C_Horse_Wild");
  // These five ticks exceed the load time of 3, so a count that began when the model was added
  // would have it loaded by now.
  host.RunTicks(5);  // not asked for yet: not loading
  EXPECT_FALSE(Invoke<bool>(kModelLoaded, model));
  Invoke(kRequestModel, model, 0);
  // Two of the three ticks have passed since the request: creation must still fail, and the single
  // tick after it makes the model ready.
  host.RunTicks(2);
  EXPECT_FALSE(Invoke<bool>(kModelLoaded, model));
  EXPECT_EQ(Invoke<int32_t>(kCreatePed, model, 1.0f, 2.0f, 3.0f, 0.0f, 0, 0, 0, 0), 0);
  host.Tick();
  EXPECT_TRUE(Invoke<bool>(kModelLoaded, model));
  int32_t ped = Invoke<int32_t>(kCreatePed, model, 1.0f, 2.0f, 3.0f, 0.0f, 0, 0, 0, 0);
  // Handles are predictable in a scripted world, so a test can name the number it expects.
  EXPECT_EQ(ped, 1000);
  ASSERT_EQ(world.record.ExtraHorses().size(), 1u);
  EXPECT_EQ(world.record.ExtraHorses()[0].modelHash, model);
  EXPECT_EQ(world.record.ExtraHorses()[0].model, "A_C_Horse_Wild");
}

TEST_F(ScriptedAnswersTest, PedTestsFollowTheScriptedAnswers) {
  struct Case {
    bool valuePasses, pedPasses;
  };
  int32_t ped = 10;
  for (Case c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
    // Values 110 to 113 never equal the handles 10 to 13, so an answer that mixed up ped and model
    // value would show.
    uint32_t value = 100 + static_cast<uint32_t>(ped);
    world.state.SetPedTests(ped, value, c.valuePasses, c.pedPasses);
    EXPECT_EQ(Invoke<uint32_t>(kPedModelOf, ped), value) << ped;
    EXPECT_EQ(Invoke<bool>(kIsHorseModel, value), c.valuePasses) << ped;
    EXPECT_EQ(Invoke<bool>(kIsWildAnimal, ped), c.pedPasses) << ped;
    ++ped;
  }
  // A scheduled ped-created event is in the queue for its tick only.
  world.state.AddEventAtTick(host.TickNumber() + 2, GameState::PedCreated(10));
  // The event is due two ticks ahead: the queue is empty after this tick, holds the event after
  // the next, and is empty again after the third.
  host.Tick();
  EXPECT_EQ(Invoke<int32_t>(kEventCount, 0), 0);
  host.Tick();
  ASSERT_EQ(Invoke<int32_t>(kEventCount, 0), 1);
  uint64_t data[1] = {0};
  EXPECT_TRUE(Invoke<bool>(kEventData, 0, 0, data, 1));
  EXPECT_EQ(data[0], 10u);
  host.Tick();
  EXPECT_EQ(Invoke<int32_t>(kEventCount, 0), 0);
}

TEST_F(AnswersTest, QueuedDrawsComeBeforeTheHostsOwn) {
  // All of these lie outside the ranges asked for below, so getting them back shows that queued
  // draws are neither clamped nor redrawn.
  world.state.QueueRandomInts({42, -7});
  world.state.QueueRandomFloats({5.5f});
  EXPECT_EQ(Invoke<int32_t>(kRandomInt, 0, 10), 42);
  EXPECT_EQ(Invoke<int32_t>(kRandomInt, 0, 10), -7);
  EXPECT_EQ(Invoke<float>(kRandomFloat, 0.0f, 1.0f), 5.5f);
  // The queue is used up by now, so this draw is the host's own and must respect the range.
  int32_t drawn = Invoke<int32_t>(kRandomInt, 0, 10);
  EXPECT_GE(drawn, 0);
  EXPECT_LT(drawn, 10);
}

TEST_F(AnswersTest, NativesTheWorldDoesNotKnowAreCountedByTheHost) {
  Invoke(0x0123456789ABCDEFull, 1);
  EXPECT_EQ(host.UnknownNatives().at(0x0123456789ABCDEFull), 1u);
  NativeCall call;
  // Asked directly, the world returns false for a native it does not know and makes up no result.
  call.Begin(0x0123456789ABCDEFull);
  EXPECT_FALSE(world.answers.Answer(call));
}

}  // namespace
}  // namespace tamberlo::sim
