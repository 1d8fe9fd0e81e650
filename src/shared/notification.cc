/*
 * Wraps the text and gives it to the first of three natives, which run in a fixed order.
 */
#include "shared/notification.h"

#include "host/native.h"
#include "host/natives.h"

namespace tamberlo {

void ShowNotification(const char* text) {
  uint64_t wrapped = WrapText(text);
  Invoke(natives::kNotificationText, wrapped);
  Invoke(natives::kNotificationMid);
  Invoke(natives::kNotificationPost);
}

}  // namespace tamberlo
