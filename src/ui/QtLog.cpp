/*
 * Routes each log line to the Qt severity that matches its level, dropping information lines
 * unless verbose is set.
 */
#include "QtLog.h"

#include <QString>

namespace deskfish {

Q_LOGGING_CATEGORY(lcGame, "deskfish")

void QtLog::write(LogLevel level, std::string_view line) {
    // A string_view need not end in a null, so its length is passed along.
    const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    switch (level) {
    case LogLevel::Info:
        if (_verbose) qCInfo(lcGame).noquote() << text;
        break;
    case LogLevel::Warning:
        qCWarning(lcGame).noquote() << text;
        break;
    case LogLevel::Error:
        qCCritical(lcGame).noquote() << text;
        break;
    }
}

}  // namespace deskfish
