// The script: start-up, then one pass per game tick for as long as the game runs.
#pragma once

namespace tamberlo {

// The host runs this on its script fiber. Returns only when start-up fails.
void ScriptMain();

// Reads the player, writes the banner, loads the settings and creates the
// start-up objects, yielding to the host twice. False when the settings
// could not be loaded.
bool Startup();

// One pass of the main loop: a look for an edited Horses.dat once a second,
// the contained steps, the debug tools, then scriptWait(0).
void RunPass();

}  // namespace tamberlo
