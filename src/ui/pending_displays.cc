/*
 * Shows each filled display through its native and then empties it, so a text appears once per
 * filling. The first character of the text or title is the only sign that something is pending.
 * The records passed to the game live in the global displays, not on the stack, and are refilled
 * at each showing.
 */
#include "ui/pending_displays.h"

#include <cstring>

#include "host/host.h"
#include "host/native.h"
#include "host/natives.h"
#include "shared/name_hash.h"

namespace tamberlo {

PendingTextDisplay<500> PendingTextA{};
PendingTextDisplay<200> PendingTextB{};
PendingIconDisplay PendingIconNotice{};

namespace {

constexpr int kMaxDictionaryRequests = 20;

// A filler may have used every byte of a field; the game reads a text up to
// its NUL, so the last byte is kept NUL before a field is handed over.
template <size_t Size>
const char* Terminated(char (&field)[Size]) {
  field[Size - 1] = '\0';
  return field;
}

template <size_t Size>
void FlushText(PendingTextDisplay<Size>& display, NativeHash show, size_t clearedChars) {
  if (display.text[0] == '\0') return;
  // The display's own duration is not cleared afterwards, so it also applies to the next text
  // unless the filler sets a new one.
  display.timing.duration = display.duration;
  display.content.value = 0;
  display.content.text = WrapText(Terminated(display.text));
  Invoke(show, &display.timing, &display.content, 1);
  // Zeroing the first character is enough to mark the display empty. A count of 1 therefore works
  // for PendingTextB, whose remaining old characters stay until they are overwritten.
  std::memset(display.text, 0, clearedChars);
}

void LoadTextureDictionary(const char* dictionary) {
  int requests = 0;
  while (!Invoke<bool>(natives::kDictionaryLoaded, dictionary)) {
    // Gives up after 20 requests, about 2 seconds of waiting. The caller is not told and shows the
    // notice anyway.
    if (requests == kMaxDictionaryRequests) return;
    Invoke(natives::kRequestDictionary, dictionary, 0);
    ++requests;
    scriptWait(100);
  }
}

void FlushIconNotice(PendingIconDisplay& notice) {
  if (notice.title[0] == '\0') return;
  // Terminated before loading, since both the load and the later hash read this same field.
  const char* dictionary = Terminated(notice.dictionary);
  LoadTextureDictionary(dictionary);
  notice.content.texture = NameHash(Terminated(notice.texture));
  notice.content.dictionary = NameHash(dictionary);
  notice.content.title = WrapText(Terminated(notice.title));
  notice.content.subtitle = WrapText(Terminated(notice.subtitle));
  Invoke(natives::kShowIconNotice, &notice.timing, &notice.content, 1, 1);
  // All four fields are cleared, so a later notice that sets only some of them does not inherit
  // old text.
  std::memset(notice.title, 0, sizeof notice.title);
  std::memset(notice.dictionary, 0, sizeof notice.dictionary);
  std::memset(notice.texture, 0, sizeof notice.texture);
  std::memset(notice.subtitle, 0, sizeof notice.subtitle);
}

}  // namespace

void FlushPendingDisplays() {
  FlushText(PendingTextA, natives::kShowTextNoticeA, 150);
  FlushText(PendingTextB, natives::kShowTextNoticeB, 1);
  FlushIconNotice(PendingIconNotice);
}

}  // namespace tamberlo
