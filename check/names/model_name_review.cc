/*
 * Judges one model name from the settings and returns the verdict with its explanation and fix.
 * ReviewModelName first takes the name as the game receives it, then looks it up among the game's
 * models. A name that is found loads, with a warning if it is not a horse or was cut at a NUL
 * byte. One that is not found gets the stall text and a fix: a well-formed name goes to
 * MeantModelFix, while a malformed one is described by WhatIsWrongWithName and mended by NameFix
 * or the closest horse model.
 */
#include "check/names/model_name_review.h"

#include <algorithm>
#include <optional>

#include "check/names/horse_model_words.h"
#include "check/names/meant_horse_model.h"
#include "check/names/what_model_is.h"
#include "check/text/lookalike_letters.h"
#include "common/known_models.h"
#include "common/visible_text.h"
#include "horses/horse_creator.h"

namespace tamberlo::check {
namespace {

std::string Quoted(std::string_view text) {
  return "\"" + common::VisibleText(text) + "\"";
}

// The cast matters: where char is signed, a byte over 0x7F is negative and would count as below
// 0x20.
bool HasControlBytes(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// Text of nothing but blanks gives an empty string. A line feed is not among the characters
// stripped.
std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t\r\v\f");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t\r\v\f") - first + 1));
}

// What makes a model name one that no model of the game has, in the words of
// what the player typed.
std::string WhatIsWrongWithName(std::string_view model, std::string_view name) {
  // The first match wins, so the order decides what the player reads. The two tests for emptiness
  // must come first, because back() and front() below need at least one character.
  if (model.empty()) return "is empty";
  // The written text is not empty here but the received name is, so the NUL stood first.
  if (name.empty()) return "starts with a NUL byte";
  if (name.back() == '\r')
    return "ends in a CR (a lone carriage return, half a Windows line break)";
  if (name.back() == ' ') return "ends in a blank";
  if (name.front() == ' ') return "starts with a blank";
  if (name.find('\t') != std::string_view::npos) return "holds a tab";
  if (name.find(';') != std::string_view::npos) return "holds a semicolon";
  // Comes before the test for bytes over 0x7F, so a recognised look-alike is named as such and not
  // reported as a bare byte.
  if (std::optional<std::string> lookalike = FirstLookalike(name)) return "holds " + *lookalike;
  if (name.find_first_of("/\\") != std::string_view::npos)
    return "is a path to a file: horse_models takes a model's name alone";
  std::string lowered = Lowered(name);
  for (std::string_view ending : {".ydd", ".ytd", ".yft"}) {
    // Strictly longer, so a name that is only an ending, such as ".ydd", is not called a model's
    // file.
    if (lowered.size() > ending.size() &&
        lowered.compare(lowered.size() - ending.size(), ending.size(), ending) == 0)
      return "is the name of a model's file (" + std::string(ending) +
             "): horse_models takes the model's name alone";
  }
  // A lone quote mark is both first and last character; the size test keeps it from passing as a
  // quoted name.
  if (name.size() > 1 && (name.front() == '"' || name.front() == '\'') &&
      name.back() == name.front())
    return "is in quotes: model names are written without them";
  // Blanks at either end have returned above, so this one stands inside the name.
  if (name.find(' ') != std::string_view::npos) return "holds a blank";
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80)
      return "holds a byte over 0x7F (" + common::VisibleText(std::string_view(&c, 1)) +
             "): model names are plain letters, digits and underscores";
  }
  if (HasControlBytes(name)) return "holds control characters";
  return "holds characters no model name has (only letters, digits and underscores)";
}

// The fix that the name's own fault calls for, when it is plain.
std::optional<std::string> NameFix(std::string_view model, std::string_view name) {
  // An empty result means no plain remedy here, and the caller then turns to the closest model.
  if (model.empty()) return "remove the extra comma (two in a row, or one first).";
  if (!name.empty() && name.back() == '\r')
    return "end the last line with a full line break (or none), or save the file again.";
  if (name.find(';') != std::string_view::npos) return "separate the models with commas.";
  // Trimmed also strips tabs and other white space, so a tab at either end gets this fix, while
  // one in the middle does not.
  if (Trimmed(name) != name) return "remove the blanks: nothing is trimmed.";
  return std::nullopt;
}

std::string DidYouMean(std::string_view meant) {
  return "did you mean " + std::string(meant) + " (" + WordsOfHorseModel(meant).words + ")?";
}

// The fix for a name that is no model of the game: the model the player
// plainly meant, when there is one, and where to find them all.
std::string MeantModelFix(std::string_view name) {
  // Empty when no model is close enough, and also when several are equally close; the player is
  // then sent to the catalogue without a guess.
  std::optional<std::string_view> meant = MeantHorseModel(name);
  if (!meant) {
    return "Fix: pick a name from Tamberlo\\HorseModels.txt, which lists every horse model "
           "of the game.";
  }
  return "Fix: " + DidYouMean(*meant) +
         " Tamberlo\\HorseModels.txt lists every horse model of the game.";
}

}  // namespace

ModelNameReview ReviewModelName(std::string_view written) {
  ModelNameReview review;
  // Both forms are kept: the written one tells an empty entry from a leading NUL, and a difference
  // in length shows that the name was cut.
  std::string_view name = common::NameTheGameReceives(written);
  const std::string waits = std::to_string(HorseCreator::kModelLoadWaits);
  const std::string stall = "It never loads: each time it is drawn, creating the horse waits " +
                            waits + " ticks, gives up and creates nothing (\"" + kModelDidNotLoad +
                            "...\" in the log).";
  if (const common::GameModel* model = common::GameModelOf(written)) {
    review.loads = true;
    review.horse = model->kind == common::GameModelKind::kHorse;
    if (review.horse) {
      // WordsOfHorseModel matches its starts in small letters only. Without the folding,
      // A_C_Horse_Turkoman_Gold would come back unread instead of as "Turkoman, gold".
      review.listed = "loads (" + WordsOfHorseModel(Lowered(name)).words + ")";
      // Nothing was cut, so the review goes back with no text, details or changed severity.
      if (name.size() == written.size()) return review;
      review.severity = Severity::kWarning;
      review.text = "holds a NUL byte";
      review.details = {"The game receives the name up to the NUL, " + Quoted(name) +
                            ", a horse model of the game: it loads, and the rest is ignored.",
                        "Fix: write the name again in a plain text editor."};
      return review;
    }
    // Reached only by models of another kind: loads stays true and horse stays as it was, so a
    // caller can tell this from a failure.
    std::string what = WhatModelIs(*model);
    review.listed = "loads (" + what + ", not a horse)";
    review.severity = Severity::kWarning;
    review.text = "is " + what + ", not a horse";
    review.details = {
        "It is a model of the game, " + what +
            ": the game loads it, and each time it is drawn "
            "Tamberlo creates " +
            what + " beside the wild horse, where you may have meant a horse.",
        "Fix: if you meant a horse, pick one from Tamberlo\\HorseModels.txt; if you meant " + what +
            ", leave it."};
    return review;
  }
  review.listed = "no model of the game";
  review.severity = Severity::kWarning;
  // The spelling is sound but the game has no such model, so there is no fault to describe and
  // only a suggestion to make.
  if (common::IsWellFormedModelName(name)) {
    review.text = "is no model of the game";
    review.details = {stall, MeantModelFix(name)};
    return review;
  }
  review.text = WhatIsWrongWithName(written, name);
  std::optional<std::string> fix = NameFix(written, name);
  std::optional<std::string_view> meant = MeantHorseModel(name);
  // A fix for the name's own fault goes before a guess at the model: two models joined by a
  // semicolon need a comma, not one suggested name. A name in quotes has no such fix and gets the
  // closest model, if there is one.
  if (fix) {
    review.details = {stall, "Fix: " + *fix};
  } else if (meant) {
    review.details = {stall, "Fix: " + DidYouMean(*meant) +
                                 " Write it in plain letters, or copy it from "
                                 "Tamberlo\\HorseModels.txt."};
  } else {
    review.details = {stall, "Fix: write the name again in a plain text editor."};
  }
  return review;
}

}  // namespace tamberlo::check
