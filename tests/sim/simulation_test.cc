// The plugin module run in the simulated world, as tamberlo-sim runs it: what
// its main job does there, and the figures, map and report the tool makes.
#include "sim/run/simulation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "sim/host/game_dir.h"
#include "sim/run/figures.h"
#include "sim/run/plugin_settings.h"
#include "sim/run/svg_map.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

using ::testing::HasSubstr;

// The path is joined from string literals at compile time, so TAMBERLO_SOURCE_DIR must be a quoted
// string.
std::string SampleSettings() {
  return *ReadFileBytes(TAMBERLO_SOURCE_DIR "/config/Horses.dat");
}

// Swaps the text from the first "spawn_frequency=" up to, but not including, its line end, and
// leaves the horse models as they were. std::to_string writes six decimals, so 0.05 becomes
// "spawn_frequency=0.050000". The sample must hold the key: without it, start is npos and replace
// throws.
std::string WithFrequency(double frequency) {
  std::string settings = SampleSettings();
  size_t start = settings.find("spawn_frequency=");
  size_t end = settings.find('\n', start);
  return settings.replace(start, end - start, "spawn_frequency=" + std::to_string(frequency));
}

// One run in a temporary game folder that goes away with the test.
struct SimulatedRun {
  // The whole run happens inside the constructor, so a test holds finished results at once. Tests
  // assert `ran` before they read any figure, as a run that failed has none worth judging.
  SimulatedRun(const std::string& settings, double minutes, uint64_t seed = 1,
               PopulationOptions population = {}) {
    SimulationOptions options;
    options.minutes = minutes;
    options.population = population;
    options.game.seed = seed;
    options.settings = settings;
    options.gameDir = game.Path();
    options.modulePath = TAMBERLO_MODULE_PATH;
    simulation = std::make_unique<Simulation>(options);
    ran = simulation->Run();
  }
  // These accessors hand out references into the simulation, which hold as long as this struct
  // lives.
  const GameState& state() const { return simulation->Game().state; }
  const PluginRecord& record() const { return simulation->Game().record; }
  const PluginStats& stats() const { return record().Stats(); }

  GameDir game;  // removed at the end; the simulation only borrows it
  // Declared after the game folder and so destroyed before it: the folder outlives the simulation
  // that works in it.
  std::unique_ptr<Simulation> simulation;
  bool ran = false;
};

TEST(Simulation, RunsThePluginOnTheSampleSettingsWithEveryNativeAnswered) {
  SimulatedRun run(SampleSettings(), 10);
  ASSERT_TRUE(run.ran) << run.simulation->Error();
  // 10 minutes of 60 seconds at 60 ticks a second: 36000 ticks.
  EXPECT_EQ(run.state().Counts().ticks, 10u * 60 * 60);
  EXPECT_THAT(run.game.ReadLog(), HasSubstr("Tamberlo by Orvend - 1.0.0"));
  EXPECT_GT(run.stats().wildHorsesExamined, 0u);
  EXPECT_GT(run.stats().eventsMissed, 0u);  // the first cooldown alone lasts seconds
  EXPECT_TRUE(run.simulation->Host().UnknownNatives().empty());
  EXPECT_EQ(run.stats().noEntityCalls, 0u);
  EXPECT_GT(run.stats().passes, 0u);
  EXPECT_GE(run.stats().passNativesMax, 2u);  // at least the player and the frame time
}

// The observed share of examined wild horses that lead to a spawn agrees with
// spawn_frequency: the setting lies within the 95% interval of the share. The
// game creates a herd every five seconds here, for many horses in a short run.
TEST(Simulation, SpawnRateAgreesWithSpawnFrequency) {
  PopulationOptions herds;
  herds.rates.wildHerds = 1.0 / 5.0;
  for (double frequency : {0.05, 0.5, 1.0}) {
    // 30 minutes are 1800 seconds, about 360 herds at one every five seconds, which leaves room
    // for the 300 examined horses asked for below.
    SimulatedRun run(WithFrequency(frequency), 30, 11, herds);
    ASSERT_TRUE(run.ran);
    const PluginStats& stats = run.stats();
    // The floor keeps the interval narrow enough to tell something: with 300 trials at a share of
    // 0.5 it reaches about 0.06 to either side.
    ASSERT_GE(stats.wildHorsesExamined, 300u) << frequency;
    // A 95% interval misses the true rate about one time in twenty, so another seed or run length
    // can fail here though the plugin is right. At frequency 1.0 the upper end must be exactly 1.0
    // for the setting to lie inside.
    Interval interval = WilsonInterval(stats.spawnAttempts, stats.wildHorsesExamined);
    EXPECT_TRUE(interval.Contains(frequency))
        << frequency << ": " << stats.spawnAttempts << " of " << stats.wildHorsesExamined << " in ["
        << interval.low << ", " << interval.high << "]";
    EXPECT_EQ(stats.horsesCreated, stats.spawnAttempts) << frequency;
  }
}

TEST(Simulation, ExtraHorsesStand3To9UnitsFromTheirWildHorseAndAreHandedBack) {
  SimulatedRun run(WithFrequency(1.0), 15);
  ASSERT_TRUE(run.ran);
  // With no extra horse the loop below would check nothing and still pass.
  ASSERT_FALSE(run.record().ExtraHorses().empty());
  std::string settings = SampleSettings();
  for (const ExtraHorse& extra : run.record().ExtraHorses()) {
    ASSERT_NE(extra.cause, 0);
    // Distance on the ground alone; the height is checked by itself below. The slack of 1e-3 on
    // both bounds takes up the rounding of float coordinates.
    float distance = std::hypot(extra.position.x - extra.causePosition.x,
                                extra.position.y - extra.causePosition.y);
    EXPECT_GE(distance, 3.0f - 1e-3f);
    EXPECT_LE(distance, 9.0f + 1e-3f);
    // The expected height is summed in double and rounded to float once, since 0.3 is not exact in
    // either type and the order of rounding can change the last bit.
    EXPECT_FLOAT_EQ(extra.position.z,
                    static_cast<float>(static_cast<double>(extra.causePosition.z) + 0.3));
    EXPECT_THAT(settings, HasSubstr(extra.model));
    const Ped* ped = run.state().FindPed(extra.ped);
    if (ped == nullptr) continue;  // ridden past and removed
    EXPECT_TRUE(ped->released);
    EXPECT_TRUE(ped->outfit);
  }
  EXPECT_TRUE(run.record().Blips().empty());  // the delivered build marks nothing
  EXPECT_TRUE(run.record().Failures().empty());
}

TEST(Simulation, AHorseModelTheGameLacksIsLoggedButNeverCreated) {
  SimulatedRun run("spawn_frequency=1\nhorse_models=a_c_horse_no_such_breed\n", 5);
  ASSERT_TRUE(run.ran);
  // A decision to spawn is counted even when no horse comes of it, so attempts rise here while
  // created horses stay at zero.
  EXPECT_GT(run.stats().spawnAttempts, 0u);
  EXPECT_EQ(run.stats().horsesCreated, 0u);
  ASSERT_FALSE(run.record().Failures().empty());
  for (const CreationFailure& failure : run.record().Failures()) {
    EXPECT_EQ(failure.model, "a_c_horse_no_such_breed");
    EXPECT_THAT(failure.reason,
                ::testing::AnyOf(FailureReason::kUnknownModel, FailureReason::kStillLoading));
  }
  // The log line appears although no horse was made, so it tells of an attempt and is no proof of
  // a creation.
  EXPECT_THAT(run.game.ReadLog(), HasSubstr("creating horse: a_c_horse_no_such_breed at coords: "));
  EXPECT_TRUE(run.simulation->Host().UnknownNatives().empty());
}

TEST(Simulation, AModuleThatCannotBeLoadedIsAnError) {
  GameDir game;
  SimulationOptions options;
  options.minutes = 1;
  options.settings = SampleSettings();
  options.gameDir = game.Path();
  // The folder was made for this test and no module is put in it, so the path names no file.
  options.modulePath = game.Path().string() + "/missing.so";
  Simulation simulation(options);
  EXPECT_FALSE(simulation.Run());
  EXPECT_THAT(simulation.Error(), HasSubstr("missing.so"));
}

TEST(RunFigures, WilsonIntervalOfKnownProportions) {
  struct Case {
    uint64_t hits, trials;
    double low, high;
  };
  // With z = 1.96 and no hits, the upper end is z²/(n + z²): 3.84 / 13.84 = 0.2775 for ten trials.
  // For 5 of 10 the centre is 0.5 and the half-width 0.2634, giving 0.2366 to 0.7634. No trials at
  // all tell nothing, so the interval is the full 0 to 1.
  for (Case c : {Case{0, 10, 0.0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1.0},
                 Case{50, 1000, 0.0382, 0.0653}, Case{0, 0, 0.0, 1.0}}) {
    Interval interval = WilsonInterval(c.hits, c.trials);
    EXPECT_NEAR(interval.low, c.low, 1e-4) << c.hits << "/" << c.trials;
    EXPECT_NEAR(interval.high, c.high, 1e-4) << c.hits << "/" << c.trials;
  }
  // The ends are reached exactly: every trial a hit, or none.
  for (uint64_t trials : {1u, 7u, 343u, 3050u, 100000u}) {
    // Compared without tolerance: an end that rounding left just inside 1.0 or 0.0 would shut out
    // a spawn_frequency of exactly 1 or 0, though the run agreed with it.
    EXPECT_EQ(WilsonInterval(trials, trials).high, 1.0) << trials;
    EXPECT_EQ(WilsonInterval(0, trials).low, 0.0) << trials;
  }
}

TEST(PluginSettings, AreReadAsThePluginReadsThem) {
  struct Case {
    const char* settings;
    bool loaded;
    std::optional<float> frequency;
    const char* failure;
    size_t models;
  };
  // A missing key leaves the default 0.05, and so does "spawn_frequency = 0.5", as the space keeps
  // the key from matching. Of a repeated key the last one counts, CRLF line ends do no harm, and a
  // trailing comma adds no model. A value that is no number, or too large for a float, still
  // counts as loaded but leaves the frequency empty with a reason. A line without "=" fails the
  // whole file, even with a good line after it.
  for (Case c :
       {Case{"spawn_frequency=0.5\nhorse_models=x\n", true, 0.5f, "", 1},
        Case{"horse_models=x,y,\n", true, 0.05f, "", 2},
        Case{"horse_models=x\r\nspawn_frequency=1\r\nspawn_frequency=.25\r\n", true, 0.25f, "", 1},
        Case{"spawn_frequency = 0.5\n", true, 0.05f, "", 0},
        Case{"spawn_frequency=often\n", true, std::nullopt, "invalid stof argument", 0},
        Case{"spawn_frequency=1e60\n", true, std::nullopt, "stof argument out of range", 0},
        Case{"# comment\nspawn_frequency=0.5\n", false, std::nullopt, "", 0}}) {
    PluginSettings read = ReadPluginSettings(c.settings);
    EXPECT_EQ(read.loaded, c.loaded) << c.settings;
    EXPECT_EQ(read.spawnFrequency, c.frequency) << c.settings;
    EXPECT_EQ(read.spawnFrequencyFailure, c.failure) << c.settings;
    EXPECT_EQ(read.horseModels.size(), c.models) << c.settings;
  }
}

TEST(RunFigures, SummaryAndJsonCarryTheRunsFigures) {
  SimulatedRun run(WithFrequency(0.5), 5);
  ASSERT_TRUE(run.ran);
  RunFigures figures = FiguresOf(*run.simulation, 0.25);
  std::string table = SummaryTable(figures);
  // 5 minutes at 3600 ticks a minute.
  EXPECT_THAT(table, HasSubstr("0:05:00  (18000 ticks"));
  // The file says 0.500000; the table shows the number in its short form.
  EXPECT_THAT(table, ::testing::ContainsRegex("spawn_frequency +0.5\n"));
  EXPECT_THAT(table, HasSubstr(run.simulation->LogPath().string()));
  nlohmann::json json = FiguresJson(figures);
  EXPECT_EQ(json["ticks"], 18000);
  EXPECT_EQ(json["wildHorsesExamined"], run.stats().wildHorsesExamined);
  EXPECT_EQ(json["horsesCreated"], run.stats().horsesCreated);
  EXPECT_EQ(json["spawnDecisions"], run.stats().spawnAttempts);
  EXPECT_EQ(json["status"], "running");
  // 0.5 is exact in both float and double, so plain equality holds; a value such as 0.05 would
  // differ after widening.
  EXPECT_EQ(json["spawnFrequency"], 0.5);
  EXPECT_TRUE(json["unknownNatives"].empty());
}

// A horse model of the game that did not load (here the world's streaming
// takes longer than the run) is named as it is; only a name that is none is
// called "no model of the game".
TEST(RunFigures, OnlyANameNotInTheGamesListIsCalledNoModel) {
  GameDir game;
  SimulationOptions options;
  options.minutes = 5;
  // The run lasts 18000 ticks, far short of a million, so no model can finish loading. Equal
  // bounds leave the load time no spread.
  options.game.streaming.modelLoadTicksMin = 1000000;
  options.game.streaming.modelLoadTicksMax = 1000000;
  // The two names differ in one letter, "turkoman" and "turkomen", and just the first is a model
  // of the game.
  options.settings =
      "spawn_frequency=1\nhorse_models=a_c_horse_turkoman_gold,a_c_horse_turkomen_gold\n";
  options.gameDir = game.Path();
  options.modulePath = TAMBERLO_MODULE_PATH;
  Simulation simulation(options);
  ASSERT_TRUE(simulation.Run()) << simulation.Error();
  RunFigures figures = FiguresOf(simulation, 0);
  EXPECT_EQ(figures.horsesCreated, 0u);
  EXPECT_EQ(figures.notCreated.count("model never loaded: \"a_c_horse_turkoman_gold\""), 1u);
  EXPECT_EQ(figures.notCreated.count("model never loaded: \"a_c_horse_turkomen_gold\" (no model "
                                     "of the game)"),
            1u);
  // Together with the two counts above, this shows there is no third reason.
  EXPECT_EQ(figures.notCreated.size(), 2u) << SummaryTable(figures);
}

// A figure of 1 reads in the singular, wherever the summary counts.
TEST(RunFigures, SummaryCountsOneInTheSingular) {
  // Filled by hand with no simulation behind it: the table is made from the figures alone.
  RunFigures figures;
  figures.pluginStopped = true;
  figures.ticks = 1;
  figures.passes = 1;
  figures.wildHorsesExamined = 1;
  figures.unknownNatives = {{0x1234, 1}};
  std::string table = SummaryTable(figures);
  // The punctuation after each word is part of the check: "(1 pass)" does not match "(1 passes)",
  // while a bare "1 pass" would.
  for (const char* text : {"STOPPED after 1 pass:", "(1 tick,", "(1 wild horse)", "(1 pass)",
                           "unknown natives                     1 call\n"}) {
    EXPECT_THAT(table, HasSubstr(text));
  }
}

// JSON has no NaN or infinity: a spawn_frequency that is none of the finite
// numbers is a string, in the whole run's figures and in each stretch's.
TEST(RunFigures, JsonTellsNanAndInfinitiesApart) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float frequency;
    nlohmann::json shown;
  } cases[] = {{std::nanf(""), "nan"}, {inf, "inf"}, {-inf, "-inf"}, {0.5f, 0.5}};
  for (const auto& c : cases) {
    RunFigures figures;
    figures.settings = {true, "", c.frequency, "", {}};
    figures.edits.edits = {{60.0, "new.dat", "taken", "", std::nullopt}};
    figures.edits.stretches = {{0.0, 60.0, "start-up", figures.settings},
                               {60.0, 120.0, "new.dat", figures.settings}};
    // Written out and parsed again, so the comparison sees what a reader of the JSON gets; the
    // library would write a non-finite number as null.
    nlohmann::json json = nlohmann::json::parse(FiguresJson(figures).dump());
    EXPECT_EQ(json["spawnFrequency"], c.shown) << c.frequency;
    EXPECT_EQ(json["stretches"][1]["spawnFrequency"], c.shown) << c.frequency;
  }
}

TEST(SvgMap, DrawsThePathWildHorsesAndExtraHorsesWithALineToTheirCause) {
  SimulatedGame world;
  PopulationOptions riding;
  // Without ambient peds the map holds just the horses this test makes, so the counts and the line
  // found below are certain.
  riding.ambient = false;
  Population population(world.state, riding);
  for (int tick = 0; tick < 600; ++tick) {
    world.Step();
    population.Step();
  }
  uint32_t model = JenkinsHash("a_c_horse_morgan_bay");
  int32_t wild = world.state.SpawnAmbient(PedKind::kWildHorse, model, {100.0f, 200.0f, 10.0f});
  // Makes a native call as the plugin would: begin with the hash, push the arguments in order, let
  // the world answer, and return the first result slot.
  auto call = [&world](NativeHash hash, std::initializer_list<uint64_t> args) {
    NativeCall c;
    c.Begin(hash);
    for (uint64_t a : args) c.Push(a);
    world.answers.Answer(c);
    return c.Results()[0];
  };
  call(0x3B005FF0538ED2A9, {static_cast<uint32_t>(wild)});
  call(0xFA28FE3A6246FC30, {model, 0});
  // Models take ticks to load in this world, and a horse whose model is still loading is not
  // created, so time passes before the creation below.
  for (int tick = 0; tick < 10; ++tick) {
    world.Step();
    population.Step();
  }
  uint32_t x, y, z;
  float fx = 105.0f, fy = 200.0f, fz = 10.3f;
  // Arguments are raw 64-bit slots, so a float goes in as its bit pattern; a plain conversion
  // would pass the integer 105 instead of 105.0f.
  std::memcpy(&x, &fx, 4);
  std::memcpy(&y, &fy, 4);
  std::memcpy(&z, &fz, 4);
  ASSERT_NE(call(0xD49F9B0955C367DE, {model, x, y, z, 0, 0, 0, 0, 0}), 0u);

  std::string svg = SvgMap(world, population, "a <test> & map");
  // rfind from position 0 can match at the start alone, so this asks whether the text begins with
  // "<svg ".
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_THAT(svg, HasSubstr("</svg>"));
  EXPECT_THAT(svg, HasSubstr("a &lt;test&gt; &amp; map"));
  EXPECT_THAT(svg, HasSubstr("<polyline"));
  EXPECT_THAT(svg, HasSubstr("<title>a_c_horse_morgan_bay</title>"));
  // The line runs from the wild horse to the extra horse, 5 units apart.
  size_t stroke = svg.find("\" stroke=\"#6b4a00\"");
  ASSERT_NE(stroke, std::string::npos);
  // The stroke colour singles out the line to the cause; searching backwards from it finds the
  // start of that same element.
  size_t line = svg.rfind("<line ", stroke);
  ASSERT_NE(line, std::string::npos);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ASSERT_EQ(std::sscanf(svg.c_str() + line, "<line x1=\"%lf\" y1=\"%lf\" x2=\"%lf\" y2=\"%lf\"",
                        &x1, &y1, &x2, &y2),
            4)
      << svg.substr(line, stroke - line);
  // The extra horse is at x 105 and the wild one at x 100, both at y 200, so the line runs to the
  // right and level. Its length depends on the map's scale and is not checked.
  EXPECT_GT(x2 - x1, 0.0);
  EXPECT_NEAR(y2, y1, 0.01);
  // The grid is labelled with world coordinates.
  EXPECT_THAT(svg, ::testing::ContainsRegex(">x -?[0-9]+</text>"));
  EXPECT_THAT(svg, ::testing::ContainsRegex(">y -?[0-9]+</text>"));

  // More extra horses than close-ups: the rest are counted, and a long model
  // name is shown whole.
  const std::string longName = "a_c_horse_americanstandardbred_silvertailbuckskin";
  uint32_t longModel = JenkinsHash(longName);
  call(0xFA28FE3A6246FC30, {longModel, 0});
  for (int tick = 0; tick < 10; ++tick) {
    world.Step();
    population.Step();
  }
  // Ten horses 40 units apart, at x 100 to 460; y and z keep their bits from the first creation.
  for (int i = 0; i < 10; ++i) {
    fx = 100.0f + 40.0f * static_cast<float>(i);
    std::memcpy(&x, &fx, 4);
    ASSERT_NE(call(0xD49F9B0955C367DE, {longModel, x, y, z, 0, 0, 0, 0, 0}), 0u);
  }
  svg = SvgMap(world, population, "eleven extra horses");
  // One horse from before and these ten make eleven; eight get a close-up and three are counted.
  EXPECT_THAT(svg, HasSubstr(">3 more not shown</text>"));
  // The label drops "a_c_horse_" and breaks after the underscore, so the two parts together still
  // give the full breed and coat.
  EXPECT_THAT(svg, HasSubstr(">americanstandardbred_</tspan>"));
  EXPECT_THAT(svg, HasSubstr(">silvertailbuckskin</tspan>"));
}

}  // namespace
}  // namespace tamberlo::sim
