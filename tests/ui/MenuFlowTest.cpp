#include "support/UiHarness.h"

#include "rules/AudioManager.h"
#include "rules/DisplaySettings.h"
#include "rules/IniFile.h"
#include "screens/ModeSelect.h"
#include "rules/GameState.h"
#include "rules/SaveManager.h"
#include "screens/ServiceSet.h"

#include <QFile>
#include <QImage>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqml.h>

#include <algorithm>
#include <filesystem>

namespace deskfish::test {
namespace {

// The menus clicked through as a player would, on the real window.
class MenuFlowTest : public ShellFixture {
protected:
    const Services& svc() const { return services.services(); }
    std::filesystem::path data_file(const char* name) const { return services.data_dir.path() / name; }

    void write_save() {
        svc().state->reset_for_new_game("normal_15d");
        svc().state->current_day = 3;
        ASSERT_TRUE(svc().saves->save_run());
        svc().state->reset_for_new_game("easy_7d");
    }

    QQuickItem* item(const char* name) const { return find_item(screen(), QString::fromUtf8(name)); }

    void wait_for_intro() {
        QQuickItem* scene = item("menuScene");
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(wait_until([&] { return scene->opacity() == 1.0; }));
        settle(std::chrono::milliseconds(500));  // the button column's rise is a little longer
    }

    // Clicks a button and waits until the router shows `name`.
    void click_to(const char* button, const QString& name) {
        QQuickItem* b = item(button);
        ASSERT_NE(b, nullptr) << button;
        QPointer<QQuickItem> old = screen();
        ASSERT_TRUE(wait_accepting(screen()));
        click(b);
        ASSERT_TRUE(wait_until([&] { return old.isNull() && screen() && shell->router().current() == name; }))
            << "still on " << shell->router().current().toStdString();
        settle();
    }

    // As a player would: the menu and mode select ignore a press in their first moments.
    void press(Qt::Key key) {
        ASSERT_TRUE(wait_accepting(screen()));
        QTest::keyClick(shell->window(), key);
        settle();
    }
};

TEST_F(MenuFlowTest, FreshStartShowsTheMenuWithContinueDisabled) {
    open();
    EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
    wait_for_intro();
    QQuickItem* cont = item("continueButton");
    ASSERT_NE(cont, nullptr);
    EXPECT_FALSE(cont->isEnabled());
    EXPECT_EQ(svc().audio->current_bgm(), "menu");
    // Every button sits fully on the stage.
    for (const char* name : {"newGameButton", "continueButton", "galleryButton", "settingsButton", "quitButton"}) {
        QQuickItem* b = item(name);
        ASSERT_NE(b, nullptr) << name;
        const QRectF r = b->mapRectToItem(stage(), QRectF(0, 0, b->width(), b->height()));
        EXPECT_TRUE(QRectF(0, 0, 720, 1280).contains(r)) << name;
        EXPECT_GE(b->width(), 200) << name;
    }
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_main")).isEmpty());
}

// A failed write is shown on the stage, above the screen, until tapped away.
TEST_F(MenuFlowTest, AFailedSaveIsShownAboveTheScreen) {
    std::filesystem::create_directory(data_file(SaveManager::META_FILE));
    open();
    wait_for_intro();
    QQuickItem* bar = find_item(stage(), QStringLiteral("noticeBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());

    svc().saves->meta_unlock_achievement("first_fish");
    ASSERT_TRUE(wait_until([&] { return bar->isVisible(); }));
    EXPECT_EQ(find_item(stage(), QStringLiteral("noticeText"))->property("text").toString(),
              QStringLiteral("进度暂时无法保存：存档文件的位置被一个文件夹占了"));
    const QRectF r = bar->mapRectToItem(stage(), QRectF(0, 0, bar->width(), bar->height()));
    EXPECT_TRUE(QRectF(0, 0, 720, 1280).contains(r));
    settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("notice_save_failed")).isEmpty());

    click(bar);
    EXPECT_TRUE(wait_until([&] { return !bar->isVisible(); }));
}

// The notice bar is made after the first frame unless a notice is already waiting: one told
// during start-up is on the stage from the first frame.
TEST_F(MenuFlowTest, ANoticeToldAtStartIsOnTheFirstFrame) {
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "a notice waiting" : "no notice");
        shell.reset();
        shell = std::make_unique<AppShell>(services.services(), screen_base);
        if (waiting) shell->notices().post(QStringLiteral("存档文件有问题，已备份为 save.bad-1.json"));
        ShellOptions options;
        options.window_width = 720;
        options.window_height = 1280;
        ASSERT_TRUE(shell->load(options));
        QQuickItem* bar = find_item(stage(), QStringLiteral("noticeBar"));
        if (!waiting) {
            EXPECT_EQ(bar, nullptr) << "made before the first frame with nothing to show";
            ASSERT_TRUE(wait_until([&] { return find_item(stage(), QStringLiteral("noticeBar")) != nullptr; }));
            EXPECT_FALSE(find_item(stage(), QStringLiteral("noticeBar"))->isVisible());
            continue;
        }
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(find_item(stage(), QStringLiteral("noticeText"))->property("text").toString(),
                  QStringLiteral("存档文件有问题，已备份为 save.bad-1.json"));
        EXPECT_GT(bar->height(), 28);
        ASSERT_TRUE(wait_until([&] { return shell->window()->property("firstFrameShown").toBool(); }));
        click(bar);
        EXPECT_TRUE(wait_until([&] { return !bar->isVisible(); }));
    }
}

TEST_F(MenuFlowTest, SettingsSliderChangesTheVolumeAndClosingSavesIt) {
    open();
    wait_for_intro();
    click(item("settingsButton"));
    QQuickItem* layer = nullptr;
    ASSERT_TRUE(wait_until([&] {
        QQuickItem* close = item("settingsCloseButton");
        return close && close->isVisible() && (layer = close);
    }));
    QQuickItem* slider = item("bgmRowSlider");
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->property("value").toDouble(), svc().audio->bgm_volume(), 1e-9);
    settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_settings")).isEmpty());

    // A click near the slider's left end turns the music almost off at once.
    const QPointF left = slider->mapToScene(QPointF(slider->width() * 0.1, slider->height() / 2));
    QTest::mouseClick(shell->window(), Qt::LeftButton, Qt::NoModifier, left.toPoint());
    settle();
    EXPECT_LT(svc().audio->bgm_volume(), 0.3);
    EXPECT_FALSE(std::filesystem::exists(data_file("settings.cfg")));

    press(Qt::Key_Escape);
    EXPECT_FALSE(layer->isVisible());
    ASSERT_TRUE(std::filesystem::exists(data_file("settings.cfg")));
    EXPECT_NE(services.data_dir.read("settings.cfg").find("bgm_volume"), std::string::npos);

    // The keyboard is not stranded: the focus is back on the settings button, so Space
    // opens the layer again and Escape closes it again.
    press(Qt::Key_Space);
    EXPECT_TRUE(layer->isVisible());
    press(Qt::Key_Escape);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(MenuFlowTest, OverwriteConfirmationThenModeSelectAndBackKeepsTheSave) {
    write_save();
    open();
    wait_for_intro();
    ASSERT_TRUE(item("continueButton")->isEnabled());

    click(item("newGameButton"));
    QQuickItem* layer = item("confirmLayer");
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(wait_until([&] { return layer->isVisible(); }));
    EXPECT_TRUE(item("confirmCancelButton")->isVisible());
    settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_confirm_overwrite")).isEmpty());

    // Escape backs out and keeps the save.
    press(Qt::Key_Escape);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_TRUE(svc().saves->has_run());

    click(item("newGameButton"));
    ASSERT_TRUE(wait_until([&] { return layer->isVisible(); }));
    click_to("confirmButton", QStringLiteral("ModeSelect"));
    EXPECT_TRUE(svc().saves->has_run());  // until a mode is chosen
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("mode_select")).isEmpty());

    // The pointer moves the highlight; hard keeps the player here.
    QQuickItem* normal = item("normalButton");
    QQuickItem* easy_mark = item("easyButtonMark");
    QQuickItem* normal_mark = item("normalButtonMark");
    ASSERT_TRUE(normal && easy_mark && normal_mark);
    EXPECT_TRUE(easy_mark->isVisible());
    EXPECT_FALSE(normal_mark->isVisible());
    QTest::mouseMove(shell->window(), normal->mapToScene(QPointF(normal->width() / 2, normal->height() / 2)).toPoint());
    ASSERT_TRUE(wait_until([&] { return normal_mark->isVisible(); }));
    EXPECT_FALSE(easy_mark->isVisible());
    EXPECT_TRUE(normal->hasActiveFocus()) << "the focus goes with the highlight, so Enter picks what shows";
    settle(std::chrono::milliseconds(100));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("mode_select_normal")).isEmpty());

    ASSERT_TRUE(wait_accepting(screen()));
    click(item("hardButton"));
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(shell->router().current(), QStringLiteral("ModeSelect"));
    EXPECT_TRUE(services.log.contains(LogLevel::Info, "ModeSelect: 后续内容持续开发中"));

    click_to("backButton", QStringLiteral("MainMenu"));
    EXPECT_TRUE(item("continueButton")->isEnabled());
}

// A pointer that rests over a card when mode select opens (under a bare X server it sits at the
// window's centre, on the normal card) only hovers it: the focus and the highlight stay on the
// first card, so Enter starts the easy run. A real move, even within that card, takes them.
TEST_F(MenuFlowTest, APointerRestingOverAModeCardLeavesTheFocusWhereItStarts) {
    const struct {
        const char* name;
        bool moves;
        const char* mode;
    } cases[] = {{"resting", false, "easy_7d"}, {"moved_a_little", true, "normal_15d"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        ASSERT_TRUE(show(QStringLiteral("ModeSelect")));
        QQuickItem* normal = item("normalButton");
        const QPoint over = normal->mapToScene(QPointF(normal->width() / 2, normal->height() / 2)).toPoint();
        ASSERT_TRUE(show(QStringLiteral("MainMenu")));
        // On the title screen, before mode select; from a corner, as Qt drops a move to where
        // the pointer already is (the previous case left it there).
        QTest::mouseMove(shell->window(), QPoint(2, 2));
        QTest::mouseMove(shell->window(), over);
        settle();
        ASSERT_TRUE(show(QStringLiteral("ModeSelect")));
        normal = item("normalButton");
        ASSERT_TRUE(wait_until([&] { return normal->property("hovered").toBool(); })) << "the pointer is over it";
        settle(std::chrono::milliseconds(100));
        if (c.moves) QTest::mouseMove(shell->window(), over + QPoint(4, 2));
        settle();
        const bool picked_normal = std::string_view(c.mode) == "normal_15d";
        EXPECT_EQ(normal->hasActiveFocus(), picked_normal);
        EXPECT_EQ(item("easyButton")->hasActiveFocus(), !picked_normal);
        EXPECT_EQ(item("normalButtonMark")->isVisible(), picked_normal);
        EXPECT_EQ(item("easyButtonMark")->isVisible(), !picked_normal);
        save_screenshot(shell->window(), QStringLiteral("mode_select_pointer_%1").arg(QString::fromUtf8(c.name)));

        press(Qt::Key_Return);
        ASSERT_TRUE(wait_until([&] { return shell->router().current() == QStringLiteral("GameScreen"); }));
        EXPECT_EQ(svc().state->mode, c.mode);
        shell.reset();
    }
}

// Keyboard only from the first Tab: the frame follows the arrows, Enter presses the framed
// button, the confirmation answers Enter, and so does the mode select's back button.
TEST_F(MenuFlowTest, MenuAndModeSelectByKeyboardAlone) {
    write_save();
    open();
    wait_for_intro();
    press(Qt::Key_Tab);
    QQuickItem* fresh = item("newGameButton");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->hasActiveFocus());
    EXPECT_TRUE(fresh->property("visualFocus").toBool());
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    QQuickItem* gallery = item("galleryButton");
    EXPECT_TRUE(gallery->hasActiveFocus());
    EXPECT_TRUE(gallery->property("visualFocus").toBool());
    EXPECT_FALSE(fresh->property("visualFocus").toBool());
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_keyboard_focus")).isEmpty());
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    ASSERT_TRUE(fresh->hasActiveFocus());

    press(Qt::Key_Return);
    QQuickItem* layer = item("confirmLayer");
    ASSERT_TRUE(layer && layer->isVisible());
    EXPECT_TRUE(item("confirmButton")->hasActiveFocus());
    QPointer<QQuickItem> menu = screen();
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return menu.isNull() && shell->router().current() == QStringLiteral("ModeSelect"); }));
    EXPECT_TRUE(svc().saves->has_run());  // the old run goes only when a mode is chosen
    settle();

    // The cards, the locked hard card, then the back button.
    for (int i = 0; i < 3; ++i) press(Qt::Key_Down);
    QQuickItem* back = item("backButton");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->hasActiveFocus());
    EXPECT_TRUE(back->property("visualFocus").toBool());
    QPointer<QQuickItem> modes = screen();
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return modes.isNull() && shell->router().current() == QStringLiteral("MainMenu"); }));
}

// The menu starts without QtQuick.Controls and Layouts, which cost a good part of the start;
// they come in with the first layer or screen that needs them, here the settings layer.
// The menu's first frame needs neither Quick Controls nor Layouts; the screens that do are
// compiled, their imports with them, only after that frame, while the player looks at the menu.
TEST_F(MenuFlowTest, ControlsAndLayoutsWaitForTheMenusFirstFrame) {
    const auto controls = [] { return qmlTypeId("QtQuick.Templates", 2, 0, "AbstractButton") >= 0; };
    const auto layouts = [] { return qmlTypeId("QtQuick.Layouts", 1, 0, "ColumnLayout") >= 0; };
    if (controls() || layouts()) GTEST_SKIP() << "an earlier test in this process loaded them";
    write_save();
    shell = std::make_unique<AppShell>(services.services(), screen_base);
    ShellOptions options;
    ASSERT_TRUE(shell->load(options));
    ASSERT_NE(screen(), nullptr) << "the menu is built before the first frame";
    bool drawn = false;
    QObject::connect(shell->window(), &QQuickWindow::frameSwapped, shell.get(), [&] {
        if (!drawn) {
            EXPECT_FALSE(controls() || layouts()) << "loaded before the first frame";
        }
        drawn = true;
    }, Qt::DirectConnection);
    ASSERT_TRUE(wait_until([&] { return drawn; })) << "no frame";
    EXPECT_TRUE(wait_until([&] { return controls() && layouts(); }, std::chrono::seconds(10)))
        << "the other screens were not compiled ahead";
    // The settings layer, a Controls user, still opens at once.
    wait_for_intro();
    click(item("settingsButton"));
    EXPECT_TRUE(wait_until([&] {
        QQuickItem* close = item("settingsCloseButton");
        return close && close->isVisible();
    }));
}

// Keyboard only: the focus moves the highlight like the pointer does, and Space picks.
// The title has the focus on 新的一天 from the start, so Enter and the arrows work at once;
// after a Continue that fails the focus is back there, not on the button it disabled.
TEST_F(MenuFlowTest, TheTitleStartsOnNewGameAndComesBackThereAfterAFailedContinue) {
    std::filesystem::create_directories(services.data_dir.path());
    services.data_dir.write(SaveManager::RUN_FILE, "{ this is not json");
    open();
    wait_for_intro();
    QQuickItem* fresh = item("newGameButton");
    EXPECT_TRUE(fresh->hasActiveFocus());
    EXPECT_FALSE(fresh->property("visualFocus").toBool()) << "no frame before a key";
    press(Qt::Key_Tab);
    EXPECT_TRUE(fresh->hasActiveFocus()) << "the first Tab lands on 新的一天";
    EXPECT_TRUE(fresh->property("visualFocus").toBool());
    press(Qt::Key_Down);
    ASSERT_TRUE(item("continueButton")->hasActiveFocus());
    press(Qt::Key_Return);
    ASSERT_TRUE(item("confirmLayer")->isVisible());
    EXPECT_TRUE(item("confirmButton")->hasActiveFocus());
    press(Qt::Key_Tab);
    EXPECT_TRUE(item("confirmButton")->hasActiveFocus()) << "Tab stays on the notice";
    press(Qt::Key_Return);
    EXPECT_FALSE(item("confirmLayer")->isVisible());
    EXPECT_FALSE(item("continueButton")->isEnabled());
    ASSERT_TRUE(wait_until([&] { return fresh->hasActiveFocus(); }));
    press(Qt::Key_Down);
    EXPECT_TRUE(item("galleryButton")->hasActiveFocus()) << "the disabled button is skipped";
    press(Qt::Key_Up);
    ASSERT_TRUE(fresh->hasActiveFocus());

    QPointer<QQuickItem> menu = screen();
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return menu.isNull() && shell->router().current() == QStringLiteral("ModeSelect"); }));
    settle();
    // The locked mode says so on screen (and to a screen reader).
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_TRUE(item("hardButton")->hasActiveFocus());
    press(Qt::Key_Return);
    QQuickItem* notice = item("modeNotice");
    ASSERT_TRUE(wait_until([&] { return notice->isVisible() && notice->opacity() == 1.0; }));
    const QString locked = QString::fromUtf8(ModeSelect::HARD_LOCKED_NOTICE.data(), ModeSelect::HARD_LOCKED_NOTICE.size());
    EXPECT_EQ(item("modeNoticeText")->property("text").toString(), locked);
    EXPECT_EQ(find_item(shell->window()->contentItem(), QStringLiteral("liveRegion"))->property("text").toString(), locked);
    EXPECT_EQ(shell->router().current(), QStringLiteral("ModeSelect"));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("mode_select_locked")).isEmpty());
}

// Back from the gallery, by Escape or by its back button, the focus is on 摸鱼图鉴 again, so
// Enter opens the gallery once more; once the focus has moved on, a Continue that fails still
// leaves it on 新的一天, and so does coming back from mode select.
TEST_F(MenuFlowTest, BackFromTheGalleryTheFocusIsOnTheGalleryButton) {
    std::filesystem::create_directories(services.data_dir.path());
    services.data_dir.write(SaveManager::RUN_FILE, "{ this is not json");
    open();
    wait_for_intro();
    const auto back_home = [&](bool by_key) {
        QPointer<QQuickItem> gallery = screen();
        if (by_key)
            press(Qt::Key_Escape);
        else
            click(item("backButton"));
        ASSERT_TRUE(wait_until([&] { return gallery.isNull() && shell->router().current() == QStringLiteral("MainMenu"); }));
        wait_for_intro();
    };

    press(Qt::Key_Tab);  // the first key only shows the frame on 新的一天
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_TRUE(item("galleryButton")->hasActiveFocus());
    QPointer<QQuickItem> menu = screen();
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return menu.isNull() && shell->router().current() == QStringLiteral("Gallery"); }));
    settle();
    back_home(true);
    EXPECT_TRUE(item("galleryButton")->hasActiveFocus()) << "Escape from the gallery";
    EXPECT_FALSE(item("newGameButton")->hasActiveFocus());

    // Enter goes straight back in; the back button brings the focus home the same way.
    menu = screen();
    press(Qt::Key_Return);
    ASSERT_TRUE(wait_until([&] { return menu.isNull() && shell->router().current() == QStringLiteral("Gallery"); }));
    settle();
    back_home(false);
    ASSERT_TRUE(item("galleryButton")->hasActiveFocus()) << "the gallery's back button";

    // Up to Continue, which fails on the damaged save and disables itself: the focus falls
    // back on 新的一天, not on the button the player left long ago.
    press(Qt::Key_Up);
    EXPECT_TRUE(item("galleryButton")->property("visualFocus").toBool()) << "the first key shows the frame there";
    press(Qt::Key_Up);
    ASSERT_TRUE(item("continueButton")->hasActiveFocus());
    press(Qt::Key_Return);
    ASSERT_TRUE(item("confirmLayer")->isVisible());
    press(Qt::Key_Return);
    EXPECT_FALSE(item("continueButton")->isEnabled());
    EXPECT_TRUE(wait_until([&] { return item("newGameButton")->hasActiveFocus(); }));

    // Mode select's way back lands on 新的一天, the button that opened it.
    click_to("newGameButton", QStringLiteral("ModeSelect"));
    click_to("backButton", QStringLiteral("MainMenu"));
    wait_for_intro();
    EXPECT_TRUE(item("newGameButton")->hasActiveFocus());
}

// The reduced-motion switch of the settings layer, by keyboard: it shows at once, every
// screen's theme follows, and it is saved with the volumes.
TEST_F(MenuFlowTest, ReducedMotionIsSwitchedByKeyboardAndSaved) {
    open();
    wait_for_intro();
    press(Qt::Key_Down);  // shows the frame on 新的一天
    press(Qt::Key_Down);  // continue is disabled: on to the gallery
    press(Qt::Key_Down);
    ASSERT_TRUE(item("settingsButton")->hasActiveFocus());
    press(Qt::Key_Return);
    QQuickItem* close = nullptr;
    ASSERT_TRUE(wait_until([&] {
        close = item("settingsCloseButton");
        return close && close->isVisible() && close->hasActiveFocus();
    }));
    press(Qt::Key_Up);
    QQuickItem* toggle = item("reducedMotionToggle");
    ASSERT_TRUE(toggle->hasActiveFocus());
    EXPECT_FALSE(toggle->property("checked").toBool());
    press(Qt::Key_Space);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_TRUE(shell->router().reduced_motion());
    settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_settings_reduced_motion")).isEmpty());
    press(Qt::Key_Escape);
    ASSERT_TRUE(std::filesystem::exists(data_file("settings.cfg")));
    QFile file(QString::fromStdString(data_file("settings.cfg").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const IniFile saved = IniFile::parse(file.readAll().toStdString());
    EXPECT_EQ(saved.get(DisplaySettings::SECTION, DisplaySettings::REDUCED_MOTION_KEY), "true");
    EXPECT_TRUE(item("settingsButton")->hasActiveFocus()) << "back on the button that opened it";
}

TEST_F(MenuFlowTest, ModeSelectByKeyboard) {
    open(720, 1280, QStringLiteral("ModeSelect"));
    QQuickItem* easy = item("easyButton");
    QQuickItem* normal_mark = item("normalButtonMark");
    ASSERT_TRUE(easy && normal_mark);
    ASSERT_TRUE(wait_until([&] { return easy->hasActiveFocus(); })) << "the highlighted card starts with the focus";
    press(Qt::Key_Down);
    EXPECT_TRUE(easy->hasActiveFocus()) << "the first key only shows where the focus is";
    press(Qt::Key_Down);
    EXPECT_TRUE(item("normalButton")->hasActiveFocus());
    EXPECT_TRUE(normal_mark->isVisible());
    EXPECT_FALSE(item("easyButtonMark")->isVisible());

    QPointer<QQuickItem> old = screen();
    QTest::keyClick(shell->window(), Qt::Key_Space);
    ASSERT_TRUE(wait_until([&] { return old.isNull() && shell->router().current() != QStringLiteral("ModeSelect"); }));
    EXPECT_EQ(svc().state->mode, "normal_15d");
}

TEST_F(MenuFlowTest, ADamagedSaveShowsTheNoticeAndDisablesContinue) {
    std::filesystem::create_directories(services.data_dir.path());
    services.data_dir.write(SaveManager::RUN_FILE, "{ this is not json");
    open();
    wait_for_intro();
    ASSERT_TRUE(item("continueButton")->isEnabled());
    click(item("continueButton"));
    QQuickItem* layer = item("confirmLayer");
    ASSERT_TRUE(wait_until([&] { return layer->isVisible(); }));
    EXPECT_FALSE(item("confirmCancelButton")->isVisible());
    EXPECT_TRUE(item("confirmBody")->property("text").toString().startsWith(
        QStringLiteral("存档损坏或版本不兼容，已自动备份到")));
    settle(std::chrono::milliseconds(200));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_load_failed")).isEmpty());

    // Enter presses the focused "知道了".
    press(Qt::Key_Return);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FALSE(item("continueButton")->isEnabled());
    EXPECT_FALSE(svc().saves->last_backup().empty());
    EXPECT_TRUE(std::filesystem::exists(svc().saves->last_backup()));
    EXPECT_EQ(shell->router().current(), QStringLiteral("MainMenu"));
}

TEST_F(MenuFlowTest, ContinueOpensTheGameScreenOnTheSavedRun) {
    write_save();
    open();
    wait_for_intro();
    if (ScreenRouter::screen_url(QStringLiteral("GameScreen")).isEmpty()) GTEST_SKIP() << "no game screen in this build";
    click_to("continueButton", QStringLiteral("GameScreen"));
    EXPECT_EQ(svc().state->mode, "normal_15d");
    EXPECT_EQ(svc().state->current_day, 3);
}

TEST_F(MenuFlowTest, NewGameThroughEasyStartsTheGameScreen) {
    open();
    wait_for_intro();
    click_to("newGameButton", QStringLiteral("ModeSelect"));
    if (ScreenRouter::screen_url(QStringLiteral("GameScreen")).isEmpty()) GTEST_SKIP() << "no game screen in this build";
    click_to("easyButton", QStringLiteral("GameScreen"));
    EXPECT_EQ(svc().state->mode, "easy_7d");
    EXPECT_FALSE(svc().saves->has_run());
    settle(std::chrono::milliseconds(300));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_to_game_screen")).isEmpty());
}

TEST_F(MenuFlowTest, HalfSizeWindowScreenshots) {
    write_save();
    open(540, 960);
    wait_for_intro();
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_main_540x960")).isEmpty());
    click(item("settingsButton"));
    settle(std::chrono::milliseconds(250));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_settings_540x960")).isEmpty());
    press(Qt::Key_Escape);
    click(item("newGameButton"));
    settle(std::chrono::milliseconds(250));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_confirm_540x960")).isEmpty());
    click_to("confirmButton", QStringLiteral("ModeSelect"));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("mode_select_540x960")).isEmpty());
}

// The menu over the generated office picture and title font, when this build has made them.
class MenuArtTest : public UiTest {
protected:
    void TearDown() override {
        shell.reset();
        set.reset();
        UiTest::TearDown();
    }

    // The game's services over `game_resources`, and the shell showing its menu on screen.
    bool start_menu(Files& game_resources) {
        set = std::make_unique<ServiceSet>(log, random, clock, game_resources, user_data, audio);
        shell = std::make_unique<AppShell>(set->services());
        ShellOptions options;
        options.window_width = 720;
        options.window_height = 1280;
        return shell->load(options) && wait_until([&] {
                   return shell->router().screen() != nullptr && shell->window()->isExposed();
               });
    }

    MemoryLog log;
    ScriptedRandom random;
    ManualClock clock;
    TempDir data_dir;
    SilentAudioBackend audio;
    DiskFiles resources{DESKFISH_BUILD_RESOURCES};
    DiskFiles user_data{data_dir.path()};
    std::unique_ptr<ServiceSet> set;
    std::unique_ptr<AppShell> shell;
};

TEST_F(MenuArtTest, MenuOverTheGeneratedBackground) {
    if (!resources.exists("assets/ui/background/main.png")) GTEST_SKIP() << "no generated resources in this build";
    ASSERT_TRUE(start_menu(resources));
    QQuickItem* background = find_item(shell->router().screen(), QStringLiteral("menuBackground"));
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(wait_until([&] { return background->isVisible(); }));
    settle(std::chrono::milliseconds(700));
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_main_with_art")).isEmpty());

    // The title is really drawn: dark ink inside its box, not just an empty item (a renderer
    // setting once made it vanish while every item still reported its size).
    QQuickItem* title = find_item(shell->router().screen(), QStringLiteral("menuTitle"));
    ASSERT_NE(title, nullptr);
    const QImage frame = shell->window()->grabWindow();
    const qreal scale = frame.width() / shell->window()->width();
    const QRectF box = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
    int ink = 0;
    int total = 0;
    for (int y = int(box.top() * scale); y < int(box.bottom() * scale); y += 2) {
        for (int x = int(box.left() * scale); x < int(box.right() * scale); x += 2) {
            if (!frame.rect().contains(x, y)) continue;
            ++total;
            if (QColor(frame.pixel(x, y)).lightness() < 90) ++ink;
        }
    }
    ASSERT_GT(total, 0);
    EXPECT_GT(ink, total / 20) << "the title box holds almost no dark pixels";
    // The stand-ins for a missing picture are not made, not even for the moment before the
    // picture starts decoding: each would load a font of its own.
    EXPECT_EQ(shell->router().screen()->property("standInsMade").toInt(), 0);
}

// Without the generated picture (the source tree has none) the emoji and the sticky note
// stand in for it.
TEST_F(MenuArtTest, StandInsWithoutThePicture) {
    DiskFiles bare{source_dir()};
    ASSERT_FALSE(bare.exists("assets/ui/background/main.png"));
    ASSERT_TRUE(start_menu(bare));
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(shell->router().screen()->property("standInsMade").toInt(), 2);
    EXPECT_FALSE(save_screenshot(shell->window(), QStringLiteral("menu_main_without_art")).isEmpty());
}

// The label of a button, found by its text.
QQuickItem* label_in(QQuickItem* root, const QString& text) {
    for (QQuickItem* child : root->childItems()) {
        if (child->inherits("QQuickText") && child->property("text").toString() == text) return child;
        if (QQuickItem* found = label_in(child, text)) return found;
    }
    return nullptr;
}

// 继续摸鱼 without a save looks disabled at a glance in the picture: its fill goes grey where
// the enabled one is saturated, and its label still stands clear of the fill.
TEST_F(MenuFlowTest, ADisabledButtonLooksDisabledAndStillReads) {
    struct Look {
        QColor fill;
        double label_contrast = 0;
    };
    const auto look = [&](const char* name) {
        wait_for_intro();
        settle(std::chrono::milliseconds(300));
        const QImage picture = shell->window()->grabWindow();
        EXPECT_FALSE(save_screenshot(shell->window(), QString::fromUtf8(name)).isEmpty());
        QQuickItem* button = item("continueButton");
        Look out;
        // The fill between the rounded end and the caption.
        out.fill = picture.pixelColor(button->mapToScene(QPointF(48, button->height() * 0.45)).toPoint());
        QQuickItem* label = label_in(button, QStringLiteral("继续摸鱼"));
        EXPECT_NE(label, nullptr);
        if (!label) return out;
        const QRect box = label->mapRectToScene(QRectF(0, 0, label->width(), label->height())).toAlignedRect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                out.label_contrast = std::max(out.label_contrast, contrast_ratio(picture.pixelColor(x, y), out.fill));
        return out;
    };

    open();
    ASSERT_FALSE(item("continueButton")->isEnabled());
    const Look off = look("menu_continue_disabled");
    shell.reset();
    std::filesystem::create_directories(services.data_dir.path());
    services.data_dir.write(SaveManager::RUN_FILE, "{}");
    open();
    ASSERT_TRUE(item("continueButton")->isEnabled());
    const Look on = look("menu_continue_enabled");

    EXPECT_GT(on.fill.hsvSaturationF(), 0.5) << on.fill.name().toStdString();
    EXPECT_LT(off.fill.hsvSaturationF(), 0.2) << off.fill.name().toStdString();
    EXPECT_GE(off.label_contrast, 3.0) << "the greyed caption must still read";
}

}  // namespace
}  // namespace deskfish::test
