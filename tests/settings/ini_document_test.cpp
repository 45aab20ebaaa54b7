/*
 * Tests IniDocument's parsing, lookup, editing and serialization. Find follows private-profile
 * rules: names match regardless of case, the first match wins, and blanks and one quote pair are
 * removed. Serialize gives back the parsed bytes unchanged. Set changes as little as possible,
 * copies the file's line ends, and refuses any section, key or value that would not read back or
 * would add a line.
 */
#include "settings/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "settings/ini_text.h"

namespace tovel::settings::ini {
namespace {

using namespace std::string_literals;

// Parses afresh on each call, so every case starts from its own bytes.
std::optional<std::string> FindIn(std::string_view file, std::string_view section, std::string_view key) {
    return IniDocument::Parse(file).Find(section, key);
}

// ---- reading ----

struct FindCase {
    const char* what;
    std::string file;
    std::optional<std::string> expected;  // of key "k" in section "A"
};

class FindTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindTest, FindsKeyAsPrivateProfileDoes) { EXPECT_EQ(FindIn(GetParam().file, "A", "k"), GetParam().expected); }

// Test names come from the index because the descriptions hold blanks and quotes that test names
// cannot contain.
INSTANTIATE_TEST_SUITE_P(
    Files, FindTest,
    testing::Values(
        FindCase{"plain", "[A]\nk=1\n", "1"}, FindCase{"names ignore case", "[a]\nK=1\n", "1"},
        FindCase{"first match wins", "[A]\nk=1\nK=2\nk=3\n", "1"},
        FindCase{"parts of a repeated section count as one", "[A]\nx=1\n[B]\nk=2\n[a]\nk=3\nk=4\n", "3"},
        FindCase{"value is everything after the first =", "[A]\nk=a=b;c\n", "a=b;c"},
        FindCase{"blanks around key and value", "[A]\n \t k \t=\t 1 2 \t\n", "1 2"},
        FindCase{"double quotes removed", "[A]\nk= \" spaced \" \n", " spaced "},
        FindCase{"single quotes removed", "[A]\nk='x'\n", "x"}, FindCase{"one pair only", "[A]\nk=\"\"x\"\"\n", "\"x\""},
        FindCase{"unmatched quotes kept", "[A]\nk=\"x'\n", "\"x'"}, FindCase{"lone quote kept", "[A]\nk=\"\n", "\""},
        FindCase{"empty value", "[A]\nk=\n", ""}, FindCase{"quoted empty value", "[A]\nk=\"\"\n", ""},
        FindCase{"header with blanks and trailing text", "  [ A ]  ; note\nk=1\n", "1"},
        FindCase{"comment with ; is not a key", "[A]\n;k=1\nk=2\n", "2"},
        FindCase{"comment with # is not a key", "[A]\n  #k=1\n", std::nullopt},
        FindCase{"line without = is not a key", "[A]\nk\nk=2\n", "2"},
        FindCase{"'[' without ']' opens no section", "[B]\n[A\nk=1\n", std::nullopt},
        FindCase{"key before any section belongs to none", "k=1\n[A]\n", std::nullopt},
        FindCase{"key of another section", "[A]\nx=1\n[B]\nk=1\n", std::nullopt},
        FindCase{"key with more text is another key", "[A]\nkk=1\nk =2\n", "2"},
        FindCase{"CRLF line ends", "[A]\r\nk=1\r\n", "1"}, FindCase{"lone CR line ends", "[A]\rk=1\r", "1"},
        FindCase{"mixed line ends, no final end", "[B]\r\nx=0\n[A]\rk=1", "1"},
        FindCase{"UTF-8 byte order mark", "\xEF\xBB\xBF[A]\nk=1\n", "1"},
        FindCase{"binary garbage around a good section",
                 "\0\xFF\xFE garbage=\x01\x02\n\x80[\0]\n[A]\nk=5\n\0\0[zz\nk=6\n"s, "5"},
        FindCase{"NUL inside a section name", "[A\0]\nk=1\n"s, std::nullopt},
        FindCase{"empty file", "", std::nullopt}),
    [](const testing::TestParamInfo<FindCase>& info) { return "case" + std::to_string(info.index); });

// The inputs include stray CRs, NULs, a lone byte order mark and a partial one.
TEST(IniDocumentTest, SerializesAnyBytesUnchanged) {
    for (const std::string& bytes : {""s, "[A]\r\nk=1\r\n"s, "[A]\rk=1\r\n\n"s, "no end"s, "\xEF\xBB\xBF[A]\nk=1"s,
                                     "\0\xFF\n\r\r\n\n[\0\n=\n"s, "\xEF\xBB\xBF"s, "\xEF\xBB"s, "\n\n"s}) {
        EXPECT_EQ(IniDocument::Parse(bytes).Serialize(), bytes);
    }
}

// ---- writing ----

std::string SetIn(std::string_view file, std::string_view section, std::string_view key, std::string_view value) {
    IniDocument document = IniDocument::Parse(file);
    EXPECT_TRUE(document.Set(section, key, value));
    return document.Serialize();
}

// The lookup ignores case and the blanks around names. Only the first match's value is rewritten,
// with no blank after '='. The later same-name key and the garbage line stay as they were.
TEST(IniDocumentSetTest, ReplacesValueInPlaceKeepingEverythingElse) {
    const std::string before =
        "; Tollivant settings\n"
        "[GENERAL]\n"
        "Other=keep me\n"
        "\n"
        "[speed]\n"
        "  # a comment\n"
        "  playspeed:  = 5 trailing\n"
        "PlaySpeed:=9\n"
        "garbage line\n"
        "[SOUND]\n";
    const std::string after =
        "; Tollivant settings\n"
        "[GENERAL]\n"
        "Other=keep me\n"
        "\n"
        "[speed]\n"
        "  # a comment\n"
        "  playspeed:  =7\n"  // the first match, its key text kept as it was
        "PlaySpeed:=9\n"
        "garbage line\n"
        "[SOUND]\n";
    EXPECT_EQ(SetIn(before, "SPEED", "PlaySpeed:", "7"), after);
}

// The key goes after the section's last non-blank line, a comment included, so the blank lines
// still separate it from [B].
TEST(IniDocumentSetTest, AppendsMissingKeyAfterLastLineOfItsSection) {
    EXPECT_EQ(SetIn("[A]\nx=1\n; note\n\n\n[B]\ny=2\n", "a", "k", "3"), "[A]\nx=1\n; note\nk=3\n\n\n[B]\ny=2\n");
    EXPECT_EQ(SetIn("[A]\n[B]\n", "A", "k", "3"), "[A]\nk=3\n[B]\n");
    // The first part of a repeated section takes it.
    EXPECT_EQ(SetIn("[A]\nx=1\n[B]\n[A]\ny=2\n", "A", "k", "3"), "[A]\nx=1\nk=3\n[B]\n[A]\ny=2\n");
    // The last line gets an end before anything follows it.
    EXPECT_EQ(SetIn("[A]\nx=1", "A", "k", "3"), "[A]\nx=1\nk=3\n");
}

// A blank line separates the new section from earlier text, unless the file is empty or already
// ends with a blank line.
TEST(IniDocumentSetTest, CreatesMissingSectionAtEnd) {
    EXPECT_EQ(SetIn("", "GAME", "naturalcanasta", "1"), "[GAME]\nnaturalcanasta=1\n");
    EXPECT_EQ(SetIn("[A]\nx=1", "B", "k", "v"), "[A]\nx=1\n\n[B]\nk=v\n");
    EXPECT_EQ(SetIn("[A]\nx=1\n\n", "B", "k", "v"), "[A]\nx=1\n\n[B]\nk=v\n");
    // A key before any section is no reason to think the section exists.
    EXPECT_EQ(SetIn("k=0\n", "B", "k", "v"), "k=0\n\n[B]\nk=v\n");
}

// Each added line takes the end of the line it follows. After "x=1\r" that is a lone CR, and after
// "x=1\n" it is LF, even though other lines use other ends.
TEST(IniDocumentSetTest, NewLinesFollowTheFilesLineEnds) {
    EXPECT_EQ(SetIn("[A]\r\nx=1\r\n", "A", "k", "2"), "[A]\r\nx=1\r\nk=2\r\n");
    EXPECT_EQ(SetIn("[A]\r\nx=1", "B", "k", "2"), "[A]\r\nx=1\r\n\r\n[B]\r\nk=2\r\n");
    EXPECT_EQ(SetIn("\xEF\xBB\xBF[A]\r\nk=1\r\n", "A", "k", "2"), "\xEF\xBB\xBF[A]\r\nk=2\r\n");
    // Mixed ends: a new line must not turn a lone CR before it, or a blank
    // line after it, into one CRLF.
    EXPECT_EQ(SetIn("[A]\nx=1\r", "B", "k", "2"), "[A]\nx=1\r\r[B]\rk=2\r");
    EXPECT_EQ(SetIn("[A]\rx=1\n\n[B]\n", "A", "k", "2"), "[A]\rx=1\nk=2\n\n[B]\n");
}

TEST(IniDocumentSetTest, KeepsBinaryGarbageItCannotParse) {
    // The garbage ends in a lone CR, so the blank line and the new lines all end in CR.
    const std::string garbage = "\0\xFF\xFE=\x01\n\x80[\0]\n\0\0[zz\r"s;
    EXPECT_EQ(SetIn(garbage, "A", "k", "1"), garbage + "\r[A]\rk=1\r");
}

// Set must store each value so that Find's trimming and single quote-pair removal give it back
// unchanged.
TEST(IniDocumentSetTest, ValuesReadBackAsWritten) {
    for (const std::string_view value : {"plain", "", " leading", "trailing\t", "  ", "\"quoted\"", "'single'", "\"", "a=b",
                                         "x'", "; not a comment", "C:\\sounds\\a.wav", "\xC3\xA9t\xC3\xA9"}) {
        IniDocument document = IniDocument::Parse("[A]\nk=old\n");
        ASSERT_TRUE(document.Set("A", "k", value)) << value;
        EXPECT_EQ(IniDocument::Parse(document.Serialize()).Find("A", "k"), value) << document.Serialize();
    }
}

struct RefusedCase {
    std::string section;
    std::string key;
    std::string value;
};

class IniDocumentRefusedSetTest : public testing::TestWithParam<RefusedCase> {};

// Each of these would either not read back or would inject another line.
TEST_P(IniDocumentRefusedSetTest, LeavesDocumentUnchanged) {
    const std::string file = "[A]\nk=old\n";
    IniDocument document = IniDocument::Parse(file);
    EXPECT_FALSE(document.Set(GetParam().section, GetParam().key, GetParam().value));
    EXPECT_EQ(document.Serialize(), file);
}

// The refused inputs are values with a line break, CR or NUL, or one byte over kMaxTextLength;
// empty, bracketed, blank-edged or multi-line section names; and keys that are empty, hold '=',
// end in a blank, start with ';', '#' or '[', or end in a line break.
INSTANTIATE_TEST_SUITE_P(
    Names, IniDocumentRefusedSetTest,
    testing::Values(RefusedCase{"A", "k", "x\n[A]\nk=evil"}, RefusedCase{"A", "k", "x\ry"}, RefusedCase{"A", "k", "x\0y"s},
                    RefusedCase{"A", "k", std::string(kMaxTextLength + 1, 'x')}, RefusedCase{"", "k", "v"},
                    RefusedCase{"A]", "k", "v"}, RefusedCase{" A", "k", "v"}, RefusedCase{"A\nB", "k", "v"},
                    RefusedCase{"A", "", "v"}, RefusedCase{"A", "k=x", "v"}, RefusedCase{"A", "k ", "v"},
                    RefusedCase{"A", ";k", "v"}, RefusedCase{"A", "#k", "v"}, RefusedCase{"A", "[k]", "v"},
                    RefusedCase{"A", "k\n", "v"}));

// Exactly kMaxTextLength is the longest value accepted, even in an empty document.
TEST(IniDocumentSetTest, LongestTextIsStored) {
    IniDocument document;
    const std::string longest(kMaxTextLength, 'x');
    ASSERT_TRUE(document.Set("A", "k", longest));
    EXPECT_EQ(document.Find("A", "k"), longest);
}

}  // namespace
}  // namespace tovel::settings::ini
