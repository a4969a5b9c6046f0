#pragma once

#include <string>

namespace deskfish {

// The popup overlay as the queue drives it. Both presentations (the compact card and the
// full-art showcase) take the same call; `texture` is a resource path, empty for no picture.
class AchievementPopupView {
public:
    virtual ~AchievementPopupView() = default;
    virtual void show_achievement(const std::string& title, const std::string& desc,
                                  const std::string& rarity, const std::string& texture,
                                  const std::string& button_text) = 0;
};

}  // namespace deskfish
