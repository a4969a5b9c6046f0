/*
 * Prepares what the result modal draws in two steps: JSON is read into a record, and the record is
 * turned into a look with its colours and summary flag worked out.
 */
#include "screens/ResultModalCard.h"

namespace deskfish {

// Each field's own initial value is passed as the fallback, so the defaults stay in the struct
// alone.
ResultModalRecord ResultModalRecord::from_json(const Json& record) {
    ResultModalRecord r;
    r.image_path = json_string(record, "image_path", r.image_path);
    r.cat = json_string(record, "cat", r.cat);
    r.icon = json_string(record, "icon", r.icon);
    r.title = json_string(record, "title", r.title);
    r.group = json_string(record, "group", r.group);
    r.flavor = json_string(record, "flavor", r.flavor);
    r.summary = json_string(record, "summary", r.summary);
    r.button_text = json_string(record, "button_text", r.button_text);
    return r;
}

ResultModalLook result_modal_look(const ResultModalRecord& record) {
    ResultModalLook look;
    look.image_path = record.image_path;
    look.icon = record.icon;
    look.title = record.title;
    look.group = record.group;
    look.flavor = record.flavor;
    look.summary = record.summary;
    look.summary_shown = !record.summary.empty();
    look.button_text = record.button_text;
    look.accent = UIHelper::cat_color(record.cat);
    // Derived from the accent, which must be set first.
    look.group_color = lighten(look.accent, 0.2);
    return look;
}

}  // namespace deskfish
