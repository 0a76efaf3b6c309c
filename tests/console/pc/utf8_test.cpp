/*
 * Checks the UTF-8 decoding that the PC character set code offers. One function takes a single
 * character off the front of a view, the other turns a whole text into characters or refuses it
 * all. The last test sends all 256 PC codes through the encoder and back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/pc/cp437.h"

namespace quarvel::console {
namespace {

struct Utf8Case {
  std::string name;
  std::string bytes;
  std::optional<char32_t> character;  // nullopt: not UTF-8, nothing taken
};

class TakeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

// The added "z" shows where the view stops: only "z" is left after a good character, and the whole
// text after a bad one.
TEST_P(TakeUtf8Test, TakesOneWholeCharacterOrNothing) {
  const std::string text = GetParam().bytes + "z";
  std::string_view rest = text;
  EXPECT_EQ(TakeUtf8(rest), GetParam().character);
  EXPECT_EQ(rest, GetParam().character ? "z" : std::string_view(text));
}

// The overlong cases would spell "A" and "/" in more bytes than needed. The surrogate would be
// U+D800, and the one beyond Unicode U+110000.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TakeUtf8Test,
    ::testing::Values(Utf8Case{"ascii", "A", U'A'}, Utf8Case{"two_bytes", "\xC3\xA9", U'\u00E9'},
                      Utf8Case{"three_bytes", "\xE2\x95\x94", U'\u2554'},
                      Utf8Case{"four_bytes", "\xF0\x9F\x8E\xB5", U'\U0001F3B5'},
                      Utf8Case{"overlong", "\xC1\x81", std::nullopt},
                      Utf8Case{"overlong_three", "\xE0\x80\xAF", std::nullopt},
                      Utf8Case{"surrogate", "\xED\xA0\x80", std::nullopt},
                      Utf8Case{"beyond_unicode", "\xF4\x90\x80\x80", std::nullopt},
                      Utf8Case{"lone_continuation", "\x80", std::nullopt},
                      Utf8Case{"continuation_missing", "\xE2\x95", std::nullopt}),
    [](const auto& param_info) { return param_info.param.name; });

// Empty text gives an empty string, not nullopt. One sequence cut short refuses the whole text,
// even the "ok " before it.
TEST(DecodeUtf8Test, IsEveryCharacterOrNothing) {
  EXPECT_EQ(DecodeUtf8("\xE2\x99\xAB ok"), U"\u266B ok");
  EXPECT_EQ(DecodeUtf8(""), U"");
  EXPECT_EQ(DecodeUtf8("ok \xE2\x99"), std::nullopt);  // cut at the end
}

TEST(DecodeUtf8Test, ReadsWhatAppendUtf8Writes) {
  std::string text;
  for (int code = 0; code < 256; ++code)
    AppendUtf8(text, Cp437ToUnicode(static_cast<uint8_t>(code)));
  const std::optional<std::u32string> characters = DecodeUtf8(text);
  ASSERT_TRUE(characters);
  // Exactly one character for each code, so the index below is the code itself.
  ASSERT_EQ(characters->size(), 256u);
  for (int code = 0; code < 256; ++code) {
    EXPECT_EQ((*characters)[code], Cp437ToUnicode(static_cast<uint8_t>(code))) << code;
  }
}

}  // namespace
}  // namespace quarvel::console
