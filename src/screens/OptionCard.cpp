/*
 * Reads a choice card's JSON record and works out the texts, colours and border strength its view
 * needs. Control runs one way: from_json fills a record, then option_card_look derives a fresh
 * look from that record alone, with no state kept between cards. The category's accent is the base
 * of the bar, group and hover colours, while the price colour depends only on the price.
 */
#include "screens/OptionCard.h"

#include <fmt/format.h>

#include "rules/Log.h"

namespace deskfish {

OptionCardRecord OptionCardRecord::from_json(const Json& record) {
    OptionCardRecord r;
    // Each call passes the field's current value as the fallback, so the defaults are written
    // once, in the struct.
    r.variant = json_string(record, "variant", r.variant);
    r.cat = json_string(record, "cat", r.cat);
    r.icon = json_string(record, "icon", r.icon);
    r.title = json_string(record, "title", r.title);
    r.group = json_string(record, "group", r.group);
    r.price = json_int(record, "price", r.price);
    r.desc = json_string(record, "desc", r.desc);
    r.effect = json_string(record, "effect", r.effect);
    r.extra_tag = json_string(record, "extra_tag", r.extra_tag);
    r.can_select = json_bool(record, "can_select", r.can_select);
    r.disable_hint = json_string(record, "disable_hint", r.disable_hint);
    return r;
}

std::string price_text(int price) {
    // Zero and negative prices both read as free; the price colour below uses the same test, so
    // text and colour agree.
    return price > 0 ? fmt::format("¥{}", price) : std::string("免费");
}

OptionCardLook option_card_look(const OptionCardRecord& record) {
    OptionCardLook look;
    look.shop_layout = record.variant == "shop";
    look.can_select = record.can_select;
    look.icon = record.icon;
    look.title = record.title;
    look.group = record.group;
    look.desc = record.desc;
    look.effect = record.effect;
    look.extra_tag = record.extra_tag;
    if (!record.can_select) look.hint = record.disable_hint;
    look.price_text = price_text(record.price);
    look.price_color = record.price > 0 ? UIHelper::TXT_GOLD : UIHelper::TXT_GREEN;
    look.accent = UIHelper::cat_color(record.cat);
    look.bar_color = record.can_select ? look.accent : darken(look.accent, 0.5);
    look.group_color = lighten(look.accent, 0.2);
    if (!record.can_select) look.group_color = darken(look.group_color, 0.45);
    look.hover_border = lighten(look.accent, look.shop_layout ? 0.18 : 0.25);
    look.border_strength = look.shop_layout ? 0.55 : 0.65;
    return look;
}

}  // namespace deskfish
