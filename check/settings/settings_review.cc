#include "check/settings/settings_review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "check/settings/frequency_review.h"
#include "check/settings/models_review.h"
#include "check/settings/narrow_name.h"
#include "check/settings/plugin_log_capture.h"
#include "check/settings/setting_text.h"
#include "check/settings/toggle_key_review.h"
#include "check/text/edit_distance.h"
#include "check/text/path_text.h"
#include "common/known_models.h"
#include "common/text_encoding.h"
#include "common/visible_text.h"
#include "core/containment.h"
#include "core/script_main.h"
#include "data/dict_data_file.h"
#include "data/float_text.h"
#include "horses/horse_creator.h"
#include "horses/horse_spawner.h"

namespace tamberlo::check {
namespace {


constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string WithoutByteOrderMarks(std::string text) {
  for (size_t at = text.find(kByteOrderMark); at != std::string::npos;
       at = text.find(kByteOrderMark))
    text.erase(at, kByteOrderMark.size());
  return text;
}

// The setting a name that is not exactly one was meant to be, and whether it
// is only a near miss (a typo) rather than the name with extra bytes or case.
struct MeantSetting {
  std::string key;  // empty: none
  bool nearMiss = false;
};

MeantSetting MeantSettingOf(const std::string& key) {
  std::string cleaned = Lowered(Trimmed(WithoutByteOrderMarks(key)));
  std::string printable;
  for (char c : cleaned) {
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) printable += c;
  }
  for (const char* known : {kSpawnFrequencyKey, kHorseModelsKey, kToggleKeyKey}) {
    if (printable == known) return {known, false};
  }
  if (printable.size() < 5 || printable.size() > 30) return {};
  // A line written as a comment is told as one (below), not as a typo.
  if (printable[0] == '#' || printable[0] == ';') return {};
  for (const char* known : {kSpawnFrequencyKey, kHorseModelsKey, kToggleKeyKey}) {
    if (EditDistance(printable, known) <= 2) return {known, true};
  }
  return {};
}

// Where each setting the plugin reads was last written, and every line that
// looks meant for it.
struct KeyLines {
  std::vector<size_t> exact;
};

// Looks at each line the plugin reads, as the plugin reads it: the plugin's
// own ParseLine decides, this only explains.
class LineReviewer {
 public:
  // `telling`: findings on the lines go to the report; else nothing does.
  LineReviewer(Report& report, bool telling) : report_(report), telling_(telling) {}

  // A line the plugin reads; `accepted` is the plugin's verdict.
  void Review(const std::string& line, size_t number, bool accepted) {
    if (line.empty()) return;
    std::vector<std::string> pieces = SplitText(line, '=');
    if (!accepted) {
      Malformed(line, number, pieces, Severity::kError,
                "the plugin stops at this line and does not start (its log says \"..." +
                    std::string(kCorruptAtLine) + std::to_string(number - 1) + "\")");
      return;
    }
    const std::string& key = pieces[0];
    const std::string& value = pieces[1];
    if (key == kSpawnFrequencyKey || key == kHorseModelsKey || key == kToggleKeyKey) {
      std::vector<size_t>& lines = keys_[key].exact;
      if (!lines.empty()) {
        Add(Severity::kWarning, LineLabel(number) + ": " + key + " is set again",
            {"As written: " + Quoted(line),
             "It was set on " + LineLabel(lines.back()) + " too; the last line wins.",
             "Fix: keep one " + key + " line."});
      }
      lines.push_back(number);
      return;
    }
    if (key.empty()) {
      // A number is meant for the chance, anything else for the models.
      std::string meant = ReadFloatText(value).length > 0 && value.find(',') == std::string::npos
                              ? kSpawnFrequencyKey
                              : kHorseModelsKey;
      Add(Severity::kWarning, LineLabel(number) + " has no name before the \"=\"",
          {"As written: " + Quoted(line),
           "The plugin keeps the value under an empty name and never reads it.",
           "Fix: write the name first, such as " + meant + "=" +
               Shown(meant == kSpawnFrequencyKey ? WithPoint(value) : Trimmed(value))});
      return;
    }
    MeantSetting meant = MeantSettingOf(key);
    if (!meant.key.empty()) {
      std::string fix = "Fix: write it as " + meant.key + "=" +
                        Shown(meant.key == kSpawnFrequencyKey ? WithPoint(value) : Trimmed(value));
      if (meant.nearMiss) {
        Add(Severity::kWarning,
            LineLabel(number) + ": " + Quoted(key) + ": did you mean " + meant.key + "?",
            {"As written: " + Quoted(line),
             "The plugin reads only names written exactly, so it never reads this line and " +
                 meant.key + " keeps its default.",
             fix});
        return;
      }
      std::vector<std::string> faults;
      if (key.find(kByteOrderMark) != std::string::npos)
        faults.emplace_back(
            "an invisible byte-order mark (\\xEF\\xBB\\xBF; the plugin skips only one, at the "
            "very start of the file)");
      std::string bare = WithoutByteOrderMarks(key);
      if (bare != Trimmed(bare)) faults.emplace_back("blanks around it");
      if (HasControlBytes(Trimmed(bare))) faults.emplace_back("control characters");
      if (Lowered(bare) != bare) faults.emplace_back("capital letters");
      std::string why;
      for (size_t i = 0; i < faults.size(); ++i) {
        why += (i == 0 ? "" : i + 1 == faults.size() ? " and " : ", ") + faults[i];
      }
      Add(Severity::kWarning, LineLabel(number) + ": " + Quoted(key) + " is not " + meant.key,
          {"As written: " + Quoted(line),
           "Names are read exactly, nothing trimmed: this name has " + why +
               ", so the plugin never reads this line and " + meant.key + " keeps its default.",
           fix});
      return;
    }
    if (!Trimmed(key).empty() && (Trimmed(key)[0] == '#' || Trimmed(key)[0] == ';')) {
      std::vector<std::string> details = {
          "As written: " + Quoted(line),
          "There are no comments: the plugin keeps it as a setting named " + Quoted(key) +
              " and never reads it, so it does no harm."};
      std::string named = Trimmed(Trimmed(key).substr(1));
      for (const char* known : {kSpawnFrequencyKey, kHorseModelsKey, kToggleKeyKey}) {
        if (named == known)
          details.push_back("It sets nothing: remove the " + Trimmed(key).substr(0, 1) +
                            " to set " + named + ".");
      }
      Add(Severity::kNote, LineLabel(number) + " looks like a comment", std::move(details));
      return;
    }
    Add(Severity::kWarning, LineLabel(number) + ": unknown setting " + Quoted(key),
        {"The plugin keeps it but never reads it, so its value is ignored; it reads only "
         "spawn_frequency, horse_models and toggle_key.",
         "Fix: check the name, or remove the line."});
  }

  // A line after the one that stopped the plugin: read only once that is fixed.
  void ReviewUnread(const std::string& line, size_t number) {
    if (line.empty()) return;
    std::vector<std::string> pieces = SplitText(line, '=');
    if (pieces.size() == 2) return;
    Malformed(line, number, pieces, Severity::kNote,
              "the plugin does not read this far today; once the line that stops it is fixed, "
              "this one stops it");
  }

  const std::vector<size_t>& LinesOf(const std::string& key) { return keys_[key].exact; }

  void Finish() {
    if (skipped_ > 0) {
      report_.Add(Severity::kNote, std::to_string(skipped_) +
                                       " more lines have something to say; fix the ones above "
                                       "and check again");
    }
  }

 private:
  void Add(Severity severity, std::string text, std::vector<std::string> details) {
    if (!telling_) return;
    if (shown_ >= kMaxLineFindings) {
      ++skipped_;
      return;
    }
    ++shown_;
    report_.Add(severity, std::move(text), std::move(details));
  }

  void Malformed(const std::string& line, size_t number, const std::vector<std::string>& pieces,
                 Severity severity, const std::string& effect) {
    std::string trimmed = Trimmed(line);
    std::string why;
    std::string fix;
    if (trimmed.empty()) {
      why = "A line of blanks only is not an empty line.";
      fix = "remove the blanks, or the line.";
    } else if (trimmed[0] == '#' || trimmed[0] == ';' || trimmed.rfind("//", 0) == 0) {
      why = "There are no comments in Horses.dat: every line that is not empty is name=value.";
      fix = "remove the line.";
    } else if (line.find('=') == std::string::npos) {
      why = "The line has no \"=\": every line that is not empty is name=value.";
      fix = "write it as name=value, or remove it.";
    } else if (pieces.size() == 1) {
      why =
          "Nothing follows the \"=\", or nothing comes before it: a line needs a name and a "
          "value.";
      fix = "write a value after the \"=\" (or remove the line to keep the default).";
    } else {
      why = "The line has more than one \"=\": one setting a line, name=value.";
      fix = "keep one \"=\" (put each setting on its own line).";
    }
    Add(severity, LineLabel(number) + " is not name=value: " + effect,
        {"As written: " + Quoted(line), why, "Fix: " + fix});
  }

  Report& report_;
  bool telling_;
  std::map<std::string, KeyLines> keys_;
  size_t shown_ = 0;
  size_t skipped_ = 0;
};

// The plugin's own settings file class; every line passes through the
// plugin's ParseLine and is then explained.
class ReviewedSettings : public DictDataFile {
 public:
  ReviewedSettings(const char* path, LineReviewer& reviewer)
      : DictDataFile(path), reviewer_(reviewer) {}

  bool ParseLine(const std::string& line) override {
    bool accepted = DictDataFile::ParseLine(line);
    ++lineNumber_;
    reviewer_.Review(line, lineNumber_, accepted);
    if (!accepted) stopLine_ = lineNumber_;
    return accepted;
  }

  size_t StopLine() const { return stopLine_; }
  size_t LinesRead() const { return lineNumber_; }

 private:
  LineReviewer& reviewer_;
  size_t lineNumber_ = 0;
  size_t stopLine_ = 0;
};

// The lines after the one that stopped the plugin, read by the plugin's
// Load all the same: nothing is taken in.
class UnreadLines : public DictDataFile {
 public:
  UnreadLines(const char* path, LineReviewer& reviewer, size_t after)
      : DictDataFile(path), reviewer_(reviewer), after_(after) {}

  bool ParseLine(const std::string& line) override {
    if (++lineNumber_ > after_) reviewer_.ReviewUnread(line, lineNumber_);
    return true;
  }

 private:
  LineReviewer& reviewer_;
  size_t after_;
  size_t lineNumber_ = 0;
};

// What the first bytes say about the file's encoding; true when it is UTF-16,
// whose lines are noise to read one by one.
bool ReviewEncoding(const std::filesystem::path& file, Report& report) {
  std::ifstream in(file, std::ios::binary);
  std::string head(size_t{64} * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (common::IsUtf16Text(head)) {
    report.Add(Severity::kError, "The file is saved as UTF-16 (\"Unicode\")",
               {"The plugin reads bytes: every other byte is a NUL to it, so it finds none of "
                "the settings in the file.",
                "Fix: save it again as UTF-8 or ANSI (Notepad: Save As, Encoding: UTF-8)."});
    return true;
  }
  if (head.find('\0') != std::string::npos) {
    report.Add(Severity::kWarning, "The file holds NUL bytes: it is not plain text",
               {"A name the plugin hands to the game ends at a NUL. Maybe the file is UTF-16 "
                "without a mark, or not a settings file at all: the lines below tell what the "
                "plugin makes of it.",
                "Fix: write Horses.dat as plain text, one name=value a line."});
  } else if (head.rfind("\xEF\xBB\xBF", 0) == 0) {
    report.Add(Severity::kNote, "The file starts with a UTF-8 byte-order mark",
               {"The plugin skips it."});
  }
  return false;
}

// The name Notepad gives a file saved as `file` while Windows hides the
// extensions it knows: ".txt" added.
std::filesystem::path WithTxt(const std::filesystem::path& file) {
  std::filesystem::path saved = file;
  saved += ".txt";
  return saved;
}

// The settings saved under the name Notepad gives them: there, but never
// opened by the plugin.
void ReviewSavedAsText(const std::filesystem::path& file, const std::filesystem::path& saved,
                       bool inGame, Report& report) {
  std::string name = PathText(file.filename());
  std::string savedName = PathText(saved.filename());
  report.Add(Severity::kError, "There is no " + name + ", but there is " + savedName,
             {inGame ? "The plugin opens only Tamberlo\\" + name + ": it never reads " + savedName +
                           ", finds no settings and stops at start-up (\"" + kUnableToLoad + "\")."
                     : "The plugin reads its settings only from a file named " + name + ".",
              "Windows hides the \".txt\" that Notepad adds, so the file shows as " + name + ".",
              "Fix: rename it to " + name +
                  " (in Explorer: View, tick \"File name extensions\", then rename it), or save it "
                  "from Notepad again with the name in quotes: \"" +
                  name + "\"."});
}

// While it lives, `folder` is the current folder (an empty one leaves the
// current folder as it is); the folder current before is current again
// afterwards.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::filesystem::path& folder) {
    if (folder.empty()) {
      entered_ = true;
      return;
    }
    std::error_code error;
    std::filesystem::path previous = std::filesystem::current_path(error);
    if (error) return;
    std::filesystem::current_path(folder, error);
    entered_ = !error;
    if (entered_) previous_ = previous;
  }
  ~CurrentFolder() {
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
  }
  CurrentFolder(const CurrentFolder&) = delete;
  CurrentFolder& operator=(const CurrentFolder&) = delete;

  bool Entered() const { return entered_; }

 private:
  std::filesystem::path previous_;
  bool entered_ = false;
};

}  // namespace

void ReviewSettings(const std::filesystem::path& file, bool inGame, Report& report) {
  report.StartSection("Settings (" + PathText(file) + ")");
  // In the game folder, a settings file that cannot be read stops the plugin.
  if (inGame && !std::filesystem::is_regular_file(file)) report.SetWillNotStart();
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    if (error && error != std::errc::no_such_file_or_directory) {
      report.Add(Severity::kError, "Cannot look at the file: " + ReadableText(error.message()));
    } else if (std::filesystem::path saved = WithTxt(file);
               std::filesystem::is_regular_file(saved, error)) {
      ReviewSavedAsText(file, saved, inGame, report);
    } else {
      std::vector<std::string> details = {"Check the path."};
      if (inGame) {
        details = {"The plugin stops at start-up (\"" + std::string(kUnableToLoad) + "\").",
                   "Fix: copy Tamberlo\\Horses.dat from the zip into the Tamberlo folder."};
      }
      report.Add(Severity::kError, "The file does not exist", details);
    }
    return;
  }
  if (std::filesystem::is_directory(status)) {
    report.Add(Severity::kError, "This is a folder, not a settings file",
               {inGame ? "The plugin stops at start-up." : "Name the Horses.dat file itself."});
    return;
  }
  if (!std::filesystem::is_regular_file(status)) {
    report.Add(Severity::kError, "This is not a regular file (a device or a pipe?)",
               {"Name a Horses.dat file."});
    return;
  }
  std::ifstream probe(file, std::ios::binary);
  if (!probe.is_open()) {
    report.Add(Severity::kError, "The file cannot be read (permissions?)",
               {inGame ? "The plugin cannot read it either and stops at start-up."
                       : "Check who may read it."});
    return;
  }
  probe.close();
  uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size == 0) {
    report.Add(Severity::kNote, "The file is empty: every setting keeps its default");
  }
  bool utf16 = ReviewEncoding(file, report);

  // The plugin's own reader opens a narrow path relative to the game folder,
  // which on Windows passes through the ANSI code page: it is read the same
  // way here, from the file's folder, so that a folder named with any letters
  // reads as it does in the game.
  std::filesystem::path folder = inGame ? file.parent_path().parent_path() : file.parent_path();
  CurrentFolder inFolder(folder);
  if (!inFolder.Entered()) {
    report.Add(Severity::kError, "Cannot enter the file's folder to read it as the plugin does",
               {"Check who may read the folder " + PathText(folder) + "."});
    return;
  }
  std::optional<std::string> narrow =
      inGame ? std::string(kPluginFolder) + "/" + kSettingsFileName : NarrowName(file.filename());
  if (!narrow) {
    report.Add(Severity::kError,
               "The file's name has letters the plugin's way of opening files cannot spell here",
               {"Fix: give it a name of plain letters, such as Horses.dat, and check it again."});
    return;
  }
  const std::string& path = *narrow;
  // In a UTF-16 file every line holds NULs: what is wrong with it is said
  // above, once, not line by line.
  LineReviewer reviewer(report, !utf16);
  PluginLogCapture log;
  ReviewedSettings settings(path.c_str(), reviewer);
  bool loaded = settings.Load();
  std::vector<std::string> pluginMessages = log.Messages();
  if (!loaded && settings.StopLine() > 0) {
    UnreadLines rest(path.c_str(), reviewer, settings.StopLine());
    rest.Load();
  }
  reviewer.Finish();
  if (loaded) {
    report.Add(Severity::kOk, "The plugin reads " + std::to_string(settings.LinesRead()) +
                                  " lines; its log will say \"..." + kLoadedLinesRed +
                                  std::to_string(settings.LinesRead()) + "\"");
  }

  report.StartSection("What the plugin will read");
  if (!loaded) {
    report.SetWillNotStart();
    std::vector<std::string> quoted = {"The plugin's own log lines for this file:"};
    quoted.reserve(pluginMessages.size() + 1);
    for (const std::string& message : pluginMessages) quoted.push_back("  " + message);
    report.Add(Severity::kError,
               "Nothing: the plugin fails to load the settings, writes \"" +
                   std::string(kFailedToLoad) + "\" and stops",
               quoted);
    return;
  }
  // Each setting the plugin reads, with the line that last set it.
  auto where = [&reviewer](const char* key) {
    const std::vector<size_t>& lines = reviewer.LinesOf(key);
    return lines.empty() ? std::string() : LineLabel(lines.back()) + ": ";
  };
  ReviewFrequency(settings, where(kSpawnFrequencyKey), report);
  ReviewModels(settings, where(kHorseModelsKey), report);
  ReviewToggleKey(settings.GetText(kToggleKeyKey), where(kToggleKeyKey), report);
}

}  // namespace tamberlo::check
