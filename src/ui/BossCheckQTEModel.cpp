/*
 * Turns the overlay state that the mini-game logic renders into a string-keyed map for QML, and
 * passes the player's input back to that logic. start() builds the game logic and then the flow
 * that works on it; before that, input calls do nothing and a boss check is declined at once. From
 * then on input and time go in through the small forwarders, and the logic answers by calling
 * render(), which replaces the cached map and the three values copied beside it. One signal
 * announces all four together, so QML sees them change as a set.
 */
#include "BossCheckQTEModel.h"

#include "QtConvert.h"

#include "rules/Log.h"

#include <QColor>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

namespace deskfish {
namespace {

// No scaling happens here: the channels must already be on fromRgbF's scale, where 1.0 is full.
QColor qcolor(const Rgba& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

// These words are what QML receives, so changing one changes what its bindings must compare with.
// The switch has no default, which lets a compiler with switch warnings point at a new enumerator;
// the return after it covers a value that no case returned for.
QString look_name(QteOutcomeLook look) {
    switch (look) {
    case QteOutcomeLook::success: return QStringLiteral("success");
    case QteOutcomeLook::fail: return QStringLiteral("fail");
    case QteOutcomeLook::none: break;
    }
    return QStringLiteral("none");
}

QString mark_name(QteChoiceMark mark) {
    switch (mark) {
    case QteChoiceMark::right: return QStringLiteral("right");
    case QteChoiceMark::wrong: return QStringLiteral("wrong");
    case QteChoiceMark::none: break;
    }
    return QStringLiteral("none");
}

QString judge_name(QteJudge judge) {
    switch (judge) {
    case QteJudge::active: return QStringLiteral("active");
    case QteJudge::hit: return QStringLiteral("hit");
    case QteJudge::miss: return QStringLiteral("miss");
    case QteJudge::idle: break;
    }
    return QStringLiteral("idle");
}

}  // namespace

BossCheckQTEModel::BossCheckQTEModel(QObject* parent) : ScreenModel(parent) {}

QVariantList BossCheckQTEModel::games() const {
    QVariantList out;
    for (const MiniGameRow& row : MINI_GAME_ROWS) {
        // The length is passed explicitly, so the id does not have to end in a null character.
        const QString id = QString::fromUtf8(row.id.data(), static_cast<qsizetype>(row.id.size()));
        // "drag_hide" draws in QteDragHideGame.qml.
        QString file = QStringLiteral("Qte");
        // "drag_hide" splits into "drag" and "hide", and the name grows from "Qte" to "QteDrag" to
        // "QteDragHide". Only the first letter of a word changes case, and empty parts are
        // skipped, so a doubled underscore adds nothing. A new row in the table needs a QML file
        // whose name follows this rule.
        for (const QString& word : id.split(QLatin1Char('_'), Qt::SkipEmptyParts))
            file += word.left(1).toUpper() + word.mid(1);
        out.push_back(QVariantMap{{"id", id}, {"file", file + QStringLiteral("Game.qml")}});
    }
    return out;
}

// Members are destroyed in reverse order of declaration, so _flow goes before the _qte it holds on
// to. Keep _qte declared first.
BossCheckQTEModel::~BossCheckQTEModel() = default;

// The order matters: the flow is constructed from *_qte, so the game must exist first. Both also
// get this object as their view and may call back into it, so neither may outlive it.
void BossCheckQTEModel::start(const Services& services) {
    _qte = std::make_unique<BossCheckQTE>(services, *this);
    _flow = std::make_unique<BossCheckFlow>(services, *_qte, *this);
}

void BossCheckQTEModel::begin_boss_check(const BossCheckRequest& request,
                                         std::function<void(BossCheckOutcome)> done) {
    // Before start() there is no flow to run the check. The callback is then called inside this
    // very call with played = false, so a caller that waits for an outcome is not left hanging,
    // but it must be ready for an answer before begin_boss_check() returns.
    if (!_flow) {
        if (done) done(BossCheckOutcome{.played = false, .lines = {}, .outcome = {}});
        return;
    }
    _flow->begin_boss_check(request, std::move(done));
}

// This and the input forwarders below do nothing until start() has run, so QML may call them from
// its first frame.
void BossCheckQTEModel::update(double dt) {
    if (_qte) _qte->update(dt);
}
void BossCheckQTEModel::press() {
    if (_qte) _qte->press();
}
void BossCheckQTEModel::pick(int index) {
    if (_qte) _qte->pick(index);
}
void BossCheckQTEModel::pointerPress(double x, double y) {
    if (_qte) _qte->pointer_press(x, y);
}
void BossCheckQTEModel::pointerMove(double x, double y) {
    if (_qte) _qte->pointer_move(x, y);
}
void BossCheckQTEModel::pointerRelease() {
    if (_qte) _qte->pointer_release();
}
void BossCheckQTEModel::keys(int dx, int dy) {
    if (_qte) _qte->keys(dx, dy);
}
// Goes to the flow and not to the game, since the flow is what waits for the alert to end.
void BossCheckQTEModel::alertDone() {
    if (_flow) _flow->alert_done();
}

// This only asks for the alert and keeps no state about it; QML reports the end of the animation
// through alertDone().
void BossCheckQTEModel::play_boss_alert() { emit alertRequested(); }
void BossCheckQTEModel::flash_mash_button() { emit mashFlash(); }
void BossCheckQTEModel::rhythm_hit_effect() { emit rhythmHit(); }

// The map is built afresh from the whole view, so no entry of an earlier render can linger. The
// keys are the names QML reads: a key renamed here has to be renamed there too.
void BossCheckQTEModel::render(const QteScreenView& s) {
    QVariantMap m;
    m["visible"] = s.visible;
    m["active"] = s.active;
    m["mode"] = qs(s.mode);
    m["title"] = qs(s.title);
    m["countdownText"] = qs(s.countdown_text);
    m["timeLimit"] = s.time_limit;
    // A last time step may carry the clock past zero; -0.016 goes out as 0.0, so the display never
    // sees a negative time.
    m["timeLeft"] = std::max(0.0, s.time_left);
    m["tagText"] = qs(s.tag_text);
    m["tagVisible"] = s.tag_visible;
    m["alertColor"] = qcolor(s.alert_color);
    m["countdownColor"] = qcolor(s.countdown_color);
    m["countdownOpacity"] = s.countdown_opacity;
    m["outcome"] = look_name(s.outcome);
    m["interactionVisible"] = s.interaction_visible;
    m["feedbackTitle"] = qs(s.feedback_title);
    m["feedbackTitleVisible"] = s.feedback_title_visible;
    m["resultLine"] = qs(s.result_line);
    m["resultColor"] = qcolor(s.result_color);
    m["howToPlay"] = qs(s.how_to_play);
    m["arrowKeys"] = s.arrow_keys;
    m["pressAnywhere"] = s.press_anywhere;

    m["tap"] = QVariantMap{{"buttonText", qs(s.tap.button_text)},
                           {"enabled", s.tap.enabled},
                           {"result", look_name(s.tap.result)},
                           {"count", s.tap.count},
                           {"target", s.tap.target},
                           {"progressColor", qcolor(s.tap.progress_color)}};

    QVariantList choices;
    for (const QteChoiceButtonView& b : s.choices) {
        // The buttons keep the order of s.choices, and the picture goes out as a URL string.
        choices.push_back(QVariantMap{{"key", qs(b.key)},
                                      {"image", picture_url(b.image).toString()},
                                      {"enabled", b.enabled},
                                      {"dimmed", b.dimmed},
                                      {"pressed", b.pressed},
                                      {"mark", mark_name(b.mark)}});
    }
    m["choices"] = choices;

    QVariantList answers;
    for (const std::string& a : s.answers) answers.push_back(qs(a));
    m["answers"] = answers;
    m["answersEnabled"] = s.answers_enabled;
    m["pressedIndex"] = s.answer_pressed;
    // The marks travel as a list of words beside the answers. Its length is that of answer_marks,
    // which is not checked against the number of answers.
    QStringList marks;
    for (QteChoiceMark mark : s.answer_marks) marks.push_back(mark_name(mark));
    m["marks"] = marks;

    const QteDeskView& d = s.desk;
    // Positions and sizes go out unscaled in desk pixels, the same unit in which pointerPress()
    // and pointerMove() pass the pointer on. Any scaling to the screen has to be undone before
    // those are called.
    m["desk"] = QVariantMap{{"visible", d.visible},
                            {"width", d.width},
                            {"height", d.height},
                            {"itemX", d.item_x},
                            {"itemY", d.item_y},
                            {"itemW", d.item_w},
                            {"itemH", d.item_h},
                            {"targetX", d.target_x},
                            {"targetY", d.target_y},
                            {"targetW", d.target_w},
                            {"targetH", d.target_h},
                            {"itemName", qs(d.item_name)},
                            {"targetName", qs(d.target_name)},
                            {"itemImage", picture_url(d.item_image).toString()},
                            {"targetImage", picture_url(d.target_image).toString()},
                            {"itemLabelVisible", d.item_label_visible},
                            {"targetLabelVisible", d.target_label_visible},
                            {"itemTint", qcolor(d.item_tint)},
                            {"zoneTint", qcolor(d.zone_tint)},
                            {"dragging", d.dragging},
                            {"overTarget", d.over_target},
                            {"targetGlowOpacity", d.target_glow_opacity},
                            {"targetGlowSolid", d.target_glow_solid},
                            {"itemGlowOpacity", d.item_glow_opacity},
                            {"hint", qs(d.hint)}};

    const QteRhythmView& r = s.rhythm;
    m["rhythm"] = QVariantMap{{"visible", r.visible},
                              {"hint", qs(r.hint)},
                              {"status", qs(r.status)},
                              {"progress", qs(r.progress)},
                              {"dots", qs(r.dots)},
                              {"ringSize", r.ring_size},
                              {"ringPos", r.ring_pos},
                              {"ringBorder", qcolor(r.ring_border)},
                              {"dotSize", r.dot_size},
                              {"dotPos", r.dot_pos},
                              {"dotOpacity", r.dot_opacity},
                              {"dotColor", qcolor(r.dot_color)},
                              {"judge", judge_name(r.judge)},
                              {"judgeColor", qcolor(r.judge_color)}};

    // The map is moved, so m must not be read after this; the values below come from s instead.
    _screen = std::move(m);
    _shown = s.visible;
    _active = s.active;
    _mode = qs(s.mode);
    // Emitted last, because a directly connected handler reads the properties during the emit and
    // must find the new values in all four. It fires on every render, even when nothing differs.
    emit screenChanged();
}

}  // namespace deskfish
