/*
 * Runs the real game shell inside a test: it builds the services on test seams, drives the event
 * loop until conditions hold, and finds, clicks and photographs items. Qt's messages pass through
 * one handler into a shared list that SetUp empties and TearDown expects to be empty, so a warning
 * fails the test during which it arrived. Opening or switching a screen waits through wait_until,
 * which polls a condition under a time limit; the item lookups give null until a screen is up.
 */
#include "support/UiHarness.h"

#include "ResourceDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QTest>

namespace deskfish::test {

namespace {

// Guards g_messages, because Qt may call the handler from whichever thread logs.
QMutex g_messages_mutex;
QStringList g_messages;

// Complaints of the machine the tests run on, not of our code.
bool is_machine_noise(const QString& text) {
    static const char* const NOISE[] = {
        "QStandardPaths: XDG_RUNTIME_DIR not set",
        "QStandardPaths: runtime directory",
        "PulseAudioService: pa_context_connect() failed",
        "This plugin does not support propagateSizeHints()",
        "This plugin does not support raise()",
    };
    for (const char* noise : NOISE)
        if (text.startsWith(QLatin1String(noise))) return true;
    return false;
}

void handle_message(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // The category goes in front unless it is missing or "default": text "x" in category "qml" is
    // kept as "qml: x".
    const QByteArray line = (context.category && qstrcmp(context.category, "default") != 0
                                 ? QByteArray(context.category) + ": "
                                 : QByteArray()) +
                            text.toUtf8();
    fprintf(stderr, "%s\n", line.constData());
    // Comes after the print, so noise still reaches stderr; the noise test gets the bare text
    // because its prefixes carry no category.
    if (type == QtDebugMsg || type == QtInfoMsg || is_machine_noise(text)) return;
    QMutexLocker lock(&g_messages_mutex);
    g_messages << QString::fromUtf8(line);
}

}  // namespace

void QtMessages::install() { qInstallMessageHandler(handle_message); }

QStringList QtMessages::take() {
    QMutexLocker lock(&g_messages_mutex);
    QStringList out;
    // The swap leaves the shared list empty, so a message is handed out by one take() only.
    out.swap(g_messages);
    return out;
}

namespace {

class NullPlayer final : public AudioPlayer {
public:
    bool load(const std::string&) override { return true; }
    void play() override {}
    void stop() override {}
    bool is_playing() const override { return false; }
    void set_volume(double) override {}
    void set_looping(bool) override {}
};

}  // namespace

void EchoLog::write(LogLevel level, std::string_view line) {
    _memory.write(level, line);
    // The view need not end in a null byte, so its length is passed as the precision.
    if (level != LogLevel::Info)
        fprintf(stderr, "%s %.*s\n", level == LogLevel::Warning ? "[warning]" : "[error]",
                static_cast<int>(line.size()), line.data());
}

std::unique_ptr<AudioPlayer> SilentAudioBackend::create_player(const std::string&, bool) {
    return std::make_unique<NullPlayer>();
}

TestServices::TestServices()
    : _resources(choose_resource_dir({DESKFISH_BUILD_RESOURCES, source_dir()})),
      _user_data(data_dir.path()),
      _set(std::make_unique<ServiceSet>(_echo, random, clock, _resources, _user_data, audio)) {}

void UiTest::SetUp() { QtMessages::take(); }

void UiTest::TearDown() {
    // Gives queued events a moment to run, so the warnings they raise are still counted here.
    settle(std::chrono::milliseconds(20));
    const QStringList warnings = QtMessages::take();
    EXPECT_TRUE(warnings.isEmpty()) << "Qt warned:\n" << warnings.join('\n').toStdString();
}

void ShellFixture::open(int width, int height, const QString& screen_name) {
    shell = std::make_unique<AppShell>(services.services(), screen_base);
    ShellOptions options;
    options.window_width = width;
    options.window_height = height;
    options.start_screen = screen_name;
    ASSERT_TRUE(shell->load(options));
    ASSERT_TRUE(wait_until([&] { return screen() != nullptr && shell->window()->isExposed(); }))
        << "no screen on the stage";
    settle();
}

void ShellFixture::TearDown() {
    // The shell goes first, so warnings raised while the window is torn down are in the list the
    // base class checks.
    shell.reset();
    UiTest::TearDown();
}

QQuickItem* ShellFixture::stage() const {
    if (!shell || !shell->window()) return nullptr;
    return find_item(shell->window()->contentItem(), QStringLiteral("stage"));
}

QQuickItem* ShellFixture::screen() const {
    return shell ? shell->router().screen() : nullptr;
}

bool ShellFixture::show(const QString& name) {
    // QPointer turns null when the item is deleted, so the wait below also covers the old screen's
    // removal; showing the same name again cannot succeed on the screen that was already there.
    QPointer<QQuickItem> old = screen();
    if (!shell->router().switch_to(name)) return false;
    return wait_until([&] {
        return old.isNull() && screen() != nullptr && shell->router().current() == name;
    });
}

QQuickItem* ShellFixture::item(const QString& name) const {
    QQuickItem* current = screen();
    return current ? find_item(current, name) : nullptr;
}

bool ShellFixture::shown(const QString& name) const {
    QQuickItem* found = item(name);
    return found != nullptr && found->isVisible();
}

bool ShellFixture::wait_shown(const QString& name, std::chrono::milliseconds timeout) {
    return wait_until([&] { return shown(name); }, timeout);
}

QUrl fixture_screens() {
    return QUrl::fromLocalFile(QStringLiteral(DESKFISH_UI_FIXTURES "/screens/"));
}

// The condition is tested before the clock, so it runs at least once and a timeout of zero still
// returns true when it already holds.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout.count()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

void settle(std::chrono::milliseconds time) { QTest::qWait(static_cast<int>(time.count())); }

// Searches depth first along visual children, parents before their children; with duplicate names
// the first one met wins.
QQuickItem* find_item(QQuickItem* root, const QString& object_name) {
    if (!root) return nullptr;
    if (root->objectName() == object_name) return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = find_item(child, object_name)) return found;
    return nullptr;
}

QString save_screenshot(QQuickWindow* window, const QString& name) {
    if (!window) return {};
    const QString dir = QStringLiteral(DESKFISH_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    const QImage image = window->grabWindow();
    if (image.isNull() || !image.save(path, "PNG")) return {};
    return path;
}

void click(QQuickItem* item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

QString shown_text(QQuickItem* label) {
    if (label == nullptr) return {};
    QString text = label->property("text").toString();
    // Line breaks are turned into newlines before the tag pattern runs, which would otherwise
    // delete them and join two lines.
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    // Ampersands come last: done first, an escaped ampersand followed by "lt;" would end up as an
    // angle bracket instead of staying the text the label spells out.
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    text.remove(QChar(0x2060));
    text.replace(QChar(0x00a0), QLatin1Char(' '));
    return text;
}

}  // namespace deskfish::test

namespace deskfish::test {

bool wait_accepting(QQuickItem* screen) {
    return wait_until([screen] {
        // A screen that guards its own buttons (the menu, mode select) says so on its root.
        const QVariant own = screen ? screen->property("accepting") : QVariant();
        // An invalid value means the root has no such property, or there is no screen; then only
        // the panels decide.
        if (own.isValid() && !own.toBool()) return false;
        for (const char* name : {"turnResultPanel", "dayEndPanel", "achievementPopup", "leaveDialog", "nightShop",
                                  "weekendScreen", "endingShareScreen", "endingScreen"}) {
            QQuickItem* panel = find_item(screen, QString::fromLatin1(name));
            if (panel && panel->isVisible() && !panel->property("accepting").toBool()) return false;
        }
        return true;
    });
}

double contrast_ratio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    // Dividing the lighter by the darker makes the order of the arguments irrelevant: black
    // against white gives 1.05 / 0.05 = 21, equal colours give 1. Alpha plays no part.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace deskfish::test
