// Notifications shown through the game.
#pragma once

namespace tamberlo {

// Shows `text` as a notification: wrap, then natives 0xFA233F8FE190514C,
// 0xE9990552DEC71600 and 0xDFF0D417277B41F8.
void ShowNotification(const char* text);

}  // namespace tamberlo
