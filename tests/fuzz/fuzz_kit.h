// Shared pieces of the fuzz targets: a scratch game folder that every input
// starts from empty, a clean game on the headless backend, and a check that
// stops the fuzzer on a broken promise.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/variable.h"
#include "platform/headless.h"

// A broken promise about the result is a finding, like a crash.
#define FUZZ_CHECK(cond, ...)                                                       \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::fprintf(stderr, __VA_ARGS__);                                            \
      std::fprintf(stderr, "\n");                                                   \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

namespace fuzz {

inline std::filesystem::path& scratch_folder() {
  static std::filesystem::path folder;
  return folder;
}

// Makes a temporary folder the current directory for the whole run; it is
// removed when the fuzzer exits. The corpus folders, inputs and artifact paths
// on the command line are made absolute first, so relative ones still work.
inline void enter_scratch_folder(int* argc, char*** argv) {
  static std::vector<std::string> absolute_args;
  static std::vector<char*> args;
  const std::filesystem::path here = std::filesystem::current_path();
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    const size_t eq = arg.find('=');
    if (i > 0 && !arg.empty() && arg[0] != '-') {
      arg = (here / arg).string();
    } else if (eq != std::string::npos &&
               (arg.rfind("-artifact_prefix=", 0) == 0 ||
                arg.rfind("-exact_artifact_path=", 0) == 0 || arg.rfind("-dict=", 0) == 0)) {
      arg = arg.substr(0, eq + 1) + (here / arg.substr(eq + 1)).string();
    }
    absolute_args.push_back(arg);
  }
  for (std::string& arg : absolute_args) args.push_back(arg.data());
  args.push_back(nullptr);
  *argv = args.data();

  char templ[] = "/tmp/gridvane-fuzz-XXXXXX";
  if (!mkdtemp(templ)) std::abort();
  scratch_folder() = templ;
  std::filesystem::current_path(scratch_folder());
  std::atexit([] {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(scratch_folder(), ec);
  });
}

// Empties the scratch folder (files and folders an earlier input made).
inline void clear_scratch_folder() {
  for (const auto& entry : std::filesystem::directory_iterator(scratch_folder()))
    std::filesystem::remove_all(entry.path());
}

inline void put_file(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A fresh game on a fresh headless backend, as at program start.
inline pf::HeadlessBackend& start_clean_game() {
  static std::unique_ptr<pf::HeadlessBackend> host;
  SOURCE.close();
  host = std::make_unique<pf::HeadlessBackend>();
  pf::set_backend(host.get());
  pf::reset_platform_state();
  RESET_GAME_STATE();
  return *host;
}

}  // namespace fuzz
