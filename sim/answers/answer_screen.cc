// Text values, text drawn in a frame, notifications and the notices, and the
// texture dictionaries a notice's icon needs.
#include <cstring>
#include <string>
#include <utility>

#include "sim/answers/answer_rows.h"
#include "sim/world/jenkins_hash.h"

namespace tamberlo::sim::answers {
namespace {

uint64_t ReadSlot(const void* record, size_t offset) {
  uint64_t value = 0;
  if (record != nullptr)
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
  return value;
}

// (duration*, content*): the content's title at `titleOffset` and, with
// `subtitleOffset`, the subtitle on a line of its own.
void Notice(Answering& a, NativeCall& call, size_t titleOffset, size_t subtitleOffset) {
  const void* content = call.PtrArg<const void>(1);
  std::string text = a.state.WrappedText(ReadSlot(content, titleOffset));
  if (subtitleOffset != 0) {
    std::string subtitle = a.state.WrappedText(ReadSlot(content, subtitleOffset));
    if (!subtitle.empty()) text += "\n" + subtitle;
  }
  a.record.Notified(std::move(text), a.state.Tick());
}

uint32_t DictionaryName(const NativeCall& call) {
  const char* name = call.TextArg(0);
  return name != nullptr ? JenkinsHash(name) : 0;
}

}  // namespace

// (kind, "LITERAL_STRING" | "COLOR_STRING", text | colour, inner value)
void TextValue(Answering& a, NativeCall& call) {
  Texts& texts = a.state.texts;
  const char* label = call.TextArg(1);
  if (label != nullptr && std::strcmp(label, "LITERAL_STRING") == 0 && call.TextArg(2) != nullptr) {
    call.Return64(texts.Wrap(call.TextArg(2), call.TextArg(2)));
  } else if (label != nullptr && std::strcmp(label, "COLOR_STRING") == 0 &&
             texts.Find(call.Arg(3)) != nullptr) {
    const Texts::Text& inner = *texts.Find(call.Arg(3));
    call.Return64(texts.Wrap(inner.text, inner.literal));
  } else {
    call.Return64(texts.Wrap(std::string(), nullptr));
  }
}

// The game keeps the text's storage, not its contents, until it renders the frame.
void DrawText(Answering& a, NativeCall& call) {
  const Texts::Text* text = a.state.texts.Find(call.Arg(0));
  a.state.texts.AddDraw(
      {text != nullptr ? text->literal : nullptr, call.FloatArg(1), call.FloatArg(2)});
}

void NotificationText(Answering& a, NativeCall& call) {
  a.state.texts.notification = a.state.WrappedText(call.Arg(0));
}

void NotificationPost(Answering& a, NativeCall&) {
  a.record.Notified(std::move(a.state.texts.notification), a.state.Tick());
  a.state.texts.notification.clear();
}

void TextNotice(Answering& a, NativeCall& call) {
  Notice(a, call, 8, 0);
}

void IconNotice(Answering& a, NativeCall& call) {
  Notice(a, call, 8, 16);
}

void DictionaryLoaded(Answering& a, NativeCall& call) {
  call.ReturnBool(a.state.streaming.TextureDictionaryLoaded(DictionaryName(call), a.state.Tick()));
}

void RequestDictionary(Answering& a, NativeCall& call) {
  a.state.streaming.RequestTextureDictionary(DictionaryName(call), a.state.Tick());
}

}  // namespace tamberlo::sim::answers
