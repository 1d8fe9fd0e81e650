// Animations that wait for their dictionary first.
//
// Both functions give the animation even when the dictionary has not loaded
// in time: the host decides what then happens. The arguments the host's
// animation natives take beyond entity, animation and dictionary are passed
// on as they come, in the order of the parameters.
#pragma once

#include <cstdint>

#include "world/stopwatch.h"

namespace tamberlo {

// Requests the dictionary until it is loaded, at most 501 times with a wait of
// 10 ms after each request, then starts the animation on the entity
// (`kPlayEntityAnim` with entity, animation, dictionary, a, b, c, 1, d, e).
void PlayEntityAnim(int32_t entity, const char* animation, const char* dictionary, float a, bool b,
                    bool c, float d, int32_t e);

// Gives the ped an animation task (`kTaskPlayAnim` with ped,
// dictionary, animation, a, b, n, f, then zeros); ped 0 appends the task to
// the open task sequence. A dictionary the game does not have is logged and
// no task is given. Otherwise the dictionary is requested and waited for in
// steps of 25 ms until it is loaded or the stopwatch reads more than one
// second; the stopwatch is started here.
void PlayAnimTask(int32_t ped, const char* animation, const char* dictionary, int32_t n, float a,
                  float b, int32_t f, Stopwatch& stopwatch);
// The same, timed by a stopwatch of its own.
void PlayAnimTask(int32_t ped, const char* animation, const char* dictionary, int32_t n, float a,
                  float b, int32_t f);

}  // namespace tamberlo
