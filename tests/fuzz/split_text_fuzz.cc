// Fuzzes SplitText: joining the pieces again gives back the text, less at
// most one trailing delimiter.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/dict_data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  char delimiter = static_cast<char>(data[0]);
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::vector<std::string> pieces = tamberlo::SplitText(text, delimiter);
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += delimiter;
    joined += pieces[i];
  }
  if (joined != text && joined + delimiter != text) std::abort();
  if (text.empty() != pieces.empty()) std::abort();
  return 0;
}
