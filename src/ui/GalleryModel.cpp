/*
 * Feeds the gallery to QML in small parts, so that cards can be built bit by bit. Each
 * addNextPart() call publishes one part, taken from a queue that add_group() fills by cutting a
 * group's cards into slices; when the queue is empty the `Gallery` is asked for another group. The
 * detail panel and the progress line are stored separately and have their own signals.
 */
#include "GalleryModel.h"

#include "QtConvert.h"

#include <QColor>
#include <QUrl>

namespace deskfish {

GalleryModel::GalleryModel(QObject* parent) : ScreenModel(parent) {}

GalleryModel::~GalleryModel() = default;

void GalleryModel::start(const Services& services) {
    _gallery = std::make_unique<Gallery>(services, *this);
    _gallery->start();
    emit groupsChanged();
    emit partsChanged();
}

bool GalleryModel::addNextPart() {
    if (!_gallery) return false;
    // A loop and not a single test, because a group without cards queues no part and the next
    // group must then be tried. False from the gallery ends it, and the caller learns that nothing
    // was added.
    while (_pending.empty())
        if (!_gallery->add_next_group()) return false;
    _parts.push_back(std::move(_pending.front()));
    _pending.pop_front();
    emit partsChanged();
    // Sent after the part is in `_parts`, so a handler can pass this index straight to part().
    emit partAdded(part_count() - 1);
    return true;
}

QVariantMap GalleryModel::part(int index) const {
    // An index out of range gives an empty map, which keeps the unchecked access below within
    // bounds.
    if (index < 0 || index >= part_count()) return {};
    return _parts[static_cast<std::size_t>(index)];
}

void GalleryModel::pressCard(int group, int card) {
    if (_gallery) _gallery->press_card(group, card);
}

void GalleryModel::closeDetail() {
    if (_gallery) _gallery->close_detail();
}

void GalleryModel::back() {
    if (_gallery) _gallery->back_pressed();
}

bool GalleryModel::cancel() {
    return _gallery && _gallery->cancel_input();
}

void GalleryModel::show_progress(const std::string& line) {
    _progress = qs(line);
    emit progressChanged();
}

void GalleryModel::add_group(const GalleryGroup& group) {
    QVariantList cards;
    for (const GalleryCard& card : group.cards) {
        cards.append(QVariantMap{{QStringLiteral("id"), qs(card.id)},
                                 {QStringLiteral("title"), label_text(card.title)},
                                 {QStringLiteral("tint"), colour(card.tint)},
                                 {QStringLiteral("unlocked"), card.unlocked},
                                 {QStringLiteral("art"), picture_url(card.art)},
                                 {QStringLiteral("tileArt"), picture_url(card.tile_art)},
                                 {QStringLiteral("missingArt"), card.missing_art},
                                 {QStringLiteral("badge"), qs(card.badge)}});
    }
    QVariantMap head{
        {QStringLiteral("groupIndex"), group.index},
        {QStringLiteral("hasHeader"), group.has_header},
        {QStringLiteral("headerIcon"), qs(group.header.icon)},
        {QStringLiteral("headerText"), qs(group.header.text)},
        {QStringLiteral("headerColor"), colour(group.header.color)},
        {QStringLiteral("label"), qs(group.label)},
        {QStringLiteral("color"), colour(group.color)},
        {QStringLiteral("count"), qs(group.count)},
    };
    // Counted even when the group has no cards and so yields no part.
    ++_group_count;
    // The sub-header and the first rows, then the other rows, CARDS_PER_PART at a time.
    for (qsizetype first = 0; first < cards.size(); first += CARDS_PER_PART) {
        // mid() stops at the end of the list, so the last part may be shorter. If CARDS_PER_PART
        // were 3, seven cards would give parts starting at 0, 3 and 6, the last with one card.
        QVariantMap part{{QStringLiteral("groupIndex"), group.index},
                         {QStringLiteral("first"), static_cast<int>(first)},
                         {QStringLiteral("opensGroup"), first == 0},
                         {QStringLiteral("groupLabel"), qs(group.label)},
                         {QStringLiteral("cards"), cards.mid(first, CARDS_PER_PART)}};
        // Only the first part carries the header keys; later ones have just the index and label to
        // tell their group.
        if (first == 0) part.insert(head);
        _pending.push_back(std::move(part));
    }
    emit groupsChanged();
}

void GalleryModel::show_detail(const GalleryDetail& d) {
    _detail = {
        {QStringLiteral("title"), label_text(d.title)},
        {QStringLiteral("description"), label_text(d.description)},
        {QStringLiteral("art"), picture_url(d.art)},
        {QStringLiteral("color"), colour(d.color)},
        {QStringLiteral("plaque"), qs(d.plaque_label)},
        {QStringLiteral("titleColor"), colour(d.title_color)},
        {QStringLiteral("borderWidth"), d.border_width},
        {QStringLiteral("glowOpacity"), d.glow_opacity},
        {QStringLiteral("glowSize"), d.glow_size},
    };
    _detail_open = true;
    emit detailChanged();
}

void GalleryModel::hide_detail() {
    // The detail map is left as it was, so its texts and picture can still be read after closing.
    _detail_open = false;
    emit detailChanged();
}

bool GalleryModel::switch_screen(const std::string& name) {
    // Names the base class explicitly, since an unqualified call would recurse into this override.
    return ScreenModel::switch_screen(name);
}

}  // namespace deskfish
