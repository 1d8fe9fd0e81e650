// The checker's review of the last run and the simulator's rows of what went
// wrong, read from the log that the plugin itself wrote in the simulated
// world: one case for each way a run goes wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "check/last_run/last_run.h"
#include "check/report/report.h"
#include "sim/host/game_dir.h"
#include "sim/run/figures.h"
#include "sim/run/simulation.h"
#include "tests/agreement/horse_count.h"

namespace tamberlo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct ReviewedRun {
  std::string review;  // the checker's report on the run's log
  std::string summary;
  sim::RunFigures figures;
  std::string horseCount;  // empty when the checker counts the world's horses
};

// `settings`: nothing for a game folder with no Horses.dat.
ReviewedRun RunAndReview(const std::optional<std::string>& settings, double minutes = 0.05,
                         std::vector<sim::SettingsEdit> edits = {}) {
  sim::GameDir game;
  if (!settings) std::filesystem::remove(game.PluginFolder() / "Horses.dat");
  sim::SimulationOptions options;
  options.minutes = minutes;
  options.game.fps = 1000;
  options.population.rates.wildHerds = 4.0;
  options.settings = settings;
  options.gameDir = game.Path();
  options.modulePath = TAMBERLO_MODULE_PATH;
  options.edits = std::move(edits);
  sim::Simulation simulation(options);
  EXPECT_TRUE(simulation.Run()) << simulation.Error();
  ReviewedRun run;
  run.figures = sim::FiguresOf(simulation, 0);
  run.summary = sim::SummaryTable(run.figures);
  check::Report report;
  check::ReviewLastRun(simulation.LogPath(), false, report);
  std::ostringstream out;
  report.Print(out);
  run.review = out.str();
  run.horseCount = HorseCountDisagreement(simulation);
  return run;
}

TEST(LogReview, EachFailureOfARunIsToldFromThePluginsOwnLog) {
  const std::string models = "horse_models=a_c_horse_morgan_bay\n";
  struct Case {
    const char* kind;
    std::optional<std::string> settings;
    std::vector<std::string> checkerSays;
    std::vector<std::string> simulatorSays;
    double minutes = 0.05;  // of game time
  } cases[] = {
      {"missing settings",
       std::nullopt,
       {"The last run stopped at start-up", "Log: unable to load from data file"},
       {"THE PLUGIN STOPPED at start-up", "Tamberlo/Horses.dat is missing or cannot be read"}},
      {"a line that is not key=value",
       "# comment\n" + models,
       {"The last run stopped at start-up", "Log: cannot parse line: # comment",
        "' is corruped at line: 0"},
       {"THE PLUGIN STOPPED at start-up", "Horses.dat line 1 (\"# comment\") is not one"}},
      {"spawn_frequency no number",
       "spawn_frequency=abc\n" + models,
       {"x \"Fatal: invalid stof argument", "Meaning: spawn_frequency is not a number"},
       {"failures the plugin caught", "x Fatal: invalid stof argument, check the logs",
        "\"abc\" is no number", "events never read (cooling, or after a failure)"}},
      {"spawn_frequency out of range",
       "spawn_frequency=1e50\n" + models,
       {"x \"Fatal: stof argument out of range",
        "Meaning: spawn_frequency is out of a float's range"},
       {"x Fatal: stof argument out of range", "\"1e50\" is a number out of a float's range"}},
      {"no horse model",
       "spawn_frequency=1\n",
       {"x \"no horse model configured, check horse_models in: ...\"",
        "Meaning: horse_models was missing or empty"},
       {"x no horse model configured (horse_models is empty or missing)"}},
      {"a name that is no horse model of the game",
       "spawn_frequency=1\nhorse_models=a_c_horse_unicorn\n",
       {"The model \"a_c_horse_unicorn\" did not load", "check its spelling in horse_models"},
       {"model never loaded: \"a_c_horse_unicorn\" (no model of the game)",
        "x model still loading when the run ended"},
       0.061},  // ends while the plugin waits for the model
      {"a malformed model",
       "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay \n",
       {"The model \"a_c_horse_morgan_bay \" did not load"},
       {"model never loaded: \"a_c_horse_morgan_bay \" (the game has no such model)"}},
      {"horses created",
       "spawn_frequency=1\n" + models,
       {"extra horses created in that run"},
       {"within)", "decisions that created nothing      0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ReviewedRun run = RunAndReview(c.settings, c.minutes);
    for (const std::string& text : c.checkerSays) EXPECT_THAT(run.review, HasSubstr(text));
    for (const std::string& text : c.simulatorSays) EXPECT_THAT(run.summary, HasSubstr(text));
    if (run.figures.pluginStopped) {
      // Oldest first, as in the log: its last line is the one that ended the script.
      ASSERT_FALSE(run.figures.lastLogLines.empty());
      EXPECT_THAT(run.figures.lastLogLines.back(), HasSubstr("FATAL: failed to load, terminating"));
      EXPECT_THAT(run.figures.lastLogLines.front(), Not(HasSubstr("FATAL")));
      EXPECT_THAT(run.review, Not(HasSubstr("extra horse")));
    }
  }
}

// The horses the checker reads from a run's log are those the world saw made:
// the plugin logs each creation before its model loads, so runs whose models
// do not load, or end while one loads, are the ones that tell.
TEST(LogReview, HorsesCreatedAreThoseTheWorldCounts) {
  const std::string unknown = "spawn_frequency=1\nhorse_models=a_c_horse_unicorn\n";
  const std::string both =
      "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay,a_c_horse_unicorn\n";
  const std::string loads = "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\n";
  struct Case {
    const char* kind;
    std::string settings;
    double minutes;
    // The log leaves the last creation open; nothing where the model drawn
    // last decides it.
    std::optional<bool> endsOnCreation;
    std::vector<sim::SettingsEdit> edits = {};
  } cases[] = {
      {"every model loads", loads, 0.3, true},
      {"no model loads", unknown, 0.3, false},
      {"one model of two loads", both, 0.3, false},
      {"the run ends while a model loads", unknown, 0.061, true},
      {"edited while the game runs",
       both,
       0.4,
       std::nullopt,
       {{0.1, "unknown", unknown}, {0.2, "loads", loads}, {0.3, "both", both}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ReviewedRun run = RunAndReview(c.settings, c.minutes, c.edits);
    EXPECT_EQ(run.horseCount, "") << run.review << run.summary;
    if (c.endsOnCreation) {
      EXPECT_EQ(HorsesInReview(run.review).open, *c.endsOnCreation) << run.review;
    }
    EXPECT_GT(run.figures.spawnDecisions, 0u) << run.summary;
    if (!c.edits.empty()) {
      EXPECT_THAT(run.review, HasSubstr("3 x Horses.dat saved while the game ran and taken"));
    }
  }
}

// The rate verdict tells a rate off the setting from one on it.
TEST(LogReview, RateVerdictSaysWhenTheRateIsOffTheSetting) {
  sim::RunFigures f;
  f.logWritten = true;
  f.settings.loaded = true;
  f.settings.spawnFrequency = 0.5f;
  f.wildHorsesExamined = 400;
  for (auto [decisions, verdict] :
       {std::pair{200u, "within)"}, std::pair{20u, "OUTSIDE)"}, std::pair{390u, "OUTSIDE)"}}) {
    f.spawnDecisions = decisions;
    f.rateInterval = sim::WilsonInterval(decisions, f.wildHorsesExamined);
    EXPECT_THAT(sim::SummaryTable(f), HasSubstr(verdict)) << decisions;
  }
}

}  // namespace
}  // namespace tamberlo
