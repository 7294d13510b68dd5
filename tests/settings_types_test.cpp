// The settings types are one list: the library's (src/internal/
// settings_types.h), the tests' own (tests/support/settings_types.h) and the
// public headers' declarations name the same types in the same order, so
// that a type added in one place and missed in another fails here, saying
// where.

#include "support/settings_types.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "internal/enum_table.h"
#include "support/expected_enum_texts.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

using Names = std::vector<std::string>;

template <typename... E>
Names LibraryNames(std::tuple<E...>*) {
  return {std::string(pqs::internal::EnumTable<E>::kTypeName)...};
}

// The tests' own name of each type, from its unknown text.
template <typename... E>
Names TestNames(std::tuple<E...>*) {
  return {
      std::string(printqualitysettings_test::ExpectedTexts<E>::kUnknown.substr(
          std::string_view("unknown ").size()))...};
}

std::string Join(const Names& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "" : ", ") + name;
  }
  return "{" + text + "}";
}

const Names& TheLibrarysList() {
  static const Names names =
      LibraryNames(static_cast<pqs::internal::AllEnums*>(nullptr));
  return names;
}

TEST(SettingsTypesTest, TheTestsListIsTheLibrarysInLengthAndOrder) {
  using TestList = printqualitysettings_test::SettingsTypes<std::tuple>;
  const Names tests = TestNames(static_cast<TestList*>(nullptr));
  EXPECT_EQ(tests, TheLibrarysList())
      << "tests/support/settings_types.h lists " << Join(tests)
      << ", src/internal/settings_types.h " << Join(TheLibrarysList());
  EXPECT_TRUE((std::is_same_v<TestList, pqs::internal::AllEnums>));
}

// The text of a public header with each run of white space made one space,
// and none left after '(' or '<', or nothing when it cannot be read.
std::optional<std::string> PublicHeader(const std::string& name) {
  // Not found from __FILE__: a distribution's build maps the source
  // directory away (-ffile-prefix-map).
  std::ifstream in(std::string(PRINTQUALITYSETTINGS_PUBLIC_HEADER_DIR) + "/" +
                   name);
  if (!in) return std::nullopt;
  std::string text;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    const bool space = *it == ' ' || *it == '\n' || *it == '\t';
    if (!space) {
      text += *it;
    } else if (!text.empty() && text.back() != ' ' && text.back() != '(' &&
               text.back() != '<') {
      text += ' ';
    }
  }
  return text;
}

bool IsIdentifierCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= '0' && c <= '9') || c == '_';
}

// A kind of declaration that every settings type has, as the public headers
// write it: `before`, then the type's name as an identifier starting with a
// capital letter and ending with `name_suffix`, then `after`.
struct Declaration {
  const char* header;
  const char* what;
  std::string_view before;
  std::string_view name_suffix;
  std::string_view after;
};

// The type names of every such declaration in `text`, in order.
Names Declared(const std::string& text, const Declaration& declaration) {
  Names found;
  for (std::size_t at = text.find(declaration.before); at != std::string::npos;
       at = text.find(declaration.before, at + 1)) {
    const std::size_t start = at + declaration.before.size();
    std::size_t end = start;
    while (end < text.size() && IsIdentifierCharacter(text[end])) ++end;
    const std::string name = text.substr(start, end - start);
    const std::string_view suffix = declaration.name_suffix;
    if (name.empty() || name[0] < 'A' || name[0] > 'Z' ||
        name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0 ||
        text.compare(end, declaration.after.size(), declaration.after) != 0) {
      continue;
    }
    found.push_back(name.substr(0, name.size() - suffix.size()));
  }
  return found;
}

const Declaration kDeclarations[] = {
    {"enums.h", "enumerations", "enum ", "", " : std::int32_t {"},
    {"marshallers.h", "marshaller classes", "class ", "Marshaller", " {"},
    {"text.h", "operator<<", "operator<<(std::ostream& stream, const ", "",
     "& value);"},
    {"text.h", "operator>>", "operator>>(std::istringstream& stream, ", "",
     "& value);"},
    {"text.h", "FromString", "extern template PRINTQUALITYSETTINGS_EXPORT ", "",
     " FromString<"},
    {"text.h", "ToString of an enumeration", "std::string ToString<", "",
     ">(const "},
    {"enumerators.h", "Name switches", "constexpr std::string_view Name(", "",
     " value) noexcept {"},
    {"enumerators.h", "UnknownText", "constexpr std::string_view UnknownText(",
     "", ") noexcept {"},
};

TEST(SettingsTypesTest, ThePublicHeadersDeclareExactlyTheListedTypes) {
  for (const Declaration& declaration : kDeclarations) {
    SCOPED_TRACE(declaration.header);
    const std::optional<std::string> text = PublicHeader(declaration.header);
#if defined(_WIN32)
    if (!text) GTEST_SKIP() << "the source tree is not readable here";
#endif
    ASSERT_TRUE(text) << "cannot read " << declaration.header;
    const Names declared = Declared(*text, declaration);
    EXPECT_EQ(declared, TheLibrarysList())
        << "include/printqualitysettings/" << declaration.header
        << " declares the " << declaration.what << " of " << Join(declared)
        << "; the list in src/internal/settings_types.h has "
        << Join(TheLibrarysList());
  }
}

}  // namespace
