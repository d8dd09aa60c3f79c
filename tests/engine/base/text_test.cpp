// Encodings, formatting and path rules.
#include <gtest/gtest.h>

#include "base/paths.h"
#include "base/text.h"

namespace tess::test {
namespace {

// Cyrillic round-trips need two UTF-8 bytes per letter, and U+1F600 needs a surrogate pair in
// UTF-16 and four bytes in UTF-8.
TEST(Text, Utf16AndUtf8RoundTrip) {
    const std::u16string samples[] = {u"", u"Object1", u"вешалка", u"держатель_для_обуви", u"a\U0001F600b"};
    for (const std::u16string& wide : samples) EXPECT_EQ(utf8_to_utf16(utf16_to_utf8(wide)), wide);
    EXPECT_EQ(utf16_to_utf8(u"ручка1"), "ручка1");
    // A null wide pointer gives an empty string, not a failure.
    EXPECT_EQ(from_wide(nullptr), "");
}

TEST(Text, BrokenInputBecomesReplacementCharacters) {
    // A lone high surrogate has no partner, so it becomes U+FFFD, whose UTF-8 form is the three
    // bytes expected here.
    EXPECT_EQ(utf16_to_utf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    // 0xC3 opens a two-byte sequence that the input ends before completing, so the tail becomes
    // one U+FFFD and the leading 'a' is kept.
    EXPECT_EQ(utf8_to_utf16("a\xC3"), u"a\uFFFD");
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));  // a surrogate
    EXPECT_TRUE(is_valid_utf8("полка"));
}

TEST(Text, Windows1251IsAcceptedWhenNotUtf8) {
    // "Полка 1" and "ёЁ№" as Windows-1251 bytes.
    EXPECT_EQ(decode_external_text("\xCF\xEE\xEB\xEA\xE0 1"), "Полка 1");
    EXPECT_EQ(decode_external_text("\xB8\xA8\xB9"), "ёЁ№");
    // Input that is already valid UTF-8 comes back unchanged rather than being re-read as
    // Windows-1251.
    EXPECT_EQ(decode_external_text("Полка"), "Полка");
}

TEST(Text, CopyToWideTruncatesAndTerminates) {
    char16_t buffer[6];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // The capacity of 6 includes the terminator, so the five UTF-16 units of "дверь" fit, the
    // sixth slot takes the null, and "-купе" is dropped.
    copy_to_wide("дверь-купе", buffer, 6);
    EXPECT_EQ(std::u16string(buffer), u"дверь");
    // 'a' plus the two units of U+1F600 plus a terminator would need four slots, so with three the
    // copy stops after 'a'.
    copy_to_wide("a\U0001F600", buffer, 3);  // never half a surrogate pair
    EXPECT_EQ(std::u16string(buffer), u"a");
    buffer[0] = u'#';
    // A capacity of zero writes nothing, not even a terminator, so the reset '#' must survive.
    copy_to_wide("abc", buffer, 0);
    EXPECT_EQ(buffer[0], u'#');
    copy_to_wide("abc", nullptr, 10);  // no crash
}

TEST(Text, SplitsPathsWithEitherSeparator) {
    struct Case {
        const char* path;
        PathParts parts;
    } cases[] = {
        {"/opt/morvane/Textures/oak.jpg", {"", "/opt/morvane/Textures/", "oak", ".jpg"}},
        {"Textures\\Category01\\ash.png", {"", "Textures\\Category01\\", "ash", ".png"}},
        {"noext", {"", "", "noext", ""}},
        {"/a.b/c", {"", "/a.b/", "c", ""}},
        {"archive.tar.gz", {"", "", "archive.tar", ".gz"}},
    };
    // Only the last dot of the file name splits off the extension. A dot in a directory, as in
    // "/a.b/c", gives none, and "archive.tar.gz" keeps ".tar" in the name.
    for (const Case& c : cases) {
        const PathParts parts = split_path(c.path);
        EXPECT_EQ(parts.directory, c.parts.directory) << c.path;
        EXPECT_EQ(parts.name, c.parts.name) << c.path;
        EXPECT_EQ(parts.extension, c.parts.extension) << c.path;
    }
    EXPECT_EQ(join_path("/tmp", "a.m"), "/tmp/a.m");
    // A separator is added only when the directory does not already end with one.
    EXPECT_EQ(join_path("/tmp/", "a.m"), "/tmp/a.m");
    EXPECT_EQ(normalise_separators("Textures\\Category01\\ash.png"), "Textures/Category01/ash.png");
}

TEST(Text, RelativeToDataDirectory) {
    set_data_dir("/opt/morvane");
    // The stored data directory gains a trailing slash, so prefix checks cannot match a sibling
    // such as "/opt/morvane2".
    EXPECT_EQ(data_dir(), "/opt/morvane/");
    EXPECT_TRUE(is_in_data_dir("/opt/morvane/Textures/oak.jpg"));
    EXPECT_EQ(relative_to_data_dir("/opt/morvane/Textures/oak.jpg"), "Textures/oak.jpg");
    // Case-sensitive: a differently spelled folder is outside.
    EXPECT_FALSE(is_in_data_dir("/opt/Morvane/Textures/oak.jpg"));
    // A path outside the data directory falls back to its bare file name.
    EXPECT_EQ(relative_to_data_dir("/home/me/Pictures/oak.jpg"), "oak.jpg");
    read_process_directories();
}

TEST(Text, FormatHandlesLongOutput) {
    const std::string long_text(100000, 'x');
    // All 100000 characters plus '!' must come through, so the output is not cut at a fixed buffer
    // length.
    EXPECT_EQ(format("%s!", long_text.c_str()).size(), 100001u);
    EXPECT_EQ(format("%.17g", 0.1), "0.10000000000000001");
}

}  // namespace
}  // namespace tess::test
