/*
 * Hands the wrapped text to the first of three natives, whose order must stay as it is.
 */
#include "ui/notification.h"

#include "host/native.h"

namespace tamberlo {

void ShowNotification(const char* text) {
  uint64_t wrapped = WrapText(text);
  Invoke(0xFA233F8FE190514C, wrapped);
  Invoke(0xE9990552DEC71600);
  Invoke(0xDFF0D417277B41F8);
}

}  // namespace tamberlo
