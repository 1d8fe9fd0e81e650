/*
 * Makes sure an animation dictionary has been asked for and given time to load before the
 * animation starts. Both ways poll, request and sleep in a loop, so they block the calling script
 * meanwhile. One is limited by a count of requests, the other by elapsed time.
 */
#include "world/anim.h"

#include <string>

#include "host/native.h"
#include "host/natives.h"
#include "log/log.h"

namespace tamberlo {
namespace {

// Requests past the first that PlayEntityAnim makes before it gives up waiting.
constexpr int kEntityAnimRequestLimit = 500;
constexpr uint32_t kEntityAnimWaitMs = 10;
constexpr uint32_t kAnimTaskWaitMs = 25;
constexpr double kAnimTaskLimitSeconds = 1.0;

bool DictLoaded(const char* dictionary) {
  return Invoke<bool>(natives::kAnimDictLoaded, dictionary);
}

void RequestDict(const char* dictionary) {
  Invoke(natives::kRequestAnimDict, dictionary);
}

}  // namespace

void PlayEntityAnim(int32_t entity, const char* animation, const char* dictionary, float a, bool b,
                    bool c, float d, int32_t e) {
  // Tests first, so a loaded dictionary costs neither a request nor a wait. One that never loads
  // costs 501 waits of 10 ms, about 5 seconds.
  for (int requests = 0; !DictLoaded(dictionary) && requests <= kEntityAnimRequestLimit;
       ++requests) {
    RequestDict(dictionary);
    scriptWait(kEntityAnimWaitMs);
  }
  // This native takes the animation before the dictionary, while the task native further down
  // takes the dictionary first.
  Invoke(natives::kPlayEntityAnim, entity, animation, dictionary, a, b, c, 1, d, e);
}

void PlayAnimTask(int32_t ped, const char* animation, const char* dictionary, int32_t n, float a,
                  float b, int32_t f, Stopwatch& stopwatch) {
  // Leaving early spares the caller a full second of waiting for a dictionary that can never load.
  if (!Invoke<bool>(natives::kAnimDictExists, dictionary)) {
    WriteLog(std::string("anim dict does not exist: ") + dictionary);
    return;
  }
  if (!DictLoaded(dictionary)) RequestDict(dictionary);
  stopwatch.Start();
  // The time is tested only between waits, so the loop can overrun the limit by about one 25 ms
  // step.
  while (!DictLoaded(dictionary) && stopwatch.Elapsed() <= kAnimTaskLimitSeconds) {
    RequestDict(dictionary);
    scriptWait(kAnimTaskWaitMs);
  }
  Invoke(natives::kTaskPlayAnim, ped, dictionary, animation, a, b, n, f, 0.0f, 0, 0, 0, 0, 0);
}

void PlayAnimTask(int32_t ped, const char* animation, const char* dictionary, int32_t n, float a,
                  float b, int32_t f) {
  Stopwatch stopwatch;
  PlayAnimTask(ped, animation, dictionary, n, a, b, f, stopwatch);
}

}  // namespace tamberlo
