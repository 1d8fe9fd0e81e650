// The table of natives: one row per native, sorted by hash once.
#include "sim/answers/native_answers.h"

#include <algorithm>

#include "host/natives.h"
#include "sim/answers/answer_rows.h"

namespace tamberlo::sim {
namespace {

// Holds a plain function pointer with no state, so one table can serve every NativeAnswers; the
// state arrives as the Answering argument.
struct TableRow {
  NativeHash hash;
  NativeAnswers::Row answer;
};

// Built on the first call and kept for the life of the program; later calls return the same sorted
// rows, so references to them stay valid.
const std::vector<TableRow>& Table() {
  using namespace natives;  // NOLINT: the table reads as the natives' names
  namespace a = answers;
  // clang-format off
  static const std::vector<TableRow> table = [] {
    // The rows may stand in any order here. Several natives share an answer, and Point, Task and
    // AnimDictionary tell them apart by call.hash. Task treats any hash it does not name as an
    // animation, so a new task native needs its own branch there as well as a row. A row with
    // Nothing still makes the native count as answered, with its results left as they were.
    std::vector<TableRow> rows = {
      {kPlayerPed,           a::PlayerPed},
      {kFrameTime,           a::FrameTime},
      {kEventCount,          a::EventCount},
      {kEventType,           a::EventType},
      {kEventData,           a::EventData},
      {kPedModelOf,          a::PedModelOf},
      {kIsHorseModel,        a::IsHorseModel},
      {kIsWildAnimal,        a::IsWildAnimal},
      {kEntityPosition,      a::EntityPosition},
      {kEntityForward,       a::EntityForward},
      {kEntityRotation,      a::EntityRotation},
      {kEntityHeading,       a::EntityHeading},
      {kDistance,            a::Distance},
      {kRandomInt,           a::RandomInt},
      {kRandomFloat,         a::RandomFloat},
      {kNameHash,            a::NameHash},
      {kRequestModel,        a::RequestModel},
      {kModelLoaded,         a::ModelLoaded},
      {kCreatePed,           a::CreatePed},
      {kPedConfigFlag,       a::PedSetup},
      {kPedOutfit,           a::PedSetup},
      {kPedKeepTasks,        a::PedSetup},
      {kReleasePed,          a::ReleasePed},
      {kAddBlip,             a::AddBlip},
      {kSetBlipName,         a::SetBlipName},
      {kTextValue,           a::TextValue},
      {kTextColour,          a::Nothing},
      {kTextScale,           a::Nothing},
      {kTextCentred,         a::Nothing},
      {kDrawText,            a::DrawText},
      {kNotificationText,    a::NotificationText},
      {kNotificationMid,     a::Nothing},
      {kNotificationPost,    a::NotificationPost},
      {kShowTextNoticeA,     a::TextNotice},
      {kShowTextNoticeB,     a::TextNotice},
      {kShowIconNotice,      a::IconNotice},
      {kDictionaryLoaded,    a::DictionaryLoaded},
      {kRequestDictionary,   a::RequestDictionary},
      {kFindObject,          a::FindObject},
      {kSetEntityRotation,   a::SetEntityRotation},
      {kSetEntityCoords,     a::SetEntityCoords},
      {kCreatePointOnObject, a::CreatePointOnObject},
      {kCreatePointAt,       a::CreatePointAt},
      {kSetPointPosition,    a::Point},
      {kSetPointHeading,     a::Point},
      {kPointExists,         a::Point},
      {kRemovePoint,         a::Point},
      {kOpenSequence,        a::OpenSequence},
      {kTaskGoToPoint,       a::Task},
      {kTaskTurnToHeading,   a::Task},
      {kCloseSequence,       a::CloseSequence},
      {kPerformSequence,     a::PerformSequence},
      {kSequenceProgress,    a::SequenceProgress},
      {kAnimDictExists,      a::AnimDictionary},
      {kAnimDictLoaded,      a::AnimDictionary},
      {kRequestAnimDict,     a::AnimDictionary},
      {kPlayEntityAnim,      a::PlayEntityAnim},
      {kStopEntityAnim,      a::StopEntityAnim},
      {kTaskPlayAnim,        a::Task},
      {kSetPedFlag,          a::Nothing},
      {kPlayerId,            a::PlayerId},
      {kPlayerAimsAt,        a::Aim},
      {kPlayerTargets,       a::Aim},
      {kCurrentWeapon,       a::CurrentWeapon},
      {kEntityNumber,        a::EntityNumber},
    };
    // Find searches by halves and needs this order. Each hash must appear once: the sort does not
    // keep equal rows in their written order, so which of two would be found is not fixed.
    std::sort(rows.begin(), rows.end(), [](const TableRow& x, const TableRow& y) { return x.hash < y.hash; });
    return rows;
  }();
  // clang-format on
  return table;
}

}  // namespace

NativeAnswers::Row NativeAnswers::Find(NativeHash hash) {
  const auto& table = Table();
  // Gives the first row whose hash is not below the one asked for, which need not be equal. With
  // hashes 10, 20 and 30, asking for 20 finds its row, 25 stops at 30 and 40 reaches the end; the
  // last two return nullptr.
  auto it = std::lower_bound(table.begin(), table.end(), hash,
                             [](const TableRow& row, NativeHash h) { return row.hash < h; });
  return it != table.end() && it->hash == hash ? it->answer : nullptr;
}

std::vector<std::pair<NativeHash, NativeHandler>> NativeAnswers::Handlers() {
  std::vector<std::pair<NativeHash, NativeHandler>> handlers;
  for (const TableRow& row : Table()) {
    Row answer = row.answer;
    // The handler keeps the row's function, so a call through it needs no search, and reaches the
    // state and record through this object.
    handlers.emplace_back(row.hash, [this, answer](NativeCall& call) {
      // Counted before the answer runs, as in Answer, so a call adds one by either route.
      on_.record.Answered();
      answer(on_, call);
    });
  }
  return handlers;
}

bool NativeAnswers::Answer(NativeCall& call) {
  Row answer = Find(call.hash);
  // An unknown native is not counted and its results are not touched, which leaves the caller free
  // to deal with it.
  if (answer == nullptr) return false;
  on_.record.Answered();
  answer(on_, call);
  return true;
}

}  // namespace tamberlo::sim
