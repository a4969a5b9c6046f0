/*
 * Copies ASCII letters, digits and underscores into a test name, holding back each separator until
 * another kept character arrives.
 */
#include "support/CaseName.h"

namespace deskfish::test {

std::string case_name(std::string_view words) {
    std::string name;
    bool gap = false;
    for (const char c : words) {
        const bool word_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!word_char && c != '_') {
            gap = true;
            continue;
        }
        // Separators at either end therefore vanish: "--a b!" gives "a_b".
        if (gap && !name.empty()) name += '_';
        gap = false;
        name += c;
    }
    return name.empty() ? "empty" : name;
}

}  // namespace deskfish::test
