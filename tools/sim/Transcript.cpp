/*
 * Turns the models handed to views into plain text, appended to one growing string. Each
 * Transcript method opens short-lived Line objects over _text: the constructor writes a name,
 * chained calls add fields, and the destructor ends the line. A model with parts gets a head line,
 * then lines indented by two spaces for the parts. Fields carry no names, so the order of the
 * chained calls is the format, and moving one changes the text.
 */
#include "Transcript.h"

#include <cstdio>

namespace deskfish::sim {

namespace {

// One line: the call's name, then its fields separated by " | "; line breaks inside a text
// are written as \n so a call never spans two lines.
class Line {
public:
    // Writes straight into out and keeps only a reference, so out must outlive the Line. Two Lines
    // open on the same string would mix their fields; the first has to be destroyed before the
    // next begins.
    Line(std::string& out, std::string_view name) : _out(out) { _out.append(name); }
    // A temporary dies at the end of its full expression, so a chained statement is closed at its
    // semicolon. A named Line stays open until its scope ends.
    ~Line() { _out.push_back('\n'); }
    // A copy would run a destructor of its own and add a second line break.
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    // Backslashes are doubled so that a real line break and a backslash followed by the letter n
    // stay distinct: the first comes out as \n, the second as \\n.
    Line& text(std::string_view value) {
        sep();
        for (const char c : value) {
            if (c == '\n')
                _out.append("\\n");
            else if (c == '\\')
                _out.append("\\\\");
            else
                _out.push_back(c);
        }
        return *this;
    }
    // Six significant digits hide the noise of float arithmetic: 0.1 held as a float prints as
    // 0.1, not 0.100000001. The cost is that 1234567 prints as 1.23457e+06. The longest result of
    // this format fits the buffer with room to spare.
    Line& number(double value) {
        char buffer[32];
        const int n = std::snprintf(buffer, sizeof buffer, "%.6g", value);
        sep();
        _out.append(buffer, static_cast<std::size_t>(n));
        return *this;
    }
    // Keeps every digit, unlike number: 1234567 stays 1234567.
    Line& whole(long long value) {
        sep();
        _out.append(std::to_string(value));
        return *this;
    }
    Line& flag(bool value) {
        sep();
        _out.push_back(value ? 'y' : 'n');
        return *this;
    }
    Line& rgb(const Rgb& c) { return number(c.r).number(c.g).number(c.b); }
    Line& rgba(const Rgba& c) { return number(c.r).number(c.g).number(c.b).number(c.a); }
    // A list is one field whatever its length, so the fields behind it keep their place: two items
    // give [a ; b] and none give [].
    Line& list(const std::vector<std::string>& items) {
        sep();
        _out.push_back('[');
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) _out.append(" ; ");
            _out.append(items[i]);
        }
        _out.push_back(']');
        return *this;
    }

private:
    // Comes before each field rather than after it, so a Line without fields is just its name.
    void sep() { _out.append(" | "); }
    std::string& _out;
};

// The caller opens and closes the line and picks its name; this only appends the five fields.
void stat(Line& line, const HudStat& s) {
    line.text(s.id).text(s.text).whole(s.value).flag(s.danger).text(s.colour);
}

// Shared by the shop and weekend pages, so both write a card the same way. The line is closed on
// return, before the caller's next card.
void card(std::string& out, const OptionCardRecord& c) {
    Line(out, "  card")
        .text(c.variant)
        .text(c.cat)
        .text(c.icon)
        .text(c.title)
        .text(c.group)
        .whole(c.price)
        .text(c.desc)
        .text(c.effect)
        .text(c.extra_tag)
        .flag(c.can_select)
        .text(c.disable_hint);
}

// There is no default case, so a compiler that checks enum switches can point out a newly added
// value.
const char* outcome_name(QteOutcomeLook look) {
    switch (look) {
        case QteOutcomeLook::none:
            return "none";
        case QteOutcomeLook::success:
            return "success";
        case QteOutcomeLook::fail:
            return "fail";
    }
    // Reached only by a value outside the three cases above.
    return "?";
}

}  // namespace

void Transcript::call(std::string_view name) {
    Line(_text, name);
}

void Transcript::log(std::string_view level, std::string_view line) {
    Line(_text, "log").text(level).text(line);
}

// Hidden slots are written too, with their flag as the last field, so a call takes
// OPTION_SLOT_COUNT + 1 lines whatever is on show.
void Transcript::options(const std::array<OptionSlotView, OPTION_SLOT_COUNT>& cards) {
    Line(_text, "show_options");
    for (const OptionSlotView& c : cards)
        Line(_text, "  slot").text(c.action_id).text(c.title).text(c.subtitle).flag(c.visible);
}

void Transcript::options_enabled(bool enabled) {
    Line(_text, "set_options_enabled").flag(enabled);
}

void Transcript::hud(const HudModel& h) {
    Line(_text, "show_hud")
        .text(h.mode_text)
        .text(h.day_text)
        .text(h.clock_text)
        .text(h.states_text)
        .flag(h.states_highlighted)
        .text(h.states_colour)
        .text(h.states_accent);
    // The order of this list is the order in the transcript. It holds pointers to avoid copying
    // the stats, and each pass closes its line before the next one starts.
    for (const HudStat* s : {&h.money, &h.happiness, &h.health, &h.suspicion, &h.stress}) {
        Line line(_text, "  stat");
        stat(line, *s);
    }
    Line(_text, "  catches")
        .text(h.catches_text)
        .flag(h.catches_danger)
        .text(h.catches_colour)
        .text(h.grace_text)
        .text(h.warning_text);
    // Named so that the loop can add to it, which leaves it open until the function returns. A
    // line started after it in this scope would run into its text. With no buffs it is the bare
    // name.
    Line buffs(_text, "  buffs");
    for (const HudBuff& b : h.buffs) buffs.text(b.name).text(b.days_text);
}

void Transcript::pulses(const std::vector<StatPulse>& pulses) {
    // All pulses share one line, two fields each: the stat, then y for a rise or n otherwise.
    Line line(_text, "pulse_stats");
    for (const StatPulse& p : pulses) line.text(p.stat).flag(p.rise);
}

void Transcript::result(const TurnResultPanelModel& p) {
    Line(_text, "show_result").text(p.header).text(p.subheader).text(p.delta_row);
    // A heading is written as such whatever its tone; for other rows, a tone that is neither Good
    // nor Bad counts as plain.
    for (const OutcomeLine& o : p.outcome_rows)
        Line(_text, "  outcome")
            .text(o.heading ? "heading" : o.tone == Tone::Good ? "good" : o.tone == Tone::Bad ? "bad" : "plain")
            .text(o.text);
    // The lines from here on are written even when their lists are empty, so a first row changes a
    // line without shifting those below.
    Line(_text, "  danger").list(p.danger_rows);
    Line(_text, "  states").list(p.state_rows);
    Line(_text, "  body").text(p.body_text);
    Line(_text, "  unlocks").list(p.unlock_rows);
    Line(_text, "  continue").text(p.continue_text).text(run_end_name(p.run_end));
    Line(_text, "  spoken").text(p.spoken_text);
}

void Transcript::day_end(const DayEndView& p) {
    Line(_text, "show_day_end").text(p.title).text(p.subtitle).text(p.button);
}

void Transcript::switch_screen(std::string_view from, std::string_view name) {
    Line(_text, "switch_screen").text(from).text(name);
}

// Writes the whole screen on each call, parts that are not visible included: visible is just
// another field. A value that changes in a hidden desk or rhythm part therefore changes the
// transcript too.
void Transcript::qte(const QteScreenView& s) {
    Line(_text, "qte")
        .flag(s.visible)
        .flag(s.active)
        .text(s.mode)
        .text(s.title)
        .text(s.countdown_text)
        .number(s.time_limit)
        .number(s.time_left)
        .text(s.tag_text)
        .flag(s.tag_visible)
        .rgba(s.alert_color)
        .rgba(s.countdown_color)
        .number(s.countdown_opacity)
        .text(outcome_name(s.outcome))
        .flag(s.interaction_visible)
        .text(s.feedback_title)
        .flag(s.feedback_title_visible)
        .text(s.result_line)
        .rgba(s.result_color);
    Line(_text, "  tap")
        .text(s.tap.button_text)
        .flag(s.tap.enabled)
        .text(outcome_name(s.tap.result))
        .whole(s.tap.count)
        .whole(s.tap.target)
        .rgba(s.tap.progress_color);
    // The mark goes out as its number, so renumbering the enum changes the transcript even if the
    // screen looks the same.
    for (const QteChoiceButtonView& c : s.choices)
        Line(_text, "  choice")
            .text(c.key)
            .text(c.image)
            .flag(c.enabled)
            .flag(c.dimmed)
            .flag(c.pressed)
            .whole(static_cast<int>(c.mark));
    // list takes a vector, so the answers are copied into a temporary one. The marks are picked by
    // index 0 to 2, so a further mark would need its own call here.
    Line(_text, "  answers")
        .list({s.answers.begin(), s.answers.end()})
        .flag(s.answers_enabled)
        .whole(s.answer_pressed)
        .whole(static_cast<int>(s.answer_marks[0]))
        .whole(static_cast<int>(s.answer_marks[1]))
        .whole(static_cast<int>(s.answer_marks[2]));
    const QteDeskView& d = s.desk;
    Line(_text, "  desk")
        .flag(d.visible)
        .number(d.width)
        .number(d.height)
        .number(d.item_x)
        .number(d.item_y)
        .number(d.item_w)
        .number(d.item_h)
        .number(d.target_x)
        .number(d.target_y)
        .number(d.target_w)
        .number(d.target_h)
        .text(d.item_name)
        .text(d.target_name)
        .text(d.item_image)
        .text(d.target_image)
        .flag(d.item_label_visible)
        .flag(d.target_label_visible)
        .rgba(d.item_tint)
        .rgba(d.zone_tint)
        .flag(d.dragging)
        .flag(d.over_target)
        .number(d.target_glow_opacity)
        .flag(d.target_glow_solid)
        .number(d.item_glow_opacity);
    const QteRhythmView& r = s.rhythm;
    Line(_text, "  rhythm")
        .flag(r.visible)
        .text(r.hint)
        .text(r.status)
        .text(r.progress)
        .text(r.dots)
        .number(r.ring_size)
        .number(r.ring_pos)
        .rgba(r.ring_border)
        .number(r.dot_size)
        .number(r.dot_pos)
        .number(r.dot_opacity)
        .rgba(r.dot_color)
        .whole(static_cast<int>(r.judge))
        .rgba(r.judge_color);
}

void Transcript::shop_page(const NightShopPage& p) {
    Line(_text, "show_shop_page")
        .text(p.title)
        .text(p.subtitle)
        .text(p.status)
        .text(p.skip_text)
        .text(p.footer);
    for (const OptionCardRecord& c : p.cards) card(_text, c);
}

void Transcript::result_modal(const ResultModalRecord& m) {
    Line(_text, "show_result_modal")
        .text(m.image_path)
        .text(m.cat)
        .text(m.icon)
        .text(m.title)
        .text(m.group)
        .text(m.flavor)
        .text(m.summary)
        .text(m.button_text);
}

void Transcript::weekend_page(const WeekendPage& p) {
    Line(_text, "show_weekend_page").text(p.title).text(p.subtitle).text(p.section_title);
    for (const WeekendPill& pill : p.pills)
        Line(_text, "  pill")
            .text(pill.icon)
            .text(pill.value)
            .text(pill.label)
            .flag(pill.danger)
            .rgb(pill.value_color);
    for (const OptionCardRecord& c : p.cards) card(_text, c);
}

void Transcript::weekend_result(const WeekendResultPage& r) {
    Line(_text, "show_weekend_result")
        .text(r.image_path)
        .text(r.title)
        .text(r.flavor)
        .text(r.stats_line)
        .text(r.lasting_line)
        .text(r.button_text);
}

void Transcript::achievement(const std::string& title, const std::string& desc,
                             const std::string& rarity, const std::string& texture,
                             const std::string& button_text) {
    Line(_text, "show_achievement").text(title).text(desc).text(rarity).text(texture).text(
        button_text);
}

void Transcript::ending_card(const EndingShareCard& c) {
    Line(_text, "show_card")
        .text(c.ending_id)
        .text(c.rarity)
        .text(c.title)
        .rgb(c.title_color)
        .text(c.description)
        .text(c.art)
        .rgba(c.border_color)
        .text(c.stamp_text)
        .rgba(c.stamp_color);
}

void Transcript::ending_summary(const EndingSummary& s) {
    Line(_text, "show_summary")
        .text(s.heading)
        .text(s.ending_id)
        .text(s.ending_rarity)
        .text(s.title)
        .text(s.days_line)
        .text(s.money_line)
        .text(s.performance)
        .text(s.verdict)
        .flag(s.highlights_visible)
        .text(s.count_line)
        .whole(s.chart_money_max);
    // Shares its name with the stat lines of hud but has other fields, so the head line above
    // tells which layout applies.
    for (const EndingStatRow& row : s.stats)
        Line(_text, "  stat").text(row.stat).text(row.text).text(row.bar).rgb(row.color);
    for (const EndingHighlight& h : s.highlights)
        Line(_text, "  highlight").text(h.id).text(h.text).text(h.rarity).rgb(h.color).text(
            h.image);
    // The points follow each other on one line with no mark between them. Each takes seven fields,
    // so the second point's day is field 8.
    Line chart(_text, "  chart");
    for (const StatPoint& p : s.chart)
        chart.whole(p.day)
            .whole(p.hour)
            .whole(p.money)
            .whole(p.happiness)
            .whole(p.health)
            .whole(p.suspicion)
            .whole(p.stress);
}

}  // namespace deskfish::sim
