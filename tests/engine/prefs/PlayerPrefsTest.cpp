/*
 * Exercises a preferences store and the static facade in front of it: typed values, saving at the
 * end of a frame, loading, damaged files, failed saves, rival writers, sudden death and locales. A
 * typical test opens a store on a file in its own temporary folder, sets values through the
 * facade, lets an engine step write them, then opens a second store on the same path to see what
 * reached the disk. The facade has no handle to a store and talks to the newest one alive, so the
 * scopes that end one engine or store before the next opens are part of each test. Log capture
 * starts just before the action under test, because many tests count the exact number of lines.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/BitCast.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/TempDir.h"

using namespace cs;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, just like an empty one, so callers that
// care check for existence or for non-empty text separately. Binary mode keeps the bytes as they
// are.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and a store opened next sees the whole text.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Same type and same bits, so nan and -0 compare as themselves.
bool SameBits(const PrefValue& a, const PrefValue& b) {
  // Comes first because std::get<float>(b) below throws when b holds another type.
  if (a.index() != b.index()) return false;
  // Plain == would call nan different from itself and -0 equal to 0, so floats are compared as
  // 32-bit patterns.
  if (auto* f = std::get_if<float>(&a))
    return BitCast<std::uint32_t>(*f) == BitCast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

// Stands for the identity of the file on disk: a save that puts a new file in place changes the
// number, while a skipped save leaves it. A path that cannot be examined gives 0.
ino_t Inode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Each test gets a fresh fixture and so its own folder. The members initialise from one another in
// declaration order, temp, then dir, then file, so they must stay in that order.
class PrefsFile : public ::testing::Test {
 protected:
  test::TempDir temp{"curbside-prefs"};
  const fs::path dir = temp.path();
  const fs::path file = dir / "prefs.json";
};

// One key with the value expected under it; the type held by the variant decides which setter and
// getter are used.
struct Entry {
  std::string key;
  PrefValue value;
};

// Values and keys that a text format easily spoils: the ends of the int range, floats JSON has no
// number for, bytes that are not UTF-8, and an empty key. The string with a zero byte passes its
// length, 3, because a bare literal would end at the zero and hold only "a".
const std::vector<Entry> kAwkwardValues = {
    {"int max", std::numeric_limits<std::int32_t>::max()},
    {"int min", std::numeric_limits<std::int32_t>::min()},
    {"zero", std::int32_t{0}},
    {"tenth", 0.1f},
    {"negative zero", -0.0f},
    {"smallest denormal", std::numeric_limits<float>::denorm_min()},
    {"largest float", std::numeric_limits<float>::max()},
    {"infinity", std::numeric_limits<float>::infinity()},
    {"minus infinity", -std::numeric_limits<float>::infinity()},
    {"nan", std::numeric_limits<float>::quiet_NaN()},
    {"thirds", 1.0f / 3.0f},
    {"empty", std::string()},
    {"newlines and quotes", std::string("line 1\nline \"2\"\r\n\ttab \\ back")},
    {"zero byte", std::string("a\0b", 3)},
    {"not utf-8", std::string("\xff\xfe\x80 raw")},
    {"utf-8", std::string("\xc3\xbc\xe2\x82\xac")},
    {"looks like the file", std::string("{\"format\": 1, \"entries\": []}")},
    {std::string("key\nwith \"odd\" \xff bytes"), std::string("value")},
    {"", std::string("empty key")},
};

// Picks the setter from the type held. The last branch takes string for granted, so a further type
// in the variant would make std::get throw here until it gets a branch of its own.
void SetThroughFacade(const Entry& e) {
  if (auto* i = std::get_if<std::int32_t>(&e.value))
    PlayerPrefs::SetInt(e.key, *i);
  else if (auto* f = std::get_if<float>(&e.value))
    PlayerPrefs::SetFloat(e.key, *f);
  else
    PlayerPrefs::SetString(e.key, std::get<std::string>(e.value));
}

// Reads through the typed getter matching the value's type, with a default that differs from it.
PrefValue GetThroughFacade(const Entry& e) {
  // A getter that finds no key, or a value of another type, returns its default, so a lost or
  // retyped entry shows up as a mismatch in the caller.
  if (std::holds_alternative<std::int32_t>(e.value)) return PlayerPrefs::GetInt(e.key, 12345);
  if (std::holds_alternative<float>(e.value)) return PlayerPrefs::GetFloat(e.key, 123.45f);
  return PlayerPrefs::GetString(e.key, "default");
}

// The first engine is closed before the second opens the file, so the later reads can only be
// served from disk. The same table is checked before saving too, which tells a fault in memory
// from one in the file format.
TEST_F(PrefsFile, ValuesRoundTripInMemoryAndAcrossAReload) {
  {
    Engine engine;
    engine.AddSystem<PrefsStore>(file);
    for (auto& e : kAwkwardValues) SetThroughFacade(e);
    for (auto& e : kAwkwardValues)
      EXPECT_TRUE(SameBits(GetThroughFacade(e), e.value)) << e.key << " before saving";
    engine.Step();
  }
  // Capturing starts before the store loads, so any complaint about the file it wrote itself is
  // caught by the last check.
  LogCapture log;
  Engine engine;
  engine.AddSystem<PrefsStore>(file);
  for (auto& e : kAwkwardValues) {
    EXPECT_TRUE(SameBits(GetThroughFacade(e), e.value)) << e.key << " after reloading";
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_TRUE(PlayerPrefs::Get(e.key)) << e.key;
    EXPECT_TRUE(SameBits(*PlayerPrefs::Get(e.key), e.value)) << e.key;
  }
  // front() on an empty list is not reached: gtest evaluates the streamed message only when the
  // check fails.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

// Getters do not convert between types: the int 5 read as a float gives the default 7, not 5.
// HasKey looks at the key alone, whatever its type, and a later Set replaces the earlier value
// together with its type.
TEST_F(PrefsFile, AbsentKeysAndOtherTypesReadAsTheDefault) {
  // A store built directly serves the facade just as one added to an engine does; without an
  // engine there are no frames, so this test stays in memory.
  PrefsStore store(file);
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "text");
  PlayerPrefs::SetInt("retyped", 1);
  PlayerPrefs::SetString("retyped", "now a string");

  EXPECT_EQ(PlayerPrefs::GetFloat("i", 7.0f), 7.0f);
  EXPECT_EQ(PlayerPrefs::GetString("i", "d"), "d");
  EXPECT_EQ(PlayerPrefs::GetInt("f", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetString("f"), "");
  EXPECT_EQ(PlayerPrefs::GetInt("s", 4), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("s"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("absent", 9), 9);
  EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now a string");
  for (const char* key : {"i", "f", "s", "retyped"}) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_FALSE(PlayerPrefs::HasKey("absent"));
  EXPECT_FALSE(PlayerPrefs::Get("absent"));

  PlayerPrefs::DeleteKey("i");
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
  EXPECT_EQ(PlayerPrefs::GetInt("i", 8), 8);
  PlayerPrefs::DeleteAll();
  for (const char* key : {"f", "s", "retyped"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

TEST_F(PrefsFile, TheFacadeReachesTheNewestStoreAndDropsWritesWithoutOne) {
  // Held by pointer so that it can be destroyed in the middle of the test, leaving the facade with
  // no store at all.
  auto first = std::make_unique<PrefsStore>(dir / "first.json");
  {
    PrefsStore second(dir / "second.json");
    PlayerPrefs::SetInt("k", 2);
    // Find gives a null pointer for an absent key; the fallback 0 turns that into a failed
    // comparison instead of a crash.
    EXPECT_EQ(second.Find("k") ? std::get<std::int32_t>(*second.Find("k")) : 0, 2);
    EXPECT_EQ(first->Find("k"), nullptr);
  }
  first.reset();

  LogCapture log;
  // With no store alive the write is dropped with one log line naming the key, and the reads below
  // act as if the key were absent.
  PlayerPrefs::SetInt("k", 1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("'k'"));
  EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));
  EXPECT_FALSE(PlayerPrefs::Get("k"));
}

TEST_F(PrefsFile, SavesAtTheEndOfAFrameOnlyWhenSomethingChanged) {
  Engine engine;
  auto& store = engine.AddSystem<PrefsStore>(file);
  engine.Step();
  EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing to write";

  PlayerPrefs::SetInt("a", 1);
  EXPECT_FALSE(fs::exists(file)) << "written at the end of the frame, not at once";
  engine.Step();
  ASSERT_TRUE(fs::exists(file));
  EXPECT_FALSE(store.dirty());
  // The inode is compared rather than the content, because rewriting the same values would leave
  // the content equal and hide a needless save.
  ino_t saved = Inode(file);

  PlayerPrefs::SetInt("a", 1);  // the same value again
  PlayerPrefs::DeleteKey("absent");
  engine.Step();
  EXPECT_EQ(Inode(file), saved) << "an unchanged store is not rewritten";

  // The number changes because the save puts another file in place of the old one; writing into
  // the existing file would keep it.
  PlayerPrefs::SetInt("a", 2);
  engine.Step();
  EXPECT_NE(Inode(file), saved);
  EXPECT_FALSE(fs::exists(dir / "prefs.json.tmp"));
}

// OnDestroy runs while the engine shuts down, after its last Step, so the value can only reach the
// file if the store is still reachable then and saves once more on closing.
TEST_F(PrefsFile, ChangesAfterTheLastFrameAreSavedWhenTheEngineCloses) {
  struct WritesOnDestroy : Component {
    void OnDestroy() override { PlayerPrefs::SetInt("closing", 1); }
  };
  {
    Engine engine;
    engine.AddSystem<PrefsStore>(file);
    GameObject::Create("writer")->AddComponent<WritesOnDestroy>();
    engine.Step();
  }
  PrefsStore reloaded(file);
  EXPECT_EQ(PlayerPrefs::GetInt("closing"), 1);
}

// Needs neither a store nor a folder, hence TEST and not the fixture. Strings print as they are,
// without quotes or escapes.
TEST(PrefsFormat, PrintedForms) {
  struct Case {
    PrefValue value;
    const char* printed;
  };
  const Case cases[] = {
      {std::int32_t{42}, "42"},
      {std::int32_t{-2147483647 - 1}, "-2147483648"},
      {0.1f, "0.1"},
      {1234.5f, "1234.5"},
      {1e20f, "1e+20"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {std::string("two words\n"), "two words\n"},
  };
  for (auto& c : cases) EXPECT_EQ(PlayerPrefs::Format(c.value), c.printed);
}

TEST_F(PrefsFile, AnUnloadableFileIsMovedAsideWithOneLogLine) {
  // 74 characters long, so the "half a save" case keeps the first 37 and ends right after the key
  // "a", before its value. No part of such a file may be loaded.
  const std::string good =
      "{\"format\": 1, \"entries\": [{\"key\": \"a\", \"int\": 1}, {\"key\": \"b\", \"int\": 2}]}";
  struct Case {
    const char* name;
    std::string content;
    int earlierAsides;  // corrupt copies already lying there
  };
  const Case cases[] = {
      {"empty file", "", 0},
      {"half a save", good.substr(0, good.size() / 2), 0},
      {"not json", "sound=1\n", 0},
      {"json of another shape", "[1, 2, 3]", 0},
      {"unknown format", "{\"format\": 2, \"entries\": []}", 0},
      {"entries that are not a list", "{\"format\": 1, \"entries\": {\"a\": 1}}", 0},
      {"earlier corrupt copies are kept", "garbage", 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Copies set aside by the previous case would otherwise shift the numbering that this one
    // expects.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::vector<std::string> earlier;
    for (int n = 1; n <= c.earlierAsides; ++n) {
      earlier.push_back("old copy " + std::to_string(n));
      WriteFile(dir / ("prefs.json.corrupt-" + std::to_string(n)), earlier.back());
    }
    WriteFile(file, c.content);
    // The first free number is used: with no earlier copies that is corrupt-1, with two it is
    // corrupt-3.
    fs::path aside = dir / ("prefs.json.corrupt-" + std::to_string(c.earlierAsides + 1));

    LogCapture log;
    Engine engine;
    engine.AddSystem<PrefsStore>(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // The closing quote matters: the new name begins with the old path, so without the quote a
    // line naming only the copy would match as well.
    EXPECT_TRUE(log.Contains(file.string() + "'"));
    EXPECT_TRUE(log.Contains(aside.string()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(aside), c.content);
    for (int n = 1; n <= c.earlierAsides; ++n)
      EXPECT_EQ(ReadFile(dir / ("prefs.json.corrupt-" + std::to_string(n))), earlier[n - 1]);

    PlayerPrefs::SetInt("a", 3);
    engine.Step();
    EXPECT_EQ(ReadFile(aside), c.content) << "the new save leaves the copy alone";
    EXPECT_TRUE(fs::exists(file));
  }
}

// One entry the store cannot read costs that entry alone: the coins, the progress and the
// bindings beside it are kept, and the file stays where it is.
TEST_F(PrefsFile, AnUnreadableEntryIsLeftOutWithOneLineAndTheOthersKept) {
  struct Case {
    const char* name;
    std::string entry;
    const char* named;  // what the log line must name besides the entry's place
  };
  // Each entry breaks one rule: 2147483648 is one more than a 32-bit int holds, "abc" has an odd
  // number of hex digits, and the last case repeats a key that was already read.
  const Case cases[] = {
      {"a float as a JSON number", R"({"key": "BindKey1_accelerate", "float": 1.5})", "BindKey1_accelerate"},
      {"integer out of range", R"({"key": "x", "int": 2147483648})", "'x'"},
      {"fractional integer", R"({"key": "x", "int": 1.5})", "'x'"},
      {"float that is not a number", R"({"key": "x", "float": "1,5"})", "'x'"},
      {"bad hex", R"({"key": "x", "stringHex": "abc"})", "'x'"},
      {"two values", R"({"key": "x", "int": 1, "string": "y"})", "entry 1"},
      {"not an object", "[1, 2]", "entry 1"},
      {"the key of an earlier entry", R"({"key": "coins", "int": 7})", "'coins'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bad entry sits between two good ones, which shows that reading goes on after it. Entries
    // are counted from 0, so it is "entry 1" in the log.
    const std::string text = R"({"format": 1, "entries": [{"key": "coins", "int": 4200}, )" + c.entry +
                             R"(, {"key": "level", "string": "seven"}]})";
    WriteFile(file, text);
    LogCapture log;
    PrefsStore store(file);
    // In the repeated-key case this also shows that the first entry wins: 4200 stays and 7 is
    // dropped.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4200);
    EXPECT_EQ(PlayerPrefs::GetString("level"), "seven");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    EXPECT_FALSE(PlayerPrefs::HasKey("BindKey1_accelerate"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("entry 1")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.named)) << log.Lines()[0];
    EXPECT_EQ(ReadFile(file), text) << "nothing is moved aside or rewritten";
    EXPECT_FALSE(fs::exists(dir / "prefs.json.corrupt-1"));
  }
  // A file of nothing else names a few and counts the rest.
  std::string many = R"({"format": 1, "entries": [)";
  for (int i = 0; i < 500; ++i) many += std::string(i ? "," : "") + R"({"key": "k", "float": 1})";
  WriteFile(file, many + "]}");
  LogCapture log;
  PrefsStore store(file);
  // Ten entries are named and one line counts the others: 500 - 10 = 490, and 10 + 1 = 11 lines at
  // most.
  EXPECT_LE(log.Lines().size(), 11u);
  EXPECT_TRUE(log.Contains("490 more"));
}

TEST_F(PrefsFile, AFailedSaveKeepsThePreviousFileAndIsRetried) {
  struct Fault {
    const char* name;
    std::function<void()> start;
    std::function<void()> stop;
  };
  // The limits hold for the whole process, so the original values are kept here and put back by
  // each fault's stop; otherwise later tests would run under them.
  rlimit savedLimit{}, savedFiles{};
  ::getrlimit(RLIMIT_FSIZE, &savedLimit);
  ::getrlimit(RLIMIT_NOFILE, &savedFiles);
  sighandler_t savedHandler = SIG_DFL;
  const Fault faults[] = {
      {"the temporary file cannot be created",
       [&] {
         rlimit none = savedFiles;  // no file can be opened at all
         // Only the soft limit is lowered, since an unprivileged process could not raise a lowered
         // hard limit again. Descriptors already open go on working.
         none.rlim_cur = 0;
         ::setrlimit(RLIMIT_NOFILE, &none);
       },
       [&] { ::setrlimit(RLIMIT_NOFILE, &savedFiles); }},
      {"the disk fills up during the write",
       [&] {
         // Passing the file size limit raises SIGXFSZ, which kills the process by default. With
         // the signal ignored, the write returns an error instead, as it does on a full disk.
         savedHandler = ::signal(SIGXFSZ, SIG_IGN);
         rlimit small = savedLimit;
         // 16 bytes is far less than the 200-character value saved below, so the write is certain
         // to be cut short.
         small.rlim_cur = 16;
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         ::setrlimit(RLIMIT_FSIZE, &savedLimit);
         ::signal(SIGXFSZ, savedHandler);
       }},
  };
  for (auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Removes what the previous fault's round saved, so that each round starts from an empty
    // store.
    fs::remove(file);
    {
      Engine engine;
      auto& store = engine.AddSystem<PrefsStore>(file);
      PlayerPrefs::SetString("name", "before");
      engine.Step();
      const std::string before = ReadFile(file);
      ASSERT_FALSE(before.empty());

      LogCapture log;
      fault.start();
      PlayerPrefs::SetString("name", std::string(200, 'x'));
      engine.Step();
      engine.Step();  // still failing: tried again, not logged again
      // The state is noted and the fault ended before anything is checked: while no file can be
      // opened, ReadFile would return an empty string and the comparison with the old content
      // would fail for the wrong reason.
      bool stillDirty = store.dirty();
      fault.stop();

      EXPECT_TRUE(stillDirty);
      EXPECT_EQ(ReadFile(file), before);
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains("could not save preferences"));
      for (auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.json.tmp", 0) == 0)
          ADD_FAILURE() << "a half-written temporary file was left behind: " << entry.path();

      engine.Step();  // the fault has gone: the next frame saves
      EXPECT_FALSE(store.dirty());
    }
    // The engine is closed by now, so this reads what the retried save put on disk.
    PrefsStore reloaded(file);
    EXPECT_EQ(PlayerPrefs::GetString("name"), std::string(200, 'x'));
  }
}

// The store is read only from a regular file of a sane size in its folder. Each of these used to
// block the start for ever, read until memory ran out, or look for a free name for ever; each is
// now set aside (or, where no name is free, left alone) with one log line.
TEST_F(PrefsFile, OnlyARegularFileOfSaneSizeIsRead) {
  ::alarm(60);  // a hang fails the test instead of the whole run
  const std::string good = "{\"format\": 1, \"entries\": [{\"key\": \"a\", \"int\": 1}]}";
  test::TempDir outside("curbside-outside");
  WriteFile(outside.path() / "prefs.json", good);
  struct Case {
    const char* name;
    std::function<void()> plant;
    const char* says;
  };
  // The linked file and the 17 MB file both hold valid JSON with the key "a", since trailing
  // spaces are allowed, so a store that did read them would be caught by HasKey. 17 << 20 is
  // 17825792 bytes, just over the limit of 16777216.
  const Case cases[] = {
      {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }, "is a symbolic link"},
      {"a link out of the folder", [&] { fs::create_symlink(outside.path() / "prefs.json", file); },
       "is a symbolic link"},
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "is not a regular file"},
      {"17 MB", [&] { WriteFile(file, good + std::string(17 << 20, ' ')); }, "over the limit of 16777216"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes a link left by the previous case without following it, so the file outside the
    // folder survives.
    fs::remove_all(dir);
    fs::create_directories(dir);
    c.plant();
    LogCapture log;
    {
      Engine engine;
      engine.AddSystem<PrefsStore>(file);
      EXPECT_FALSE(PlayerPrefs::HasKey("a"));
      ASSERT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.says)) << log.Lines()[0];
      // symlink_status looks at the moved link itself; a plain exists would follow it and ask
      // about its target.
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.corrupt-1")));
      PlayerPrefs::SetInt("b", 2);
      engine.Step();
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(ReadFile(outside.path() / "prefs.json"), good) << "what a link led to is untouched";
  }

  // A folder so deep that no aside name fits within the longest path.
  fs::path deep = dir;
  while (deep.string().size() < 4090 - 12 - 200) deep /= std::string(200, 'd');
  // Fills the path up to exactly 4090 characters. The 12 is the separator before this last part
  // plus the 11 of "/prefs.json": from 3900 characters, 178 are added, and 3900 + 1 + 178 + 11 =
  // 4090. Linux allows 4095, so the file itself can be opened, but ".corrupt-1" would make it
  // 4100.
  deep /= std::string(4090 - 12 - deep.string().size(), 'e');
  fs::create_directories(deep);
  fs::path deepFile = deep / "prefs.json";
  ASSERT_EQ(deepFile.string().size(), 4090u);
  WriteFile(deepFile, "damaged");
  LogCapture log;
  {
    Engine engine;
    engine.AddSystem<PrefsStore>(deepFile);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot be moved aside")) << log.Lines()[0];
    PlayerPrefs::SetInt("b", 2);
    engine.Step();
  }
  EXPECT_EQ(ReadFile(deepFile), "damaged") << "the only copy is not saved over";
  ::alarm(0);
}

// Two writers on one file (two copies of the game, say) each write a temporary of their own, so
// the file is always one of them whole; a link planted where the temporary used to go is never
// written through.
TEST_F(PrefsFile, WritersNeverShareATemporaryNorFollowALink) {
  test::TempDir outside("curbside-victim");
  const fs::path victim = outside.path() / "victim";
  WriteFile(victim, "precious");
  fs::create_symlink(victim, dir / "prefs.json.tmp");
  PrefsStore first(file), second(file);
  std::atomic<bool> done{false};
  std::atomic<int> broken{0}, reads{0};
  std::thread reader([&] {
    while (!done) {
      std::string text = ReadFile(file);
      // ReadFile gives empty text while the file does not exist yet, which is no sign of a torn
      // save.
      if (text.empty()) continue;  // before the first save
      ++reads;
      if (!nlohmann::json::accept(text)) ++broken;
    }
  });
  // The length grows by one each time, so every Set is a real change and Save has something to
  // write. Each thread uses a store of its own; what they share is the path.
  auto write = [&](PrefsStore& store, const std::string& key) {
    for (int i = 0; i < 300; ++i) {
      store.Set(key, std::string(2000 + i, 'x'));
      store.Save();
    }
  };
  std::thread a([&] { write(first, "a"); }), b([&] { write(second, "b"); });
  a.join();
  b.join();
  // Set only after both writers have finished, so the reader covers all their saves; it must come
  // before joining the reader, whose loop ends on nothing else.
  done = true;
  reader.join();
  EXPECT_EQ(broken.load(), 0) << "of " << reads.load() << " reads";
  EXPECT_EQ(ReadFile(victim), "precious");
  // The trailing hyphen leaves out the planted prefs.json.tmp link, which is expected to be there
  // still.
  for (auto& entry : fs::directory_iterator(dir))
    EXPECT_NE(entry.path().filename().string().rfind("prefs.json.tmp-", 0), 0u) << entry.path();
}

// The child keeps changing three related values and saving them until it is killed; the file it
// leaves must always load and hold one frame's values, never older than the previous round's.
TEST_F(PrefsFile, AProcessKilledWhileSavingLeavesALoadableFile) {
  // Makes the text follow from the generation, so that a mix of two frames is noticed. Generation
  // 100 gives 3003 characters (100 % 97 = 3) of 'w' (100 % 26 = 22).
  auto textFor = [](int generation) {
    return std::string(3000 + generation % 97, static_cast<char>('a' + generation % 26));
  };
  // A fixed seed repeats the same series of delays in each run, though where the kill lands in a
  // save still depends on timing.
  std::mt19937 rng(7);
  int last = 0;
  for (int round = 0; round < 40; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child stays in the endless loop until it is killed, so it never returns into the test
    // framework and none of its closing code runs.
    if (child == 0) {
      ::close(ready[0]);
      Log::SetQuiet(true);
      Engine engine;
      engine.AddSystem<PrefsStore>(file);
      // Carries on from what the previous round left, so the generations keep rising over all the
      // rounds.
      for (int generation = PlayerPrefs::GetInt("generation") + 1;; ++generation) {
        PlayerPrefs::SetInt("generation", generation);
        PlayerPrefs::SetFloat("half", generation * 0.5f);
        PlayerPrefs::SetString("text", textFor(generation));
        engine.Step();
        if (ready[1] >= 0) {  // one save has happened: the parent may shoot
          (void)!::write(ready[1], "x", 1);
          ::close(ready[1]);
          ready[1] = -1;
        }
      }
    }
    ::close(ready[1]);
    // Blocks until the child has saved once. The parent has closed its own writing end, so a child
    // that dies early makes read return 0 and fail the check instead of waiting for ever.
    char byte;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Proves that the child was ended by a signal and did not exit by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    LogCapture log;
    PrefsStore store(file);
    ASSERT_TRUE(log.Lines().empty()) << "round " << round << ": " << log.Lines().front();
    int generation = PlayerPrefs::GetInt("generation");
    // Strictly greater, because the child saves at least one new generation before it sends its
    // byte.
    EXPECT_GT(generation, last) << "round " << round;
    EXPECT_EQ(PlayerPrefs::GetFloat("half"), generation * 0.5f) << "round " << round;
    EXPECT_EQ(PlayerPrefs::GetString("text"), textFor(generation)) << "round " << round;
    last = generation;
  }
}

// Sets the C locale, which number parsing and printing in C and in the JSON library follow, and
// puts "C" back afterwards.
struct ScopedLocale {
  bool active = false;
  // LOCPATH has to be set first, as setlocale looks there for the locale just built. When the name
  // cannot be loaded, setlocale returns null, the locale stays as it was and active is false.
  explicit ScopedLocale(const fs::path& folder, const char* name) {
    ::setenv("LOCPATH", folder.c_str(), 1);
    active = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() {
    std::setlocale(LC_ALL, "C");
    ::unsetenv("LOCPATH");
  }
};

TEST_F(PrefsFile, NumbersAreTheSameWhateverTheLocale) {
  const fs::path locales = dir / "locales";
  fs::create_directories(locales);
  std::string build =
      "localedef -i de_DE -f UTF-8 '" + (locales / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
  (void)!std::system(build.c_str());  // it may warn and still build the locale; the check below decides
  {
    ScopedLocale german(locales, "de_DE.UTF-8");
    // Checks the separator as well as the name, since the test proves nothing without a decimal
    // comma. The skip returns from the test, and the destructor still restores the locale.
    if (!german.active || std::string(std::localeconv()->decimal_point) != ",")
      GTEST_SKIP() << "no comma-decimal locale could be built with localedef here";

    EXPECT_EQ(PlayerPrefs::Format(1234.5f), "1234.5");
    EXPECT_EQ(PlayerPrefs::Format(std::int32_t{1234567}), "1234567");
    {
      Engine engine;
      engine.AddSystem<PrefsStore>(file);
      PlayerPrefs::SetFloat("f", 1234.5f);
      PlayerPrefs::SetFloat("tenth", 0.1f);
      PlayerPrefs::SetInt("i", 1234567);
      engine.Step();
    }
    std::string text = ReadFile(file);
    // The quotes are part of the search: floats are saved as JSON strings, ints as plain numbers.
    EXPECT_NE(text.find("\"1234.5\""), std::string::npos) << text;
    EXPECT_NE(text.find("1234567"), std::string::npos) << text;
    // Read while the comma is still in force: a parser that followed the locale would stop at the
    // point and give 1234.
    PrefsStore reloaded(file);
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1234.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
  }
  PrefsStore inC(file);  // written under the comma locale, read under "C"
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 1234.5f);
  EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
  EXPECT_EQ(PlayerPrefs::GetInt("i"), 1234567);
}

}  // namespace
