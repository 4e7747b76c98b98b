/*
 * Makes an output folder with its missing parents and records them, so that the destructor can
 * undo the work of a run that never called keep().
 */
#include "lexexport/made_folders.h"

#include <cerrno>
#include <system_error>

namespace lexexport {

namespace fs = std::filesystem;

MadeFolders::~MadeFolders() {
  if (kept_) return;
  std::error_code ignored;
  for (auto it = made_.rbegin(); it != made_.rend(); ++it) fs::remove(*it, ignored);
}

int MadeFolders::make(const fs::path& folder) {
  std::vector<fs::path> missing;
  std::error_code error;
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    if (fs::exists(at, error)) {
      if (!fs::is_directory(at, error)) return ENOTDIR;
      break;
    }
    missing.push_back(at);
    // A root is its own parent, so the climb would not end without this.
    if (at == at.parent_path()) break;
  }
  // Outermost first: with only a there, a/b/c needs a/b before a/b/c.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!fs::create_directory(*it, error) && error) return error.value();
    made_.push_back(*it);
  }
  if (!fs::is_directory(folder, error)) return error ? error.value() : ENOTDIR;
  return 0;
}

}  // namespace lexexport
