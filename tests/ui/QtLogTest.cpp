/*
 * Checks what QtLog hands to Qt's message system: the level, the "deskfish" category, the
 * unchanged text, and which levels depend on its verbose flag. Qt calls a plain function, so
 * record() collects the lines in the file-wide g_seen, which the fixture empties before each test.
 */
#include "QtLog.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

namespace deskfish::test {
namespace {

QStringList g_seen;

void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const char* level = type == QtInfoMsg      ? "info"
                        : type == QtWarningMsg ? "warning"
                        : type == QtCriticalMsg ? "critical"
                                                : "other";
    // The three-argument arg() fills its markers in one pass, so a "%1" inside a message would
    // stay as text.
    g_seen << QStringLiteral("%1 %2 %3").arg(QLatin1String(level), QLatin1String(context.category), text);
}

// Captures Qt's messages for the life of one test, then puts the harness's handler back.
class QtLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        _previous = qInstallMessageHandler(record);
    }
    void TearDown() override { qInstallMessageHandler(_previous); }

private:
    // The handler that SetUp replaced; TearDown must reinstall it, or later tests would keep
    // writing to g_seen.
    QtMessageHandler _previous = nullptr;
};

TEST_F(QtLogTest, LinesKeepTheirTextAndLevel) {
    QtLog log(true);
    log.info("DataLoader: 加载完成 — actions=9, events=8, states=6, endings=6");
    log.warnf("ScreenRouter: 未知界面 %s", "Spreadsheet");
    log.error("SaveManager: 写入失败");
    EXPECT_EQ(g_seen, (QStringList{
                          "info deskfish DataLoader: 加载完成 — actions=9, events=8, states=6, endings=6",
                          "warning deskfish ScreenRouter: 未知界面 Spreadsheet",
                          "critical deskfish SaveManager: 写入失败",
                      }));
}

TEST_F(QtLogTest, InformationOnlyWhenVerbose) {
    QtLog quiet(false);
    quiet.info("GameState: 新游戏");
    quiet.warn("AudioManager: 音量超出范围");
    // With verbose off the info line is dropped while the warning still arrives.
    EXPECT_EQ(g_seen, QStringList{"warning deskfish AudioManager: 音量超出范围"});
}

}  // namespace
}  // namespace deskfish::test
