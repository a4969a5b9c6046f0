#pragma once

#include <QColor>
#include <QString>

#include <string>

#include "screens/UIHelper.h"

namespace deskfish {

// The adapters' two conversions from the plain-C++ screen logic to Qt values.
inline QString qs(const std::string& text) { return QString::fromStdString(text); }
inline QColor colour(const Rgb& c) { return QColor::fromRgbF(c.r, c.g, c.b); }

}  // namespace deskfish
