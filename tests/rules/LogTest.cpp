#include "rules/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace deskfish {
namespace {

// Keeps what reaches write(); information lines can be switched off.
class SwitchLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override {
        lines.emplace_back(std::string(level == LogLevel::Info      ? "I "
                                       : level == LogLevel::Warning ? "W "
                                                                    : "E ") +
                           std::string(line));
    }
    bool enabled(LogLevel level) const override { return info || level != LogLevel::Info; }
    bool info = true;
    std::vector<std::string> lines;
};

TEST(Log, DisabledLevelSkipsOnlyItsFormattedLines) {
    SwitchLog log;
    log.info = false;
    log.infof("回合 %d：%s", 3, "摸鱼");
    log.warnf("警告 %s", "x");
    log.errorf("错误 %d", 7);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"W 警告 x", "E 错误 7"}));

    log.info = true;
    log.infof("回合 %d：%s", 4, "工作");
    EXPECT_EQ(log.lines.back(), "I 回合 4：工作");
}

TEST(Log, LevelsEachLogKeeps) {
    const NullLog null_log;
    const StderrLog quiet(false);
    const StderrLog verbose(true);
    const MemoryLog memory;
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        SCOPED_TRACE(static_cast<int>(level));
        EXPECT_FALSE(null_log.enabled(level));
        EXPECT_EQ(quiet.enabled(level), level != LogLevel::Info);
        EXPECT_TRUE(verbose.enabled(level));
        EXPECT_TRUE(memory.enabled(level));
    }
}

}  // namespace
}  // namespace deskfish
