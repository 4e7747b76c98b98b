// The folders a run makes for its outputs, removed again when the run does
// not complete.
#pragma once

#include <filesystem>
#include <vector>

namespace lexexport {

class MadeFolders {
 public:
  MadeFolders() = default;
  MadeFolders(const MadeFolders&) = delete;
  MadeFolders& operator=(const MadeFolders&) = delete;
  // Removes the folders made (the deepest first, each only while it is
  // empty) unless keep() was called.
  ~MadeFolders();

  // Makes `folder` and the folders above it that are missing.  Returns the
  // errno of the failure, 0 when the folder is there: ENOTDIR when a file of
  // that name, or of a folder above it, is in the way.
  int make(const std::filesystem::path& folder);

  void keep() { kept_ = true; }

 private:
  std::vector<std::filesystem::path> made_;
  bool kept_ = false;
};

}  // namespace lexexport
