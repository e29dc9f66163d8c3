/*
 * Feeds PoFile small .po texts and checks both what it keeps and what it refuses. A good file
 * becomes header fields, read by name, and a list of entries that carry their strings, flags,
 * comments and line. A bad one throws PoError, whose text gives file, line and reason. The file
 * name passed to Parse serves these messages, as the text itself comes from memory.
 */
#include <gtest/gtest.h>

#include "engine/text/PoFile.h"

namespace cs {
namespace {

TEST(PoFile, ReadsEntriesWithContinuationsEscapesPluralsFlagsAndTheHeader) {
  PoFile po = PoFile::Parse(R"(# a file comment
msgid ""
msgstr ""
"Language: pl\n"
"Plural-Forms: nplurals=3; plural=0;\n"

# same
#, fuzzy, c-format
msgid "Say \"hi\"\n"
"twice"
msgstr "Powiedz \"cześć\"\n"
"dwa razy"

msgid "{1} COINS"
msgid_plural "{1} COINS"
msgstr[0] "{1} MONETA"
msgstr[1] "{1} MONETY"
msgstr[2] "{1} MONET"
)",
                            "t.po");
  EXPECT_EQ(po.HeaderField("Language"), "pl");
  EXPECT_EQ(po.HeaderField("Plural-Forms"), "nplurals=3; plural=0;");
  EXPECT_EQ(po.HeaderField("Missing"), "");
  // The text has three msgid blocks, but the one with the empty msgid is the header and is not
  // counted here.
  ASSERT_EQ(po.entries.size(), 2u);
  EXPECT_EQ(po.entries[0].msgid, "Say \"hi\"\ntwice");
  EXPECT_EQ(po.entries[0].msgstr, std::vector<std::string>{"Powiedz \"cześć\"\ndwa razy"});
  EXPECT_EQ(po.entries[0].flags, (std::vector<std::string>{"fuzzy", "c-format"}));
  EXPECT_EQ(po.entries[0].comments, std::vector<std::string>{"same"});
  EXPECT_EQ(po.entries[0].line, 9);
  EXPECT_EQ(po.entries[1].msgidPlural, "{1} COINS");
  EXPECT_EQ(po.entries[1].msgstr, (std::vector<std::string>{"{1} MONETA", "{1} MONETY", "{1} MONET"}));
  // Comments belong to the next entry alone: "same" does not carry over.
  EXPECT_TRUE(po.entries[1].comments.empty());
}

TEST(PoFile, MalformedFilesNameTheLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"msgid \"a\"\n", "t.po:1: entry without msgstr"},
      {"msgid \"a\nmsgstr \"b\"\n", "t.po:1: the string has no closing quote"},
      {"msgid \"a\" x\nmsgstr \"b\"\n", "t.po:1: text after the closing quote"},
      {"msgid \"a\\q\"\nmsgstr \"b\"\n", "t.po:1: unknown escape \\q"},
      {"\"stray\"\n", "t.po:1: a string outside an entry"},
      {"msgstr \"b\"\n", "t.po:1: msgstr out of place"},
      {"msgid \"a\"\nmsgid_plural \"a\"\nmsgstr[1] \"b\"\n",
       "t.po:3: plural msgstr out of place or out of order"},
      {"msgid \"a\"\nmsgstr \"b\"\nmsgid \"a\"\nmsgstr \"c\"\n", "t.po:3: \"a\" appears twice"},
      {"msgid \"\"\nmsgstr \"\"\nmsgid \"\"\nmsgstr \"\"\n", "t.po:3: a second header"},
      {"msgctxt \"x\"\n", "t.po:1: message contexts are not used by this game"},
      {"bogus\n", "t.po:1: unexpected line"},
  };
  for (auto [text, message] : cases) {
    try {
      PoFile::Parse(text, "t.po");
      // Records the failure and goes on, so one accepted text does not hide the cases after it.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const PoError& e) {
      EXPECT_EQ(std::string(e.what()), message) << text;
    }
  }
  EXPECT_THROW(PoFile::Load("/nonexistent/x.po"), PoError);
}

}  // namespace
}  // namespace cs
