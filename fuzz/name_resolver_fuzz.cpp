// The name resolver over a small random tree of entries named in UTF-8 and
// in raw 1251, asked random names: the resolver that watches folders and
// the one that takes a snapshot of them give the same answers, and a name
// found is an entry that exists.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "fuzz_input.h"
#include "platform/files/name_resolver.h"
#include "platform/text/cp1251.h"

namespace {

namespace fs = std::filesystem;

// Where the trees grow: memory when the host has it, the fuzzer makes many.
fs::path Scratch() {
  static const fs::path root = [] {
    const fs::path shm = "/dev/shm";
    const fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
    fs::path made = base / ("kadry-fuzz-names-" + std::to_string(::getpid()));
    fs::create_directories(made);
    return made;
  }();
  return root;
}

// A host name made of the fuzzer's bytes: what a folder can hold.
std::string HostName(std::string name, bool utf8) {
  std::erase_if(name, [](char c) { return c == '/' || c == '\0'; });
  if (name.empty() || name == "." || name == "..") return {};
  if (utf8) name = platform::Cp1251ToUtf8(name);
  return name.size() > 200 ? name.substr(0, 200) : name;
}

void Plant(fuzz::FuzzInput& input, const fs::path& folder, int depth) {
  const int entries = input.Byte() % 5;
  for (int i = 0; i < entries; ++i) {
    const uint8_t shape = input.Byte();
    const std::string name = HostName(input.Text(), (shape & 1) != 0);
    if (name.empty()) continue;
    std::error_code error;
    if ((shape & 2) != 0 && depth < 3) {
      fs::create_directory(folder / name, error);
      if (!error) Plant(input, folder / name, depth + 1);
    } else {
      std::ofstream(folder / name) << "x";
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const fs::path tree = Scratch() / "game";
  fs::remove_all(tree);
  fs::create_directories(tree);
  Plant(input, tree, 0);

  platform::NameResolver live;
  platform::NameResolver snapshot(platform::NameResolver::Freshness::Snapshot);
  while (!input.Empty()) {
    const std::string name = input.Text();
    const platform::NameResolver::Resolved watched = live.ResolveEntry(tree, name);
    const platform::NameResolver::Resolved taken = snapshot.ResolveEntry(tree, name);
    fuzz::Expect(watched.path == taken.path, "both resolvers find the same path");
    fuzz::Expect(watched.absent == taken.absent, "both resolvers agree on what is missing");
    std::error_code error;
    if (watched.kind != platform::EntryKind::Unknown) {
      fuzz::Expect(fs::exists(fs::symlink_status(watched.path, error)), "an entry found exists");
    }
    if (watched.absent) fuzz::Expect(!fs::exists(watched.path, error), "a name told missing does not exist");
    fuzz::Expect(live.Resolve(tree, name) == watched.path, "a name asked again gives the same answer");
  }
  return 0;
}
