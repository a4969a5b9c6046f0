#pragma once

#include "AppShell.h"
#include "ScreenRouter.h"

#include "rules/Clock.h"
#include "rules/Files.h"
#include "rules/AudioBackend.h"
#include "rules/Log.h"
#include "screens/ServiceSet.h"
#include "support/ScriptedRandom.h"
#include "support/TempDir.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace deskfish::test {

// Every Qt message of warning level or worse since the last take(), minus known noise of
// the test machine (no audio server, no runtime dir). Installed by the UI tests' main().
class QtMessages {
public:
    static void install();
    static QStringList take();
};

// An audio backend that plays nothing.
class SilentAudioBackend final : public AudioBackend {
public:
    bool has_bus(const std::string&) const override { return true; }
    std::unique_ptr<AudioPlayer> create_player(const std::string& bus, bool music) override;
};

// Keeps every line in `memory` and prints warnings and errors, so a failing UI test shows
// what the services complained about.
class EchoLog final : public Log {
public:
    explicit EchoLog(MemoryLog& memory) : _memory(memory) {}
    void write(LogLevel level, std::string_view line) override;

private:
    MemoryLog& _memory;
};

// Every service of the game, on test seams: the build tree's generated resources (or the
// source tree's when they are missing), a fresh temp data
// dir, a captured log, a scripted random source, a hand-moved clock and silent audio.
class TestServices {
public:
    TestServices();
    const Services& services() const { return _set->services(); }

    MemoryLog log;
    ScriptedRandom random;
    ManualClock clock;
    TempDir data_dir;
    SilentAudioBackend audio;

private:
    EchoLog _echo{log};
    DiskFiles _resources;
    DiskFiles _user_data;
    std::unique_ptr<ServiceSet> _set;
};

// Base fixture of the UI tests: fails the test when Qt or QML warned during it.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The real game window on test services, at a size of the test's choosing.
class ShellFixture : public UiTest {
protected:
    // Loads the stage window and waits until the first screen is on it.
    void open(int width = 720, int height = 1280, const QString& screen = QStringLiteral("MainMenu"));
    void TearDown() override;

    // The screen currently on the stage.
    QQuickItem* screen() const;
    QQuickItem* stage() const;
    // Asks the router for a screen and waits until it is built.
    bool show(const QString& name);
    // The item named `name` on the current screen, or null; whether it is there and visible.
    QQuickItem* item(const QString& name) const;
    bool shown(const QString& name) const;
    bool wait_shown(const QString& name, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    TestServices services;
    // The folder the router loads screens from; fixture_screens() for stand-ins of our own.
    QUrl screen_base = ScreenRouter::default_screen_base();
    std::unique_ptr<AppShell> shell;
};

// tests/ui/fixtures/screens/: small screens that let the stage and router be tested alone.
QUrl fixture_screens();

// Processes events until `done` holds or the time runs out; returns whether it held.
bool wait_until(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Lets the event loop and the scene graph catch up for a moment.
void settle(std::chrono::milliseconds time = std::chrono::milliseconds(50));

// The item named `object_name` under `root` (itself included), or null.
QQuickItem* find_item(QQuickItem* root, const QString& object_name);

// Saves the window as <build>/screenshots/<name>.png and returns the path ("" on failure).
QString save_screenshot(QQuickWindow* window, const QString& name);

// The text of a label as the player reads it: styled-text tags dropped (<br> as a line break),
// the word joiners that keep changes and last characters together removed, non-breaking blanks
// as blanks.
QString shown_text(QQuickItem* label);

// Waits until the panel, popup, evening page or ending screen that is up takes accepts, as it
// does a moment after it shows (a player reads it first); true at once when none is up.
bool wait_accepting(QQuickItem* screen);

// The contrast ratio of two colours (1 to 21), as the web's accessibility guidelines define it.
double contrast_ratio(const QColor& a, const QColor& b);

// A click in the middle of an item, in window coordinates, as a player's mouse would.
void click(QQuickItem* item);

}  // namespace deskfish::test
