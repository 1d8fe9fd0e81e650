// The swarm's invariants on worlds made by hand, each with one fault that a
// real world's record could show, and the same world drawn twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/settings_watch.h"
#include "host/natives.h"
#include "sim/swarm/invariants.h"
#include "sim/swarm/world_plan.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim {
namespace {

const std::string kSettings = "spawn_frequency=1\nhorse_models=a_c_horse_morgan_bay\n";

// A world that ran quietly: one horse of its one model, told in its log and
// counted by the checker's review.
WorldRecord QuietWorld() {
  WorldRecord w;
  w.plan.settings = kSettings;
  w.log = {
      "[17/12/2026 1:2:3] creating horse: a_c_horse_morgan_bay at coords: 1,2,3. distance "
      "from player: 4.000000"};
  ExtraHorse horse;
  horse.model = "a_c_horse_morgan_bay";
  horse.modelHash = JenkinsHash("a_c_horse_morgan_bay");
  horse.tick = 100;
  w.horses = {horse};
  w.figures.ticks = 1000;
  w.review = CheckerVerdict{1, "  ok       1 extra horse created in that run\n"};
  // Horses.dat saved again as it was, taken, then left alone.
  w.log.push_back(std::string("[17/12/2026 1:2:4] ") + kSettingsReadAgain +
                  "spawn_frequency 1, horse models: 1");
  SettledFile settled;
  settled.changedAt = 200;
  settled.tick = 700;
  settled.change = "saved again";
  settled.bytes = kSettings;
  settled.inUse = kSettings;
  settled.changeLine = 1;
  settled.checkLine = settled.endLine = 2;
  w.settledFiles = {settled};
  return w;
}

// A line of the plugin's log, with its time stamp.
std::string Logged(const std::string& message) {
  return "[17/12/2026 1:2:5] " + message;
}

Judgement Judge(const char* name, const WorldRecord& world, CheckerProcess& checker) {
  for (const Invariant& invariant : Invariants()) {
    if (std::string(invariant.name) == name) return invariant.check(world, checker);
  }
  ADD_FAILURE() << "no invariant " << name;
  return {};
}

std::string Check(const char* name, const WorldRecord& world) {
  CheckerProcess noChecker("/nonexistent", "/nonexistent");
  Judgement judgement = Judge(name, world, noChecker);
  EXPECT_TRUE(judgement.broken.empty() || judgement.judged) << name << " broke unjudged";
  return judgement.broken;
}

TEST(SwarmInvariants, EachCatchesItsFault) {
  struct Case {
    const char* invariant;
    void (*fault)(WorldRecord&);
    std::string says;
  };
  const std::vector<Case> cases = {
      {"decisions-explained",
       [](WorldRecord& w) { w.horses[0].modelHash = JenkinsHash("a_c_horse_arabian_white"); },
       "is of no model in the settings in use"},
      {"decisions-explained", [](WorldRecord& w) { w.log.push_back(w.log[0]); },
       "2 decisions logged"},
      {"events-counted", [](WorldRecord& w) { w.eventsPastCount = 1; }, "read 1 events past"},
      {"log-lines-read", [](WorldRecord& w) { w.log.emplace_back("creating horse: torn"); },
       "line 3 of the log has no time stamp"},
      {"heap-flat",
       [](WorldRecord& w) {
         Reload first;
         first.tick = 10;
         first.bytes = kSettings;
         first.heapBlocks = 200;
         Reload last = first;
         last.tick = 900;
         last.heapBlocks = 203;
         w.reloads = {first, last};
         w.review->out += "2 x Horses.dat saved while the game ran and taken\n";
       },
       "held 203 heap blocks after the reload at tick 900, 200 after"},
      {"temp-clean", [](WorldRecord& w) { w.leftInTemp = {"/tmp/x/tamberlo-game-1"}; },
       "left in the temporary folder"},
      {"review-counts",
       [](WorldRecord& w) {
         w.review->out = "  ok       2 or 3 extra horses created in that run\n";
       },
       "counts 2 or 3 extra horses, the world created 1"},
      {"review-counts",
       [](WorldRecord& w) {
         w.review->out += "  note     1 x \"Fatal: stof argument out of range\"\n";
       },
       "counts 1 caught failures, the plugin showed 0"},
      // A save the plugin never read: the file holds other settings than
      // those in use once it has settled.
      {"saves-read",
       [](WorldRecord& w) {
         w.settledFiles[0].bytes = "spawn_frequency=0\nhorse_models=a_c_horse_morgan_bay\n";
       },
       "the settings in use are spawn_frequency=1"},
      // A malformed file kept out, its reason told twice.
      {"saves-read",
       [](WorldRecord& w) {
         w.settledFiles[0].bytes = "spawn_frequency=1\nhorse_models\n";
         w.settledFiles[0].inUse = kSettings;
         w.log[1] = Logged(kSettingsKeptMalformed);
         w.log.push_back(Logged(kSettingsKeptMalformed));
         w.settledFiles[0].checkLine = w.settledFiles[0].endLine = 3;
       },
       "times and took 0 files since the change"},
      // A file gone, never told.
      {"saves-read",
       [](WorldRecord& w) {
         w.settledFiles[0].bytes.reset();
         w.log.pop_back();
         w.settledFiles[0].checkLine = w.settledFiles[0].endLine = 1;
       },
       "is gone, it is read again once it is back\" 0 times"},
      // Said again after it had settled, with no change.
      {"saves-read",
       [](WorldRecord& w) {
         w.log.push_back(w.log[1]);
         w.settledFiles[0].endLine = 3;
       },
       "said more of the file after it had settled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    WorldRecord quiet = QuietWorld();
    EXPECT_EQ(Check(c.invariant, quiet), "");
    WorldRecord faulty = QuietWorld();
    c.fault(faulty);
    EXPECT_NE(Check(c.invariant, faulty).find(c.says), std::string::npos)
        << Check(c.invariant, faulty);
  }
  // A log that ends on a creation may count its horse or not.
  WorldRecord open = QuietWorld();
  open.review->out = "  ok       0 or 1 extra horse created in that run\n";
  EXPECT_EQ(Check("review-counts", open), "");
}

// What the plugin does on purpose, each beside the fault it must not hide:
// the first world of a case keeps the invariant, the second breaks it.
TEST(SwarmInvariants, TellWhatThePluginDoesOnPurposeFromAFault) {
  struct Case {
    const char* invariant;
    void (*allowed)(WorldRecord&);
    void (*faulty)(WorldRecord&);
    std::string says;
  };
  // Two reloads of one file, `extra` heap blocks more after the second.
  static auto reloads = [](WorldRecord& w, const std::string& bytes, int64_t extra) {
    Reload first;
    first.tick = 10;
    first.bytes = bytes;
    first.heapBlocks = 198;
    Reload last = first;
    last.tick = 900;
    last.heapBlocks = 198 + extra;
    w.reloads = {first, last};
    w.review->out += "2 x Horses.dat saved while the game ran and taken\n";
  };
  // A second decision whose model request the host fails from tick 500 to `off`.
  static auto requestFails = [](WorldRecord& w, uint64_t off) {
    w.log.push_back(w.log[0]);
    ScheduledFault fault;
    fault.kind = FaultKind::kNativeAnswersZero;
    fault.native = natives::kRequestModel;
    fault.on = 500;
    fault.off = off;
    w.plan.faults = {fault};
  };
  const std::vector<Case> cases = {
      // The watch's read buffer keeps the block of a longer file read between
      // two reloads of an emptied one...
      {"heap-flat", [](WorldRecord& w) { reloads(w, "", 1); },
       [](WorldRecord& w) { reloads(w, "", 2); }, "held 200 heap blocks"},
      // ...while a longer file fills the block it already had.
      {"heap-flat", [](WorldRecord& w) { reloads(w, kSettings, 0); },
       [](WorldRecord& w) { reloads(w, kSettings, 1); }, "held 199 heap blocks"},
      // The last decision waits for a model whose request fails to the end.
      {"decisions-explained", [](WorldRecord& w) { requestFails(w, w.plan.Ticks()); },
       [](WorldRecord& w) { requestFails(w, w.plan.Ticks() - 1); }, "2 decisions logged"},
      // The log down from the start: the banner is lost, the checker finds no run.
      {"review-counts",
       [](WorldRecord& w) {
         w.logDownAtStartUp = true;
         w.logDown = {{0, 300}};
         w.review->out = "  note     The log holds no start of Tamberlo\n";
       },
       [](WorldRecord& w) {
         w.logDown = {{5, 300}};
         w.review->out = "  note     The log holds no start of Tamberlo\n";
       },
       "counts no extra horses"},
      // The file removed, put back and removed again between two looks: the
      // plugin told it gone before and says no more; after a take it must tell.
      {"saves-read",
       [](WorldRecord& w) {
         w.log[1] = Logged(kSettingsKeptGone);
         w.settledFiles[0].bytes.reset();
         w.settledFiles[0].changeLine = w.settledFiles[0].checkLine = 2;
       },
       [](WorldRecord& w) {
         w.settledFiles[0].bytes.reset();
         w.settledFiles[0].changeLine = w.settledFiles[0].checkLine = 2;
       },
       "it is read again once it is back\" 0 times"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    WorldRecord allowed = QuietWorld();
    c.allowed(allowed);
    EXPECT_EQ(Check(c.invariant, allowed), "");
    WorldRecord faulty = QuietWorld();
    c.faulty(faulty);
    EXPECT_NE(Check(c.invariant, faulty).find(c.says), std::string::npos)
        << Check(c.invariant, faulty);
  }
}

// An invariant judges a world only when it compared something in it: the
// first world of a case gives it nothing to compare, the second something,
// and both keep it.
TEST(SwarmInvariants, JudgeAWorldOnlyWhenTheyCompareSomething) {
  struct Case {
    const char* invariant;
    void (*skips)(WorldRecord&);
    void (*compares)(WorldRecord&);
  };
  // Two reloads of `bytes` and `again`, with as many heap blocks after each.
  static auto reloads = [](WorldRecord& w, const std::string& bytes, const std::string& again) {
    Reload first;
    first.tick = 10;
    first.bytes = bytes;
    first.heapBlocks = 198;
    Reload last = first;
    last.tick = 900;
    last.bytes = again;
    w.reloads = {first, last};
    w.review->out += "2 x Horses.dat saved while the game ran and taken\n";
  };
  // A fault through the whole run, and a malformed file the plugin kept out.
  static auto faultedThrough = [](WorldRecord& w) {
    ScheduledFault fault;
    fault.kind = FaultKind::kNativeAnswersZero;
    fault.native = natives::kRequestModel;
    fault.off = w.figures.ticks + 1000;
    w.plan.faults = {fault};
  };
  const std::vector<Case> cases = {
      // No horse and no decision to count...
      {"decisions-explained",
       [](WorldRecord& w) {
         w.horses.clear();
         w.log.erase(w.log.begin());
       },
       [](WorldRecord&) {}},
      // ...and with the log down the decisions go uncounted: only a horse's model is held.
      {"decisions-explained",
       [](WorldRecord& w) {
         w.horses.clear();
         w.logDown = {{500, 600}};
       },
       [](WorldRecord& w) {
         w.logDown = {{500, 600}};
       }},
      {"events-counted", [](WorldRecord&) {}, [](WorldRecord& w) { w.figures.eventsExamined = 3; }},
      {"log-lines-read", [](WorldRecord& w) { w.log.clear(); }, [](WorldRecord&) {}},
      {"heap-flat",
       [](WorldRecord& w) {
         reloads(w, kSettings, "spawn_frequency=0.5\nhorse_models=a_c_horse_morgan_bay\n");
       },
       [](WorldRecord& w) { reloads(w, kSettings, kSettings); }},
      {"checker-agrees", [](WorldRecord& w) { faultedThrough(w); },
       [](WorldRecord& w) {
         faultedThrough(w);
         w.malformedKept = {{"spawn_frequency=1\nhorse_models\n", "malformed", true}};
       }},
      {"saves-read", [](WorldRecord& w) { w.settledFiles[0].judged = false; }, [](WorldRecord&) {}},
      {"review-counts",
       [](WorldRecord& w) {
         w.logDownAtStartUp = true;
         w.logDown = {{0, 300}};
         w.review->out = "  note     The log holds no start of Tamberlo\n";
       },
       [](WorldRecord&) {}},
      {"model-agrees", [](WorldRecord&) {}, [](WorldRecord& w) { w.model.judged = true; }},
  };
  std::string scratch = ::testing::TempDir() + "tamberlo-judged-XXXXXX";
  ASSERT_NE(mkdtemp(scratch.data()), nullptr);
  CheckerProcess checker(TAMBERLO_CHECK_PATH, scratch);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.invariant);
    WorldRecord skipping = QuietWorld();
    c.skips(skipping);
    Judgement skipped = Judge(c.invariant, skipping, checker);
    EXPECT_EQ(skipped.broken, "");
    EXPECT_FALSE(skipped.judged);
    WorldRecord comparing = QuietWorld();
    c.compares(comparing);
    Judgement compared = Judge(c.invariant, comparing, checker);
    EXPECT_EQ(compared.broken, "");
    EXPECT_TRUE(compared.judged);
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

TEST(SwarmInvariants, AWorldIsDrawnFromItsSeedAlone) {
  EXPECT_EQ(DescribePlan(DrawWorld(7, 41)), DescribePlan(DrawWorld(7, 41)));
  EXPECT_NE(DescribePlan(DrawWorld(7, 41)), DescribePlan(DrawWorld(7, 42)));
  EXPECT_NE(WorldSeed(7, 41), WorldSeed(8, 41));
}

}  // namespace
}  // namespace tamberlo::sim
