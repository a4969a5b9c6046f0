#pragma once

#include <QColor>
#include <QString>

#include <string>

#include "screens/DisplayText.h"
#include "screens/UIHelper.h"

namespace deskfish {

// The adapters' two conversions from the plain-C++ screen logic to Qt values.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline QColor colour(const Rgb& c) { return QColor::fromRgbF(c.r, c.g, c.b); }

// A title or sentence for a wrapping label: its last line never holds one character alone.
inline QString label_text(const std::string& text) { return qs(without_orphans(text)); }
// A text with stat changes for a label in styled-text mode: each change coloured by whether it
// is good for the player and never broken across lines (DisplayText.h decides both).
inline QString styled_text(const std::string& text, const TonePalette& tones = DARK_PANEL_TONES) {
    return qs(styled_changes(text, tones));
}

}  // namespace deskfish
