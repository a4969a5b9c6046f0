/*
 * Turns plain game text into Qt styled text in which stat changes such as "压力 +6" are coloured and
 * kept on one line. styled_changes drives the work: split_changes cuts the text into changes and
 * plain runs, changes go through unbreakable and plain runs through without_orphans, and the
 * results are escaped and joined. The cutting works on the list from glyphs_of, whose byte offsets
 * point back into the source text, so cuts fall between characters. Nothing is kept between calls.
 */
#include "screens/DisplayText.h"

#include <array>
#include <cstdint>

namespace deskfish {
namespace {

constexpr std::string_view WORD_JOINER = "\u2060";
constexpr std::string_view NO_BREAK_SPACE = "\u00a0";

// One code point of a UTF-8 text: where it starts and how many bytes it takes.
struct Glyph {
    char32_t code;
    std::size_t at;
    std::size_t size;
};

// The lead byte alone gives the length, and a byte that is no valid lead counts as a glyph of its
// own. The glyphs cover the text without gaps, so joining their substrings gives it back
// unchanged.
std::vector<Glyph> glyphs_of(std::string_view s) {
    std::vector<Glyph> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t n = lead < 0x80 ? 1 : lead >> 5 == 0x6 ? 2 : lead >> 4 == 0xe ? 3 : lead >> 3 == 0x1e ? 4 : 1;
        if (i + n > s.size()) n = 1;  // a cut-off sequence is kept byte by byte
        // 0x7f >> n keeps the payload bits of the lead byte, and each further byte adds six. For 压
        // (E5 8E 8B) the code grows from 5 to 0x14E to 0x538B.
        char32_t code = n == 1 ? lead : lead & (0x7f >> n);
        for (std::size_t k = 1; k < n; ++k) code = code << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back({code, i, n});
        i += n;
    }
    return out;
}

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }
bool is_space(char32_t c) { return c == ' ' || c == 0xa0 || c == 0x3000; }

// What ends a stat's label: blanks, the separators of the effect texts, line breaks.
bool is_separator(char32_t c) {
    static constexpr std::array<char32_t, 17> SEPARATORS{
        ' ', 0xa0, 0x3000, '\n', 0x30fb /*・*/, 0xb7 /*·*/, 0xff5c /*｜*/, '|', 0xff1a /*：*/, ':',
        '/', 0xff0c /*，*/, 0x3001 /*、*/, '(', 0xff08 /*（*/, ')', 0xff09 /*）*/};
    for (char32_t s : SEPARATORS)
        if (c == s) return true;
    return false;
}

// Closing punctuation, which a line may not start with anyway.
bool is_closing(char32_t c) {
    static constexpr std::array<char32_t, 14> CLOSING{0x3002 /*。*/, 0xff01 /*！*/, 0xff1f /*？*/, 0xff0c /*，*/,
                                                      0x3001 /*、*/, 0x2026 /*…*/, 0x300d /*」*/, 0x3011 /*】*/,
                                                      0xff09 /*）*/, '!', '?', '.', ',', 0x201d /*”*/};
    for (char32_t s : CLOSING)
        if (c == s) return true;
    return false;
}

struct StatDirection {
    std::string_view label;
    bool up_is_good;
};

// Longest labels first: a label is matched by how it ends.
constexpr std::array<StatDirection, 19> DIRECTIONS{{
    {"健康损耗", false}, {"警觉度", false}, {"检查率", false}, {"压增", false}, {"警增", false},
    {"金钱", true},     {"余额", true},     {"快乐", true},     {"健康", true},  {"警觉", false},
    {"压力", false},    {"露馅", false},    {"QTE", true},      {"钱", true},   {"乐", true},
    {"健", true},       {"警", false},      {"压", false},      {"心情", true},
}};

std::string escaped(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string hex(const Rgb& c) { return to_hex(c); }

}  // namespace

// The first entry that the label ends with decides. A fall is good when a rise is bad: "检查率" with
// rises false meets up_is_good false, the two are equal, and the tone is Good.
Tone tone_of_change(std::string_view label, bool rises) {
    for (const StatDirection& d : DIRECTIONS)
        if (label.ends_with(d.label)) return rises == d.up_is_good ? Tone::Good : Tone::Bad;
    return Tone::Plain;
}

// The pieces joined together give back the input. "午休：压力 +6，乐-2" becomes the plain "午休：", the bad
// change "压力 +6", the plain "，" and the bad change "乐-2".
std::vector<TextPiece> split_changes(std::string_view text) {
    const std::vector<Glyph> g = glyphs_of(text);
    std::vector<TextPiece> out;
    std::size_t plain_from = 0;  // byte offset where the current plain run began
    std::size_t i = 0;
    while (i < g.size()) {
        const bool sign = g[i].code == '+' || g[i].code == '-';
        if (!sign || i + 1 >= g.size() || !is_digit(g[i + 1].code)) {
            ++i;
            continue;
        }
        // The label: the run of non-separators just before the sign, or before one blank.
        std::size_t label_end = i;
        if (label_end > 0 && g[label_end - 1].code == ' ') --label_end;
        std::size_t label_begin = label_end;
        // The plain_from test stops the walk at the previous change. In "乐+10压+5" the second label
        // is 压; without the test the walk would run back to 乐 and put the first change out twice.
        while (label_begin > 0 && !is_separator(g[label_begin - 1].code) && g[label_begin - 1].at >= plain_from)
            --label_begin;
        if (label_begin == label_end) {  // a bare number is not a stat change
            ++i;
            continue;
        }
        // The value: digits, a decimal part, and a unit that belongs to it.
        std::size_t end = i + 1;
        // A dot is taken only when a digit follows, so "+1.5" is read whole while the full stop in
        // "+5." stays outside.
        while (end < g.size() && (is_digit(g[end].code) || (g[end].code == '.' && end + 1 < g.size() &&
                                                              is_digit(g[end + 1].code))))
            ++end;
        if (end < g.size() && (g[end].code == '%' || g[end].code == 0x79d2 /*秒*/ || g[end].code == 0x5143 /*元*/ ||
                               g[end].code == 0x6b21 /*次*/))
            ++end;
        const std::size_t from = g[label_begin].at;
        const std::size_t to = end < g.size() ? g[end].at : text.size();
        if (from > plain_from) out.push_back({std::string(text.substr(plain_from, from - plain_from)), false, Tone::Plain});
        const std::string_view label = text.substr(from, g[label_end].at - from);
        out.push_back({std::string(text.substr(from, to - from)), true, tone_of_change(label, g[i].code == '+')});
        plain_from = to;
        i = end;
    }
    if (plain_from < text.size()) out.push_back({std::string(text.substr(plain_from)), false, Tone::Plain});
    return out;
}

std::string unbreakable(std::string_view run) {
    const std::vector<Glyph> g = glyphs_of(run);
    std::string out;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (i > 0) out += WORD_JOINER;
        if (g[i].code == ' ') out += NO_BREAK_SPACE;
        else out += run.substr(g[i].at, g[i].size);
    }
    return out;
}

std::string without_orphans(std::string_view text) {
    const std::vector<Glyph> g = glyphs_of(text);
    std::string out;
    std::size_t line_start = 0;
    // Runs one step past the last glyph, so that a final line without a line break is finished
    // too.
    for (std::size_t i = 0; i <= g.size(); ++i) {
        if (i < g.size() && g[i].code != '\n') continue;
        // Glue from the second-to-last character of this line (before its closing marks) on.
        std::size_t last = i;
        while (last > line_start && (is_closing(g[last - 1].code) || is_space(g[last - 1].code))) --last;
        // For "今天很好。" the walk back over 。 leaves last at 4, so glue_from is 2 and joiners go in
        // before 好 and 。. The length test also keeps the unsigned last - 2 from wrapping on short
        // lines.
        const std::size_t glue_from = last >= line_start + 2 ? last - 2 : line_start;
        for (std::size_t k = line_start; k < i; ++k) {
            // No joiner goes next to a blank, so a line may still wrap there, and none follows an
            // existing joiner.
            if (k > glue_from && k < i && !is_space(g[k].code) && !is_space(g[k - 1].code) &&
                !text.substr(g[k - 1].at, g[k - 1].size).ends_with(WORD_JOINER))
                out += WORD_JOINER;
            out += text.substr(g[k].at, g[k].size);
        }
        if (i < g.size()) out += '\n';
        line_start = i + 1;
    }
    return out;
}

std::string styled_changes(std::string_view text, const TonePalette& palette) {
    std::string out;
    for (const TextPiece& piece : split_changes(text)) {
        if (!piece.change) {
            out += escaped(without_orphans(piece.text));
            continue;
        }
        // Joiners go in before escaping; the other way round they would land inside the escaped
        // entities and break them up.
        const std::string run = escaped(unbreakable(piece.text));
        if (piece.tone == Tone::Plain) {
            out += run;
            continue;
        }
        out += "<font color=\"" + hex(piece.tone == Tone::Good ? palette.good : palette.bad) + "\">" + run + "</font>";
    }
    // Line breaks are swapped last, so that the br tags are not escaped themselves. A label ends
    // at a line break, so no break falls inside a font tag.
    std::string html;
    for (std::size_t at = 0;;) {
        const std::size_t nl = out.find('\n', at);
        html += out.substr(at, nl == std::string::npos ? std::string::npos : nl - at);
        if (nl == std::string::npos) break;
        html += "<br>";
        at = nl + 1;
    }
    return html;
}

}  // namespace deskfish
