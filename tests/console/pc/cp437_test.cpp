#include "console/pc/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace quarvel::console {
namespace {

// UTF-8 text and the PC characters it stands for: both ways.
TEST(Cp437TextTest, Utf8AndPcCharactersTurnIntoEachOther) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"SAMPLE", "SAMPLE"},
      {"caf\xC3\xA9", "caf\x82"},          // café
      {"\xC3\x89T\xC3\x89", "\x90T\x90"},  // ÉTÉ
      {"Stra\xC3\x9F"
       "e",
       "Stra\xE1"
       "e"},                                         // Straße
      {"\xC3\xB1\xC3\x91\xC2\xA3", "\xA4\xA5\x9C"},  // ñÑ£
      {"\xE2\x96\x91\xE2\x95\x94", "\xB0\xC9"},      // ░╔
      {"\xE2\x98\xBA", "\x01"},                      // ☺, the glyph of code 1
  };
  for (const auto& [utf8, cp437] : cases) {
    EXPECT_EQ(Utf8ToCp437(utf8), cp437) << utf8;
    EXPECT_EQ(Cp437ToUtf8(cp437), utf8) << utf8;
  }
}

// A character the PC lacks, and bytes that are not UTF-8, become "?", which DOS refuses in a
// name.
TEST(Cp437TextTest, WhatThePcLacksBecomesAQuestionMark) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Dvo\xC5\x99\xC3\xA1k", "Dvo?\xA0k"},  // ř is missing, á is there
      {"\xE2\x82\xAC", "?"},                  // €
      {"\xF0\x9F\x98\x80x", "?x"},            // an emoji
      {"a\xFF"
       "b",
       "a?b"},        // not UTF-8
      {"\xC3", "?"},  // cut short
      {"\xE2\x82"
       "A",
       "??A"},
  };
  for (const auto& [utf8, cp437] : cases) EXPECT_EQ(Utf8ToCp437(utf8), cp437) << utf8;
}

}  // namespace
}  // namespace quarvel::console
