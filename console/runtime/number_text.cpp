#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"

namespace quarvel::console {
namespace {

constexpr int kSignificantDigits = 7;
// What BASIC answers for an overflow in single precision.
constexpr double kLargestSingle = 1.701412e38;

// A magnitude rounded to seven significant digits: the digits without trailing zeros and
// the power of ten of the first one.
struct Rounded {
  std::string digits;
  int exponent = 0;
};

Rounded RoundToSignificant(double magnitude) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, magnitude);
  Rounded rounded;
  const char* p = text;
  // Every character but the digits is the decimal point, which is the locale's own.
  for (; *p != 'e'; ++p) {
    if (std::isdigit(static_cast<unsigned char>(*p))) rounded.digits.push_back(*p);
  }
  rounded.exponent = std::atoi(p + 1);
  while (rounded.digits.size() > 1 && rounded.digits.back() == '0') rounded.digits.pop_back();
  return rounded;
}

std::string FixedForm(const std::string& digits, int exponent) {
  if (exponent < 0) return "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string ExponentForm(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + power;
}

}  // namespace

std::string Console::NumberText(double value) {
  if (std::isnan(value)) value = 0;
  if (std::isinf(value)) value = std::copysign(kLargestSingle, value);
  const std::string sign = value < 0 ? "-" : " ";
  if (value == 0) return " 0";
  const auto [digits, exponent] = RoundToSignificant(std::fabs(value));
  // Fixed notation while it needs no more than seven digits, leading zeros included.
  const int leading_zeros = exponent < 0 ? -exponent - 1 : 0;
  const bool fixed = exponent < kSignificantDigits &&
                     leading_zeros + static_cast<int>(digits.size()) <= kSignificantDigits;
  return sign + (fixed ? FixedForm(digits, exponent) : ExponentForm(digits, exponent));
}

}  // namespace quarvel::console
