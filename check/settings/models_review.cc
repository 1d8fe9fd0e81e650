#include "check/settings/models_review.h"

#include <algorithm>
#include <vector>

#include "check/names/model_name_review.h"
#include "check/settings/setting_text.h"
#include "core/script_main.h"
#include "horses/horse_creator.h"

namespace tamberlo::check {
namespace {


std::string Models(size_t n) {
  return std::to_string(n) + (n == 1 ? " model" : " models");
}

}  // namespace

void ReviewModels(DictDataFile& settings, const std::string& where, Report& report) {
  const TextList& models = settings.GetList(kHorseModelsKey);
  if (models.empty()) {
    report.Add(Severity::kError, "horse_models: no model, so no horse is ever created",
               {"The plugin writes \"" + std::string(kNoHorseModel) +
                    "...\" to its log each time it would add a horse.",
                "Fix: add a line such as horse_models=a_c_horse_morgan_bay,"
                "a_c_horse_americanpaint_overo"});
    return;
  }
  std::vector<ModelNameReview> reviews;
  reviews.reserve(models.size());
  for (const std::string& model : models) reviews.push_back(ReviewModelName(model));

  // Each name with what it is.
  std::vector<std::string> names;
  size_t width = 0;
  for (size_t i = 0; i < models.size() && i < kMaxLineFindings; ++i)
    width = std::max(width, Quoted(models[i], 60).size());
  for (size_t i = 0; i < models.size(); ++i) {
    if (names.size() == kMaxLineFindings) {
      names.push_back("... and " + std::to_string(models.size() - kMaxLineFindings) + " more");
      break;
    }
    std::string name = Quoted(models[i], 60);
    name += std::string(width + 2 - name.size(), ' ');
    names.push_back(name + reviews[i].listed);
  }
  report.Add(Severity::kOk, "horse_models: " + Models(models.size()) + ", drawn at random:", names);

  // What there is to say of each name, the first ones in full: of the names
  // that load (no horse, or a horse with bytes after a NUL) and of those that
  // never do, each its own count, so that dozens of names of one sort hide
  // none of the other.
  size_t shown[2] = {0, 0};
  size_t notShown = 0;
  size_t loading = 0;  // models of the game: they load
  size_t horses = 0;   // ... and are horses
  for (size_t i = 0; i < models.size(); ++i) {
    const ModelNameReview& review = reviews[i];
    loading += review.loads ? 1 : 0;
    horses += review.horse ? 1 : 0;
    if (review.severity == Severity::kOk) continue;
    size_t& sort = shown[review.loads ? 1 : 0];
    if (sort == kMaxLineFindings) {
      ++notShown;
      continue;
    }
    ++sort;
    report.Add(review.severity, where + "model " + Quoted(models[i], 60) + " " + review.text,
               review.details);
  }
  const size_t never = models.size() - loading;
  const size_t others = loading - horses;
  if (loading == 0) {
    report.Add(Severity::kError, "horse_models: no model can load, so no horse is ever created",
               {"No name above is a model of the game.",
                "Fix: write model names of Tamberlo\\HorseModels.txt separated by commas only, "
                "such as horse_models=a_c_horse_morgan_bay,a_c_horse_americanpaint_overo"});
  }
  // What the names add up to, when not every draw makes a horse: said once,
  // also of the names past the ones shown.
  if (loading == 0 || (never == 0 && others == 0) || (models.size() == 1 && notShown == 0)) return;
  std::string sum;
  if (notShown > 0) sum = std::to_string(notShown) + " more names not shown above; in all, ";
  auto inDraws = [&](size_t n, const char* what) {
    return ": about " + std::to_string(n) + " in " + std::to_string(models.size()) + " draws " +
           (n == 1 ? "creates " : "create ") + what;
  };
  std::vector<std::string> parts;
  if (never > 0)
    parts.push_back(std::to_string(never) + " of the " + Models(models.size()) +
                    (never == 1 ? " never loads" : " never load") + inDraws(never, "nothing"));
  if (others > 0)
    parts.push_back(std::to_string(others) +
                    (parts.empty() ? " of the " + Models(models.size()) : "") +
                    (others == 1 ? " loads" : " load") + " but " + (others == 1 ? "is" : "are") +
                    " no horse" + inDraws(others, "no horse"));
  for (size_t i = 0; i < parts.size(); ++i) sum += (i == 0 ? "" : "; ") + parts[i];
  report.Add(Severity::kNote, "horse_models: " + sum);
}

}  // namespace tamberlo::check
