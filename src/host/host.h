// The script host library's exports, as the plugin calls them.
//
// These are the only functions through which the plugin reaches the game.
// On Windows they are bound to the host library's decorated exports by an
// import library; on Linux a test host or the simulator defines them.
#pragma once

#include <cstdint>

namespace tamberlo {

// The loaded module's handle (an HINSTANCE on Windows).
using HostModule = void*;

using ScriptEntry = void (*)();

// key, repeat count, scan code, extended, Alt held, was down before, is up now.
using KeyboardHandler = void (*)(uint32_t, uint16_t, uint8_t, int32_t, int32_t, int32_t, int32_t);

}  // namespace tamberlo

extern "C" {

// The host later runs `entry` on its script fiber, once per game tick after each wait.
void scriptRegister(tamberlo::HostModule module, tamberlo::ScriptEntry entry);
void scriptUnregister(tamberlo::HostModule module);

// Hands control back to the host; the script resumes in a later game tick, no sooner than `ms`.
void scriptWait(uint32_t ms);

void keyboardHandlerRegister(tamberlo::KeyboardHandler handler);
void keyboardHandlerUnregister(tamberlo::KeyboardHandler handler);

// One native call: init with the hash, push each argument as a 64-bit slot in order, call.
// The returned slots hold the result and are valid until the next call.
void nativeInit(uint64_t hash);
void nativePush64(uint64_t value);
uint64_t* nativeCall();

}  // extern "C"
