// Builds the screen pictures "Left.Fld", "Right.Fld" and "ScoreBd" from their
// text in the assets folder.
//
//   make_images [--check] [ASSETS]
//
// ASSETS defaults to "assets". With --check nothing is written: the program
// only tells whether every built picture is there and up to date (exit 1 if not).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screen/image_source.h"

namespace {

bool read_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  std::string folder = "assets";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      check = true;
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "usage: make_images [--check] [ASSETS]\n");
      return 2;
    } else {
      folder = arg;
    }
  }

  bool all_good = true;
  for (const img::ScreenImage& image : img::SCREEN_IMAGES) {
    const std::string source = folder + "/" + image.source;
    const std::string target = folder + "/" + image.file;
    std::string text;
    if (!read_file(source, text)) {
      std::fprintf(stderr, "%s: cannot read\n", source.c_str());
      return 1;
    }
    std::vector<uint8_t> bytes;
    try {
      bytes = img::build_image(text);
    } catch (const img::SourceError& e) {
      std::fprintf(stderr, "%s: %s\n", source.c_str(), e.what());
      return 1;
    }
    const std::string built(bytes.begin(), bytes.end());
    std::string present;
    const bool same = read_file(target, present) && present == built;
    if (check) {
      if (!same) {
        std::fprintf(stderr, "%s is not what %s builds\n", target.c_str(), source.c_str());
        all_good = false;
      }
      continue;
    }
    if (same) {
      std::printf("%s up to date (%zu bytes)\n", target.c_str(), bytes.size());
      continue;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(built.data(), static_cast<std::streamsize>(built.size()));
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", target.c_str());
      return 1;
    }
    std::printf("wrote %s (%zu bytes)\n", target.c_str(), bytes.size());
  }
  return all_good ? 0 : 1;
}
