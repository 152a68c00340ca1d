// What reaches the player's stderr while the window keeps it quiet: every
// line but known library chatter, whole however it was written.
#include "platform/window/quiet_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

TEST(WindowQuietStderr, TellsChatterFromTheRest) {
  struct Case {
    const char* line;
    bool chatter;
  } const cases[] = {
      {"ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n", true},
      {"Cannot connect to server socket err = No such file or directory\n", true},
      {"error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n", true},
      {"ALSA lib something: fatal error, giving up\n", false},
      {"X Error of failed request:  BadWindow (invalid Window parameter)\n", false},
      {"XIO:  fatal IO error 11 (Resource temporarily unavailable) on X server \":1\"\n", false},
      {"gridvane: something the game itself says\n", false},
      {"  ALSA lib indented is not a library's line\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pf::win::is_library_chatter(c.line), c.chatter) << c.line;
}

// Stderr sent to a file for the test's length, as the player's terminal.
class WindowStderr : public testing::Test {
 protected:
  void SetUp() override {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    file_ = file;
    dup2(fileno(file_), STDERR_FILENO);
  }
  void TearDown() override {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::fclose(file_);
  }
  std::string seen() {
    std::string text;
    std::rewind(file_);
    for (int c; (c = std::fgetc(file_)) != EOF;) text.push_back(static_cast<char>(c));
    return text;
  }
  static void say(const std::string& text) {
    ASSERT_EQ(write(STDERR_FILENO, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  int saved_ = -1;
  FILE* file_ = nullptr;
};

TEST_F(WindowStderr, OnlyChatterIsKeptBack) {
  {
    pf::win::QuietStderr quiet;
    // Written in pieces, as ALSA writes its lines.
    say("ALSA lib confmisc.c:855:(parse_card) ");
    say("cannot find card '0'");
    say("\n");
    say("a library's real complaint\n");
    std::fprintf(stderr, "printed through stdio\n");
    say("ALSA lib pcm.c: Unknown PCM default\nthe last words, without an end of line");
  }
  EXPECT_EQ(seen(),
            "a library's real complaint\nprinted through stdio\n"
            "the last words, without an end of line");
  // Stderr is the player's own again.
  say("after\n");
  EXPECT_EQ(seen().substr(seen().size() - 6), "after\n");
}

TEST_F(WindowStderr, AMessageThatMustBeSeenAtOnceGoesStraightThere) {
  pf::win::QuietStderr quiet;
  const std::string message = "gridvane: lost the display\n";
  ASSERT_EQ(write(quiet.player_stderr(), message.data(), message.size()),
            static_cast<ssize_t>(message.size()));
  EXPECT_EQ(seen(), message);
}

}  // namespace
