/*
 * Checks how the game's data folder is chosen and how it is filled. The path cases form a table
 * from three candidate strings to one folder, with no disk involved. The other tests work on a
 * real temporary folder, where the fixture lays out shipped files and names a target that does not
 * exist yet. Preparing the folder gives an empty string on success and a one-line reason on
 * failure, so the tests compare that string directly.
 */
#include "platform/game_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(GameFolderPath, FromTheEnvironment) {
  struct Case {
    const char *data_home, *home, *password_home, *expected;
  } cases[] = {
      {"/data", "/home/ann", "/home/pw", "/data/gridvane"},
      {nullptr, "/home/ann", "/home/pw", "/home/ann/.local/share/gridvane"},
      {"", "/home/ann/", "/home/pw", "/home/ann/.local/share/gridvane"},
      // A relative XDG_DATA_HOME is not one at all.
      {"data", "/home/ann", "/home/pw", "/home/ann/.local/share/gridvane"},
      // HOME unset or empty: the password database's home, as the shell's ~.
      {nullptr, nullptr, "/home/pw", "/home/pw/.local/share/gridvane"},
      {nullptr, "", "/home/pw", "/home/pw/.local/share/gridvane"},
      {nullptr, "/", nullptr, "/.local/share/gridvane"},
      {"/data", nullptr, nullptr, "/data/gridvane"},
      {nullptr, nullptr, nullptr, ""},
      {"rel", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pf::game_folder_path(c.data_home, c.home, c.password_home), c.expected)
        << (c.data_home ? c.data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

// A shipped folder and a game folder to be, both in a temporary folder.
class PrepareGameFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/gridvane-folder-XXXXXX";
    root = mkdtemp(templ);
    shipped = root / "shipped";
    fs::create_directory(shipped);
    put(shipped / "1986.tms", "season 86\n");
    put(shipped / "ScoreBd", std::string(800, '\x07'));
    // Neither data nor deep exists at this point, so preparing the folder has to make the whole
    // chain of parents.
    folder = root / "data" / "deep" / "gridvane";
  }
  void TearDown() override { fs::remove_all(root); }
  static void put(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before the next step reads it.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string prepare() { return pf::prepare_game_folder(folder.string(), shipped.string()); }
  fs::path root, shipped, folder;
};

TEST_F(PrepareGameFolder, MakesTheFolderAndCopiesTheShippedFiles) {
  ASSERT_EQ(prepare(), "");
  EXPECT_EQ(contents(folder / "1986.tms"), "season 86\n");
  EXPECT_EQ(contents(folder / "ScoreBd"), std::string(800, '\x07'));
  // Exactly two entries: nothing else may be left beside the copies.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
}

TEST_F(PrepareGameFolder, KeepsThePlayersFilesAndBringsBackMissingOnes) {
  ASSERT_EQ(prepare(), "");
  put(folder / "1986.tms", "my own season\n");
  put(folder / "Record", "game 1\n");
  fs::remove(folder / "ScoreBd");
  // Even a shipped Record never replaces the player's.
  put(shipped / "Record", "shipped record\n");
  ASSERT_EQ(prepare(), "");
  EXPECT_EQ(contents(folder / "1986.tms"), "my own season\n");
  EXPECT_EQ(contents(folder / "Record"), "game 1\n");
  EXPECT_EQ(contents(folder / "ScoreBd"), std::string(800, '\x07'));
}

TEST_F(PrepareGameFolder, SaysWhyInOneLine) {
  // A plain file in the place of a parent folder makes the creation fail.
  put(root / "data", "a file where a folder should be");
  EXPECT_EQ(prepare(), "cannot make the game folder \"" + folder.string() + "\": Not a directory");
  // The blocking file goes away first, so the second failure comes from the missing shipped folder
  // alone.
  fs::remove(root / "data");
  fs::remove_all(shipped);
  EXPECT_EQ(prepare(), "cannot find the shipped files in \"" + shipped.string() +
                           "\": No such file or directory");
}

}  // namespace
