// The script: start-up, then one pass per game tick for as long as the game runs.
#pragma once

#include "core/version.h"

namespace tamberlo {

// The banner that starts every run's log; its first line begins with
// kBannerStart, by which a reader of the log finds each start of the plugin.
inline constexpr const char* kBannerStart = "Tamberlo by ";
inline constexpr const char* kBanner =
    "Tamberlo by Orvend - " TAMBERLO_VERSION
    "\n"
    "NOTE: if you want to report an issue, please attach this file's contents.\n"
    "===========================================================================\n";
// The last line of a run whose settings did not load: the script ends.
inline constexpr const char* kFailedToLoad = "FATAL: failed to load, terminating";

// The host runs this on its script fiber. Returns only when start-up fails.
void ScriptMain();

// Reads the player, writes the banner, loads the settings and creates the
// start-up objects, yielding to the host twice. False when the settings
// could not be loaded.
bool Startup();

// One pass of the main loop: a look for an edited Horses.dat once a second,
// the contained steps (the spawner's tick while the player's key has not
// paused it), the debug tools, then scriptWait(0).
void RunPass();

}  // namespace tamberlo
