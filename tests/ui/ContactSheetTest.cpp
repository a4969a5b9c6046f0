// Contact sheets of every screen family at the stage's own size and at a small phone's, written
// to <build>/screenshots/sheets/: every ending card, the summary, every achievement card as
// the compact popup, the showcase and the gallery shows it, every mini-game at its start and
// end, the shop, the weekend page and its result. Each picture is also checked from the
// items' geometry: no stat change is split across lines and no text is painted over another.
#include "support/LayoutCheck.h"
#include "support/UiHarness.h"

#include "AchievementPopupModel.h"
#include "BossCheckQTEModel.h"
#include "NightShopScreenModel.h"
#include "WeekendScreenModel.h"
#include "rules/AchievementResolver.h"
#include "rules/EndingResolver.h"
#include "rules/GameState.h"
#include "rules/SaveManager.h"
#include "screens/DisplayText.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace deskfish::test {
namespace {

// A finished run that ends in one ending; unset stats sit where no rule of their own fires.
struct EndingRun {
    // The id that resolve_ending must give for this run; the test compares the two before it draws
    // a card. It also captions the picture.
    const char* ending;
    // Action ids with how often each was done. finish_run writes just these totals, so an action
    // left out keeps what the reset gave it.
    std::vector<std::pair<const char*, int>> counts;
    // The balanced_drone row changes none of these, and other rows change only one or two, so
    // moving a default here can tip several runs into another ending.
    int money = 1000, happiness = 60, health = 70, stress = 40, suspicion = 30, won = 0, lost = 0;
    // Null for a run that lasted to the end; finish_run then leaves the flag as the reset set it.
    // The firing and collapse rows must name their type.
    const char* ending_type = nullptr;
    int day = 15;
};

// A mixed run of 26 actions in which no action passes 8. The rows that share it are told apart by
// their stats, day or ending type instead: health 8 gives crisis_finisher, for example, and health
// 20 gives fragile_survivor.
const std::vector<std::pair<const char*, int>> SPREAD = {
    {"work_hard", 8}, {"fake_work", 6}, {"chat_coworker", 4}, {"browse_phone", 4}, {"toilet", 4}};
// Browsing and videos make up 20 of these 42 actions. The two fish_master rows share this list and
// all their stats but suspicion, where 15 gives the silent ending and 30 the loud one.
const std::vector<std::pair<const char*, int>> CONTENT_HEAVY = {
    {"browse_phone", 14}, {"watch_video", 6}, {"fake_work", 8}, {"work_hard", 10}, {"toilet", 4}};

// One run for each of the 23 endings of the 15-day mode.
const std::vector<EndingRun>& ending_runs() {
    // Built on the first call and kept, with each row holding its own copy of the list it names.
    // Designated initializers have to follow the order of the fields in EndingRun, so a new field
    // needs its place in both.
    static const std::vector<EndingRun> runs = {
        {.ending = "speedrun_fired", .counts = {{"browse_phone", 3}}, .ending_type = "fired", .day = 1},
        {.ending = "fired", .counts = SPREAD, .ending_type = "fired", .day = 9},
        {.ending = "collapsed", .counts = SPREAD, .health = 0, .ending_type = "collapsed", .day = 7},
        {.ending = "transcendent_fish",
         .counts = {{"browse_phone", 6}, {"watch_video", 4}, {"fake_work", 6}, {"toilet", 4}, {"chat_coworker", 4},
                    {"work_hard", 12}},
         .happiness = 88, .health = 96, .stress = 18},
        {.ending = "paid_artist",
         .counts = {{"browse_phone", 10}, {"fake_work", 8}, {"chat_coworker", 4}, {"toilet", 10}, {"work_hard", 24}},
         .money = 1800, .stress = 50},
        {.ending = "stealth_master",
         .counts = {{"browse_phone", 12}, {"watch_video", 14}, {"work_hard", 2}, {"chat_coworker", 4}, {"toilet", 8},
                    {"fake_work", 12}},
         .happiness = 70, .health = 75, .stress = 30, .suspicion = 10},
        {.ending = "perfect_condition",
         .counts = {{"fake_work", 4}, {"chat_coworker", 4}, {"toilet", 4}, {"work_hard", 20}},
         .happiness = 85, .health = 98, .stress = 18},
        {.ending = "office_missing",
         .counts = {{"toilet", 25}, {"work_hard", 10}, {"browse_phone", 8}, {"fake_work", 4}},
         .money = 1950, .stress = 50},
        {.ending = "flawless_record",
         .counts = {{"work_hard", 10}, {"fake_work", 6}, {"browse_phone", 6}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 35, .won = 9},
        {.ending = "overworked_survivor",
         .counts = {{"work_hard", 22}, {"fake_work", 8}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 4}},
         .stress = 75},
        {.ending = "crisis_finisher", .counts = SPREAD, .health = 8},
        {.ending = "fragile_survivor", .counts = SPREAD, .health = 20},
        {.ending = "empty_battery", .counts = SPREAD, .happiness = 15},
        {.ending = "pressure_cooker", .counts = SPREAD, .stress = 85},
        {.ending = "adrenaline_runner", .counts = CONTENT_HEAVY, .money = 800, .happiness = 70, .suspicion = 65,
         .won = 8, .lost = 2},
        {.ending = "watched_employee",
         .counts = {{"work_hard", 12}, {"fake_work", 10}, {"chat_coworker", 8}, {"browse_phone", 4}, {"toilet", 4}},
         .suspicion = 55, .won = 2},
        {.ending = "steady_trusted",
         .counts = {{"work_hard", 22}, {"fake_work", 10}, {"chat_coworker", 6}, {"toilet", 4}, {"browse_phone", 6}},
         .suspicion = 25},
        {.ending = "fish_master_silent", .counts = CONTENT_HEAVY, .money = 800, .happiness = 70, .suspicion = 15},
        {.ending = "fish_master_loud", .counts = CONTENT_HEAVY, .money = 800, .happiness = 70, .suspicion = 30},
        {.ending = "fake_busy_master",
         .counts = {{"fake_work", 18}, {"work_hard", 10}, {"browse_phone", 4}, {"chat_coworker", 4}, {"toilet", 4}},
         .suspicion = 15},
        {.ending = "happy_clockout", .counts = SPREAD, .money = 900, .happiness = 85, .stress = 45},
        {.ending = "paying_to_work", .counts = SPREAD, .money = 100, .happiness = 90, .stress = 10},
        {.ending = "balanced_drone", .counts = SPREAD},
    };
    return runs;
}

// The window size that a case runs at. PrintTo has to stay in the same namespace as this type,
// since googletest finds it through the argument.
struct Size {
    int width, height;
};
// A failing case names itself rather than printing its bytes.
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// Gives the last part of the case's name, such as 414x736. Googletest accepts only letters, digits
// and underscores there and wants each name to be unique, hence the plain "x".
std::string size_name(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Runs each TEST_P body once per Size. The bodies share one pattern: put the state in place, show
// a screen or overlay, call take for each picture, and save the sheet at the end. The helpers use
// ASSERT, which leaves only the helper itself, so a failed one does not stop the test that called
// it.
class ContactSheetTest : public ShellFixture, public ::testing::WithParamInterface<Size> {
protected:
    GameState& state() { return *services.services().state; }
    const Services& svc() { return services.services(); }
    // Goes into every sheet's name, so that the sheets of one size do not replace those of the
    // other.
    QString size_tag() const { return QStringLiteral("%1x%2").arg(GetParam().width).arg(GetParam().height); }

    // A picture of the window for the sheet, after the geometry checks of `root` (the layer the
    // player is looking at).
    void take(SheetWriter& sheet, const QString& caption, QQuickItem* root, int settle_ms = 120) {
        // The pause comes before both the checks and the grab, so they see the same resting
        // layout. Callers pass a longer time where something moves in.
        settle(std::chrono::milliseconds(settle_ms));
        // A missing layer costs the sheet this one picture; the test itself goes on.
        ASSERT_NE(root, nullptr) << caption.toStdString();
        // ADD_FAILURE does not return, so a picture with a problem still lands on the sheet, where
        // the fault can be looked at.
        for (const QString& problem : split_changes_in(root)) ADD_FAILURE() << caption.toStdString() << ": " << problem.toStdString();
        for (const QString& problem : overlapping_labels(root)) ADD_FAILURE() << caption.toStdString() << ": " << problem.toStdString();
        // The whole window is grabbed, although the checks covered only what lies under root.
        sheet.add(shell->window()->grabWindow(), caption);
    }
    // An empty result from the sheet's save counts as a failure, so a sheet that was not written
    // cannot pass unnoticed.
    void save(const SheetWriter& sheet) { EXPECT_FALSE(sheet.save().isEmpty()); }

    // Turns one row into the live state. The same state serves every row in turn, so the reset has
    // to come before the writes: the flag of a fired run would otherwise decide the next ending as
    // well.
    void finish_run(const EndingRun& run) {
        state().reset_for_new_game("normal_15d");
        state().current_day = run.day;
        state().money = run.money;
        state().happiness = run.happiness;
        state().health = run.health;
        state().stress = run.stress;
        state().suspicion = run.suspicion;
        state().qte_success_count = run.won;
        state().qte_fail_count = run.lost;
        for (const auto& [action, n] : run.counts) state().action_total_counts[action] = n;
        if (run.ending_type != nullptr) state().flags.ending_type = run.ending_type;
    }

    // The game screen of a fresh run in `mode`, with its overlays loaded.
    void open_game(const char* mode) {
        // The state is filled in before the screen opens, so the game screen starts out from day 2
        // and 500 money.
        state().reset_for_new_game(mode);
        state().current_day = 2;
        state().money = 500;
        open(GetParam().width, GetParam().height, QStringLiteral("GameScreen"));
        // The first option marks the screen as ready for use; the pause after it lets the rest
        // come to a stop.
        ASSERT_TRUE(wait_until([&] { return shown(QStringLiteral("optionSlot0")); }));
        settle(std::chrono::milliseconds(300));
    }
    // Waits for an overlay by its object name and returns the model behind its "logic" property.
    // The result is null if the overlay never turns up or its logic is of another type, so callers
    // check it before use.
    template <typename Model>
    Model* logic_of(const QString& overlay) {
        QQuickItem* found = nullptr;
        // The lambda stores each lookup in found, so the result of the wait itself is not needed:
        // after a timeout found is still null.
        wait_until([&] { return (found = item(overlay)) != nullptr; });
        return found ? qobject_cast<Model*>(found->property("logic").value<QObject*>()) : nullptr;
    }
};

// One window serves all the cards: each round rewrites the state and then shows the ending screen
// anew. The state has to be complete before show is called.
TEST_P(ContactSheetTest, EveryEndingCardAndTheSummary) {
    open(GetParam().width, GetParam().height, QStringLiteral("MainMenu"));
    SheetWriter cards(QStringLiteral("ending_cards_") + size_tag());
    for (const EndingRun& run : ending_runs()) {
        finish_run(run);
        // Stops the test before a picture of some other ending can go out under this caption.
        ASSERT_EQ(svc().endings->resolve_ending(state()).id, run.ending) << "the run table is off";
        ASSERT_TRUE(show(QStringLiteral("EndingShareScreen")));
        EXPECT_TRUE(shown(QStringLiteral("endingArt"))) << run.ending << ": the card has art of its own shape";
        take(cards, QString::fromLatin1(run.ending), screen(), 700);  // the stamp lands
    }
    save(cards);

    // The summary of a long run with highlights, of a firing and of a collapse, top and bottom.
    SheetWriter summary(QStringLiteral("ending_summary_") + size_tag());
    // Three unlike summaries: a run of the full 15 days, a firing on day 9 and a collapse on day
    // 7.
    for (const char* ending : {"paid_artist", "fired", "collapsed"}) {
        // Looks the row up by its id. A name that is not in the table would match nothing and
        // leave the previous run in the state, so these three have to stay in step with
        // ending_runs.
        for (const EndingRun& run : ending_runs())
            if (std::string(run.ending) == ending) finish_run(run);
        // Set after finish_run, because that starts with a reset. The ids mix common, rare, epic
        // and legend, which gives the highlights something of each.
        state().achievements = {"common_work_hard_t1", "legend_reliable_sneaky_slack", "rare_shop_stress_toy_fan",
                                "epic_shop_recovery_all"};
        ASSERT_TRUE(show(QStringLiteral("EndingScreen")));
        take(summary, QString::fromLatin1(ending), screen(), 300);
        QQuickItem* scroller = item(QStringLiteral("summaryScroller"));
        ASSERT_NE(scroller, nullptr);
        // Scrolls to the bottom: content 1500 high in a view of 1000 gives 500. Content of 800
        // would give -200, which the max turns into 0, so a short summary is not pushed down.
        scroller->setProperty("contentY", std::max(0.0, scroller->property("contentHeight").toDouble() - scroller->height()));
        take(summary, QString::fromLatin1(ending) + QStringLiteral(" (end)"), screen(), 300);
    }
    save(summary);
}

// The popup is an overlay of the game screen, so that screen is opened first. The gallery part
// comes last because it leaves the game screen.
TEST_P(ContactSheetTest, EveryAchievementAsPopupShowcaseAndGalleryCard) {
    open_game("easy_7d");
    auto* popup = logic_of<AchievementPopupModel>(QStringLiteral("achievementPopup"));
    ASSERT_NE(popup, nullptr);
    // The two forms share one model, so the form is set before any card is shown and holds for the
    // whole pass.
    for (bool showcase : {false, true}) {
        SheetWriter sheet(QStringLiteral("achievements_%1_").arg(showcase ? "showcase" : "popup") + size_tag(), 480);
        popup->set_showcase(showcase);
        for (const AchievementDef& def : AchievementResolver::ACHIEVEMENTS) {
            // An achievement for which no art is found is still shown and photographed rather than
            // ending the loop.
            const std::string art =
                svc().achievements->get_achievement_art(*svc().resources, def.id).value_or(std::string());
            popup->show_achievement(std::string(def.title), std::string(def.desc),
                                    std::string(rarity_id(def.rarity)), art, "查看结算");
            ASSERT_TRUE(wait_until([&] { return shown(QStringLiteral("achievementPopup")); }));
            // The title is passed with its length, so it needs no terminator. The root differs by
            // form, so the checks look at the part that is on display.
            take(sheet, QString::fromUtf8(def.title.data(), qsizetype(def.title.size())),
                 item(showcase ? QStringLiteral("showcaseStage") : QStringLiteral("popupCard")), 350);
            popup->dismiss();
            // The old card must be gone before the next is shown. Otherwise the next wait for
            // achievementPopup would succeed at once on the card that is leaving.
            wait_until([&] { return !shown(QStringLiteral("achievementPopup")); });
        }
        save(sheet);
    }

    // The gallery with everything earned, page by page.
    for (const AchievementDef& def : AchievementResolver::ACHIEVEMENTS)
        svc().saves->meta_unlock_achievement(std::string(def.id));
    // All the unlocks and endings are recorded before the gallery is shown, so its cards are made
    // from the full record.
    for (const EndingDef& e : EndingResolver::ALL_ENDINGS) svc().saves->meta_record_ending("normal_15d", std::string(e.id));
    ASSERT_TRUE(show(QStringLiteral("Gallery")));
    // Checks the object name first, so the wait cannot end on the screen being left. The last
    // group matters because contentHeight is read below and has to cover all of them.
    ASSERT_TRUE(wait_until([&] { return screen()->property("objectName") == "gallery" &&
                                        item(QStringLiteral("galleryGroup6")) != nullptr; }));
    QQuickItem* scroller = item(QStringLiteral("galleryScroller"));
    ASSERT_NE(scroller, nullptr);
    SheetWriter gallery(QStringLiteral("gallery_") + size_tag(), 480);
    settle(std::chrono::milliseconds(400));
    const double end = scroller->property("contentHeight").toDouble() - scroller->height();
    // Steps by nine tenths of the view, so neighbouring pictures overlap and no card is seen only
    // in halves at a border. With a view of 1000 and content of 3000, end is 2000 and the pictures
    // are at 0, 900, 1800 and 2000.
    for (double y = 0;; y += scroller->height() * 0.9) {
        scroller->setProperty("contentY", std::min(y, end));
        take(gallery, QStringLiteral("%1").arg(int(std::min(y, end))), screen(), 250);
        // Tested after the picture, so that the clamped last position is taken too.
        if (y >= end) break;
    }
    save(gallery);
}

// Plays the five games one after another on the same model and takes each twice, once while it
// runs and once when it is over.
TEST_P(ContactSheetTest, EveryMiniGameAtItsStartAndEnd) {
    open_game("easy_7d");
    auto* model = logic_of<BossCheckQTEModel>(QStringLiteral("bossCheckQTE"));
    ASSERT_NE(model, nullptr);
    QQuickItem* overlay = item(QStringLiteral("bossCheckQTE"));
    SheetWriter sheet(QStringLiteral("minigames_") + size_tag(), 640);
    // The callback below writes here by reference, so it is declared outside the loop and outlives
    // each game. Empty means that the callback has not come yet.
    std::optional<BossCheckOutcome> outcome;
    // pick_qte_type walks tap, choice, excuse, drag_hide, rhythm in steps of 20.
    for (const auto& [type, name] : {std::pair{0, "tap"}, std::pair{20, "choice"}, std::pair{40, "excuse"},
                                     std::pair{60, "drag_hide"}, std::pair{80, "rhythm"}}) {
        // Queued before begin_boss_check, which draws the game type from it: 20, for example,
        // makes this round a choice game.
        services.random.then_range(type);
        // The drag_hide game takes one more draw, which has to be queued after the type.
        if (type == 60) services.random.then_range(0);
        outcome.reset();
        model->begin_boss_check({.action_id = "browse_phone", .probability = 0.3, .body_lines = {"你摸了一会儿鱼。"},
                                 .state_lines = {}},
                                [&](BossCheckOutcome o) { outcome = std::move(o); });
        ASSERT_TRUE(wait_until([&] { return model->active(); })) << name;
        take(sheet, QString::fromLatin1(name) + QStringLiteral(" 开始"), overlay, 200);
        // Each game ends its own quickest way: won where a press wins it, lost by the clock or
        // a press out of time where it does not.
        BossCheckQTE& qte = *model->qte();
        if (type == 0) {
            while (model->active()) qte.press();
        } else if (type == 20) {
            // The right index is asked of the game itself, so the pick wins wherever the right
            // answer has been placed.
            qte.pick(qte.correct_index());
        } else if (type == 40) {
            qte.pick(qte.correct_index());
        } else if (type == 80) {
            qte.press();  // before the first beat: early
        } else {
            // Nothing is dragged here, so the game runs out by itself. The limit of 8 seconds has
            // to stay above the game's own time.
            ASSERT_TRUE(wait_until([&] { return !model->active(); }, std::chrono::seconds(8)));
        }
        // A press or pick has to end the game at once; only the drag_hide branch waits for it.
        ASSERT_FALSE(model->active()) << name;
        take(sheet, QString::fromLatin1(name) + QStringLiteral(" 结束"), overlay, 150);
        // The next game starts only after this one has reported, so two checks never share the
        // model or the outcome.
        ASSERT_TRUE(wait_until([&] { return outcome.has_value(); }, std::chrono::seconds(4))) << name;
        settle(std::chrono::milliseconds(100));
    }
    save(sheet);
}

// Shows the two evening layers in turn on one game screen. Money and health are set just before
// each layer is shown, so that its offers follow from them.
TEST_P(ContactSheetTest, ShopWeekendAndTheirResults) {
    open_game("normal_15d");
    SheetWriter sheet(QStringLiteral("evening_") + size_tag(), 640);
    auto* shop = logic_of<NightShopScreenModel>(QStringLiteral("nightShop"));
    ASSERT_NE(shop, nullptr);
    QQuickItem* shop_layer = item(QStringLiteral("nightShop"));
    state().money = 40;  // some cards can be bought, some are dimmed
    shop->show_shop(3, [] {});
    take(sheet, QStringLiteral("商店"), shop_layer, 300);
    // The first card may not be among those that 40 money can buy. If no modal opens, the second
    // card is tried.
    shop->pressCard(0);
    if (!shown(QStringLiteral("shopModal"))) shop->pressCard(1);
    // The list stays under the modal's dim; the modal is what the player reads.
    take(sheet, QStringLiteral("商店结果"), item(QStringLiteral("shopModal")), 300);
    shop->dismissModal();

    auto* weekend = logic_of<WeekendScreenModel>(QStringLiteral("weekendScreen"));
    ASSERT_NE(weekend, nullptr);
    QQuickItem* weekend_layer = item(QStringLiteral("weekendScreen"));
    state().money = 400;
    state().health = 40;  // the checkup is on offer
    weekend->show_weekend(6, [](int) {});
    take(sheet, QStringLiteral("周末"), weekend_layer, 300);
    weekend->pressCard(3);
    // As with the shop, the checks start at the result and not at the page, since the page's text
    // lies underneath it.
    take(sheet, QStringLiteral("周末结果"), item(QStringLiteral("weekendResult")), 500);
    weekend->nextWeek();
    save(sheet);
}

// Four test bodies at two sizes make eight cases. The first size is the stage's own, the second
// the small phone's.
INSTANTIATE_TEST_SUITE_P(Sizes, ContactSheetTest, ::testing::Values(Size{720, 1280}, Size{414, 736}), size_name);

// The checks themselves, on a fixture that has both faults: a change cut by a narrow label
// and two labels painted over each other.
class LayoutCheckTest : public ShellFixture {};

// Asks for exactly one finding from each check, so it fails both when a fault is missed and when a
// sound label is reported.
TEST_F(LayoutCheckTest, FindsASplitChangeAndTextOverText) {
    open(720, 1280, QStringLiteral("MainMenu"));
    QQmlComponent component(&shell->engine());
    // Family, size and width are fixed so that the first label breaks inside its third change. The
    // last two labels hold six characters of about 27 pixels, so they span roughly 20 to 182 and
    // 60 to 222 across and start 10 pixels apart in height: they share a good part of their area.
    component.setData(R"(
import QtQuick
Item {
    width: 720; height: 1280
    Text { objectName: "split"; x: 20; y: 20; width: 236; wrapMode: Text.WordWrap
           font.pixelSize: 27; font.family: "Noto Sans CJK SC"; text: "快乐 +3  健康 -2  压力 +6" }
    Text { objectName: "glued"; x: 20; y: 200; width: 236; wrapMode: Text.WordWrap
           font.pixelSize: 27; font.family: "Noto Sans CJK SC"; textFormat: Text.StyledText; text: "" }
    Text { objectName: "under"; x: 20; y: 600; text: "工作毫无进展"; font.pixelSize: 27 }
    Text { objectName: "over"; x: 60; y: 610; text: "段位一路猛涨"; font.pixelSize: 27 }
}
)",
                      QUrl(QStringLiteral("qrc:/layout_check/Host.qml")));
    // create returns null if the QML does not load, and the cast gives null if the root is not an
    // item; errorString then tells why.
    std::unique_ptr<QQuickItem> host(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(host, nullptr) << component.errorString().toStdString();
    // Puts the scene on the stage. This sets only the visual parent, so the unique_ptr still owns
    // the item.
    host->setParentItem(stage());
    // The same changes as the game hands them over: glued, so they wrap whole.
    find_item(host.get(), QStringLiteral("glued"))
        ->setProperty("text", QString::fromStdString(styled_changes("快乐 +3  健康 -2  压力 +6", PAPER_TONES)));
    // The glued text was set after creation, so its lines have to be laid out again before they
    // are measured.
    settle();

    const QStringList split = split_changes_in(host.get());
    ASSERT_EQ(split.size(), 1) << split.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(split[0].contains(QStringLiteral("split"))) << split[0].toStdString();
    EXPECT_TRUE(split[0].contains(QStringLiteral("压力 +6"))) << split[0].toStdString();
    // Without this, a glued label that happened to fit on one line would pass the split check
    // without having been tested.
    EXPECT_GE(find_item(host.get(), QStringLiteral("glued"))->property("lineCount").toInt(), 2)
        << "the glued label wraps too, between its changes";

    // The pair has to be reported once, not once from each side.
    const QStringList overlaps = overlapping_labels(host.get());
    ASSERT_EQ(overlaps.size(), 1) << overlaps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(overlaps[0].contains(QStringLiteral("under")) && overlaps[0].contains(QStringLiteral("over")));
}

}  // namespace
}  // namespace deskfish::test
