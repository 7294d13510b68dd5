// The pqs command line, run in-process with string streams: what each
// command prints, its exit status, and the one-line error for bad input.

#include "pqs/pqs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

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

struct Case {
  std::vector<std::string> args;
  std::string input;     // standard input
  std::string out;       // the whole standard output
  int status;            // the exit status
  std::string err_part;  // a part of the error line; "" when none
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.args));
    const Outcome outcome = RunCommand(c.args, c.input);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, c.out);
    ExpectErrorStream(outcome, c.err_part);
  }
}

TEST(PqsListTest, PrintsEveryEnumerationInItsFixedOrder) {
  ExpectCases({{{"list"},
                "",
                "BlackpointCompensation\n"
                "  0 BLACKPOINTCOMPENSATION_OFF\n"
                "  1 BLACKPOINTCOMPENSATION_ADOBE\n"
                "  2 BLACKPOINTCOMPENSATION_KIV\n"
                "  any other number: unknown BlackpointCompensation\n"
                "\n"
                "ImageMoireReduction\n"
                "  0 IMAGEMOIREREDUCTION_OFF\n"
                "  1 IMAGEMOIREREDUCTION_NORMAL\n"
                "  2 IMAGEMOIREREDUCTION_STRONG\n"
                "  3 IMAGEMOIREREDUCTION_STRONGER\n"
                "  any other number: unknown ImageMoireReduction\n"
                "\n"
                "ForceBlackOverprint\n"
                "  0 FORCEBLACKOVERPRINT_NONE\n"
                "  1 FORCEBLACKOVERPRINT_TEXT\n"
                "  2 FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS\n"
                "  3 FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT\n"
                "  any other number: unknown ForceBlackOverprint\n"
                "\n"
                "OverruleEmbeddedProfileIntent\n"
                "  0 OVERRULEEMBEDDEDPROFILEINTENT_OFF\n"
                "  1 OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT\n"
                "  2 OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_"
                "INTENT\n"
                "  any other number: unknown OverruleEmbeddedProfileIntent\n"
                "\n"
                "RenderingIntent\n"
                "  0 RENDERINGINTENT_PERCEPTUAL\n"
                "  1 RENDERINGINTENT_RELATIVE\n"
                "  2 RENDERINGINTENT_SATURATION\n"
                "  3 RENDERINGINTENT_ABSOLUTE\n"
                "  any other number: unknown RenderingIntent\n",
                kExitOk,
                ""}});
}

TEST(PqsEncodeTest, PrintsTheWireBytesOfEveryType) {
  ExpectCases({
      // The message of three values, back to back with no tags.
      {{"encode", "int", "5", "string", "ab", "bool", "true"},
       "",
       "05 00 00 00 02 00 00 00 61 62 01\n",
       kExitOk,
       ""},
      // Enumerations by name and by any 32-bit number.
      {{"encode", "BlackpointCompensation", "BLACKPOINTCOMPENSATION_KIV"},
       "",
       "02 00 00 00\n",
       kExitOk,
       ""},
      {{"encode", "ImageMoireReduction", "IMAGEMOIREREDUCTION_STRONGER"},
       "",
       "03 00 00 00\n",
       kExitOk,
       ""},
      {{"encode", "ForceBlackOverprint", "FORCEBLACKOVERPRINT_TEXT"},
       "",
       "01 00 00 00\n",
       kExitOk,
       ""},
      {{"encode", "OverruleEmbeddedProfileIntent",
        "OVERRULEEMBEDDEDPROFILEINTENT_OFF"},
       "",
       "00 00 00 00\n",
       kExitOk,
       ""},
      {{"encode", "RenderingIntent", "RENDERINGINTENT_ABSOLUTE",
        "RenderingIntent", "16", "RenderingIntent", "-1", "RenderingIntent",
        "-2147483648", "RenderingIntent", "2147483647"},
       "",
       "03 00 00 00 10 00 00 00 FF FF FF FF 00 00 00 80 FF FF FF 7F\n",
       kExitOk,
       ""},
      {{"encode", "bool", "true", "bool", "false", "bool", "1", "bool", "0"},
       "",
       "01 00 01 00\n",
       kExitOk,
       ""},
      {{"encode", "uchar", "0", "uchar", "200", "uchar", "255"},
       "",
       "00 C8 FF\n",
       kExitOk,
       ""},
      {{"encode", "int", "258", "int", "-2", "int", "-2147483648"},
       "",
       "02 01 00 00 FE FF FF FF 00 00 00 80\n",
       kExitOk,
       ""},
      {{"encode", "longlong", "4294967296", "longlong", "-1"},
       "",
       "00 00 00 00 01 00 00 00 FF FF FF FF FF FF FF FF\n",
       kExitOk,
       ""},
      {{"encode", "longlong", "-9223372036854775808"},
       "",
       "00 00 00 00 00 00 00 80\n",
       kExitOk,
       ""},
      {{"encode", "double", "1.0", "double", "-0", "double", "0.1"},
       "",
       "00 00 00 00 00 00 F0 3F 00 00 00 00 00 00 00 80 "
       "9A 99 99 99 99 99 B9 3F\n",
       kExitOk,
       ""},
      {{"encode", "double", "inf", "double", "-inf", "double", "2e-3"},
       "",
       "00 00 00 00 00 00 F0 7F 00 00 00 00 00 00 F0 FF "
       "FC A9 F1 D2 4D 62 60 3F\n",
       kExitOk,
       ""},
      {{"encode", "string", ""}, "", "00 00 00 00\n", kExitOk, ""},
      // A text is taken byte for byte: backslashes stay, NUL and high bytes
      // travel.
      {{"encode", "string", std::string("a\0\\n\xC3\xA9", 6)},
       "",
       "06 00 00 00 61 00 5C 6E C3 A9\n",
       kExitOk,
       ""},
  });
}

TEST(PqsEncodeTest, NotANumberIsAQuietNan) {
  const Outcome outcome = RunCommand({"encode", "double", "nan"});
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_EQ(outcome.out, "00 00 00 00 00 00 F8 7F\n");
}

TEST(PqsDecodeTest, PrintsOneValueALine) {
  ExpectCases({
      {{"decode", "int,string,bool", "05 00 00 00 02 00 00 00 61 62 01"},
       "",
       "5\n\"ab\"\n1\n",
       kExitOk,
       ""},
      // From standard input, in either case, with white space between bytes
      // anywhere, or none.
      {{"decode", "int,string,bool"},
       "05000000\n\t02 00 00 00\r\n6162 01\n",
       "5\n\"ab\"\n1\n",
       kExitOk,
       ""},
      {{"decode", "longlong"},
       "ff ff ff ff FF FF FF 7f",
       "9223372036854775807\n",
       kExitOk,
       ""},
      {{"decode",
        "BlackpointCompensation,ImageMoireReduction,ForceBlackOverprint,"
        "OverruleEmbeddedProfileIntent,RenderingIntent",
        "01000000 02000000 03000000 02000000 00000000"},
       "",
       "BLACKPOINTCOMPENSATION_ADOBE\n"
       "IMAGEMOIREREDUCTION_STRONG\n"
       "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT\n"
       "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT\n"
       "RENDERINGINTENT_PERCEPTUAL\n",
       kExitOk,
       ""},
      // Numbers outside an enumeration's list, with the number beside them.
      {{"decode", "RenderingIntent,ImageMoireReduction,BlackpointCompensation",
        "10000000 FFFFFFFF 00000080"},
       "",
       "unknown RenderingIntent (16)\n"
       "unknown ImageMoireReduction (-1)\n"
       "unknown BlackpointCompensation (-2147483648)\n",
       kExitOk,
       ""},
      // Any byte but 00 is true.
      {{"decode", "bool,bool,bool", "01 00 02"}, "", "1\n0\n1\n", kExitOk, ""},
      // A uchar as its number, not as a raw character.
      {{"decode", "uchar,uchar,uchar", "41 00 C8"},
       "",
       "65\n0\n200\n",
       kExitOk,
       ""},
      {{"decode", "int,int", "00 00 00 80 FF FF FF 7F"},
       "",
       "-2147483648\n2147483647\n",
       kExitOk,
       ""},
      {{"decode", "double,double,double,double,double,double",
        "000000000000F03F 0000000000000080 9A9999999999B93F "
        "000000000000F87F 0000000000000440 000000000000F07F"},
       "",
       "1\n-0\n0.1\nnan\n2.5\ninf\n",
       kExitOk,
       ""},
      {{"decode", "double", "00 00 00 00 80 84 2E 41"},
       "",
       "1e+06\n",
       kExitOk,
       ""},
      // Texts quoted, with every byte outside printable ASCII escaped.
      {{"decode", "string,string",
        "00000000 0C000000 61 00 22 5C 0A 09 0D 1F 7F C3 A9 7E"},
       "",
       "\"\"\n\"a\\x00\\\"\\\\\\n\\t\\r\\x1F\\x7F\\xC3\\xA9~\"\n",
       kExitOk,
       ""},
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
  const Outcome outcome = RunCommand({"decode", "int,string"}, input);
  EXPECT_EQ(outcome.status, kExitOk);
  EXPECT_EQ(outcome.out, "5\n\"" + text + "\"\n");
  EXPECT_EQ(outcome.err, "");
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
      {{"encode", "Intent", "1"},
       "",
       "",
       kExitBadInput,
       "value 1: unknown type \"Intent\"; the types are "
       "BlackpointCompensation, ImageMoireReduction"},
      {{"encode", "int", "1", "String", "a"},
       "",
       "",
       kExitBadInput,
       "value 2: unknown type \"String\""},
      // A name of another type, and a name in the wrong case, are no names;
      // the error lists the type's names.
      {{"encode", "RenderingIntent", "BLACKPOINTCOMPENSATION_OFF"},
       "",
       "",
       kExitBadInput,
       "value 1 (RenderingIntent): \"BLACKPOINTCOMPENSATION_OFF\" names no "
       "RenderingIntent: give one of RENDERINGINTENT_PERCEPTUAL, "
       "RENDERINGINTENT_RELATIVE, RENDERINGINTENT_SATURATION, "
       "RENDERINGINTENT_ABSOLUTE or a 32-bit decimal number"},
      {{"encode", "ForceBlackOverprint", "forceblackoverprint_text"},
       "",
       "",
       kExitBadInput,
       "\"forceblackoverprint_text\" names no ForceBlackOverprint"},
      {{"encode", "ImageMoireReduction", "IMAGEMOIREREDUCTION_OFF "},
       "",
       "",
       kExitBadInput,
       "\"IMAGEMOIREREDUCTION_OFF \" names no ImageMoireReduction"},
      {{"encode", "RenderingIntent", "2147483648"},
       "",
       "",
       kExitBadInput,
       "\"2147483648\" is out of range: give a name or a decimal number from "
       "-2147483648 to 2147483647"},
      // Bad text is shown escaped, so the error stays on one line.
      {{"encode", "BlackpointCompensation", "a\nb"},
       "",
       "",
       kExitBadInput,
       "\"a\\nb\" names no BlackpointCompensation"},
      {{"encode", "int", "2147483648"},
       "",
       "",
       kExitBadInput,
       "value 1 (int): \"2147483648\" is out of range: give a decimal number "
       "from -2147483648 to 2147483647"},
      {{"encode", "int", "12x"},
       "",
       "",
       kExitBadInput,
       "\"12x\" is not a decimal number"},
      {{"encode", "int", " 5"},
       "",
       "",
       kExitBadInput,
       "\" 5\" is not a decimal number"},
      {{"encode", "int", "+5"},
       "",
       "",
       kExitBadInput,
       "\"+5\" is not a decimal number"},
      {{"encode", "int", ""},
       "",
       "",
       kExitBadInput,
       "\"\" is not a decimal number"},
      {{"encode", "int", "0x10"},
       "",
       "",
       kExitBadInput,
       "\"0x10\" is not a decimal number"},
      {{"encode", "longlong", "9223372036854775808"},
       "",
       "",
       kExitBadInput,
       "out of range: give a decimal number from -9223372036854775808 to "
       "9223372036854775807"},
      {{"encode", "uchar", "256"},
       "",
       "",
       kExitBadInput,
       "value 1 (uchar): \"256\" is out of range: give a decimal number from "
       "0 to 255"},
      // Below 0 is out of range, as for the signed types.
      {{"encode", "uchar", "-1"},
       "",
       "",
       kExitBadInput,
       "value 1 (uchar): \"-1\" is out of range: give a decimal number from "
       "0 to 255"},
      {{"encode", "uchar", "A"},
       "",
       "",
       kExitBadInput,
       "\"A\" is not a decimal number from 0 to 255"},
      {{"encode", "bool", "yes"},
       "",
       "",
       kExitBadInput,
       "value 1 (bool): \"yes\" is not true, false, 1 or 0"},
      {{"encode", "bool", "TRUE"},
       "",
       "",
       kExitBadInput,
       "\"TRUE\" is not true, false, 1 or 0"},
      {{"encode", "double", "1.5x"},
       "",
       "",
       kExitBadInput,
       "value 1 (double): \"1.5x\" is not a number"},
      {{"encode", "double", "1,5"},
       "",
       "",
       kExitBadInput,
       "\"1,5\" is not a number"},
      {{"encode", "double", "1e999"},
       "",
       "",
       kExitBadInput,
       "\"1e999\" is out of the range of a double"},
      // The third value is bad: nothing of the first two is printed.
      {{"encode", "int", "1", "int", "2", "bool", "2"},
       "",
       "",
       kExitBadInput,
       "value 3 (bool)"},
      // The types are checked before standard input is read.
      {{"decode", "int,Bool"},
       "zz",
       "",
       kExitBadInput,
       "value 2: unknown type \"Bool\""},
      {{"decode", "int,,bool", "00"},
       "",
       "",
       kExitBadInput,
       "value 2: empty type name in \"int,,bool\""},
      {{"decode", "int,", "00"},
       "",
       "",
       kExitBadInput,
       "value 2: empty type name"},
  });
}

TEST(PqsErrorTest, BadHexNamesTheCharacterAndWhereItIs) {
  ExpectCases({
      {{"decode", "int", "05 00 0g 00"},
       "",
       "",
       kExitBadInput,
       "hex input: \"g\" at line 1, column 8 is not a hex digit"},
      // From standard input the int is printed once its bytes are in.
      {{"decode", "int"},
       "05 00\n00 00\n\x01",
       "5\n",
       kExitBadInput,
       "hex input: \"\\x01\" at line 3, column 1 is not a hex digit"},
      {{"decode", "int", "0x05000000"},
       "",
       "",
       kExitBadInput,
       "\"x\" at line 1, column 2 is not a hex digit"},
      // White space may not split a byte.
      {{"decode", "int", "0 5 00 00 00"},
       "",
       "",
       kExitBadInput,
       "hex input: white space at line 1, column 2 splits the byte begun at "
       "line 1, column 1"},
      {{"decode", "int"},
       "05 00 00 0\n0",
       "",
       kExitBadInput,
       "white space at line 1, column 11 splits the byte begun at line 1, "
       "column 10"},
      // An odd number of digits.
      {{"decode", "int", "05 00 00 00 0"},
       "",
       "",
       kExitBadInput,
       "hex input ends inside a byte: the digit at line 1, column 13 has no "
       "second digit"},
  });
}

TEST(PqsErrorTest, BadMessagesNameTheValueAndTheOffset) {
  ExpectCases({
      {{"decode", "int", "05 00"},
       "",
       "",
       kExitBadInput,
       "truncated message: value 1 (int) at offset 0 needs 4 bytes, 2 left"},
      {{"decode", "bool", ""},
       "",
       "",
       kExitBadInput,
       "truncated message: value 1 (bool) at offset 0 needs 1 byte, 0 left"},
      // The values before the failure are printed.
      {{"decode", "int,string,bool", "05 00 00 00 02 00 00 00 61 62"},
       "",
       "5\n\"ab\"\n",
       kExitBadInput,
       "truncated message: value 3 (bool) at offset 10 needs 1 byte, 0 left"},
      {{"decode", "int,longlong", "05 00 00 00 01 02 03 04 05 06 07"},
       "",
       "5\n",
       kExitBadInput,
       "value 2 (longlong) at offset 4 needs 8 bytes, 7 left"},
      // A text's length field cut short, and a length beyond the message:
      // the read of the text's bytes begins after the length field.
      {{"decode", "string", "02 00"},
       "",
       "",
       kExitBadInput,
       "value 1 (string) at offset 0 needs 4 bytes, 2 left"},
      {{"decode", "int,string", "05 00 00 00 E8 03 00 00 61 62 63"},
       "",
       "5\n",
       kExitBadInput,
       "truncated message: value 2 (string) at offset 4 needs 1000 bytes at "
       "offset 8, 3 left"},
      {{"decode", "string", "FF FF FF 7F"},
       "",
       "",
       kExitBadInput,
       "value 1 (string) at offset 0 needs 2147483647 bytes at offset 4, 0 "
       "left"},
      // A negative length.
      {{"decode", "bool,string", "01 FF FF FF FF 61"},
       "",
       "1\n",
       kExitBadInput,
       "bad message: value 2 (string) at offset 1: negative text length -1"},
      {{"decode", "string", "00 00 00 80"},
       "",
       "",
       kExitBadInput,
       "negative text length -2147483648"},
      // Bytes after the last value.
      {{"decode", "int", "05 00 00 00 01 02 03"},
       "",
       "5\n",
       kExitBadInput,
       "3 bytes left over at offset 4 after the last value"},
      {{"decode", "string", "00 00 00 00 00"},
       "",
       "\"\"\n",
       kExitBadInput,
       "1 byte left over at offset 4 after the last value"},
  });
}

TEST(PqsUsageTest, AWrongCommandLineIsAUsageError) {
  ExpectCases({
      {{}, "", "", kExitUsage, "no command given (see 'pqs --help')"},
      {{"lists"}, "", "", kExitUsage, "unknown command \"lists\""},
      {{"--list"}, "", "", kExitUsage, "unknown command \"--list\""},
      {{"list", "RenderingIntent"},
       "",
       "",
       kExitUsage,
       "list takes no arguments (see 'pqs list --help')"},
      {{"encode"}, "", "", kExitUsage, "(see 'pqs encode --help')"},
      {{"encode", "int", "5", "bool"},
       "",
       "",
       kExitUsage,
       "type \"bool\" has no value"},
      {{"decode"}, "", "", kExitUsage, "(see 'pqs decode --help')"},
      {{"decode", "int", "05", "00 00 00"},
       "",
       "",
       kExitUsage,
       "at most one HEX argument"},
  });
}

TEST(PqsUsageTest, HelpDocumentsTheToolAndEachCommand) {
  struct Help {
    std::vector<std::string> args;
    std::string first_line;
    std::string part;
  };
  const Help helps[] = {
      {{"--help"}, "Usage: pqs COMMAND [OPTIONS] [ARGUMENTS]\n", "decode"},
      {{"-h"},
       "Usage: pqs COMMAND [OPTIONS] [ARGUMENTS]\n",
       "longlong, double, string"},
      {{"list", "--help"}, "Usage: pqs list\n", "enumeration"},
      {{"encode", "--help"},
       "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n",
       "05 00 00 00 02 00 00 00 61 62 01"},
      {{"encode", "-h"},
       "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n",
       "a decimal number, 0 to 255"},
      {{"decode", "--help"},
       "Usage: pqs decode [OPTIONS] TYPE[,TYPE...] [HEX]\n",
       "standard input"},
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

TEST(PqsUsageTest, AfterDoubleDashEveryArgumentIsAValue) {
  // "--help" in a value's place is a value after "--".
  ExpectCases({
      {{"encode", "--", "string", "--help"},
       "",
       "06 00 00 00 2D 2D 68 65 6C 70\n",
       kExitOk,
       ""},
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

TEST(PqsStreamTest, AFailedWriteMarksTheCallersStream) {
  std::istringstream in;
  std::ostream out(nullptr);  // no buffer: every write fails
  std::ostringstream err;
  RunPqs({"list"}, in, out, err);
  EXPECT_TRUE(out.bad());
}

}  // namespace
