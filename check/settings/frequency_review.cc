/*
 * Reads spawn_frequency with the settings' own GetFloat and tells the report what the value means
 * in play. A value that throws gets one error and ends the review. Otherwise the value is sorted
 * into never, practically never or a usable chance, text left after the number is reported, and a
 * closing line puts the chance in words. The flagged variable links these steps, so that one value
 * does not draw two findings before that line.
 */
#include "check/settings/frequency_review.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/settings/setting_text.h"
#include "core/containment.h"
#include "core/script_main.h"
#include "data/float_text.h"
#include "horses/horse_spawner.h"

namespace tamberlo::check {
namespace {

constexpr float kDefaultFrequency = kDefaultSpawnFrequency;

// The smallest chance that wins more often than a draw of exactly 0: the
// plugin's random chance comes in steps of 0.0001.
constexpr float kSmallestChance = 0.0001f;

// How long the spawner rests after each extra horse, in seconds at a frame
// rate: each tick lowers the cooldown by one over the frame time.
double CooldownSeconds(double fps) {
  // A tick lowers the cooldown by fps and there are fps ticks a second, so it falls by fps * fps
  // each second: 3600 at 60 fps but 900 at 30, where the rest lasts four times as long.
  return HorseSpawner::kSpawnCooldown / (fps * fps);
}

std::string CooldownText() {
  char text[240];
  std::snprintf(text, sizeof text,
                "After each extra horse Tamberlo rests and looks at no wild horse: at most one "
                "extra horse every %.0f seconds at 60 fps (%.0f at 30 fps).",
                CooldownSeconds(60), CooldownSeconds(30));
  return text;
}

// The shortest text that reads back as the same float: 1.00000012, not 1.
std::string FrequencyText(float value) {
  char text[32];
  // Nine significant digits tell any two floats apart, so the loop ends with a match: 0.05 stops
  // at six digits, the float just above 1 at eight, as 1.0000001. NaN equals nothing, itself
  // included, and needs its own way out.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::isnan(value) || std::strtof(text, nullptr) == value) break;
  }
  return text;
}

}  // namespace

void ReviewFrequency(const DictDataFile& settings, const std::string& where, Report& report) {
  const std::string& text = settings.GetText(kSpawnFrequencyKey);
  std::string asWritten = "As written: " + Quoted(std::string(kSpawnFrequencyKey) + "=" + text);
  float value = kDefaultFrequency;
  try {
    value = settings.GetFloat(kSpawnFrequencyKey, kDefaultFrequency);
  } catch (const std::invalid_argument&) {
    // rfind from position 0 tests only the first character: ",05" has no digit before its comma
    // and fails here, while "0,05" reads as 0 and is handled below as a number with a rest.
    report.Add(Severity::kError, where + "spawn_frequency is not a number",
               {asWritten,
                "The plugin fails on every wild horse with the notification \"" +
                    std::string(kFatal) + kInvalidNumber + kFatalEnd + "\"",
                Trimmed(text).rfind(',', 0) == 0
                    ? "Fix: use a point: " + Shown(WithPoint(text))
                    : "Fix: write a number from 0 to 1 with a point, such as 0.05."});
    return;
  } catch (const std::out_of_range&) {
    report.Add(Severity::kError, where + "spawn_frequency is out of a float's range",
               {asWritten,
                "The plugin fails on every wild horse with the notification \"" +
                    std::string(kFatal) + kNumberOutOfRange + kFatalEnd + "\"",
                "Fix: write a number from 0 to 1, such as 0.05."});
    return;
  }
  std::string shown = FrequencyText(value);
  // A chance that never wins, or that wins only on a draw of exactly 0 (at
  // most 1 in 10000): either way no horse that a player would ever see.
  bool never = std::isnan(value) || value < 0;
  // NaN needs its own test above: comparisons with it are false, so it would pass as a usable
  // chance. 0.0001 itself is not below the bound; 0 and -0 are.
  bool practicallyNever = !never && value < kSmallestChance;
  std::string meaning = never ? " (never)" : practicallyNever ? " (practically never)" : "";
  // Print heeds this flag only when there is a single error, so such a value must get exactly one
  // below: for its ignored rest, for being 0, or for being too small.
  if (practicallyNever) report.SetPracticallyNone();
  bool flagged = false;  // a finding above the summary line tells of the value already
  if (text.empty()) {
    shown += " (the default: not set)";
  } else {
    FloatText number = ReadFloatText(text);
    std::string rest = Trimmed(std::string_view(text).substr(number.length));
    if (!rest.empty()) {
      // "0,05" reads as 0 with the rest ",05", an error; "5%" reads as 5 with the rest "%", a
      // warning whose fix is 5 / 100, so 0.05.
      std::string fix = "Fix: write the number alone.";
      if (rest[0] == ',') fix = "Fix: use a point: " + Shown(WithPoint(text));
      if (rest[0] == '%') fix = "Fix: write " + FrequencyText(value / 100) + " for " + shown + "%.";
      report.Add(
          never || practicallyNever ? Severity::kError : Severity::kWarning,
          where + "spawn_frequency reads as " + shown + meaning + "; the rest, " + Quoted(rest) +
              ", is ignored",
          {asWritten, "The plugin reads the longest number at the start of the value.", fix});
      flagged = true;
    }
  }
  std::string chance;
  if (never) {
    chance = "never: no wild horse gets a companion";
    if (!flagged) {
      report.Add(
          Severity::kError, where + "spawn_frequency " + shown + " means never",
          {asWritten, "A chance below 0 (or not a number) never wins: Tamberlo adds no horse.",
           "Fix: write a number from 0 to 1, such as 0.05 for 5 in 100."});
    }
  } else if (practicallyNever) {
    chance = "practically never: at most 1 in 10000 wild horses gets a companion";
    // The flagged test keeps "0,05" out: it also gives 0, but the error about its rest is already
    // in the report.
    if (!flagged && value == 0) {
      // Written on purpose, most likely: the way to switch Tamberlo off.
      report.SetSwitchedOff();
      report.Add(Severity::kError, where + "spawn_frequency 0: Tamberlo is switched off",
                 {asWritten,
                  "With a chance of 0 Tamberlo adds practically no horse (only a draw of exactly "
                  "0 wins, at most 1 wild horse in 10000).",
                  "To switch it on again, write a chance such as spawn_frequency=0.05 and save "
                  "Horses.dat; while the game runs, Tamberlo takes it two to three seconds after "
                  "the save."});
    } else if (!flagged) {
      report.Add(Severity::kError, where + "spawn_frequency " + shown + " means practically never",
                 {asWritten,
                  "The plugin draws its chance in steps of 0.0001: below that, only a draw of "
                  "exactly 0 wins, at most 1 wild horse in 10000.",
                  "Fix: write a number from 0.0001 to 1, such as 0.05 for 5 in 100 (or remove "
                  "Tamberlo to add no horse at all)."});
    }
  } else if (value > 1) {
    chance = "every wild horse it looks at gets a companion";
    if (!flagged) {
      report.Add(Severity::kWarning, where + "spawn_frequency " + shown + " is more than 1",
                 {asWritten, "A chance of 1 or more means a horse for every wild horse.",
                  "Fix: a chance is a number from 0 to 1: write 0.05 for 5%."});
    }
  } else if (value >= 1) {
    // Only exactly 1 gets here, as larger values were taken above; it draws no warning.
    chance = "every wild horse it looks at gets a companion";
  } else if (value * 100 < 0.5f) {
    // Below 0.5 the rounding further down would say "about 0 in 100": 0.004 gives 0.4 and lands
    // here, while 0.05 gives 5.
    chance = "fewer than 1 in 100 wild horses it looks at get a companion";
  } else {
    chance = "about " + std::to_string(static_cast<int>(std::lround(value * 100))) +
             " in 100 wild horses it looks at get a companion";
  }
  // The closing line is a note or ok, so it never raises the exit status; ok is kept for values
  // with no finding above.
  bool told = flagged || never || practicallyNever || value > 1;
  std::vector<std::string> rate;
  if (!never && !practicallyNever) rate = {CooldownText()};
  report.Add(told ? Severity::kNote : Severity::kOk, "spawn_frequency = " + shown + ": " + chance,
             rate);
}

}  // namespace tamberlo::check
