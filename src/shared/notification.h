// Notifications shown through the game.
#pragma once

namespace tamberlo {

// Shows `text` as a notification: wrap, then natives `kNotificationText`,
// `kNotificationMid` and `kNotificationPost`.
void ShowNotification(const char* text);

}  // namespace tamberlo
