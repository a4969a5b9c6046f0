#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules/OrderedMap.h"

namespace deskfish {

// A small INI-style settings file: "[section]" headers and "key=value" lines, in file order.
// Parsing accepts any bytes and never fails: what it cannot read it skips. Serialising and
// parsing again gives back the same sections, keys and values.
//
// Rules: lines end at '\n'; blanks, tabs and carriage returns around names and
// values are trimmed; lines starting with ';' or '#' are comments; a value wrapped in double
// quotes loses the quotes; keys before the first header belong to the unnamed section "";
// a repeated key keeps its last value; a line without '=' or with an empty key is skipped.
class IniFile {
public:
    using Section = OrderedMap<std::string>;

    static IniFile parse(std::string_view text);
    std::string serialize() const;

    bool has(std::string_view section, std::string_view key) const;
    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    // The value as a finite decimal number; `fallback` when absent, malformed, NaN or infinite.
    double get_double(std::string_view section, std::string_view key, double fallback) const;

    // False (and nothing stored) when the name could not be read back: an empty key, a line
    // break anywhere, '=' in a key, blanks around a name, or a key starting with '[', ';' or '#'.
    bool set(std::string_view section, std::string_view key, std::string_view value);
    bool set_double(std::string_view section, std::string_view key, double value);

    const OrderedMap<Section>& sections() const { return _sections; }

    // `text` with one key set, every other line (comments, blank lines, keys and sections
    // this game does not know) kept as it was: the key's last line in its section is
    // rewritten, a missing key goes after the section's last line, a missing section at the
    // end. Nothing when the name could not be read back (see set).
    static std::optional<std::string> with_value(std::string_view text, std::string_view section,
                                                 std::string_view key, std::string_view value);

private:
    OrderedMap<Section> _sections;
};

// Shortest text that reads back as the same double ("0.7", not "0.69999999999999996").
std::string format_double(double value);

}  // namespace deskfish
