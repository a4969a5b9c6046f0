#include <gtest/gtest.h>

#include "rules/Actions.h"

namespace deskfish {
namespace {

// Ids come from saves and the data file: only an exact id names an action.
TEST(ActionsTest, OnlyAnExactIdNamesAnAction) {
    for (std::size_t i = 0; i < ACTION_COUNT; ++i) {
        const ActionRow& row = ACTION_ROWS[i];
        EXPECT_EQ(action_of(row.id), row.action) << row.id;
        EXPECT_EQ(&action_row(row.id), &row) << row.id;
    }
    for (std::string_view id : {"", "Work_hard", "toilet ", "toile", "sick_leaves", "unknown"}) {
        EXPECT_EQ(action_of(id), Action::unknown) << id;
        EXPECT_EQ(action_row(id).kinds, 0u) << id;
        EXPECT_TRUE(action_row(id).events.first.empty()) << id;
        EXPECT_TRUE(action_row(id).feedback.empty()) << id;
    }
    EXPECT_EQ(action_id(Action::unknown), "");
}

}  // namespace
}  // namespace deskfish
