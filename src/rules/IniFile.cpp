/*
 * Turns INI text into ordered sections of string pairs and back, and can also edit such text in
 * place. parse fills the sections, get and set work on them, and serialize writes them out without
 * the comments parse skipped. with_value bypasses the sections and edits the raw lines, so
 * comments and unrelated keys survive. Both writers rely on needs_quotes to undo in advance what
 * parse strips, and both setters refuse names that parse would read differently.
 */
#include "rules/IniFile.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace deskfish {

namespace {

// A carriage return counts as a blank so that CRLF files and stray CRs trim alike.
constexpr std::string_view BLANKS = " \t\r";
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// The result is a view into `s`, so it lives only as long as that buffer. Text made only of blanks
// returns early, because substr with npos as its start would throw.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(BLANKS);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(BLANKS);
    return s.substr(first, last - first + 1);
}

bool has_line_break(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

bool is_trimmed(std::string_view s) {
    return trim(s).size() == s.size();
}

// An empty name passes, as it is the unnamed section. A ']' inside is fine too: parse looks only
// at the last character, so "[a]b]" reads back as "a]b".
bool valid_section_name(std::string_view name) {
    return !has_line_break(name) && is_trimmed(name);
}

// The first '=' splits a line, so a key "a=b" would come back as "a". A leading '[', ';' or '#'
// would turn the line into a header or a comment. The empty test must stay first, since front()
// needs a character.
bool valid_key(std::string_view key) {
    return !key.empty() && !has_line_break(key) && is_trimmed(key) &&
           key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';' &&
           key.front() != '#';
}

// A value is written bare unless reading it back would change it: surrounding blanks would
// be trimmed and surrounding quotes stripped, so such values get a pair of quotes.
bool needs_quotes(std::string_view value) {
    // An empty value is written as "key=" and reads back empty; front() and back() below need at
    // least one character.
    if (value.empty()) return false;
    return !is_trimmed(value) || value.front() == '"' || value.back() == '"';
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
    IniFile ini;
    // With the mark left in place, a header on the first line would not start with '[' and its
    // keys would land in the unnamed section.
    if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
    std::string section;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trim(line);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.size() >= 2 && line.back() == ']')
                section = std::string(trim(line.substr(1, line.size() - 2)));
            continue;  // an unclosed header is skipped, not taken for a key
        }
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        std::string_view value = trim(line.substr(eq + 1));
        // One pair is stripped, after trimming, so blanks inside the quotes survive. The size test
        // keeps a lone quote from counting as both ends and vanishing.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // A section is stored only once it has a key, and a header seen twice adds to the same
        // section.
        ini._sections[section][key] = std::string(value);
    }
    return ini;
}

std::string IniFile::serialize() const {
    std::string out;
    auto write_section = [&out](const Section& keys) {
        for (const auto& [key, value] : keys) {
            out += key;
            out += '=';
            if (needs_quotes(value)) {
                out += '"';
                out += value;
                out += '"';
            } else {
                out += value;
            }
            out += '\n';
        }
    };
    // The unnamed section has no header, so it must come first to stay unnamed.
    if (auto it = _sections.find(""); it != _sections.end() && !it->second.empty())
        write_section(it->second);
    for (const auto& [name, keys] : _sections) {
        // A section without keys gets no header, matching parse, which would not store it either.
        if (name.empty() || keys.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += name;
        out += "]\n";
        write_section(keys);
    }
    // Reading drops one leading byte-order mark; a key that begins with one needs a spare.
    if (out.compare(0, BOM.size(), BOM) == 0) out.insert(0, BOM);
    return out;
}

bool IniFile::has(std::string_view section, std::string_view key) const {
    return get(section, key).has_value();
}

// A key with an empty value gives an empty string, not nullopt, so callers can tell it from a
// missing key.
std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const auto s = _sections.find(section);
    if (s == _sections.end()) return std::nullopt;
    const auto k = s->second.find(key);
    if (k == s->second.end()) return std::nullopt;
    return k->second;
}

double IniFile::get_double(std::string_view section, std::string_view key, double fallback) const {
    const std::optional<std::string> text = get(section, key);
    if (!text || text->empty()) return fallback;
    const char* first = text->data();
    const char* last = first + text->size();
    if (*first == '+') ++first;  // from_chars refuses a leading plus; people write one
    double value = 0.0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be consumed, so "0.5x" gives the fallback, as does "1e999", which is out
    // of range. from_chars accepts "inf" and "nan", hence the last test.
    if (ec != std::errc() || end != last || !std::isfinite(value)) return fallback;
    return value;
}

bool IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // Checked before `_sections` is touched, so a refusal leaves no empty section behind.
    if (!valid_section_name(section) || !valid_key(key) || has_line_break(value)) return false;
    _sections[section][key] = std::string(value);
    return true;
}

bool IniFile::set_double(std::string_view section, std::string_view key, double value) {
    return set(section, key, format_double(value));
}

// Works in two passes: the first finds the key's line and the last line of its section, the second
// copies the lines and rewrites or inserts one.
std::optional<std::string> IniFile::with_value(std::string_view text, std::string_view section,
                                               std::string_view key, std::string_view value) {
    if (!valid_section_name(section) || !valid_key(key) || has_line_break(value)) return std::nullopt;
    const std::string eol = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string written_value(value);
    if (needs_quotes(value)) written_value = '"' + written_value + '"';

    // The lines with their ends, read by the same rules as parse.
    std::vector<std::string_view> lines;
    // Each view keeps its own line end, so joining the views gives back `text` byte for byte.
    for (std::string_view rest = text; !rest.empty();) {
        const auto nl = rest.find('\n');
        const std::size_t len = nl == std::string_view::npos ? rest.size() : nl + 1;
        lines.push_back(rest.substr(0, len));
        rest.remove_prefix(len);
    }
    std::string current;  // keys before the first header are in the unnamed section
    long key_line = -1;
    long section_last = section.empty() ? -2 : -1;  // -2: the unnamed section, which has no header
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i == 0 && line.substr(0, BOM.size()) == BOM) line.remove_prefix(BOM.size());
        line = trim(line.substr(0, line.find('\n')));
        // Blank lines and comments do not move section_last. With "[a]", "x=1", "", "[b]", a new
        // key in "a" goes right after "x=1", before the blank line.
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            if (line.size() >= 2 && line.back() == ']') current = trim(line.substr(1, line.size() - 2));
            if (current == section) section_last = static_cast<long>(i);
            continue;
        }
        if (current != section) continue;
        section_last = static_cast<long>(i);
        const auto eq = line.find('=');
        // A later match overwrites an earlier one, because parse lets the last value win.
        if (eq != std::string_view::npos && trim(line.substr(0, eq)) == key) key_line = static_cast<long>(i);
    }

    std::string out;
    const std::string new_line = std::string(key) + "=" + written_value + eol;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (static_cast<long>(i) == key_line) {
            // The key as it was written, indentation included; only the value changes.
            const std::string_view old = lines[i];
            // Always found: key_line is set only for a line that has '='. One space after it is
            // kept, so "volume = 1" stays in that style.
            const auto eq = old.find('=');
            const bool spaced = eq + 1 < old.size() && old[eq + 1] == ' ';
            out += old.substr(0, eq + 1);
            if (spaced) out += ' ';
            out += written_value;
            out += old.back() == '\n' ? (old.size() >= 2 && old[old.size() - 2] == '\r' ? "\r\n" : "\n") : "";
            continue;
        }
        if (key_line < 0 && section_last == -2 && i == 0) out += new_line;
        out += lines[i];
        if (key_line < 0 && static_cast<long>(i) == section_last) {
            // The last line of the text may have no end, and the new key would otherwise run into
            // it.
            if (out.back() != '\n') out += eol;
            out += new_line;
        }
    }
    // With empty text the loop never ran, so the line is added here.
    if (key_line < 0 && section_last == -2 && lines.empty()) out += new_line;
    // The named section was not found. Adding k=2 in "s" to the text "a=1" gives "a=1", a blank
    // line, "[s]" and "k=2".
    if (key_line < 0 && section_last == -1) {
        if (!out.empty() && out.back() != '\n') out += eol;
        if (!out.empty()) out += eol;
        out += "[" + std::string(section) + "]" + eol + new_line;
    }
    return out;
}

std::string format_double(double value) {
    char buf[64];
    // Without a precision, to_chars gives the shortest round-trip form, at most 24 characters for
    // a double. It writes no terminating zero, so the string is built from the two pointers.
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace deskfish
