#pragma once

#include "ScreenModel.h"

#include "screens/ModeSelect.h"
#include "screens/ModeSelectView.h"

#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace deskfish {

// Qt face of ModeSelect. Each highlightable button's look is a map: selected, mark, fill,
// border, text (colours), borderLeft, borderOther, radius, marginLeft, marginRight,
// shadowSize, shadowOffsetY.
class ModeSelectModel : public ScreenModel, public ModeSelectView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap easyLook READ easy_look NOTIFY looksChanged)
    Q_PROPERTY(QVariantMap normalLook READ normal_look NOTIFY looksChanged)
    Q_PROPERTY(bool focusFrames READ focus_frames NOTIFY focusFramesChanged)
    Q_PROPERTY(QString highlighted READ highlighted NOTIFY looksChanged)

public:
    explicit ModeSelectModel(QObject* parent = nullptr);
    ~ModeSelectModel() override;

    QVariantMap easy_look() const { return _easy; }
    QVariantMap normal_look() const { return _normal; }
    bool focus_frames() const { return _focus_frames; }
    QString highlighted() const;

    // "easy" or "normal": the pointer moved onto, or the focus reached, that button.
    Q_INVOKABLE void highlight(const QString& mode);
    Q_INVOKABLE void pickEasy();
    Q_INVOKABLE void pickNormal();
    Q_INVOKABLE void pickHard();
    Q_INVOKABLE void back();
    Q_INVOKABLE bool cancel();

    // ModeSelectView
    void clear_focus_frames() override;
    void show_mode_buttons(const ModeButtonLook& easy, const ModeButtonLook& normal) override;
    bool switch_screen(const std::string& name) override;
    void show_notice(const std::string& text) override;

signals:
    void looksChanged();
    // A short line to show for a moment (and to say to a screen reader).
    void noticeShown(const QString& text);
    void focusFramesChanged();

protected:
    void start(const Services& services) override;

private:
    std::unique_ptr<ModeSelect> _screen;
    QVariantMap _easy;
    QVariantMap _normal;
    bool _focus_frames = true;
};

}  // namespace deskfish
