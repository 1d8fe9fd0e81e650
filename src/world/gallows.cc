/*
 * Runs the moving parts of a gallows: the ped that works the lever, the lever itself and the
 * trapdoors. Objects are looked up in the world by position and model whenever they are needed,
 * and no handle is kept. Ped actions are built as task sequences, while the lever and trapdoors
 * are animated directly. Pulling the lever moves only the ped, so the caller must also play the
 * lever's animation and open the trapdoors.
 */
#include "world/gallows.h"

#include <utility>

#include "host/host.h"
#include "host/native.h"
#include "host/natives.h"
#include "shared/position.h"
#include "world/anim.h"

namespace tamberlo {
namespace {

constexpr float kLeverSearchDistance = 10.0f;
// The trapdoors of one gallows share a model, so this small radius is what ties each result to its
// own position.
constexpr float kTrapdoorSearchDistance = 1.0f;
constexpr float kOperatorOffset = 0.7f;
constexpr int32_t kGoToPointTime = 5000;
constexpr int32_t kTurnTime = 4000;
constexpr int32_t kPullTime = 4000;
constexpr int32_t kNoSequence = -1;
constexpr uint32_t kFirstWalkWaitMs = 500;
constexpr uint32_t kWalkPollWaitMs = 100;

// Every object animation of a gallows starts with these values.
constexpr float kObjectAnimA = 1000.0f;
constexpr bool kObjectAnimB = false;
constexpr bool kObjectAnimC = true;
constexpr float kObjectAnimD = 0.28f;
constexpr int32_t kObjectAnimE = 0x8000;

int32_t ObjectNear(const Vector3& point, float distance, uint32_t model) {
  return Invoke<int32_t>(natives::kFindObject, point.x, point.y, point.z, distance, model, 0, 0, 0);
}

// Opens a task sequence; the tasks given to ped 0 until it is closed go into it.
int32_t OpenSequence() {
  int32_t sequence = 0;
  Invoke(natives::kOpenSequence, &sequence);
  return sequence;
}

// Closing comes first: it ends the recording under ped 0, and only then is the finished sequence
// given to the real ped.
void CloseAndPerform(int32_t sequence, int32_t ped) {
  Invoke(natives::kCloseSequence, sequence);
  Invoke(natives::kPerformSequence, ped, sequence);
}

}  // namespace

// Inside the parentheses the names mean the parameters, so the moves empty the constructor's own
// copies of the vectors. The animation name is kept as a pointer and must outlive the gallows.
Gallows::Gallows(int32_t townHash, const Vector3& leverPosition,
                 std::vector<Vector3> trapdoorPositions, uint32_t trapdoorModel,
                 const char* trapdoorAnim, float operatorHeadingBase, float secondaryHeading,
                 std::vector<HangingSpot> hangingSpots, int32_t unarmedPull)
    : townHash(townHash),
      leverPosition(leverPosition),
      trapdoorPositions(std::move(trapdoorPositions)),
      trapdoorModel(trapdoorModel),
      trapdoorAnim(trapdoorAnim),
      unarmedPull(unarmedPull),
      operatorHeadingBase(operatorHeadingBase),
      hangingSpots(std::move(hangingSpots)),
      secondaryHeading(secondaryHeading) {}

float Gallows::GetOperatorHeading() const {
  // The difference is not wrapped into a full turn: a base of 90 and a lever heading of 120 give
  // -30.
  return operatorHeadingBase - Invoke<float>(natives::kEntityHeading, FindLever());
}

Vector3 Gallows::GetOperatorPosition() const {
  // Steps back 0.7 units against the lever's direction, starting from the configured position. The
  // lever object supplies only the direction: if that is (1, 0, 0), the ped stands at x - 0.7.
  return AddVectors(leverPosition, ScaleVector(RotationDirection(FindLever()), -kOperatorOffset));
}

// Returns one entry per configured position, in the same order. Results are not filtered, so an
// index here matches the index in trapdoorPositions even where the search found no object.
std::vector<int32_t> Gallows::FindTrapdoors() const {
  std::vector<int32_t> trapdoors;
  trapdoors.reserve(trapdoorPositions.size());
  for (const Vector3& position : trapdoorPositions) {
    trapdoors.push_back(ObjectNear(position, kTrapdoorSearchDistance, GetTrapdoorModel()));
  }
  return trapdoors;
}

int32_t Gallows::FindLever() const {
  return ObjectNear(leverPosition, kLeverSearchDistance, kGallowsLeverModel);
}

void Gallows::OpenTrapdoor(int32_t trapdoor) const {
  // May block while the dictionary loads, as PlayEntityAnim waits for it.
  PlayEntityAnim(trapdoor, trapdoorAnim, kGallowsAnimDictionary, kObjectAnimA, kObjectAnimB,
                 kObjectAnimC, kObjectAnimD, kObjectAnimE);
}

void Gallows::PlayLeverAnim(int32_t lever) const {
  PlayEntityAnim(lever, GetLeverAnimName(), kGallowsAnimDictionary, kObjectAnimA, kObjectAnimB,
                 kObjectAnimC, kObjectAnimD, kObjectAnimE);
}

// Queues a turn to the operator heading and then the pull, and returns without waiting for the ped
// to finish.
void Gallows::PullLever(int32_t ped) const {
  int32_t sequence = OpenSequence();
  float heading = GetOperatorHeading();
  Invoke(natives::kTaskTurnToHeading, 0, heading, kTurnTime);
  // Ped 0 puts the task into the open sequence. If the dictionary does not exist nothing is added,
  // and the ped only turns.
  PlayAnimTask(0, GetPullAnimName(), kGallowsAnimDictionary, kPullTime, 8.0f, -8.0f, 0);
  CloseAndPerform(sequence, ped);
}

void Gallows::StopLeverAnim(int32_t lever) const {
  // Must name the same animation and dictionary that PlayLeverAnim started.
  Invoke(natives::kStopEntityAnim, lever, GetLeverAnimName(), kGallowsAnimDictionary, 0.0f);
}

void Gallows::ResetTrapdoor(int32_t trapdoor) const {
  Invoke(natives::kStopEntityAnim, trapdoor, trapdoorAnim, kGallowsAnimDictionary, 0.0f);
}

const char* Gallows::GetLeverAnimName() const {
  return "push_lever_deputy_lever";
}

const char* Gallows::GetPullAnimName() const {
  return unarmedPull != 0 ? "pull_unarmed_v1" : "push_behind_quick";
}

uint32_t Gallows::GetTrapdoorModel() const {
  return trapdoorModel;
}

// Sends the ped to the operator's place and blocks until its sequence ends or the poll limit is
// reached. Returning is therefore no proof that the ped has arrived.
void Gallows::WalkToLever(int32_t ped) const {
  Vector3 point = GetOperatorPosition();
  int32_t sequence = OpenSequence();
  float heading = GetOperatorHeading();
  Invoke(natives::kTaskGoToPoint, 0, point.x, point.y, point.z, 1.0f, kGoToPointTime, heading, 0.0f,
         0);
  CloseAndPerform(sequence, ped);
  // A progress of -1 ends the loop below, so the ped first gets half a second to take up the
  // sequence; polled at once, it could look finished before it had started.
  scriptWait(kFirstWalkWaitMs);
  // A ped that never finishes its walk (stuck, or kept busy by the game) must
  // not hold the script for good: after the poll limit the walk is left to the
  // ped and the script goes on.
  for (int polls = 0; Invoke<int32_t>(natives::kSequenceProgress, ped) != kNoSequence &&
                      polls < kWalkToLeverPollLimit;
       ++polls) {
    scriptWait(kWalkPollWaitMs);
  }
}

void Gallows::RotateObject(int32_t object, float x, float y, float z) {
  // The 2 matches the argument with which RotationDirection reads a rotation, so angles written
  // here and read there follow the same convention.
  Invoke(natives::kSetEntityRotation, object, x, y, z, 2, 1);
}

void Gallows::PlaceObject(int32_t object, const Vector3& point) {
  Invoke(natives::kSetEntityCoords, object, point.x, point.y, point.z, 1, 1, 1, 1);
}

}  // namespace tamberlo
