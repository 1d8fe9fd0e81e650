// A scripted world for the debug tools: the horse world with the plugin's
// keyboard handler registered, a clean key table, a player id and the
// process-wide horse creator that the tools use.
#pragma once

#include "host/host.h"
#include "shared/keyboard.h"
#include "sim/world/jenkins_hash.h"
#include "tests/horses/horse_fixture.h"
#include "ui/debug_tools.h"

namespace tamberlo {

class DebugWorldTest : public HorseWorldTest {
 protected:
  static constexpr int32_t kPlayerId = 3;
  static constexpr uint32_t kRevolver = sim::JenkinsHash("WEAPON_REVOLVER_CATTLEMAN");
  static constexpr uint32_t kHotkeys[] = {kKeyZ, kKeyK, kKeyF1, kKeyF3, kKeyX};

  DebugWorldTest() {
    ClearKeyboard();
    keyboardHandlerRegister(OnKeyboardMessage);
    host.SetTickCountMs(50000);
    world.state.SetPlayerId(kPlayerId);
    host.ClearEvents();
    TheHorseCreator = &creator;
  }
  ~DebugWorldTest() override {
    ClearKeyboard();
    TheHorseCreator = nullptr;
  }

  static void ClearKeyboard() {
    for (KeyRecord& record : KeyboardState) {
      record.time = 0;
      record.altHeld = 0;
      record.wasDown = 0;
      record.isUp = 0;
    }
  }

  // A release of `key` through the host's keyboard handler.
  void Release(uint32_t key) { host.SendKey(key, /*isUp=*/true, /*wasDown=*/true); }
  void Press(uint32_t key) { host.SendKey(key, /*isUp=*/false); }
};

}  // namespace tamberlo
