// Enumerator names in both directions beyond the round trips of
// text_forms_test.cpp: the stream insertion's width and state, the
// whole-text stream extraction, and the one fatal report that a text naming
// no enumerator makes through the diagnostics library.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/report_recorder.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

using namespace std::string_literals;

// Routes every diagnostics report of the test into `reports_` instead of
// standard error, and puts the previous handler back afterwards.
class ReportRecordingTest : public ::testing::Test {
 protected:
  printqualitysettings_test::ReportRecorder recorder_;
  std::vector<printqualitysettings_test::RecordedReport>& reports_ =
      recorder_.reports();
};

using printqualitysettings_test::ExpectedTexts;

// What each type must show, written out here rather than taken from the
// library, with the report's message up to its argument.
template <typename E>
struct Expected : ExpectedTexts<E> {
  static constexpr std::string_view kMessagePrefix =
      ExpectedTexts<E>::kFormat.substr(
          0, ExpectedTexts<E>::kFormat.size() - std::string_view("%s").size());
};

// Texts chosen by hand that resemble a name of the type (a prefix or an
// extension of one of its names, a near spelling) and must still name
// nothing. Every type also meets the generic ones of TextsNamingNothing.
template <typename E>
struct NearMisses {
  static constexpr std::array<std::string_view, 0> kTexts{};
};

template <>
struct NearMisses<pqs::BlackpointCompensation> {
  static constexpr std::array<std::string_view, 3> kTexts{{
      "BLACKPOINTCOMPENSATION_",
      "BLACKPOINTCOMPENSATION",
      "BLACKPOINTCOMPENSATION_ADOBE_KIV",
  }};
};

template <>
struct NearMisses<pqs::ImageMoireReduction> {
  static constexpr std::array<std::string_view, 3> kTexts{{
      "IMAGEMOIREREDUCTION_STRONGE",
      "IMAGEMOIREREDUCTION_STRONGERR",
      "IMAGEMOIREREDUCTION_STRONGEST",
  }};
};

template <>
struct NearMisses<pqs::ForceBlackOverprint> {
  static constexpr std::array<std::string_view, 5> kTexts{{
      "FORCEBLACKOVERPRINT_TEXT_",
      "FORCEBLACKOVERPRINT_TEXT_AND",
      "FORCEBLACKOVERPRINT_TEXT_AND_GRAPHIC",
      "FORCEBLACKOVERPRINT_OFF",
      "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT",
  }};
};

template <>
struct NearMisses<pqs::OverruleEmbeddedProfileIntent> {
  static constexpr std::array<std::string_view, 3> kTexts{{
      "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE",
      "OVERRULEEMBEDDEDPROFILEINTENT_RENDERINGINTENT",
      "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENTS",
  }};
};

template <>
struct NearMisses<pqs::RenderingIntent> {
  static constexpr std::array<std::string_view, 3> kTexts{{
      "RENDERINGINTENT_ABSOLUT",
      "RENDERINGINTENT_ABSOLUTEE",
      "RENDERINGINTENT_",
  }};
};

// Every name of every type other than E.
template <typename E, typename... Other>
std::vector<std::string> NamesOfOtherTypes(std::tuple<Other...>*) {
  std::vector<std::string> names;
  const auto add = [&names](const auto& named_list) {
    for (const auto& named : named_list) names.emplace_back(named.name);
  };
  ((std::is_same_v<E, Other> ? void() : add(ExpectedTexts<Other>::kNamed)),
   ...);
  return names;
}

std::string Lowercase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// Every text of type E that must make a report: the near misses, the type's
// name, its numbers, the other types' names, each of its names bent slightly
// (case, white space, a letter less or more, a NUL before or after it, two
// names), and texts that no type names.
template <typename E>
std::vector<std::string> TextsNamingNothing() {
  std::vector<std::string> texts = {
      ""s,
      " "s,
      "\n"s,
      "\0"s,
      "%s %n %x"s,
      "\x80\xff\xfe"s,
      std::string(Expected<E>::kUnknown),
      std::string(4096, 'A'),
  };
  for (const std::string_view text : NearMisses<E>::kTexts) {
    texts.emplace_back(text);
  }
  // The type's own name, and its enumerators' numbers as digits.
  const std::string_view unknown = Expected<E>::kUnknown;
  texts.emplace_back(unknown.substr(unknown.find(' ') + 1));
  for (std::size_t number = 0; number <= Expected<E>::kNamed.size(); ++number) {
    texts.push_back(std::to_string(number));
  }
  for (std::string& name : NamesOfOtherTypes<E>(
           static_cast<printqualitysettings_test::SettingsTypes<std::tuple>*>(
               nullptr))) {
    texts.push_back(std::move(name));
  }
  for (const auto& named : Expected<E>::kNamed) {
    const std::string name(named.name);
    texts.push_back(Lowercase(name));
    texts.push_back(Lowercase(name.substr(0, 1)) + name.substr(1));
    texts.push_back(" " + name);
    texts.push_back(name + " ");
    texts.push_back(name + "\n");
    texts.push_back(name + "\r\n");
    texts.push_back("\t" + name);
    texts.push_back(name.substr(0, name.size() - 1));
    texts.push_back(name + "S");
    texts.push_back(name + "\0"s);
    texts.push_back("\0"s + name);
    texts.push_back(name + " " + name);
    texts.push_back(name + name);
  }
  return texts;
}

// A visible form of a text for failure messages: NUL and other control or
// high bytes as \xNN.
std::string Printable(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string result = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 0xf];
    } else {
      result += c;
    }
  }
  if (result.size() > 80) result = result.substr(0, 77) + "...";
  return result + "\"";
}

// The read position of the stream, taken from its buffer so that neither a
// failed state nor the call itself changes anything.
std::streamoff ReadPosition(std::istringstream& stream) {
  return stream.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
}

template <typename E>
class EnumTextTest : public ReportRecordingTest {
 protected:
  using Want = Expected<E>;

  // Checks that exactly one report was made for `text`, with every field the
  // report of type E must carry, then forgets it.
  void ExpectOneReportFor(const std::string& text) {
    ASSERT_EQ(reports_.size(), 1u) << Printable(text);
    const printqualitysettings_test::RecordedReport& report = reports_.front();
    const std::string argument = text.substr(0, text.find('\0'));
    EXPECT_EQ(report.code, 1);
    EXPECT_EQ(report.subcode, 11504);
    EXPECT_EQ(report.format, Want::kFormat);
    EXPECT_EQ(report.argument, argument);
    EXPECT_EQ(report.message, std::string(Want::kMessagePrefix) + argument);
    EXPECT_EQ(report.file, "src\\printqualitysettings_toString");
    EXPECT_EQ(report.line, Want::kLine);
    EXPECT_EQ(report.function, "kiv::iface::printqualitysettings::FromString");
    EXPECT_EQ(report.component, "PRINTQUALITYSETTINGS");
    reports_.clear();
  }
};

using AllEnums = printqualitysettings_test::SettingsTypes<::testing::Types>;

// Names the typed cases after the type rather than its index.
struct EnumTypeName {
  template <typename E>
  static std::string GetName(int) {
    std::string unknown(Expected<E>::kUnknown);
    return unknown.substr(unknown.find(' ') + 1);
  }
};
TYPED_TEST_SUITE(EnumTextTest, AllEnums, EnumTypeName);

// Width, fill and adjustment apply as to any text; the width is used up.
TYPED_TEST(EnumTextTest, InsertionPadsToWidthAndResetsIt) {
  struct Case {
    const char* label;
    std::ios_base::fmtflags adjustment;
    bool pad_after;
  };
  const Case kCases[] = {
      {"no adjustment flag", std::ios_base::fmtflags{}, false},
      {"right", std::ios_base::right, false},
      {"internal", std::ios_base::internal, false},
      {"left", std::ios_base::left, true},
  };
  const auto count =
      static_cast<std::int32_t>(TestFixture::Want::kNamed.size());
  const TypeParam values[] = {TestFixture::Want::kNamed.front().value,
                              TestFixture::Want::kNamed.back().value,
                              static_cast<TypeParam>(count)};
  for (const Case& row : kCases) {
    for (const TypeParam value : values) {
      std::ostringstream unpadded;
      unpadded << value;
      const std::string text = unpadded.str();

      std::ostringstream stream;
      stream.setf(row.adjustment, std::ios_base::adjustfield);
      stream.fill('*');
      stream.width(static_cast<std::streamsize>(text.size() + 6));
      stream << value;
      EXPECT_EQ(stream.width(), 0) << row.label;
      stream << value;
      const std::string padding(6, '*');
      EXPECT_EQ(stream.str(),
                (row.pad_after ? text + padding : padding + text) + text)
          << row.label;
    }
  }
}

TYPED_TEST(EnumTextTest, InsertionNarrowerThanTextIsNotCut) {
  for (const auto& named : TestFixture::Want::kNamed) {
    std::ostringstream stream;
    stream.width(3);
    stream << named.value;
    EXPECT_EQ(stream.str(), named.name);
    EXPECT_EQ(stream.width(), 0);
  }
}

TYPED_TEST(EnumTextTest, InsertionIntoFailedStreamWritesNothing) {
  std::ostringstream stream;
  stream.setstate(std::ios_base::failbit);
  std::ostream& returned = stream << TestFixture::Want::kNamed.back().value;
  EXPECT_EQ(&returned, &stream);
  EXPECT_EQ(stream.str(), "");
  EXPECT_TRUE(stream.fail());
  EXPECT_TRUE(this->reports_.empty());
}

TYPED_TEST(EnumTextTest, FromStringReportsTextNamingNothingOnce) {
  for (const std::string& text : TextsNamingNothing<TypeParam>()) {
    SCOPED_TRACE(Printable(text));
    EXPECT_EQ(pqs::FromString<TypeParam>(text), TestFixture::Want::kZero);
    this->ExpectOneReportFor(text);
  }
}

// TryFromString declines, without a report, every text FromString reports.
TYPED_TEST(EnumTextTest, TryFromStringYieldsNoneWhereFromStringReports) {
  for (const std::string& text : TextsNamingNothing<TypeParam>()) {
    EXPECT_EQ(pqs::TryFromString<TypeParam>(text), std::nullopt)
        << Printable(text);
  }
  EXPECT_TRUE(this->reports_.empty());
}

// Every byte of a name counts: the name with one byte changed, dropped or
// added, at each position in turn, names nothing (unless it happens to be
// another name of the type) and makes one report.
TYPED_TEST(EnumTextTest, FromStringRefusesEveryOneByteEditOfAName) {
  const auto& named_list = TestFixture::Want::kNamed;
  for (const auto& named : named_list) {
    const std::string name(named.name);
    struct Edit {
      std::string how;
      std::string text;
    };
    std::vector<Edit> edits;
    for (std::size_t at = 0; at <= name.size(); ++at) {
      const std::string where = " at " + std::to_string(at);
      if (at < name.size()) {
        std::string changed = name;
        changed[at] = static_cast<char>(changed[at] ^ 0x20);
        edits.push_back({"changed" + where, changed});
        edits.push_back({"dropped" + where, std::string(name).erase(at, 1)});
      }
      edits.push_back({"added" + where, std::string(name).insert(at, 1, 'E')});
    }
    for (const Edit& edit : edits) {
      SCOPED_TRACE(name + ": one byte " + edit.how + ", " +
                   Printable(edit.text));
      const auto other = std::find_if(
          named_list.begin(), named_list.end(),
          [&](const auto& candidate) { return candidate.name == edit.text; });
      if (other != named_list.end()) {
        EXPECT_EQ(pqs::FromString<TypeParam>(edit.text), other->value);
        EXPECT_TRUE(this->reports_.empty());
        continue;
      }
      EXPECT_EQ(pqs::FromString<TypeParam>(edit.text),
                TestFixture::Want::kZero);
      this->ExpectOneReportFor(edit.text);
    }
  }
}

// The extraction converts str(), the whole text, and leaves the stream as
// it was: the read position, the state flags, and so the next extraction.
TYPED_TEST(EnumTextTest, ExtractionConvertsWholeTextAndLeavesStreamAlone) {
  for (const auto& named : TestFixture::Want::kNamed) {
    SCOPED_TRACE(named.name);
    std::istringstream stream{std::string(named.name)};
    for (int round = 0; round < 2; ++round) {
      auto value = static_cast<TypeParam>(-1);
      std::istream& returned = stream >> value;
      EXPECT_EQ(&returned, &stream);
      EXPECT_EQ(value, named.value);
      EXPECT_EQ(ReadPosition(stream), 0);
      EXPECT_EQ(stream.rdstate(), std::ios_base::goodbit);
    }
  }
  EXPECT_TRUE(this->reports_.empty());
}

TYPED_TEST(EnumTextTest, ExtractionAfterPartialReadStillConvertsWholeText) {
  for (const auto& named : TestFixture::Want::kNamed) {
    SCOPED_TRACE(named.name);
    std::istringstream stream{std::string(named.name)};
    char first_five[5];
    ASSERT_TRUE(stream.read(first_five, sizeof first_five));
    auto value = static_cast<TypeParam>(-1);
    stream >> value;
    EXPECT_EQ(value, named.value);
    EXPECT_EQ(ReadPosition(stream), 5);
    EXPECT_EQ(stream.rdstate(), std::ios_base::goodbit);
  }
  EXPECT_TRUE(this->reports_.empty());
}

TYPED_TEST(EnumTextTest, ExtractionConvertsStreamInAnyStateAndKeepsState) {
  const std::ios_base::iostate kStates[] = {
      std::ios_base::failbit, std::ios_base::eofbit,
      std::ios_base::failbit | std::ios_base::eofbit, std::ios_base::badbit};
  for (const auto& named : TestFixture::Want::kNamed) {
    for (const std::ios_base::iostate state : kStates) {
      SCOPED_TRACE(::testing::Message() << named.name << ", state " << state);
      std::istringstream stream{std::string(named.name)};
      stream.setstate(state);
      auto value = static_cast<TypeParam>(-1);
      stream >> value;
      EXPECT_EQ(value, named.value);
      EXPECT_EQ(stream.rdstate(), state);
      EXPECT_EQ(ReadPosition(stream), 0);
    }
  }
  EXPECT_TRUE(this->reports_.empty());
}

TYPED_TEST(EnumTextTest, ExtractionOfTextNamingNothingReportsAndStoresZero) {
  const std::string name(TestFixture::Want::kNamed.back().name);
  const std::string kTexts[] = {"", name + "\n", name + " " + name, " " + name};
  for (const std::string& text : kTexts) {
    SCOPED_TRACE(Printable(text));
    std::istringstream stream{text};
    TypeParam value = TestFixture::Want::kNamed.back().value;
    stream >> value;
    EXPECT_EQ(value, TestFixture::Want::kZero);
    EXPECT_EQ(stream.rdstate(), std::ios_base::goodbit);
    EXPECT_EQ(ReadPosition(stream), 0);
    this->ExpectOneReportFor(text);
  }
}

}  // namespace
