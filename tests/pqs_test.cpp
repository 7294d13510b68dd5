// The pqs command line, run in-process with string streams: what each
// command prints, its exit status, and the one-line error for bad input.

#include "pqs/pqs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iomanip>
#include <iterator>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "pqs/typed_lines.h"
#include "printqualitysettings/text.h"
#include "printqualitysettings/version.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace {

using kiv::iface::printqualitysettings::tools::kExitBadInput;
using kiv::iface::printqualitysettings::tools::kExitOk;
using kiv::iface::printqualitysettings::tools::kExitUsage;
using kiv::iface::printqualitysettings::tools::RunPqs;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunCommand(const std::vector<std::string>& args,
                   const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunPqs(args, in, out, err);
  return {status, out.str(), err.str()};
}

std::string Describe(const std::vector<std::string>& args) {
  std::string text = "pqs";
  for (const std::string& arg : args) text += " [" + arg + "]";
  return text;
}

// A run that succeeds prints nothing on standard error; one that fails
// prints exactly one line starting "pqs: ".
void ExpectErrorStream(const Outcome& outcome, const std::string& part) {
  if (outcome.status == kExitOk) {
    EXPECT_EQ(outcome.err, "");
    return;
  }
  EXPECT_EQ(outcome.err.rfind("pqs: ", 0), 0u) << outcome.err;
  EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1)
      << outcome.err;
  EXPECT_EQ(outcome.err.back(), '\n');
  EXPECT_NE(outcome.err.find(part), std::string::npos)
      << "wanted \"" << part << "\" in: " << outcome.err;
}

// One run of pqs: its arguments and standard input, and what it must give.
struct Case {
  std::vector<std::string> args;
  std::string input;     // standard input
  std::string out;       // the whole standard output
  int status;            // the exit status
  std::string err_part;  // a part of the error line; "" when none

  Case In(std::string text) && {
    input = std::move(text);
    return std::move(*this);
  }
  // For a run that fails: what it printed before it failed.
  Case Out(std::string text) && {
    out = std::move(text);
    return std::move(*this);
  }
};

// A run that succeeds and prints `out`.
Case Ok(std::vector<std::string> args, std::string out) {
  return {std::move(args), "", std::move(out), kExitOk, ""};
}

// A run that exits with `status`, printing nothing, and an error line that
// holds `err_part`.
Case Bad(std::vector<std::string> args, int status, std::string err_part) {
  return {std::move(args), "", "", status, std::move(err_part)};
}

namespace oracle = printqualitysettings_test;
using Enumerations = oracle::SettingsTypes<std::tuple>;

// The name of the enumeration E, from the oracle's "unknown E".
template <typename E>
std::string NameOfType() {
  constexpr std::string_view kUnknown = oracle::ExpectedTexts<E>::kUnknown;
  return std::string(kUnknown.substr(kUnknown.find(' ') + 1));
}

template <typename... E>
std::vector<std::string> TypeNames(std::tuple<E...>*) {
  return {NameOfType<E>()...};
}

// The names of E's enumerators in their order, `separator` between them.
template <typename E>
std::string EnumeratorNames(const std::string& separator) {
  std::string names;
  for (const auto& named : oracle::ExpectedTexts<E>::kNamed) {
    names += (names.empty() ? "" : separator) + std::string(named.name);
  }
  return names;
}

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const Outcome outcome = RunCommand(c.args, c.input);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    ExpectErrorStream(outcome, c.err_part);
  }
}

// What pqs list prints for E: "RenderingIntent\n  0
// RENDERINGINTENT_PERCEPTUAL\n ... any other number: unknown
// RenderingIntent\n".
template <typename E>
std::string ListingOf() {
  using Texts = oracle::ExpectedTexts<E>;
  std::string text = NameOfType<E>() + "\n";
  for (const auto& named : Texts::kNamed) {
    text += "  " + std::to_string(static_cast<int>(named.value)) + " " +
            std::string(named.name) + "\n";
  }
  return text + "  any other number: " + std::string(Texts::kUnknown) + "\n";
}

// Each enumeration's listing, a blank line between.
template <typename... E>
std::string Listing(std::tuple<E...>*) {
  std::string text;
  ((text += (text.empty() ? "" : "\n") + ListingOf<E>()), ...);
  return text;
}

TEST(PqsListTest, PrintsEveryEnumerationInItsFixedOrder) {
  ExpectCases({Ok({"list"}, Listing(static_cast<Enumerations*>(nullptr)))});
}

TEST(PqsEncodeTest, PrintsTheWireBytesOfEveryType) {
  ExpectCases({
      // The message of three values, back to back with no tags.
      Ok({"encode", "int", "5", "string", "ab", "bool", "true"},
         "05 00 00 00 02 00 00 00 61 62 01\n"),
      // Enumerations by name and by any 32-bit number.
      Ok({"encode", "BlackpointCompensation", "BLACKPOINTCOMPENSATION_KIV"},
         "02 00 00 00\n"),
      Ok({"encode", "ImageMoireReduction", "IMAGEMOIREREDUCTION_STRONGER"},
         "03 00 00 00\n"),
      Ok({"encode", "ForceBlackOverprint", "FORCEBLACKOVERPRINT_TEXT"},
         "01 00 00 00\n"),
      Ok({"encode", "OverruleEmbeddedProfileIntent",
          "OVERRULEEMBEDDEDPROFILEINTENT_OFF"},
         "00 00 00 00\n"),
      Ok({"encode", "RenderingIntent", "RENDERINGINTENT_ABSOLUTE",
          "RenderingIntent", "16", "RenderingIntent", "-1", "RenderingIntent",
          "-2147483648", "RenderingIntent", "2147483647"},
         "03 00 00 00 10 00 00 00 FF FF FF FF 00 00 00 80 FF FF FF 7F\n"),
      Ok({"encode", "bool", "true", "bool", "false", "bool", "1", "bool", "0"},
         "01 00 01 00\n"),
      Ok({"encode", "uchar", "0", "uchar", "200", "uchar", "255"},
         "00 C8 FF\n"),
      Ok({"encode", "int", "258", "int", "-2", "int", "-2147483648"},
         "02 01 00 00 FE FF FF FF 00 00 00 80\n"),
      Ok({"encode", "longlong", "4294967296", "longlong", "-1"},
         "00 00 00 00 01 00 00 00 FF FF FF FF FF FF FF FF\n"),
      Ok({"encode", "longlong", "-9223372036854775808"},
         "00 00 00 00 00 00 00 80\n"),
      Ok({"encode", "double", "1.0", "double", "-0", "double", "0.1"},
         "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 80 "
         "9A 99 99 99 99 99 B9 3F\n"),
      Ok({"encode", "double", "inf", "double", "-inf", "double", "2e-3"},
         "00 00 00 00 00 00 F0 7F 00 00 00 00 00 00 F0 FF "
         "FC A9 F1 D2 4D 62 60 3F\n"),
      // Below the least double: zero with its sign; a subnormal as it is.
      Ok({"encode", "double", "1e-400", "double", "-1e-400", "double",
          "4.9e-324"},
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80 "
         "01 00 00 00 00 00 00 00\n"),
      Ok({"encode", "string", ""}, "00 00 00 00\n"),
      // A text is taken byte for byte: backslashes stay, NUL and high bytes
      // travel.
      Ok({"encode", "string", std::string("a\0\\n\xC3\xA9", 6)},
         "06 00 00 00 61 00 5C 6E C3 A9\n"),
  });
}

// Each enumeration at its enumerator count, the least number that names
// none: the type list, the message as hex, and what decode prints, plain
// ("unknown E (N)") and typed ("E N").
struct AtCount {
  std::string types;
  std::string hex;
  std::string shown;
  std::string typed;
};

template <typename... E>
AtCount EnumerationsAtTheirCount(std::tuple<E...>*) {
  AtCount at;
  const auto add = [&at](const std::string& name, std::size_t count) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02X000000 ", static_cast<unsigned>(count));
    at.types += (at.types.empty() ? "" : ",") + name;
    at.hex += hex;
    at.shown += "unknown " + name + " (" + std::to_string(count) + ")\n";
    at.typed += name + " " + std::to_string(count) + "\n";
  };
  (add(NameOfType<E>(), std::size(oracle::ExpectedTexts<E>::kNamed)), ...);
  return at;
}

TEST(PqsDecodeTest, PrintsOneValueALine) {
  const AtCount at_count =
      EnumerationsAtTheirCount(static_cast<Enumerations*>(nullptr));
  ExpectCases({
      Ok({"decode", "int,string,bool", "05 00 00 00 02 00 00 00 61 62 01"},
         "5\n\"ab\"\n1\n"),
      // From standard input, in either case, with white space between bytes
      // anywhere, or none.
      Ok({"decode", "int,string,bool"}, "5\n\"ab\"\n1\n")
          .In("05000000\n\t02 00 00 00\r\n6162 01\n"),
      Ok({"decode", "longlong"}, "9223372036854775807\n")
          .In("ff ff ff ff FF FF FF 7f"),
      Ok({"decode",
          "BlackpointCompensation,ImageMoireReduction,ForceBlackOverprint,"
          "OverruleEmbeddedProfileIntent,RenderingIntent",
          "01000000 02000000 03000000 02000000 00000000"},
         "BLACKPOINTCOMPENSATION_ADOBE\n"
         "IMAGEMOIREREDUCTION_STRONG\n"
         "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT\n"
         "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT\n"
         "RENDERINGINTENT_PERCEPTUAL\n"),
      // Numbers outside an enumeration's list, with the number beside them.
      Ok({"decode",
          "RenderingIntent,ImageMoireReduction,BlackpointCompensation",
          "10000000 FFFFFFFF 00000080"},
         "unknown RenderingIntent (16)\n"
         "unknown ImageMoireReduction (-1)\n"
         "unknown BlackpointCompensation (-2147483648)\n"),
      // The first number past the list names nothing.
      Ok({"decode", at_count.types, at_count.hex}, at_count.shown),
      // Any byte but 00 is true.
      Ok({"decode", "bool,bool,bool", "01 00 02"}, "1\n0\n1\n"),
      // A uchar as its number, not as a raw character.
      Ok({"decode", "uchar,uchar,uchar", "41 00 C8"}, "65\n0\n200\n"),
      Ok({"decode", "int,int", "00 00 00 80 FF FF FF 7F"},
         "-2147483648\n2147483647\n"),
      Ok({"decode", "double,double,double,double,double,double",
          "000000000000F03F 0000000000000080 9A9999999999B93F "
          "000000000000F87F 0000000000000440 000000000000F07F"},
         "1\n-0\n0.1\nnan\n2.5\ninf\n"),
      Ok({"decode", "double", "00 00 00 00 80 84 2E 41"}, "1e+06\n"),
      // Texts quoted, with every byte outside printable ASCII escaped.
      Ok({"decode", "string,string",
          "00000000 0C000000 61 00 22 5C 0A 09 0D 1F 7F C3 A9 7E"},
         "\"\"\n\"a\\x00\\\"\\\\\\n\\t\\r\\x1F\\x7F\\xC3\\xA9~\"\n"),
  });
}

TEST(PqsDecodeTest, ReadsStandardInputAcrossItsReadChunks) {
  // The first byte's digits lie on both sides of the reader's 4096-byte
  // chunks; a long text follows, one byte pair a line.
  std::string input(4095, ' ');
  input += "05 00 00 00\n";
  const std::string text(10000, 'x');
  input += "10 27 00 00\n";
  for (std::size_t i = 0; i < text.size(); ++i) input += "78\n";
  ExpectCases(
      {Ok({"decode", "int,string"}, "5\n\"" + text + "\"\n").In(input)});
}

// Encoding values and decoding the printed hex gives the values' text forms.
TEST(PqsRoundTripTest, DecodeReadsWhatEncodePrints) {
  struct RoundTrip {
    std::vector<std::string> values;  // TYPE VALUE pairs
    std::string shown;                // what decode prints
  };
  const RoundTrip round_trips[] = {
      {{"int", "5", "string", "ab", "bool", "true"}, "5\n\"ab\"\n1\n"},
      {{"RenderingIntent", "RENDERINGINTENT_SATURATION", "ForceBlackOverprint",
        "7", "OverruleEmbeddedProfileIntent",
        "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT", "ImageMoireReduction",
        "IMAGEMOIREREDUCTION_OFF", "BlackpointCompensation", "-3"},
       "RENDERINGINTENT_SATURATION\n"
       "unknown ForceBlackOverprint (7)\n"
       "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT\n"
       "IMAGEMOIREREDUCTION_OFF\n"
       "unknown BlackpointCompensation (-3)\n"},
      {{"uchar", "255", "bool", "false", "longlong", "-9223372036854775808",
        "double", "-1.5", "double", "0.00001", "string", ""},
       "255\n0\n-9223372036854775808\n-1.5\n1e-05\n\"\"\n"},
      {{"string", "tab\there", "int", "-42"}, "\"tab\\there\"\n-42\n"},
  };
  for (const RoundTrip& round_trip : round_trips) {
    std::vector<std::string> encode = {"encode"};
    encode.insert(encode.end(), round_trip.values.begin(),
                  round_trip.values.end());
    SCOPED_TRACE(Describe(encode));
    std::string types;
    for (std::size_t i = 0; i < round_trip.values.size(); i += 2) {
      types += (i == 0 ? "" : ",") + round_trip.values[i];
    }
    const Outcome encoded = RunCommand(encode);
    ASSERT_EQ(encoded.status, kExitOk) << encoded.err;
    const Outcome decoded = RunCommand({"decode", types}, encoded.out);
    EXPECT_EQ(decoded.status, kExitOk) << decoded.err;
    EXPECT_EQ(decoded.out, round_trip.shown);
  }
}

TEST(PqsErrorTest, BadValuesAndTypesAreRejectedBeforeAnythingIsPrinted) {
  ExpectCases({
      // An unknown type is a wrong command line.
      Bad({"encode", "Intent", "1"}, kExitUsage,
          "value 1: unknown type \"Intent\"; the types are "
          "BlackpointCompensation, ImageMoireReduction"),
      Bad({"encode", "int", "1", "String", "a"}, kExitUsage,
          "value 2: unknown type \"String\""),
      // A name of another type, and a name in the wrong case, are no names;
      // the error lists the type's names.
      Bad({"encode", "RenderingIntent", "BLACKPOINTCOMPENSATION_OFF"},
          kExitBadInput,
          "value 1 (RenderingIntent): \"BLACKPOINTCOMPENSATION_OFF\" names no "
          "RenderingIntent: give one of " +
              EnumeratorNames<
                  kiv::iface::printqualitysettings::RenderingIntent>(", ") +
              " or a 32-bit decimal number"),
      Bad({"encode", "ForceBlackOverprint", "forceblackoverprint_text"},
          kExitBadInput,
          "\"forceblackoverprint_text\" names no ForceBlackOverprint"),
      Bad({"encode", "ImageMoireReduction", "IMAGEMOIREREDUCTION_OFF "},
          kExitBadInput,
          "\"IMAGEMOIREREDUCTION_OFF \" names no ImageMoireReduction"),
      Bad({"encode", "RenderingIntent", "2147483648"}, kExitBadInput,
          "\"2147483648\" is out of range: give a name or a decimal number "
          "from "
          "-2147483648 to 2147483647"),
      // Bad text is shown escaped, so the error stays on one line.
      Bad({"encode", "BlackpointCompensation", "a\nb"}, kExitBadInput,
          "\"a\\nb\" names no BlackpointCompensation"),
      Bad({"encode", "int", "2147483648"}, kExitBadInput,
          "value 1 (int): \"2147483648\" is out of range: give a decimal "
          "number "
          "from -2147483648 to 2147483647"),
      Bad({"encode", "int", "12x"}, kExitBadInput,
          "\"12x\" is not a decimal number"),
      Bad({"encode", "int", " 5"}, kExitBadInput,
          "\" 5\" is not a decimal number"),
      Bad({"encode", "int", "+5"}, kExitBadInput,
          "\"+5\" is not a decimal number"),
      Bad({"encode", "int", ""}, kExitBadInput, "\"\" is not a decimal number"),
      Bad({"encode", "int", "0x10"}, kExitBadInput,
          "\"0x10\" is not a decimal number"),
      Bad({"encode", "longlong", "9223372036854775808"}, kExitBadInput,
          "out of range: give a decimal number from -9223372036854775808 to "
          "9223372036854775807"),
      Bad({"encode", "uchar", "256"}, kExitBadInput,
          "value 1 (uchar): \"256\" is out of range: give a decimal number "
          "from "
          "0 to 255"),
      // Below 0 is out of range, as for the signed types.
      Bad({"encode", "uchar", "-1"}, kExitBadInput,
          "value 1 (uchar): \"-1\" is out of range: give a decimal number from "
          "0 to 255"),
      Bad({"encode", "uchar", "A"}, kExitBadInput,
          "\"A\" is not a decimal number from 0 to 255"),
      Bad({"encode", "bool", "yes"}, kExitBadInput,
          "value 1 (bool): \"yes\" is not true, false, 1 or 0"),
      Bad({"encode", "bool", "TRUE"}, kExitBadInput,
          "\"TRUE\" is not true, false, 1 or 0"),
      Bad({"encode", "double", "1.5x"}, kExitBadInput,
          "value 1 (double): \"1.5x\" is not a number"),
      Bad({"encode", "double", "1,5"}, kExitBadInput,
          "\"1,5\" is not a number"),
      Bad({"encode", "double", "1e999"}, kExitBadInput,
          "\"1e999\" is out of the range of a double"),
      Bad({"encode", "double", "-1.8e308"}, kExitBadInput,
          "\"-1.8e308\" is out of the range of a double"),
      // The third value is bad: nothing of the first two is printed.
      Bad({"encode", "int", "1", "int", "2", "bool", "2"}, kExitBadInput,
          "value 3 (bool)"),
      // The types are checked before standard input is read.
      Bad({"decode", "int,Bool"}, kExitUsage, "value 2: unknown type \"Bool\"")
          .In("zz"),
      Bad({"decode", "int,,bool", "00"}, kExitUsage,
          "value 2: empty type name in \"int,,bool\" (see 'pqs decode "
          "--help')"),
      Bad({"decode", "int,", "00"}, kExitUsage, "value 2: empty type name"),
  });
}

// An error line shows at most the first 64 bytes of the text it is about,
// and then its length, wherever the text stands: a value, a type name, an
// option word, a command, a file name, a typed line's word.
TEST(PqsErrorTest, AnErrorQuotesOnlyTheBeginningOfALongText) {
  const std::string nines(1000000, '9');
  const std::string shown_nines =
      "\"" + std::string(64, '9') + "\xE2\x80\xA6\" (1000000 bytes)";
  const std::string letters(1000000, 'x');
  const std::string shown_letters =
      "\"" + std::string(64, 'x') + "\xE2\x80\xA6\" (1000000 bytes)";
  // Escaped bytes count as one each.
  const std::string zeros(100, '\0');
  std::string shown_zeros = "\"";
  for (int i = 0; i < 64; ++i) shown_zeros += "\\x00";
  shown_zeros += "\xE2\x80\xA6\" (100 bytes)";
  // A word or value that a typed line holds no further than its limit.
  const std::string cut_nines =
      "\"" + std::string(64, '9') + "\xE2\x80\xA6\" (more than 64 bytes)";
  const std::string cut_letters =
      "\"" + std::string(64, 'x') + "\xE2\x80\xA6\" (more than 64 bytes)";
  // No VALUE but a text's is longer than 64 bytes.
  const std::string too_long =
      ": a VALUE of any type but string has at most "
      "64 bytes";
  const std::vector<Case> cases = {
      Bad({"encode", "int", nines}, kExitBadInput, shown_nines + too_long),
      Bad({"encode", "longlong", letters}, kExitBadInput,
          shown_letters + too_long),
      Bad({"encode", "double", nines + "x"}, kExitBadInput,
          "(1000001 bytes)" + too_long),
      Bad({"encode", "double", "nan(" + letters + ")"}, kExitBadInput,
          "\"nan(" + std::string(60, 'x') + "\xE2\x80\xA6\" (1000005 bytes)" +
              too_long),
      Bad({"encode", "RenderingIntent", letters}, kExitBadInput,
          shown_letters + too_long),
      Bad({"encode", "bool", zeros}, kExitBadInput, shown_zeros + too_long),
      Bad({"encode", letters, "1"}, kExitUsage,
          "unknown type " + shown_letters + "; the types are"),
      // A TYPE without its VALUE is named as no type first.
      Bad({"encode", "int", "1", letters}, kExitUsage,
          "value 2: unknown type " + shown_letters + "; the types are"),
      Bad({"decode", "int," + letters, "00"}, kExitUsage,
          "value 2: unknown type " + shown_letters),
      Bad({"decode", "int,," + letters, "00"}, kExitUsage,
          "empty type name in \"int,," + std::string(59, 'x') +
              "\xE2\x80\xA6\" (1000005 bytes)"),
      Bad({"decode", "--" + letters, "int"}, kExitUsage,
          "unknown option \"--" + std::string(62, 'x') + "\xE2\x80\xA6\""),
      Bad({letters}, kExitUsage, "unknown command " + shown_letters),
      Bad({"-" + letters}, kExitUsage, "(1000001 bytes)"),
      // Up to 64 bytes a text shows whole; one more and it is cut.
      Bad({"encode", "int", std::string(64, '9')}, kExitBadInput,
          "\"" + std::string(64, '9') + "\" is out"),
      Bad({"encode", "int", std::string(65, '9')}, kExitBadInput,
          "\"" + std::string(64, '9') +
              "\xE2\x80\xA6\" (65 bytes): a VALUE of any type but string has "
              "at most 64 bytes"),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "line 1: unknown type \"" + std::string(64, 'x') + "\";")
          .In(std::string(64, 'x') + " 5\n"),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "line 1: unknown type \"" + std::string(64, 'x') +
              "\xE2\x80\xA6\" (more than 64 bytes);")
          .In(std::string(65, 'x') + " 5\n"),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "line 1: \"" + std::string(64, '1') +
              "\" is neither a type nor OFFSET:LENGTH")
          .In(std::string(64, '1') + " int 5\n"),
      Bad({"encode", "--from", letters}, kExitBadInput,
          "cannot open " + shown_letters + ": "),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "standard input, line 1 (int): " + cut_nines + too_long)
          .In("int " + nines + "\n"),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "standard input, line 1: unknown type " + cut_letters)
          .In(letters + " 5\n"),
      // A word of 64 bytes is read whole.
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "standard input, line 1: unknown type \"" + std::string(64, 'x') +
              "\"; the types are")
          .In(std::string(64, 'x') + " 5\n"),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "line 1: " + cut_nines + " is neither a type nor OFFSET:LENGTH")
          .In(nines + " int 5\n"),
      // Blanks inside a value count; those after it do not.
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "line 1 (int): \"5" + std::string(63, ' ') +
              "\xE2\x80\xA6\" (more than 64 bytes)" + too_long)
          .In("int 5" + std::string(63, ' ') + "6\n"),
  };
  ExpectCases(cases);
  for (const Case& c : cases) {
    const Outcome outcome = RunCommand(c.args, c.input);
    EXPECT_LT(outcome.err.size(), 512u) << outcome.err.substr(0, 512);
  }
}

TEST(PqsErrorTest, BadHexNamesTheCharacterAndWhereItIs) {
  ExpectCases({
      Bad({"decode", "int", "05 00 0g 00"}, kExitBadInput,
          "hex input: \"g\" at line 1, column 8 is not a hex digit"),
      // From standard input the int is printed once its bytes are in.
      Bad({"decode", "int"}, kExitBadInput,
          "hex input: \"\\x01\" at line 3, column 1 is not a hex digit")
          .In("05 00\n00 00\n\x01")
          .Out("5\n"),
      Bad({"decode", "int", "0x05000000"}, kExitBadInput,
          "\"x\" at line 1, column 2 is not a hex digit"),
      // White space may not split a byte.
      Bad({"decode", "int", "0 5 00 00 00"}, kExitBadInput,
          "hex input: white space at line 1, column 2 splits the byte begun at "
          "line 1, column 1"),
      Bad({"decode", "int"}, kExitBadInput,
          "white space at line 1, column 11 splits the byte begun at line 1, "
          "column 10")
          .In("05 00 00 0\n0"),
      // An odd number of digits, after the int's: it is printed first, as
      // from standard input.
      Bad({"decode", "int", "05 00 00 00 0"}, kExitBadInput,
          "hex input ends inside a byte: the digit at line 1, column 13 has no "
          "second digit")
          .Out("5\n"),
  });
}

TEST(PqsErrorTest, BadMessagesNameTheValueAndTheOffset) {
  ExpectCases({
      Bad({"decode", "int", "05 00"}, kExitBadInput,
          "truncated message: value 1 (int) at offset 0 needs 4 bytes, 2 left"),
      Bad({"decode", "bool", ""}, kExitBadInput,
          "truncated message: value 1 (bool) at offset 0 needs 1 byte, 0 left"),
      // The values before the failure are printed.
      Bad({"decode", "int,string,bool", "05 00 00 00 02 00 00 00 61 62"},
          kExitBadInput,
          "truncated message: value 3 (bool) at offset 10 needs 1 byte, 0 left")
          .Out("5\n\"ab\"\n"),
      Bad({"decode", "int,longlong", "05 00 00 00 01 02 03 04 05 06 07"},
          kExitBadInput, "value 2 (longlong) at offset 4 needs 8 bytes, 7 left")
          .Out("5\n"),
      // A text's length field cut short, and a length beyond the message:
      // the read of the text's bytes begins after the length field.
      Bad({"decode", "string", "02 00"}, kExitBadInput,
          "value 1 (string) at offset 0 needs 4 bytes, 2 left"),
      Bad({"decode", "int,string", "05 00 00 00 E8 03 00 00 61 62 63"},
          kExitBadInput,
          "truncated message: value 2 (string) at offset 4 needs 1000 bytes at "
          "offset 8, 3 left")
          .Out("5\n"),
      // The longest length field: more bytes than follow, or, where a
      // std::string holds less (32-bit platforms), more than a text can hold.
      Bad({"decode", "string", "FF FF FF 7F"}, kExitBadInput,
          std::string().max_size() >= 2147483647u
              ? "value 1 (string) at offset 0 needs 2147483647 bytes at "
                "offset 4, 0 left"
              : "value 1 (string) at offset 0: text length 2147483647 on the "
                "wire is longer than the " +
                    std::to_string(std::string().max_size()) +
                    " bytes a text can hold"),
      // The longest text a std::string holds (2^30 - 1 bytes on 32-bit
      // platforms) is waited for.
      Bad({"decode", "string", "FF FF FF 3F"}, kExitBadInput,
          "value 1 (string) at offset 0 needs 1073741823 bytes at offset 4, 0 "
          "left"),
      // A negative length.
      Bad({"decode", "bool,string", "01 FF FF FF FF 61"}, kExitBadInput,
          "bad message: value 2 (string) at offset 1: negative text length -1")
          .Out("1\n"),
      Bad({"decode", "string", "00 00 00 80"}, kExitBadInput,
          "negative text length -2147483648"),
      // Bytes after the last value.
      Bad({"decode", "string", "00 00 00 00 00"}, kExitBadInput,
          "1 byte left over at offset 4 after the last value")
          .Out("\"\"\n"),
  });
}

TEST(PqsUsageTest, AWrongCommandLineIsAUsageError) {
  ExpectCases({
      Bad({}, kExitUsage, "no command given (see 'pqs --help')"),
      Bad({"lists"}, kExitUsage, "unknown command \"lists\""),
      // An argument of pqs's own that begins with "-" is an option.
      Bad({"--list"}, kExitUsage, "unknown option \"--list\""),
      Bad({"-x", "list"}, kExitUsage, "unknown option \"-x\""),
      Bad({"-"}, kExitUsage, "unknown command \"-\""),
      Bad({"list", "RenderingIntent"}, kExitUsage,
          "list takes no arguments (see 'pqs list --help')"),
      Bad({"encode"}, kExitUsage, "(see 'pqs encode --help')"),
      Bad({"encode", "int", "5", "bool"}, kExitUsage,
          "type \"bool\" has no value"),
      // The first fault is named: a TYPE that is no type before a TYPE
      // without its VALUE, and before a bad VALUE.
      Bad({"encode", "foo", "5", "int"}, kExitUsage,
          "value 1: unknown type \"foo\""),
      Bad({"encode", "--", "-b", "int", "5"}, kExitUsage,
          "value 1: unknown type \"-b\""),
      Bad({"encode", "int", "x", "Bool", "1"}, kExitUsage,
          "value 2: unknown type \"Bool\""),
      Bad({"decode"}, kExitUsage, "(see 'pqs decode --help')"),
      Bad({"decode", "int", "05", "00 00 00"}, kExitUsage,
          "at most one HEX argument"),
  });
}

// Each help begins with its usage line; `part` is a part of it, or "".
TEST(PqsUsageTest, HelpAnywhereShowsTheCommandsHelp) {
  const std::string pqs = "Usage: pqs COMMAND [OPTIONS] [ARGUMENTS]\n";
  const std::string decode =
      "Usage: pqs decode [OPTIONS] TYPE[,TYPE...] [HEX]\n";
  const std::string encode =
      "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n";
  const std::string list = "Usage: pqs list\n";
  struct Help {
    std::vector<std::string> args;
    std::string first_line;
    std::string part;
  };
  const Help helps[] = {
      {{"--help"}, pqs, "decode"},
      {{"-h"}, pqs, "longlong, double, string"},
      {{"list", "--help"}, list, "enumeration"},
      {{"encode", "--help"}, encode, "05 00 00 00 02 00 00 00 61 62 01"},
      {{"encode", "-h"}, encode, "a decimal number, 0 to 255"},
      {{"encode", "-h"}, encode, "takes no\nleading \"+\" and no blanks."},
      {{"encode", "-h"}, encode, "string has at most 64 bytes."},
      // Exactly the blanks that hex input takes.
      {{"decode", "-h"}, decode, "(space, tab, \\n, \\r, \\v and \\f)"},
      {{"decode", "--help"}, decode, "standard input"},
      // Before, after or among the command's arguments, whatever they are.
      {{"decode", "int", "--help"}, decode, ""},
      {{"decode", "int", "zz", "-h"}, decode, ""},
      {{"decode", "--offsets", "-h", "--exact"}, decode, ""},
      {{"decode", "--help", "int"}, decode, ""},
      {{"decode", "-h", "int", "05 00 00 00"}, decode, ""},
      {{"decode", "--bogus", "-h"}, decode, ""},
      {{"decode", "-b", "int", "00", "--help"}, decode, ""},
      {{"encode", "int", "5", "bool", "-h"}, encode, ""},
      {{"encode", "-h", "int", "5"}, encode, ""},
      {{"encode", "-b", "--help"}, encode, ""},
      {{"encode", "--from", "-h"}, encode, ""},
      {{"encode", "--offsets", "--help"}, encode, ""},
      {{"list", "-h"}, list, ""},
      {{"list", "extra", "--help"}, list, ""},
      {{"list", "--help", "x"}, list, ""},
      // pqs --help COMMAND is the command's help too.
      {{"--help", "decode"}, decode, ""},
      {{"-h", "encode", "int"}, encode, ""},
      {{"--help", "decode", "--bogus", "x", "y"}, decode, ""},
      {{"--bogus", "encode", "-h"}, encode, ""},
      {{"-b", "decode", "--help"}, decode, ""},
      // With no command named, pqs's own, whatever else stands there.
      {{"--help", "lists"}, pqs, ""},
      {{"--help", "--bogus"}, pqs, ""},
      {{"--bogus", "--help"}, pqs, ""},
      {{"--version", "-h"}, pqs, ""},
      {{"lists", "x", "-h", "--from=y"}, pqs, ""},
  };
  for (const Help& help : helps) {
    SCOPED_TRACE(Describe(help.args));
    const Outcome outcome = RunCommand(help.args);
    EXPECT_EQ(outcome.status, kExitOk);
    EXPECT_EQ(outcome.out.rfind(help.first_line, 0), 0u) << outcome.out;
    EXPECT_NE(outcome.out.find(help.part), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.err, "");
  }
}

// Each help whole, as pqs(1) shows it: each paragraph filled within 72
// columns, its later lines indented as its first line's text begins.
TEST(PqsUsageTest, EveryHelpIsFilledWithin72Columns) {
  ExpectCases({
      Ok({"--help"},
         "Usage: pqs COMMAND [OPTIONS] [ARGUMENTS]\n"
         "  or:  pqs [COMMAND] --help\n"
         "  or:  pqs --version\n"
         "\n"
         "Shows the print-quality settings and their wire form: the bytes "
         "that\n"
         "carry each value in a message, least significant byte first, with "
         "no\n"
         "type tags.\n"
         "\n"
         "Commands:\n"
         "  list    print the enumerations with their numbers and names\n"
         "  encode  print the wire bytes of typed values, as hex or raw\n"
         "  decode  print the values that wire bytes, hex or raw, hold\n"
         "\n"
         "Types:\n"
         "  BlackpointCompensation, ImageMoireReduction, ForceBlackOverprint,\n"
         "  OverruleEmbeddedProfileIntent, RenderingIntent, bool, uchar, int,\n"
         "  longlong, double, string.\n"
         "\n"
         "Options may stand anywhere among a command's arguments, up to a "
         "\"--\";\n"
         "one that takes a value takes the next argument or what follows its "
         "\"=\"\n"
         "(--from=FILE). -h or --help anywhere before a \"--\" shows help, "
         "that of\n"
         "the command if one is named.\n"
         "\n"
         "Options:\n"
         "  -h, --help        show this help\n"
         "      --version     print the printqualitysettings library's "
         "version\n"
         "\n"
         "Exit status:\n"
         "  0  success, the help or the version\n"
         "  1  bad input: a value, hex, message or typed line that cannot be "
         "used,\n"
         "     input that cannot be read, or output that cannot be written\n"
         "  2  a wrong command line: an unknown command, option or TYPE, an "
         "option\n"
         "     without its value, or a wrong number of arguments\n"),
      Ok({"list", "--help"},
         "Usage: pqs list\n"
         "\n"
         "Prints each print-quality enumeration, in its fixed order, with the\n"
         "number and name of every enumerator and the text that any other\n"
         "number shows as.\n"
         "\n"
         "Options:\n"
         "  -h, --help        show this help\n"),
      Ok({"encode", "--help"},
         "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n"
         "       pqs encode [OPTIONS] --from FILE\n"
         "\n"
         "Encodes each VALUE as its TYPE, in order, into one message and "
         "prints\n"
         "the message's bytes as uppercase hex pairs separated by spaces, on "
         "one\n"
         "line. The wire form carries no type tags: decode with the same types "
         "in\n"
         "the same order. A VALUE that begins with \"-\" is a value (-5, "
         "-inf); one\n"
         "that is an option's name is a value after \"--\". A number takes "
         "no\n"
         "leading \"+\" and no blanks. A double's VALUE may be exact, as "
         "decode\n"
         "--exact shows it: encode reads every bit of it. A VALUE of any type "
         "but\n"
         "string has at most 64 bytes.\n"
         "\n"
         "TYPE and its VALUE:\n"
         "  BlackpointCompensation\n"
         "  ImageMoireReduction\n"
         "  ForceBlackOverprint\n"
         "  OverruleEmbeddedProfileIntent\n"
         "  RenderingIntent\n"
         "              an enumerator name or a 32-bit decimal number\n"
         "  bool        true, false, 1 or 0\n"
         "  uchar       a decimal number, 0 to 255\n"
         "  int         a 32-bit decimal number\n"
         "  longlong    a 64-bit decimal number\n"
         "  double      a number (-1.5, 2e-3), inf, nan, nan(0x1)\n"
         "  string      the argument's bytes exactly, no escapes\n"
         "\n"
         "In a typed line of --from, a text's VALUE is quoted as decode shows "
         "it,\n"
         "and every other VALUE is as above.\n"
         "\n"
         "Options:\n"
         "  -b, --binary      write the message's raw bytes, not hex\n"
         "      --from FILE   read the values from FILE (- for standard "
         "input), a\n"
         "                    typed line each, TYPE VALUE, as decode --typed\n"
         "                    prints them; blank lines, lines that begin with "
         "#\n"
         "                    and a leading OFFSET:LENGTH are skipped. A bad "
         "line\n"
         "                    is an error that writes nothing\n"
         "  -h, --help        show this help\n"
         "\n"
         "Examples:\n"
         "  $ pqs encode int 5 string ab bool true\n"
         "  05 00 00 00 02 00 00 00 61 62 01\n"
         "  $ pqs encode -b int 5 string ab bool true > message.bin\n"
         "  $ pqs decode --typed int,bool \"05000000 01\" | pqs encode --from "
         "-\n"
         "  05 00 00 00 01\n"),
      Ok({"decode", "--help"},
         "Usage: pqs decode [OPTIONS] TYPE[,TYPE...] [HEX]\n"
         "\n"
         "Decodes a message holding one value of each TYPE, in that order, "
         "and\n"
         "prints one value a line. HEX is the message's bytes as pairs of hex\n"
         "digits in either case; white space (space, tab, \\n, \\r, \\v and "
         "\\f) may\n"
         "stand between bytes, not inside one. Without HEX, the message is "
         "read\n"
         "from standard input, as hex or, with --binary, as raw bytes, and "
         "each\n"
         "value is printed as soon as its bytes are in. Reading stops once a "
         "byte\n"
         "after the last value is in, but the input is read in blocks: pqs "
         "may\n"
         "have read past the message's end.\n"
         "\n"
         "TYPE and how its value shows:\n"
         "  BlackpointCompensation\n"
         "  ImageMoireReduction\n"
         "  ForceBlackOverprint\n"
         "  OverruleEmbeddedProfileIntent\n"
         "  RenderingIntent\n"
         "              its name, or \"unknown <type> (<number>)\"\n"
         "  bool        1 or 0 (every byte but 00 reads as 1)\n"
         "  uchar       its decimal number\n"
         "  int\n"
         "  longlong    decimal\n"
         "  double      6 significant digits; with --exact, every bit\n"
         "  string      quoted; \\\" \\\\ \\n \\r \\t, \\xHH for other bytes\n"
         "\n"
         "A message that ends before its last value, a negative text length "
         "or\n"
         "bytes left over after the last value is an error; the values "
         "decoded\n"
         "before it are still printed. So is input that cannot be read.\n"
         "\n"
         "Options:\n"
         "  -b, --binary      read raw bytes from standard input, not hex\n"
         "      --offsets     begin each line with the value's offset and "
         "length\n"
         "                    in bytes, as OFFSET:LENGTH and a space\n"
         "      --exact       show a double with every bit: the shortest "
         "number\n"
         "                    that reads back to it, or nan(0xPAYLOAD) with "
         "its\n"
         "                    sign; encode takes either text back as it is\n"
         "      --typed       print each value as a typed line, TYPE VALUE, "
         "that\n"
         "                    encode --from reads back to the same bytes: a "
         "double\n"
         "                    exactly, a text quoted, an enumeration value "
         "that\n"
         "                    names nothing as its number\n"
         "  -h, --help        show this help\n"
         "\n"
         "Examples:\n"
         "  $ pqs decode int,string,bool \"05 00 00 00 02 00 00 00 61 62 01\"\n"
         "  5\n"
         "  \"ab\"\n"
         "  1\n"
         "  $ pqs decode -b int,string,bool < message.bin\n"
         "  5\n"
         "  \"ab\"\n"
         "  1\n"
         "  $ pqs decode --offsets int,string,bool \"05000000 02000000 6162 "
         "01\"\n"
         "  0:4 5\n"
         "  4:6 \"ab\"\n"
         "  10:1 1\n"
         "  $ pqs decode --exact double,double \"343333333333D33F "
         "000000000000F8FF\"\n"
         "  0.30000000000000004\n"
         "  -nan(0x8000000000000)\n"
         "  $ pqs decode --typed RenderingIntent,string \"10000000 "
         "020000000A61\"\n"
         "  RenderingIntent 16\n"
         "  string \"\\na\"\n"),
  });
}

TEST(PqsUsageTest, HelpAndVersionAreNoValuesButBeforeDoubleDash) {
  ExpectCases({
      // After "--", -h and --help are values.
      Ok({"encode", "--", "string", "-h"}, "02 00 00 00 2D 68\n"),
      Ok({"encode", "--", "string", "--help"},
         "06 00 00 00 2D 2D 68 65 6C 70\n"),
      // The version is the library's.
      Ok({"--version"},
         "printqualitysettings " PRINTQUALITYSETTINGS_VERSION_STRING "\n"),
      Bad({"--version", "list"}, kExitUsage,
          "unexpected argument \"list\" after --version"),
  });
}

TEST(PqsUsageTest, OptionsStandAnywhereAndOnlyWhereTheyBelong) {
  ExpectCases({
      Ok({"decode", "int", "--offsets", "05 00 00 00"}, "0:4 5\n"),
      Ok({"encode", "int", "5", "--binary"}, std::string("\x05\0\0\0", 4)),
      // A single "-" begins a value; only a name in the table is an option.
      Ok({"encode", "int", "-5", "double", "-inf", "string", "-x"},
         "FB FF FF FF 00 00 00 00 00 00 F0 FF 02 00 00 00 2D 78\n"),
      Ok({"encode", "--", "string", "-b"}, "02 00 00 00 2D 62\n"),
      // A command says which options it takes, and what to do instead of
      // an option that belongs elsewhere.
      Bad({"encode", "--offsets", "int", "5"}, kExitUsage,
          "encode takes no option --offsets; its options are -b/--binary, "
          "--from FILE and -h/--help (see 'pqs encode --help')"),
      Bad({"encode", "--exact", "double", "0.1"}, kExitUsage,
          "encode takes no option --exact: encode reads every double exactly, "
          "nan(0xPAYLOAD) too, without it; its options are"),
      Bad({"encode", "--typed", "int", "5"}, kExitUsage,
          "encode reads typed lines with --from FILE"),
      Bad({"list", "--exact"}, kExitUsage,
          "list takes no option --exact; its options are -h/--help"),
      Bad({"decode", "--from", "x", "int"}, kExitUsage,
          "decode takes no option --from; its options are -b/--binary, "
          "--offsets, --exact, --typed and -h/--help"),
      // An option's value is the next argument, whatever it is.
      Bad({"encode", "--from"}, kExitUsage, "--from needs its FILE"),
      // An empty FILE is no file name: a wrong command line.
      Bad({"encode", "--from="}, kExitUsage,
          "encode --from needs a FILE name, or - for standard input (see "
          "'pqs encode --help')"),
      Bad({"encode", "--from", ""}, kExitUsage, "encode --from needs a FILE"),
      Bad({"encode", "--from", "a", "--from", "b"}, kExitUsage,
          "--from is given twice"),
      Bad({"encode", "--from", "-", "int", "5"}, kExitUsage,
          "encode --from reads the values from FILE: give no TYPE VALUE "
          "arguments"),
      Bad({"decode", "--bogus", "int", "00"}, kExitUsage,
          "unknown option \"--bogus\" (see 'pqs decode --help')"),
      Bad({"decode", "--x", "int", "00"}, kExitUsage,
          "unknown option \"--x\" (see 'pqs decode --help')"),
      // --opt=value for an option that takes one, and for no other.
      Ok({"encode", "--from=-"}, "05 00 00 00\n").In("int 5\n"),
      Ok({"encode", "--", "string", "--from=-"},
         "08 00 00 00 2D 2D 66 72 6F 6D 3D 2D\n"),
      Bad({"encode", "--binary=yes", "int", "5"}, kExitUsage,
          "--binary takes no value (see 'pqs encode --help')"),
      Bad({"encode", "--from=a", "--from", "b"}, kExitUsage,
          "--from is given twice"),
      // What follows "=" is the FILE, never a help option.
      Bad({"encode", "--from=-h"}, kExitBadInput, "cannot open \"-h\": "),
      Bad({"decode", "--from=x", "int"}, kExitUsage,
          "decode takes no option --from; its options are"),
      Bad({"decode", "--bogus=1", "int", "00"}, kExitUsage,
          "unknown option \"--bogus=1\""),
      // Only a word that begins with "--" splits at its first "=": a word
      // with one "-" is a value, and the value may hold "=".
      Ok({"encode", "string", "-b=x", "string", "-h=1"},
         "04 00 00 00 2D 62 3D 78 04 00 00 00 2D 68 3D 31\n"),
      Bad({"encode", "--from=a=b"}, kExitBadInput, "cannot open \"a=b\": "),
      Bad({"--version=1"}, kExitUsage, "--version takes no value"),
      Bad({"--from=x", "encode"}, kExitUsage,
          "--from is an option of a command: give it after the command's "
          "name"),
      Bad({"-b", "encode", "int", "5"}, kExitUsage,
          "-b is an option of a command: give it after the command's name"),
      Bad({"--offsets"}, kExitUsage, "is an option of a command"),
      Bad({"decode", "-b", "int", "05 00 00 00"}, kExitUsage,
          "decode --binary reads the message from standard input: give no HEX "
          "argument"),
  });
}

// Splits an example's command line at spaces outside double quotes, with
// \" and \\ inside them.
std::vector<std::string> ExampleWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if (c == ' ' && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

// Every command's help names each of its options with an example of it, and
// every example that is one plain pqs command prints what the help says.
TEST(PqsUsageTest, HelpOfEveryCommandDocumentsItsOptionsWithExamples) {
  struct CommandHelp {
    std::vector<std::string> args;
    std::vector<std::string> options;  // the lines' beginnings, and the
                                       // option an example must use
  };
  const CommandHelp helps[] = {
      {{"--help"}, {"-h, --help", "    --version"}},
      {{"list", "--help"}, {"-h, --help"}},
      {{"encode", "--help"}, {"-h, --help", "-b, --binary", "    --from FILE"}},
      {{"decode", "--help"},
       {"-h, --help", "-b, --binary", "    --offsets", "    --exact",
        "    --typed"}},
  };
  for (const CommandHelp& help : helps) {
    SCOPED_TRACE(Describe(help.args));
    const Outcome outcome = RunCommand(help.args);
    ASSERT_EQ(outcome.status, kExitOk);
    std::vector<std::string> lines;
    std::istringstream text(outcome.out);
    for (std::string line; std::getline(text, line);) {
      // pqs(1) indents the help by 7 columns and must fit 80.
      EXPECT_LE(line.size(), 72u) << line;
      lines.push_back(line);
    }
    for (const std::string& option : help.options) {
      const std::string listed = "  " + option + " ";
      EXPECT_TRUE(std::any_of(
          lines.begin(), lines.end(),
          [&](const std::string& line) { return line.rfind(listed, 0) == 0; }))
          << "no line for " << option << " in:\n"
          << outcome.out;
      const std::size_t long_at = option.find("--");
      const std::string name =
          option.substr(long_at, option.find(' ', long_at) - long_at);
      if (name == "--help" || name == "--version") continue;
      const std::string short_name = option.substr(0, 2);
      EXPECT_TRUE(std::any_of(
          lines.begin(), lines.end(),
          [&](const std::string& line) {
            if (line.rfind("  $ pqs ", 0) != 0) return false;
            const std::vector<std::string> words = ExampleWords(line);
            return std::find(words.begin(), words.end(), name) != words.end() ||
                   std::find(words.begin(), words.end(), short_name) !=
                       words.end();
          }))
          << "no example of " << option;
    }
    // Run the examples that need no shell: "$ pqs ARGS" and its output up to
    // the next example or the end of the help.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].rfind("  $ pqs ", 0) != 0) continue;
      const std::string command = lines[i].substr(8);
      std::string shown;
      std::size_t next = i + 1;
      for (; next < lines.size() && lines[next].rfind("  $ ", 0) != 0 &&
             lines[next].rfind("  ", 0) == 0;
           ++next) {
        shown += lines[next].substr(2) + "\n";
      }
      if (command.find_first_of("<>|") != std::string::npos) continue;
      SCOPED_TRACE(lines[i]);
      const Outcome example = RunCommand(ExampleWords(command));
      EXPECT_EQ(example.status, kExitOk) << example.err;
      EXPECT_EQ(example.out, shown);
    }
  }
}

TEST(PqsNumberTest, EveryTypeTakesAndRefusesNumbersAlike) {
  ExpectCases({
      // -0 is 0 for every integer type and the enumerations.
      Ok({"encode", "uchar", "-0", "int", "-0", "longlong", "-0",
          "RenderingIntent", "-0"},
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"),
      Bad({"encode", "uchar", "-256"}, kExitBadInput,
          "\"-256\" is out of range: give a decimal number from 0 to 255"),
      Bad({"encode", "uchar", "-"}, kExitBadInput,
          "\"-\" is not a decimal number from 0 to 255"),
      Bad({"encode", "--", "uchar", "--1"}, kExitBadInput,
          "\"--1\" is not a decimal number from 0 to 255"),
      Bad({"encode", "uchar", "-x"}, kExitBadInput,
          "\"-x\" is not a decimal number from 0 to 255"),
      // A NaN's payload is kept, or the NaN refused; never dropped.
      Ok({"encode", "double", "nan", "double", "-nan"},
         "00 00 00 00 00 00 F8 7F 00 00 00 00 00 00 F8 FF\n"),
      Ok({"encode", "double", "nan(0x1)", "double", "-NaN(0X8000000000000)",
          "double", "nan(0xfffffffffffff)", "double", "nan(0x0000000000abc)"},
         "01 00 00 00 00 00 F0 7F 00 00 00 00 00 00 F8 FF "
         "FF FF FF FF FF FF FF 7F BC 0A 00 00 00 00 F0 7F\n"),
      Bad({"encode", "double", "nan(123)"}, kExitBadInput,
          "value 1 (double): \"nan(123)\": a NaN's payload is hex, from "
          "nan(0x1) to nan(0xfffffffffffff)"),
      Bad({"encode", "double", "nan(0x0)"}, kExitBadInput,
          "a NaN's payload is hex"),
      Bad({"encode", "double", "nan(0x10000000000000)"}, kExitBadInput,
          "a NaN's payload is hex"),
      Bad({"encode", "double", "-nan()"}, kExitBadInput,
          "a NaN's payload is hex"),
      Bad({"encode", "double", "nan(0x1"}, kExitBadInput,
          "a NaN's payload is hex"),
      Bad({"encode", "double", "nan(0x-1)"}, kExitBadInput,
          "a NaN's payload is hex"),
      Bad({"encode", "double", "nanx"}, kExitBadInput,
          "\"nanx\" is not a number"),
  });
}

TEST(PqsErrorTest, AnOddDigitAtTheEndIsTheEndInsideAByte) {
  for (const std::string tail : {"", "\n", " \t\r\n", "\n\n  "}) {
    SCOPED_TRACE(::testing::PrintToString(tail));
    ExpectCases({
        Bad({"decode", "int"}, kExitBadInput,
            "hex input ends inside a byte: the digit at line 1, column 10 has "
            "no second digit")
            .In("05 00 00 0" + tail),
        Bad({"decode", "int", "05 00 00 0" + tail}, kExitBadInput,
            "hex input ends inside a byte: the digit at line 1, column 10"),
    });
  }
}

// A stream buffer that hands out `pattern` again and again, `limit` bytes
// in all, and counts what was taken.
class RepeatingBuffer : public std::streambuf {
 public:
  RepeatingBuffer(std::string pattern, std::size_t limit)
      : pattern_(std::move(pattern)), limit_(limit) {}
  std::size_t taken() const { return taken_; }

 protected:
  int_type underflow() override {
    if (taken_ >= limit_) return traits_type::eof();
    block_.clear();
    while (block_.size() < 512) block_ += pattern_;
    taken_ += block_.size();
    setg(&block_[0], &block_[0], &block_[0] + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::string pattern_;
  std::size_t limit_;
  std::size_t taken_ = 0;
  std::string block_;
};

TEST(PqsStreamingTest, DecodeStopsOneByteAfterTheLastValue) {
  struct Endless {
    std::vector<std::string> args;
    std::string pattern;
    std::string out;
    std::string err_part;
  };
  const Endless cases[] = {
      {{"decode", "int"},
       "00\n",
       "0\n",
       "at least 1 byte left over at offset 4 after the last value"},
      {{"decode", "-b", "--offsets", "bool,int"},
       std::string(1, '\0'),
       "0:1 0\n1:4 0\n",
       "at least 1 byte left over at offset 5"},
  };
  for (const Endless& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    // 64 MiB on offer: reading it all would take the test far past the
    // few blocks that the answer needs.
    RepeatingBuffer buffer(c.pattern, std::size_t{64} << 20);
    std::istream in(&buffer);
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunPqs(c.args, in, out, err);
    EXPECT_EQ(status, kExitBadInput);
    EXPECT_EQ(out.str(), c.out);
    ExpectErrorStream({status, out.str(), err.str()}, c.err_part);
    EXPECT_LE(buffer.taken(), std::size_t{64} << 10);
  }
}

TEST(PqsStreamingTest, LeftOverBytesAreCountedWhereTheyAreKnown) {
  ExpectCases({
      // The HEX argument is all there: its count is exact.
      Bad({"decode", "int", "05 00 00 00 01 02 03"}, kExitBadInput,
          "pqs: 3 bytes left over at offset 4 after the last value")
          .Out("5\n"),
      // Standard input is read no further than one byte past the value.
      Bad({"decode", "int"}, kExitBadInput,
          "pqs: at least 1 byte left over at offset 4 after the last value")
          .In("05 00 00 00 01 02 03")
          .Out("5\n"),
      Ok({"decode", "int"}, "5\n").In("05 00 00 00 \n\t\n"),
      // Bad hex after the last value is found as that byte is read.
      Bad({"decode", "int"}, kExitBadInput,
          "hex input: \"z\" at line 1, column 13 is not a hex digit")
          .In("05 00 00 00 zz")
          .Out("5\n"),
      // A HEX argument decodes as the same hex on standard input: the values
      // before its first fault are printed, and bytes left over before that
      // fault are not counted.
      Bad({"decode", "int,int", "05000000 zz"}, kExitBadInput,
          "pqs: hex input: \"z\" at line 1, column 10 is not a hex digit")
          .Out("5\n"),
      Bad({"decode", "int,int"}, kExitBadInput,
          "pqs: hex input: \"z\" at line 1, column 10 is not a hex digit")
          .In("05000000 zz")
          .Out("5\n"),
      Bad({"decode", "int", "05 00 00 00 01 z"}, kExitBadInput,
          "pqs: at least 1 byte left over at offset 4 after the last value")
          .Out("5\n"),
      Bad({"decode", "int,int", "05 00 00 00 01 z"}, kExitBadInput,
          "pqs: hex input: \"z\" at line 1, column 16")
          .Out("5\n"),
  });
}

// A stream buffer that hands out `blocks` one at a time and notes, at each
// block after the first, what the output held by then.
class BlockBuffer : public std::streambuf {
 public:
  BlockBuffer(std::vector<std::string> blocks, const std::ostringstream& out)
      : blocks_(std::move(blocks)), out_(out) {}
  const std::vector<std::string>& seen() const { return seen_; }

 protected:
  int_type underflow() override {
    if (next_ == blocks_.size()) return traits_type::eof();
    if (next_ > 0) seen_.push_back(out_.str());
    std::string& block = blocks_[next_++];
    setg(&block[0], &block[0], &block[0] + block.size());
    return traits_type::to_int_type(block[0]);
  }

 private:
  std::vector<std::string> blocks_;
  const std::ostringstream& out_;
  std::size_t next_ = 0;
  std::vector<std::string> seen_;
};

TEST(PqsStreamingTest, EachValueIsPrintedBeforeTheNextBytesAreRead) {
  std::ostringstream out;
  std::ostringstream err;
  BlockBuffer buffer({"05 00 00 00 02 00", " 00 00 61 62", " 01"}, out);
  std::istream in(&buffer);
  ASSERT_EQ(RunPqs({"decode", "int,string,bool"}, in, out, err), kExitOk)
      << err.str();
  EXPECT_EQ(out.str(), "5\n\"ab\"\n1\n");
  EXPECT_EQ(buffer.seen(), (std::vector<std::string>{"5\n", "5\n\"ab\"\n"}));
}

// A stream buffer whose reads fail after `good` bytes.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string good) : good_(std::move(good)) {}

 protected:
  int_type underflow() override {
    if (!handed_out_ && !good_.empty()) {
      handed_out_ = true;
      setg(&good_[0], &good_[0], &good_[0] + good_.size());
      return traits_type::to_int_type(good_[0]);
    }
    throw std::runtime_error("device gone");
  }

 private:
  std::string good_;
  bool handed_out_ = false;
};

TEST(PqsStreamingTest, AFailedReadIsAnErrorOfItsOwn) {
  for (const bool binary : {false, true}) {
    for (const std::string good : {"", "05 "}) {
      SCOPED_TRACE(std::string(binary ? "-b " : "") +
                   ::testing::PrintToString(good));
      FailingBuffer buffer(good);
      std::istream in(&buffer);
      std::ostringstream out;
      std::ostringstream err;
      std::vector<std::string> args = {"decode", "int"};
      if (binary) args.push_back("-b");
      EXPECT_EQ(RunPqs(args, in, out, err), kExitBadInput);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(err.str().rfind("pqs: cannot read standard input: ", 0), 0u)
          << err.str();
    }
  }
}

std::string HexOf(std::uint64_t bits) {
  std::string hex;
  for (int i = 0; i < 8; ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%s%02X", i == 0 ? "" : " ",
                  static_cast<unsigned>(bits >> (8 * i) & 0xFF));
    hex += pair;
  }
  return hex;
}

TEST(PqsExactTest, ShowsEveryBitOfADouble) {
  struct Exact {
    std::uint64_t bits;
    std::string exact;
    // Without --exact: ToString, as written here; "" for a NaN, whose sign
    // ToString shows or not as the platform's C++ library does.
    std::string shown;
  };
  const Exact cases[] = {
      {0x3FB999999999999AULL, "0.1", "0.1"},
      {0x3FD3333333333334ULL, "0.30000000000000004", "0.3"},
      {0x8000000000000000ULL, "-0", "-0"},
      {0x412E848000000000ULL, "1e+06", "1e+06"},
      {0x0000000000000001ULL, "5e-324", "4.94066e-324"},
      {0x7FEFFFFFFFFFFFFFULL, "1.7976931348623157e+308", "1.79769e+308"},
      {0x7FF0000000000000ULL, "inf", "inf"},
      {0xFFF0000000000000ULL, "-inf", "-inf"},
      {0x7FF8000000000000ULL, "nan(0x8000000000000)", ""},
      {0xFFF8000000000000ULL, "-nan(0x8000000000000)", ""},
      {0x7FF0000000000001ULL, "nan(0x1)", ""},
      {0xFFFFFFFFFFFFFFFFULL, "-nan(0xfffffffffffff)", ""},
  };
  for (const Exact& c : cases) {
    SCOPED_TRACE(HexOf(c.bits));
    const Outcome exact =
        RunCommand({"decode", "--exact", "double"}, HexOf(c.bits));
    EXPECT_EQ(exact.status, kExitOk) << exact.err;
    EXPECT_EQ(exact.out, c.exact + "\n");
    double value = 0;
    std::memcpy(&value, &c.bits, sizeof value);
    const Outcome shown = RunCommand({"decode", "double"}, HexOf(c.bits));
    EXPECT_EQ(shown.out,
              kiv::iface::printqualitysettings::ToString(value) + "\n");
    if (!c.shown.empty()) {
      EXPECT_EQ(shown.out, c.shown + "\n");
    }
  }
  // Other types show as without --exact.
  ExpectCases(
      {Ok({"decode", "--exact", "int,uchar", "05 00 00 00 FF"}, "5\n255\n")});
}

// `pqs encode double "$(pqs decode --exact double HEX)"` gives HEX back, for
// random bit patterns of every kind: NaNs, infinities, subnormals, zeros.
TEST(PqsExactTest, EncodeReadsBackEveryTextThatDecodePrints) {
  constexpr std::uint64_t kExponent = 0x7FF0000000000000ULL;
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t bits = random();
    if (i % 3 == 1) bits |= kExponent;   // infinities and NaNs
    if (i % 3 == 2) bits &= ~kExponent;  // zeros and subnormals
    const std::string hex = HexOf(bits);
    const Outcome decoded = RunCommand({"decode", "--exact", "double", hex});
    ASSERT_EQ(decoded.status, kExitOk) << hex << ": " << decoded.err;
    ASSERT_FALSE(decoded.out.empty());
    const std::string text = decoded.out.substr(0, decoded.out.size() - 1);
    const Outcome encoded = RunCommand({"encode", "double", text});
    ASSERT_EQ(encoded.status, kExitOk) << text << ": " << encoded.err;
    ASSERT_EQ(encoded.out, hex + "\n") << text;
  }
}

TEST(PqsBinaryTest, EncodeWritesAndDecodeReadsRawBytes) {
  struct Binary {
    std::vector<std::string> values;  // TYPE VALUE pairs
    std::string bytes;                // the raw message
    std::string shown;                // what decode -b --offsets prints
  };
  const Binary cases[] = {
      {{"int", "5", "string", "ab", "bool", "true"},
       std::string("\x05\0\0\0\x02\0\0\0ab\x01", 11),
       "0:4 5\n4:6 \"ab\"\n10:1 1\n"},
      // Line ends, NUL, the DOS end-of-file byte and high bytes travel.
      {{"string", std::string("\n\r\n\x1A\0\xFF", 6), "uchar", "10"},
       std::string("\x06\0\0\0\n\r\n\x1A\0\xFF\n", 11),
       "0:10 \"\\n\\r\\n\\x1A\\x00\\xFF\"\n10:1 10\n"},
      {{"RenderingIntent", "RENDERINGINTENT_ABSOLUTE", "double", "-0",
        "longlong", "-1", "string", ""},
       std::string("\x03\0\0\0"
                   "\0\0\0\0\0\0\0\x80"
                   "\xFF\xFF\xFF\xFF\xFF"
                   "\xFF\xFF\xFF"
                   "\0\0\0\0",
                   24),
       "0:4 RENDERINGINTENT_ABSOLUTE\n4:8 -0\n12:8 -1\n20:4 \"\"\n"},
  };
  for (const Binary& c : cases) {
    std::vector<std::string> encode = {"encode", "-b"};
    std::string types;
    for (std::size_t i = 0; i < c.values.size(); i += 2) {
      encode.push_back(c.values[i]);
      encode.push_back(c.values[i + 1]);
      types += (i == 0 ? "" : ",") + c.values[i];
    }
    SCOPED_TRACE(Describe(encode));
    ExpectCases({
        Ok(encode, c.bytes),
        Ok({"decode", "--binary", "--offsets", types}, c.shown).In(c.bytes),
    });
  }
  // Raw input is never read as hex, and errors name raw offsets.
  ExpectCases({
      Ok({"decode", "-b", "int"}, "807417136\n").In("05 0"),
      Bad({"decode", "-b", "int,string"}, kExitBadInput,
          "truncated message: value 2 (string) at offset 4 needs 1000 bytes at "
          "offset 8, 1 left")
          .In(std::string("\x05\0\0\0\xE8\x03\0\0a", 9))
          .Out("5\n"),
      Bad({"decode", "-b", "bool"}, kExitBadInput,
          "at least 1 byte left over at offset 1 after the last value")
          .In(std::string("\x01\x00", 2))
          .Out("1\n"),
  });
}

TEST(PqsOffsetsTest, EachLineBeginsWithTheValuesOffsetAndLength) {
  ExpectCases({
      Ok({"decode", "--offsets", "int,string,bool",
          "05 00 00 00 02 00 00 00 61 62 01"},
         "0:4 5\n4:6 \"ab\"\n10:1 1\n"),
      Ok({"decode", "ImageMoireReduction,string,uchar,longlong,double",
          "--offsets"},
         "0:4 IMAGEMOIREREDUCTION_STRONGER\n4:4 \"\"\n8:1 255\n9:8 1\n17:8 1\n")
          .In("03000000 00000000 FF 0100000000000000 000000000000F03F"),
      Ok({"decode", "--offsets", "--exact", "double", "9A9999999999B93F"},
         "0:8 0.1\n"),
      // The values before a failure keep their offsets.
      Bad({"decode", "--offsets", "bool,string,int",
           "01 03 00 00 00 78 79 7A 05"},
          kExitBadInput,
          "truncated message: value 3 (int) at offset 8 needs 4 bytes, 1 left")
          .Out("0:1 1\n1:7 \"xyz\"\n"),
  });
}

TEST(PqsStreamTest, OutputIgnoresAndKeepsTheCallersStreamSettings) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  out << std::hex << std::showbase << std::setfill('*') << std::setw(40);
  err << std::setw(80);
  ASSERT_EQ(RunPqs({"decode", "int,double,uchar",
                    "0A 00 00 00 00 00 00 00 00 00 F8 3F FF"},
                   in, out, err),
            kExitOk);
  ASSERT_EQ(RunPqs({"list"}, in, out, err), kExitOk);
  ASSERT_EQ(RunPqs({"encode", "int", "x"}, in, out, err), kExitBadInput);
  const std::string text = out.str();
  EXPECT_EQ(text.substr(0, 34), "10\n1.5\n255\nBlackpointCompensation\n");
  EXPECT_NE(text.find("\n  3 RENDERINGINTENT_ABSOLUTE\n"), std::string::npos)
      << text;
  EXPECT_EQ(err.str().rfind("pqs: value 1 (int)", 0), 0u) << err.str();
  EXPECT_EQ(out.width(), 40);
  EXPECT_EQ(out.fill(), '*');
  EXPECT_TRUE(out.flags() & std::ios_base::hex);
  EXPECT_EQ(err.width(), 80);
}

TEST(PqsTypedTest, DecodePrintsEachValueAsATypedLine) {
  const AtCount at_count =
      EnumerationsAtTheirCount(static_cast<Enumerations*>(nullptr));
  ExpectCases({
      // An enumeration by its name, or by its number when it names nothing.
      Ok({"decode", "--typed",
          "BlackpointCompensation,ImageMoireReduction,ForceBlackOverprint,"
          "OverruleEmbeddedProfileIntent,RenderingIntent",
          "02000000 03000000 10000000 FFFFFFFF 00000080"},
         "BlackpointCompensation BLACKPOINTCOMPENSATION_KIV\n"
         "ImageMoireReduction IMAGEMOIREREDUCTION_STRONGER\n"
         "ForceBlackOverprint 16\n"
         "OverruleEmbeddedProfileIntent -1\n"
         "RenderingIntent -2147483648\n"),
      Ok({"decode", "--typed", at_count.types, at_count.hex}, at_count.typed),
      Ok({"decode", "--typed", "bool,bool,bool,uchar,int,longlong",
          "00 01 7F FF FEFFFFFF 0000000001000000"},
         "bool 0\nbool 1\nbool 1\nuchar 255\nint -2\nlonglong 4294967296\n"),
      // Doubles exactly, without --exact and with it.
      Ok({"decode", "--typed", "double,double,double",
          "343333333333D33F 0000000000000080 010000000000F0FF"},
         "double 0.30000000000000004\ndouble -0\ndouble -nan(0x1)\n"),
      // --exact changes nothing: an enumeration value outside its list
      // stays a number that reads back.
      Ok({"decode", "--typed", "--exact", "double,RenderingIntent",
          "9A9999999999B93F 10000000"},
         "double 0.1\nRenderingIntent 16\n"),
      // Texts quoted and escaped.
      Ok({"decode", "--typed", "string,string",
          "00000000 06000000 220A5C00FF41"},
         "string \"\"\nstring \"\\\"\\n\\\\\\x00\\xFFA\"\n"),
      // After the offsets; from raw bytes.
      Ok({"decode", "--typed", "--offsets", "-b", "int,string"},
         "0:4 int 5\n4:5 string \"a\"\n")
          .In(std::string("\x05\0\0\0\x01\0\0\0a", 9)),
      Bad({"decode", "--typed", "int,string", "05000000 02000000 61"},
          kExitBadInput,
          "truncated message: value 2 (string) at offset 4 needs 2 bytes")
          .Out("int 5\n"),
  });
}

TEST(PqsTypedTest, EncodeFromReadsTypedLines) {
  const std::string three = "05 00 00 00 02 00 00 00 61 62 01\n";
  ExpectCases({
      Ok({"encode", "--from", "-"}, three).In("int 5\nstring \"ab\"\nbool 1\n"),
      // Blank lines, comments, offsets, blanks around the words, CR LF line
      // ends and no line end at the end.
      Ok({"encode", "--from", "-"}, three)
          .In("# captured\n\n  \t\n0:4 int 5\r\n4:6\tstring \t\"ab\"  \n  # "
              "end\n"
              "bool true"),
      // An empty CR LF line is blank, a comment may end in CR LF, and a CR
      // before the end of the input ends the last line.
      Ok({"encode", "--from", "-"}, three)
          .In("\r\nint 5\r\n\r\n# x\r\n \r\nstring \"ab\"\r\nbool 1\r"),
      // Blanks after a VALUE that is not quoted are not part of it.
      Ok({"encode", "--from", "-"}, three)
          .In("int 5 \t\nstring \"ab\"\nbool 1  \r\n"),
      // A CR inside a line is one of its bytes.
      Ok({"encode", "--from", "-"}, "03 00 00 00 61 0D 62\n")
          .In("string \"a\rb\"\r\n"),
      // Enumerators by name and number; doubles in either form.
      Ok({"encode", "--from", "-"},
         "03 00 00 00 FF FF FF FF 01 00 00 00 00 00 F0 FF "
         "9A 99 99 99 99 99 B9 3F\n")
          .In("RenderingIntent RENDERINGINTENT_ABSOLUTE\nRenderingIntent -1\n"
              "double -nan(0x1)\ndouble 0.1\n"),
      // Every escape, \x in either case, other bytes as they are.
      Ok({"encode", "--from", "-"},
         "0C 00 00 00 00 FF AB 22 5C 0A 0D 09 C3 A9 20 23\n")
          .In("string \"\\x00\\xff\\xAb\\\"\\\\\\n\\r\\t\xC3\xA9 #\"\n"),
      Ok({"encode", "-b", "--from", "-"}, std::string("\x05\0\0\0", 4))
          .In("int 5\n"),
      // A VALUE of 64 bytes, the most, and any number of blanks after it;
      // the longest enumerator name.
      Ok({"encode", "--from", "-"}, "05 00 00 00 06 00 00 00 02 00 00 00\n")
          .In(std::string("int ") + std::string(63, '0') + "5" +
              std::string(100000, ' ') + "\t\nint " + std::string(63, '0') +
              "6\nOverruleEmbeddedProfileIntent "
              "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT\n"),
      Ok({"encode", "int", std::string(63, '0') + "5"}, "05 00 00 00\n"),
      Bad({"encode", "--from", "-"}, kExitBadInput,
          "line 1 (int): \"5" + std::string(62, ' ') +
              "6\" is not a decimal number")
          .In("int 5" + std::string(62, ' ') + "6\n"),
  });
}

// Each of E's names as a typed line, and the wire bytes it gives.
template <typename E>
void AddNameLines(std::vector<Case>& cases) {
  for (const auto& named : oracle::ExpectedTexts<E>::kNamed) {
    char bytes[16];
    std::snprintf(bytes, sizeof bytes, "%02X 00 00 00\n",
                  static_cast<unsigned>(named.value));
    cases.push_back(
        Ok({"encode", "--from", "-"}, bytes)
            .In(NameOfType<E>() + " " + std::string(named.name) + "\n"));
  }
}

template <typename... E>
std::vector<Case> NameLines(std::tuple<E...>*) {
  std::vector<Case> cases;
  (AddNameLines<E>(cases), ...);
  return cases;
}

// Every enumerator name, the longest included, is short enough for a VALUE.
TEST(PqsTypedTest, EveryEnumeratorNameIsTheValueOfATypedLine) {
  ExpectCases(NameLines(static_cast<Enumerations*>(nullptr)));
}

// pqs reads its input in blocks of 64 KiB: a text whose escapes, CR bytes
// and closing quote fall on every side of a block's end reads whole.
TEST(PqsTypedTest, ALongTextReadsWholeAcrossTheInputsBlocks) {
  struct Unit {
    std::string written;  // what the line holds, again and again
    std::string text;     // the bytes it stands for
  };
  const Unit units[] = {
      {"\\x0a\\n\r\\\"b", "\n\n\r\"b"},  // \x0a \n CR \" b
      {"\\x40\\xA0", "\x40\xA0"},        // hex digits 0 and not 0
  };
  for (const Unit& u : units) {
    const std::string& unit = u.written;
    const std::string& text_unit = u.text;
    for (std::size_t shift = 0; shift < unit.size(); ++shift) {
      SCOPED_TRACE(u.written + " shifted by " + std::to_string(shift));
      std::string line = "string " + std::string(shift, ' ') + "\"";
      std::string text;
      while (line.size() < (std::size_t{64} << 10) + 2 * unit.size()) {
        line += unit;
        text += text_unit;
      }
      line += "\"\r\n";
      std::string bytes;
      for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>(text.size() >> (8 * i) & 0xFF);
      }
      ExpectCases({Ok({"encode", "-b", "--from", "-"}, bytes + text).In(line)});
    }
  }
}

// A text read from typed lines grows, past 1 MiB, by an eighth of its
// capacity at a time: never more than about 1.125 times its size, never a
// byte at a time, its bytes kept, and room that is there is used.
TEST(PqsTypedTest, ALargeTextGrowsByAnEighthAtATime) {
  using kiv::iface::printqualitysettings::tools::AppendGrowing;
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4093}, kMiB}) {
    SCOPED_TRACE("pieces of " + std::to_string(piece) + " bytes");
    std::string text;
    text.reserve(kMiB);
    const std::size_t first_capacity = text.capacity();
    std::string bytes(piece, '\0');
    std::size_t growths = 0;
    while (text.size() < 9 * kMiB) {
      for (std::size_t i = 0; i < piece; ++i) {
        bytes[i] = static_cast<char>('a' + (text.size() + i) % 251 % 26);
      }
      const std::size_t capacity = text.capacity();
      const char* const data = text.data();
      AppendGrowing(text, bytes);
      if (text.capacity() == capacity) {
        ASSERT_EQ(text.data(), data) << "at " << text.size();
        continue;
      }
      ++growths;
      ASSERT_GE(text.capacity(), capacity + capacity / 8)
          << "at " << text.size();
      ASSERT_LE(text.capacity(),
                std::max(text.size(), capacity + capacity / 8) + 64)
          << "at " << text.size();
    }
    EXPECT_GE(text.capacity(), first_capacity);
    EXPECT_LE(growths, 19u);
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != static_cast<char>('a' + i % 251 % 26)) {
        ADD_FAILURE() << "byte " << i << " changed";
        break;
      }
    }
  }
  // Filled exactly, the buffer stays, past 1 MiB and below; below it grows
  // as std::string grows it, and still keeps every byte.
  for (const std::size_t reserved : {std::size_t{200}, 2 * kMiB}) {
    std::string text(100, 'x');
    text.reserve(reserved);
    const char* const data = text.data();
    AppendGrowing(text, std::string(text.capacity() - 100, 'y'));
    EXPECT_EQ(text.data(), data) << reserved;
  }
  std::string text(100, 'x');
  text.reserve(200);
  const std::size_t capacity = text.capacity();
  AppendGrowing(text, std::string(capacity - 100, 'y'));
  AppendGrowing(text, "z");
  EXPECT_EQ(text,
            std::string(100, 'x') + std::string(capacity - 100, 'y') + "z");
}

TEST(PqsTypedTest, ABadLineIsNamedAndNothingIsWritten) {
  const std::string good = "int 5\n";
  struct BadLine {
    std::string input;
    std::string err_part;
  };
  const BadLine cases[] = {
      {good + "bool 2\n",
       "pqs: standard input, line 2 (bool): \"2\" is not true, false, 1 or 0"},
      {good + "\n# no value:\nint\n",
       "standard input, line 4 (int): the line has no VALUE"},
      {good + "float 1\n",
       "standard input, line 2: unknown type \"float\"; the types are"},
      {good + "4:x int 5\n",
       "line 2: \"4:x\" is neither a type nor OFFSET:LENGTH"},
      {good + "0: int 5\n",
       "line 2: \"0:\" is neither a type nor OFFSET:LENGTH"},
      {good + ":4 int 5\n", "line 2: unknown type \":4\""},
      {good + "0:4:1 int 5\n",
       "line 2: \"0:4:1\" is neither a type nor OFFSET:LENGTH"},
      {good + "int 5\r6\n", "line 2 (int): \"5\\r6\" is not"},
      {good + "int \r6\n", "line 2 (int): \"\\r6\" is not"},
      {good + "int  \r\r6\n", "line 2 (int): \"\\r\\r6\" is not"},
      {good + "string \"a\r\n\"\n",
       "line 2 (string): the text opened at column 8 has no closing \""},
      {good + "0:4\n", "line 2: no TYPE VALUE after \"0:4\""},
      {good + "string ab\n",
       "line 2 (string): a text begins with \" at column 8"},
      {good + "string \"ab\n",
       "line 2 (string): the text opened at column 8 has no closing \""},
      {good + "string \"a\"b\n",
       "line 2 (string): more at column 11 after the text's closing \""},
      {good + "string \"\\q\"\n", "line 2 (string): bad escape at column 9"},
      {good + "string \"\\q41\"\n", "line 2 (string): bad escape at column 9"},
      {good + "string \"\\x4\"\n", "bad escape at column 9"},
      {good + "string \"\\xg0\"\n", "bad escape at column 9"},
      {good + "string \"\\", "bad escape at column 9"},
      {good + "double nan(1)\n",
       "line 2 (double): \"nan(1)\": a NaN's payload is hex"},
      {good + "RenderingIntent 2147483648\n",
       "line 2 (RenderingIntent): \"2147483648\" is out of range"},
      {"", "pqs: standard input holds no TYPE VALUE line"},
      {"# nothing\n\n", "pqs: standard input holds no TYPE VALUE line"},
      // A CR LF line end counts one line, blank or not, and so does a CR
      // at the input's end.
      {"int 5\r\n\r\n# a\r\nbool 2\r\n", "standard input, line 4 (bool)"},
      {"\r\n \r\nint 5\r\nbool 2", "standard input, line 4 (bool)"},
      {"int 5\r\r\n", "line 1 (int): \"5\\r\" is not"},
      {"int 5\n\r\n\r\n\n\r\nbool 2", "standard input, line 6 (bool)"},
  };
  for (const BadLine& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.input));
    ExpectCases({
        Bad({"encode", "--from", "-"}, kExitBadInput, c.err_part).In(c.input),
        Bad({"encode", "-b", "--from", "-"}, kExitBadInput, c.err_part)
            .In(c.input),
    });
  }
}

// The bytes of `bytes` as uppercase hex pairs, `separator` between them.
std::string HexPairs(const std::string& bytes, const char* separator) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%s%02X", i == 0 ? "" : separator,
                  static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
    text += pair;
  }
  return text;
}

// A long message comes out whole, as hex and as raw bytes, whatever blocks
// pqs takes it out of its byte stream in: one text of every length about a
// multiple of 64 KiB, and many small values.
TEST(PqsEncodeTest, ALongMessageComesOutWhole) {
  struct Long {
    std::string what;
    std::vector<std::string> args;  // TYPE VALUE pairs
    std::string bytes;              // the message
  };
  std::vector<Long> cases;
  for (const std::size_t size :
       {std::size_t{65535}, std::size_t{65536}, std::size_t{65537},
        std::size_t{3 * 65536 + 1}}) {
    std::string text(size - 4, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char>(i * 7 + 3);
    }
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
      bytes += static_cast<char>(text.size() >> (8 * i) & 0xFF);
    }
    cases.push_back({"a message of " + std::to_string(size) + " bytes",
                     {"string", text},
                     bytes + text});
  }
  Long ints{"30000 ints", {}, ""};
  for (int i = 0; i < 30000; ++i) {
    ints.args.insert(ints.args.end(), {"int", std::to_string(i)});
    for (int j = 0; j < 4; ++j) ints.bytes += static_cast<char>(i >> (8 * j));
  }
  cases.push_back(std::move(ints));
  for (const Long& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> hex = {"encode"};
    hex.insert(hex.end(), c.args.begin(), c.args.end());
    std::vector<std::string> raw = {"encode", "-b"};
    raw.insert(raw.end(), c.args.begin(), c.args.end());
    const Outcome shown = RunCommand(hex);
    EXPECT_EQ(shown.status, kExitOk) << shown.err;
    EXPECT_TRUE(shown.out == HexPairs(c.bytes, " ") + "\n")
        << shown.out.size() << " characters";
    const Outcome written = RunCommand(raw);
    EXPECT_EQ(written.status, kExitOk) << written.err;
    EXPECT_TRUE(written.out == c.bytes) << written.out.size() << " bytes";
  }
}

// decode --typed, then encode --from the lines it printed, gives back every
// message byte for byte, bool bytes other than 00 as 01: random messages of
// every type, with doubles of every kind, any 32-bit enumeration value and
// texts of any bytes, through hex and through raw bytes, with --exact and
// without.
TEST(PqsTypedTest, EveryMessageComesBackByteForByte) {
  struct Type {
    std::string name;
    std::size_t width;  // 0: a text
  };
  // The enumerations, 4 bytes each, then the other types.
  std::vector<Type> types;
  for (const std::string& name :
       TypeNames(static_cast<Enumerations*>(nullptr))) {
    types.push_back({name, 4});
  }
  const Type others[] = {
      {"bool", 1},     {"uchar", 1},  {"int", 4},
      {"longlong", 8}, {"double", 8}, {"string", 0},
  };
  types.insert(types.end(), std::begin(others), std::end(others));
  std::mt19937 random(1723);
  const auto byte = [&random] {
    return static_cast<char>(
        std::uniform_int_distribution<int>(0, 255)(random));
  };
  for (int run = 0; run < 400; ++run) {
    std::string list;
    std::string message;
    std::string expected;  // the message with each bool byte made 00 or 01
    const int count = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < count; ++i) {
      const Type& type = types[random() % std::size(types)];
      list += (i == 0 ? "" : ",") + type.name;
      std::string value;
      if (type.width == 0) {
        const auto length = static_cast<char>(random() % 12);
        value = std::string(1, length) + std::string(3, '\0');
        for (char j = 0; j < length; ++j) value += byte();
      } else {
        for (std::size_t j = 0; j < type.width; ++j) value += byte();
        // Doubles: as many infinities and NaNs as finite numbers.
        if (type.name == "double" && random() % 2 == 0) {
          value[6] = static_cast<char>(value[6] | 0xF0);
          value[7] = static_cast<char>(value[7] | 0x7F);
        }
      }
      message += value;
      expected += type.name == "bool" && value != std::string(1, '\0')
                      ? std::string(1, '\x01')
                      : value;
    }
    SCOPED_TRACE(list + " " + ::testing::PrintToString(message));
    // --exact, which --typed makes no difference to, on every other run.
    std::vector<std::string> decode = {"decode", "-b", "--typed", list};
    if (run % 2 == 1) decode.emplace_back("--exact");
    const Outcome raw = RunCommand(decode, message);
    ASSERT_EQ(raw.status, kExitOk) << raw.err;
    const Outcome bytes = RunCommand({"encode", "-b", "--from", "-"}, raw.out);
    ASSERT_EQ(bytes.status, kExitOk) << bytes.err << " from\n" << raw.out;
    EXPECT_EQ(bytes.out, expected) << raw.out;

    // As hex, with offsets: encode prints the hex pairs of the same bytes.
    const Outcome shown = RunCommand(
        {"decode", "--typed", "--offsets", list, HexPairs(message, "")});
    ASSERT_EQ(shown.status, kExitOk) << shown.err;
    const Outcome back = RunCommand({"encode", "--from", "-"}, shown.out);
    ASSERT_EQ(back.status, kExitOk) << back.err << " from\n" << shown.out;
    EXPECT_EQ(back.out, HexPairs(expected, " ") + "\n") << shown.out;
  }
}

// A stream buffer that takes no byte: every write to it fails.
class RefusingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
  std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

// The same, saying why, as a file's buffer does.
class FullBuffer
    : public kiv::iface::printqualitysettings::tools::OutputBuffer {
 public:
  std::string WriteError() const override { return why_; }

 protected:
  int_type overflow(int_type) override {
    why_ = "No space left on device";
    return traits_type::eof();
  }
  std::streamsize xsputn(const char*, std::streamsize) override {
    overflow(0);
    return 0;
  }

 private:
  std::string why_;
};

// A failed write of the output is one error line, and only when nothing
// failed before it; the caller's stream, good until then, is marked bad.
// The line names the reason when the stream's buffer gives one.
TEST(PqsStreamTest, AFailedWriteIsTheRunsOneErrorLine) {
  const std::string failed = "pqs: cannot write the output";
  struct Run {
    std::vector<std::string> args;
    std::string input;
    std::string err;  // "" for a failed write
  };
  const Run runs[] = {
      {{"list"}, "", ""},
      {{"--help"}, "", ""},
      {{"encode", "int", "5"}, "", ""},
      {{"decode", "int", "05 00 00 00"}, "", ""},
      {{"decode", "int,int", "05 00 00 00 06 00 00 00"}, "", ""},
      // The first failure is the one told: the write of the value, before
      // the byte left over is read; the bad value, before anything is
      // written.
      {{"decode", "int"}, "05 00 00 00 00\n", ""},
      {{"encode", "int", "x"},
       "",
       "pqs: value 1 (int): \"x\" is not a decimal number from -2147483648 "
       "to 2147483647\n"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(Describe(run.args));
    for (const bool says_why : {false, true}) {
      std::istringstream in(run.input);
      RefusingBuffer refusing;
      FullBuffer full;
      std::ostream out(says_why ? static_cast<std::streambuf*>(&full)
                                : &refusing);
      std::ostringstream err;
      EXPECT_EQ(RunPqs(run.args, in, out, err), kExitBadInput);
      const std::string expected = !run.err.empty() ? run.err
                                   : says_why
                                       ? failed + ": No space left on device\n"
                                       : failed + "\n";
      EXPECT_EQ(err.str(), expected);
      EXPECT_EQ(out.bad(), run.err.empty());
    }
  }
}

// A file's buffer: it takes what is written and fails only as it writes it
// out, when it is flushed.
class FailingAtFlushBuffer
    : public kiv::iface::printqualitysettings::tools::OutputBuffer {
 public:
  std::string WriteError() const override { return why_; }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++held_;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize size) override {
    held_ += static_cast<std::size_t>(size);
    return size;
  }
  int sync() override {
    if (held_ == 0) return 0;
    why_ = "No space left on device";
    return -1;
  }

 private:
  std::size_t held_ = 0;
  std::string why_;
};

// Output lost when it is written out is told, with its reason, before the
// data error that ended the run; the exit status is that of bad input or
// output.
TEST(PqsStreamTest, AWriteThatFailsAtTheFlushIsToldBeforeADataError) {
  const std::string failed =
      "pqs: cannot write the output: No space left on "
      "device";
  struct Run {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  };
  const Run runs[] = {
      {{"decode", "int"}, "05 00 00 00", failed + "\n"},
      {{"decode", "-b", "int"},
       std::string("\x05\0\0\0\x01", 5),
       failed + "; at least 1 byte left over at offset 4 after the last "
                "value\n"},
      {{"decode", "int,int", "05 00 00 00 01"},
       "",
       failed + "; truncated message: value 2 (int) at offset 4 needs 4 "
                "bytes, 1 left\n"},
      // Nothing was written: the data error alone.
      {{"decode", "int", "05"},
       "",
       "pqs: truncated message: value 1 (int) at offset 0 needs 4 bytes, 1 "
       "left\n"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(Describe(run.args));
    std::istringstream in(run.input);
    FailingAtFlushBuffer failing;
    std::ostream out(&failing);
    std::ostringstream err;
    EXPECT_EQ(RunPqs(run.args, in, out, err), kExitBadInput);
    EXPECT_EQ(err.str(), run.err);
  }
}

}  // namespace
