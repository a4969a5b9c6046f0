#pragma once

#include "rules/Log.h"

#include <QLoggingCategory>

namespace deskfish {

Q_DECLARE_LOGGING_CATEGORY(lcGame)

// Sends the services' lines to Qt's message handler under the category "deskfish".
// Warnings and errors always show; information lines only with --verbose, because a normal
// run would otherwise print a line per turn.
class QtLog final : public Log {
public:
    explicit QtLog(bool verbose = false) : _verbose(verbose) {}
    void write(LogLevel level, std::string_view line) override;
    bool enabled(LogLevel level) const override { return _verbose || level != LogLevel::Info; }
    bool verbose() const { return _verbose; }

private:
    bool _verbose;
};

}  // namespace deskfish
