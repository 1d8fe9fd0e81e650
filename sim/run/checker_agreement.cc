#include "sim/run/checker_agreement.h"

#include <algorithm>
#include <cmath>

#include "common/known_models.h"
#include "common/visible_text.h"
#include "horses/horse_spawner.h"
#include "sim/run/simulation.h"
#include "sim/world/jenkins_hash.h"
#include "sim/world/model_catalog.h"

namespace tamberlo::sim {

bool CheckerVerdict::WillNotStart() const {
  return out.find("Tamberlo will not start") != std::string::npos;
}

namespace {

bool IsHorseModel(const std::string& model) {
  const ModelInfo* info = ModelCatalog::OfTheGame().Find(JenkinsHash(model.c_str()));
  return info != nullptr && info->kind == ModelKind::kHorse;
}

}  // namespace

std::vector<std::string> LoadingModels(const std::vector<std::string>& models) {
  const ModelCatalog& catalog = ModelCatalog::OfTheGame();
  std::vector<std::string> loading;
  for (const std::string& model : models) {
    const ModelInfo* info = catalog.Find(JenkinsHash(model.c_str()));
    if (info != nullptr) loading.push_back(model);
  }
  return loading;
}

PluginOutcome PluginOutcomeOf(const Simulation& simulation) {
  PluginOutcome outcome;
  outcome.figures = FiguresOf(simulation, 0);
  outcome.loading = LoadingModels(outcome.figures.settings.horseModels);
  for (const auto& [text, count] : outcome.figures.caughtFailures) outcome.caught += count;
  return outcome;
}

std::string GameName(const std::string& model) {
  std::string name(common::NameTheGameReceives(model));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

bool TakesWhatWasMeant(const PluginSettings& read, const Meant& meant) {
  float frequency = meant.frequency.value_or(kDefaultSpawnFrequency);
  if (!read.spawnFrequency) return false;
  bool sameChance = *read.spawnFrequency == frequency ||
                    (std::isnan(*read.spawnFrequency) && std::isnan(frequency));
  if (!sameChance || read.horseModels.size() != meant.models.size()) return false;
  for (size_t i = 0; i < meant.models.size(); ++i) {
    if (GameName(read.horseModels[i]) != GameName(meant.models[i])) return false;
  }
  return true;
}

std::string Disagreement(const CheckerVerdict& verdict, const PluginOutcome& plugin,
                         const Meant* meant) {
  const RunFigures& f = plugin.figures;
  if (verdict.WillNotStart() != f.pluginStopped) {
    return f.pluginStopped ? "the plugin stopped, the checker does not say it will not start"
                           : "the checker says it will not start, the plugin ran";
  }
  if (f.pluginStopped) return verdict.status == 2 ? "" : "the plugin stopped: no error";
  const PluginSettings& read = f.settings;
  bool failsEveryHorse = !read.spawnFrequency;
  if (failsEveryHorse && f.wildHorsesExamined > 0 && plugin.caught < f.wildHorsesExamined)
    return "the spawn_frequency failure did not end every wild horse";
  // A name that is no model of the game never loads, as in the game; any
  // other loads, a horse or not.
  bool noHorseEver = plugin.loading.empty();
  if (noHorseEver && f.horsesCreated > 0) return "no model should load, yet horses were created";
  // A chance below 0 or not a number never wins; below the random draw's
  // step of 0.0001 it wins only on a draw of 0: no horse a player would see.
  bool chanceTooSmall = read.spawnFrequency && !(*read.spawnFrequency >= kSmallestChance);
  if (read.spawnFrequency && !(*read.spawnFrequency >= 0) && f.horsesCreated > 0)
    return "the chance never wins, yet horses were created";
  bool error = failsEveryHorse || noHorseEver || chanceTooSmall;
  if (error != (verdict.status == 2)) {
    return error ? "no horse can be created here, the checker gives no error"
                 : "the checker gives an error, the plugin can create horses";
  }
  // Never "all is well" when the plugin never spawns or ignores what was written.
  if (verdict.status == 0) {
    if (meant != nullptr && !TakesWhatWasMeant(read, *meant))
      return "all is well, but the plugin ignores a value";
    double p = read.spawnFrequency ? std::clamp(double(*read.spawnFrequency), 0.0, 1.0) : 0.0;
    if (std::isnan(p) || p < kSmallestChance) return "all is well, but the plugin never spawns";
    if (f.spawnDecisions == 0 && std::pow(1 - p, double(f.wildHorsesExamined)) < 1e-9)
      return "all is well, but the plugin spawned nothing";
  }
  // A model that loads but is no horse: a warning at least, naming it so.
  for (const std::string& model : plugin.loading) {
    if (IsHorseModel(model)) continue;
    if (verdict.status == 0)
      return "all is well, but \"" + common::VisibleText(model, 60) + "\" is no horse";
    if (verdict.out.find(", not a horse") == std::string::npos)
      return "the checker does not say that \"" + common::VisibleText(model, 60) + "\" is no horse";
  }
  // Never "never loads" for a model that loads.
  for (const std::string& model : plugin.loading) {
    std::string quoted = "model \"" + common::VisibleText(model, 60) + "\"";
    for (size_t at = verdict.out.find(quoted); at != std::string::npos;
         at = verdict.out.find(quoted, at + 1)) {
      // The finding runs to the next line that is not one of its details.
      size_t end = at;
      while ((end = verdict.out.find('\n', end + 1)) != std::string::npos &&
             verdict.out.compare(end + 1, 11, std::string(11, ' ')) == 0) {
      }
      if (verdict.out.substr(at, end - at).find("never loads") != std::string::npos)
        return "the checker says " + quoted + " never loads; it loaded";
    }
  }
  return "";
}

}  // namespace tamberlo::sim
