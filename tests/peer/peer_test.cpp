// A peer process of the print system, built as such a process is: it does not
// include the library's headers but declares the interface itself, from its
// description (the enumerations with their values, FromString and ToString
// as function templates, the stream operators, and one marshaller class per
// type with the static members Encode, Decode and SizeOf). It links against
// the shared library and calls each of its entry points once, checking every
// result; a name the library exports differently fails the link. Its one
// argument is the list of exports, debian/libprintqualitysettings1.symbols:
// every entry point listed there must be one it called, and every one it
// called must be listed.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"

namespace kiv::iface::printqualitysettings {

enum BlackpointCompensation : std::int32_t {
  BLACKPOINTCOMPENSATION_OFF,
  BLACKPOINTCOMPENSATION_ADOBE,
  BLACKPOINTCOMPENSATION_KIV,
};
enum ImageMoireReduction : std::int32_t {
  IMAGEMOIREREDUCTION_OFF,
  IMAGEMOIREREDUCTION_NORMAL,
  IMAGEMOIREREDUCTION_STRONG,
  IMAGEMOIREREDUCTION_STRONGER,
};
enum ForceBlackOverprint : std::int32_t {
  FORCEBLACKOVERPRINT_NONE,
  FORCEBLACKOVERPRINT_TEXT,
  FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS,
  FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT,
};
enum OverruleEmbeddedProfileIntent : std::int32_t {
  OVERRULEEMBEDDEDPROFILEINTENT_OFF,
  OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT,
  OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT,
};
enum RenderingIntent : std::int32_t {
  RENDERINGINTENT_PERCEPTUAL,
  RENDERINGINTENT_RELATIVE,
  RENDERINGINTENT_SATURATION,
  RENDERINGINTENT_ABSOLUTE,
};

template <typename E>
E FromString(const std::string& text);
template <typename T>
std::string ToString(const T& value);

std::ostream& operator<<(std::ostream& out, const BlackpointCompensation& v);
std::ostream& operator<<(std::ostream& out, const ImageMoireReduction& v);
std::ostream& operator<<(std::ostream& out, const ForceBlackOverprint& v);
std::ostream& operator<<(std::ostream& out,
                         const OverruleEmbeddedProfileIntent& v);
std::ostream& operator<<(std::ostream& out, const RenderingIntent& v);

std::istream& operator>>(std::istringstream& in, BlackpointCompensation& v);
std::istream& operator>>(std::istringstream& in, ImageMoireReduction& v);
std::istream& operator>>(std::istringstream& in, ForceBlackOverprint& v);
std::istream& operator>>(std::istringstream& in,
                         OverruleEmbeddedProfileIntent& v);
std::istream& operator>>(std::istringstream& in, RenderingIntent& v);

// A caller may forward-declare a marshaller, as any class.
class RenderingIntentMarshaller;

using StreamPtr = std::shared_ptr<kiv::vintra::lumo::ByteStream>;
using HandlerPtr = std::shared_ptr<kiv::vintra::lumo::ConnectionHandler>;

class BlackpointCompensationMarshaller {
 public:
  static void Encode(StreamPtr s, BlackpointCompensation v, HandlerPtr h);
  static BlackpointCompensation Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(BlackpointCompensation v);
};
class ImageMoireReductionMarshaller {
 public:
  static void Encode(StreamPtr s, ImageMoireReduction v, HandlerPtr h);
  static ImageMoireReduction Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(ImageMoireReduction v);
};
class ForceBlackOverprintMarshaller {
 public:
  static void Encode(StreamPtr s, ForceBlackOverprint v, HandlerPtr h);
  static ForceBlackOverprint Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(ForceBlackOverprint v);
};
class OverruleEmbeddedProfileIntentMarshaller {
 public:
  static void Encode(StreamPtr s, OverruleEmbeddedProfileIntent v,
                     HandlerPtr h);
  static OverruleEmbeddedProfileIntent Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(OverruleEmbeddedProfileIntent v);
};
class RenderingIntentMarshaller {
 public:
  static void Encode(StreamPtr s, RenderingIntent v, HandlerPtr h);
  static RenderingIntent Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(RenderingIntent v);
};

}  // namespace kiv::iface::printqualitysettings

namespace {

namespace pqs = kiv::iface::printqualitysettings;

// The entry points called, each as the list names it, in the short form
// that Short gives.
std::set<std::string> called;
int failures = 0;

void Check(bool ok, const std::string& entry_point) {
  called.insert(entry_point);
  if (!ok) {
    std::fprintf(stderr, "peer: %s gave a wrong result\n", entry_point.c_str());
    ++failures;
  }
}

void ReplaceAll(std::string& text, const std::string& from,
                const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// A demangled name as the list spells it, without the namespaces and with
// the standard types by their usual names: "std::string
// ToString<int>(int const&)".
std::string Short(std::string name) {
  ReplaceAll(name, "kiv::iface::printqualitysettings::", "");
  ReplaceAll(name, "kiv::vintra::lumo::", "");
  ReplaceAll(name, "std::__cxx11::", "std::");
  ReplaceAll(name,
             "std::basic_string<char, std::char_traits<char>, "
             "std::allocator<char> >",
             "std::string");
  ReplaceAll(name, "std::basic_ostream<char, std::char_traits<char> >",
             "std::ostream");
  ReplaceAll(name,
             "std::basic_istringstream<char, std::char_traits<char>, "
             "std::allocator<char> >",
             "std::istringstream");
  ReplaceAll(name, " >", ">");
  return name;
}

// The entry points of one enumeration: its marshaller's, its insertion,
// FromString, extraction and ToString, on its last enumerator.
template <typename M, typename E>
void CallEveryEntryPointOf(E value, const std::string& name,
                           const std::string& type) {
  const std::string marshaller = type + "Marshaller::";
  const auto stream = std::make_shared<kiv::vintra::lumo::ByteStream>();
  Check(M::SizeOf(value) == 4, marshaller + "SizeOf(" + type + ")");
  // The stream is the platform's: what Encode wrote is read back with Read.
  M::Encode(stream, value, nullptr);
  const std::uint8_t* written = stream->Read(4);
  Check(written[0] == static_cast<std::uint8_t>(value) && written[1] == 0 &&
            written[2] == 0 && written[3] == 0,
        marshaller + "Encode(std::shared_ptr<ByteStream>, " + type +
            ", std::shared_ptr<ConnectionHandler>)");
  M::Encode(stream, value, nullptr);
  Check(M::Decode(stream,
                  std::make_shared<kiv::vintra::lumo::ConnectionHandler>()) ==
            value,
        marshaller +
            "Decode(std::shared_ptr<ByteStream>, "
            "std::shared_ptr<ConnectionHandler>)");

  std::ostringstream out;
  out << value;
  Check(out.str() == name, "operator<<(std::ostream&, " + type + " const&)");
  Check(pqs::FromString<E>(name) == value,
        type + " FromString<" + type + ">(std::string const&)");
  std::istringstream in(name);
  E extracted = static_cast<E>(0);
  in >> extracted;
  Check(extracted == value, "operator>>(std::istringstream&, " + type + "&)");
  Check(pqs::ToString<E>(value) == name,
        "std::string ToString<" + type + ">(" + type + " const&)");
}

// The entry point of a line of the list (the Debian symbols file), NAME of
// ' (c++)"NAME@NODE" RELEASE'; empty for its other lines.
std::string ListedName(const std::string& line) {
  const std::string head = " (c++)\"";
  if (line.compare(0, head.size(), head) != 0) return "";
  const std::size_t node = line.rfind('@');
  if (node == std::string::npos || node < head.size()) return "";
  return line.substr(head.size(), node - head.size());
}

// Whether the entry points called are exactly those the list at `path`
// names; each one missing from either side is named.
bool CalledEveryListedEntryPoint(const char* path) {
  std::ifstream list(path);
  if (!list) {
    std::fprintf(stderr, "peer: cannot read %s\n", path);
    return false;
  }
  std::set<std::string> listed;
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string name = ListedName(line);
    if (!name.empty()) listed.insert(Short(name));
  }
  bool same = true;
  for (const std::string& entry_point : listed) {
    if (called.count(entry_point) == 0) {
      std::fprintf(stderr, "peer: never called %s\n", entry_point.c_str());
      same = false;
    }
  }
  for (const std::string& entry_point : called) {
    if (listed.count(entry_point) == 0) {
      std::fprintf(stderr, "peer: called %s, which %s does not list\n",
                   entry_point.c_str(), path);
      same = false;
    }
  }
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: peer_test EXPORTED_SYMBOLS_TXT\n");
    return 2;
  }
  CallEveryEntryPointOf<pqs::BlackpointCompensationMarshaller>(
      pqs::BLACKPOINTCOMPENSATION_KIV, "BLACKPOINTCOMPENSATION_KIV",
      "BlackpointCompensation");
  CallEveryEntryPointOf<pqs::ImageMoireReductionMarshaller>(
      pqs::IMAGEMOIREREDUCTION_STRONGER, "IMAGEMOIREREDUCTION_STRONGER",
      "ImageMoireReduction");
  CallEveryEntryPointOf<pqs::ForceBlackOverprintMarshaller>(
      pqs::FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT,
      "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT", "ForceBlackOverprint");
  CallEveryEntryPointOf<pqs::OverruleEmbeddedProfileIntentMarshaller>(
      pqs::OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT,
      "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT",
      "OverruleEmbeddedProfileIntent");
  CallEveryEntryPointOf<pqs::RenderingIntentMarshaller>(
      pqs::RENDERINGINTENT_ABSOLUTE, "RENDERINGINTENT_ABSOLUTE",
      "RenderingIntent");

  // The marshallers are plain classes: one can be made and called through.
  const pqs::RenderingIntentMarshaller marshaller;
  if (marshaller.SizeOf(pqs::RENDERINGINTENT_RELATIVE) != 4) ++failures;

  Check(pqs::ToString<unsigned char>(65) == "A",
        "std::string ToString<unsigned char>(unsigned char const&)");
  Check(pqs::ToString<int>(-42) == "-42",
        "std::string ToString<int>(int const&)");
  Check(pqs::ToString<long long>(4294967296LL) == "4294967296",
        "std::string ToString<long long>(long long const&)");
  Check(pqs::ToString<double>(1000000.0) == "1e+06",
        "std::string ToString<double>(double const&)");
  Check(pqs::ToString<bool>(true) == "1",
        "std::string ToString<bool>(bool const&)");
  Check(pqs::ToString<std::string>(std::string("a\0b", 3)) ==
            std::string("a\0b", 3),
        "std::string ToString<std::string>(std::string const&)");

  const bool every_one = CalledEveryListedEntryPoint(argv[1]);
  std::printf("peer: %d entry points called, %d wrong\n",
              static_cast<int>(called.size()), failures);
  return every_one && failures == 0 ? 0 : 1;
}
