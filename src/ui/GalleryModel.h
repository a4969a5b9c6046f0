#pragma once

#include "ScreenModel.h"

#include "screens/Gallery.h"
#include "screens/GalleryView.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <deque>
#include <memory>
#include <vector>

namespace deskfish {

// Qt face of the gallery. The view calls addNextPart() at most once per frame until `complete`;
// each added part is announced by partAdded(index) and read with part(index). A part is one row
// of the grid, the first of a group with the group's sub-header: the view makes a row's cards
// only when the row nears the view, one row per frame, as a frame has room for one row of new
// cards and their new glyphs, not for a whole group of twenty.
class GalleryModel : public ScreenModel, public GalleryView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString progressLine READ progress_line NOTIFY progressChanged)
    Q_PROPERTY(bool complete READ complete NOTIFY partsChanged)
    Q_PROPERTY(int groupCount READ group_count NOTIFY groupsChanged)
    Q_PROPERTY(bool detailOpen READ detail_open NOTIFY detailChanged)
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY detailChanged)
    Q_PROPERTY(int gridColumns READ grid_columns CONSTANT)
    Q_PROPERTY(int cardMinWidth READ card_min_width CONSTANT)
    Q_PROPERTY(int cardMinHeight READ card_min_height CONSTANT)
    Q_PROPERTY(int imageMinHeight READ image_min_height CONSTANT)
    Q_PROPERTY(int titleMinHeight READ title_min_height CONSTANT)

public:
    explicit GalleryModel(QObject* parent = nullptr);
    ~GalleryModel() override;

    QString progress_line() const { return _progress; }
    bool complete() const { return !_gallery || (_gallery->complete() && _pending.empty()); }
    int group_count() const { return _group_count; }
    bool detail_open() const { return _detail_open; }
    QVariantMap detail() const { return _detail; }
    static int grid_columns() { return Gallery::GRID_COLUMNS; }
    static int card_min_width() { return Gallery::CARD_MIN_WIDTH; }
    static int card_min_height() { return Gallery::CARD_MIN_HEIGHT; }
    static int image_min_height() { return Gallery::IMAGE_MIN_HEIGHT; }
    static int title_min_height() { return Gallery::TITLE_MIN_HEIGHT; }
    // One row of the grid per frame: a frame that meets a row's new titles makes their glyphs on
    // the GUI thread, and three rows at once made the gallery's slowest frames.
    static constexpr int CARDS_PER_PART = Gallery::GRID_COLUMNS;

    // Adds the next part, asking the screen for its next group when the last one is all in.
    // False when everything is in.
    Q_INVOKABLE bool addNextPart();
    Q_INVOKABLE QVariantMap part(int index) const;
    int part_count() const { return static_cast<int>(_parts.size()); }
    Q_INVOKABLE void pressCard(int group, int card);
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void back();
    Q_INVOKABLE bool cancel();

    // GalleryView
    void show_progress(const std::string& line) override;
    void add_group(const GalleryGroup& group) override;
    void show_detail(const GalleryDetail& detail) override;
    void hide_detail() override;
    bool switch_screen(const std::string& name) override;

signals:
    void progressChanged();
    void groupsChanged();
    void partsChanged();
    void partAdded(int index);
    void detailChanged();

protected:
    void start(const Services& services) override;

private:
    std::unique_ptr<Gallery> _gallery;
    QString _progress;
    int _group_count = 0;
    std::vector<QVariantMap> _parts;
    // Parts of the last group not added yet, in order.
    std::deque<QVariantMap> _pending;
    bool _detail_open = false;
    QVariantMap _detail;
};

}  // namespace deskfish
