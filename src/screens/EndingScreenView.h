#pragma once

#include <string>
#include <vector>

#include "rules/GameState.h"
#include "screens/UIHelper.h"

namespace deskfish {

// One of the four stat rows: "快乐：50 / 100" and its text bar, both in `color`.
struct EndingStatRow {
    std::string stat;
    std::string text;
    std::string bar;
    Rgb color;
};

// One of the (at most three) best achievements of the run.
struct EndingHighlight {
    std::string id;
    std::string text;  // "%s【%s】\n  %s"
    std::string rarity;
    Rgb color;
    std::string image;  // resource path; empty hides the picture
};

// Everything the run summary shows.
struct EndingSummary {
    std::string heading;
    std::string ending_id;
    std::string ending_rarity;
    std::string title;  // "【 %s 】"
    std::string days_line;
    std::string money_line;
    std::vector<EndingStatRow> stats;
    std::string performance;  // lines joined by '\n'
    std::string verdict;      // empty when the run took no action
    bool highlights_visible = false;
    std::vector<EndingHighlight> highlights;
    std::string count_line;
    // The run's chart: one point per action, then the stats as the run ended.
    std::vector<StatPoint> chart;
    int chart_money_max = 0;  // top of the money axis, at least 1
};

class EndingScreenView {
public:
    virtual ~EndingScreenView() = default;
    virtual void show_summary(const EndingSummary& summary) = 0;
    // True when the switch will happen; false leaves this screen in charge.
    virtual bool switch_screen(const std::string& name) = 0;
};

}  // namespace deskfish
