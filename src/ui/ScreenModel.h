#pragma once

#include "ScreenRouter.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace deskfish {

// Base of every screen's C++ adapter. A screen's QML creates its adapter and hands it the
// router (`GameScreenModel { router: root.router }`); once the object is complete and has its
// router, start() runs exactly once with the app's services, and the adapter builds its
// plain-C++ screen logic there.
class ScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("Screen adapters derive from ScreenModel.")
    Q_PROPERTY(deskfish::ScreenRouter* router READ router WRITE set_router NOTIFY routerChanged)

public:
    explicit ScreenModel(QObject* parent = nullptr) : QObject(parent) {}

    ScreenRouter* router() const { return _router; }
    void set_router(ScreenRouter* router);
    bool started() const { return _started; }

signals:
    void routerChanged();

protected:
    // Builds the screen logic. Runs once; the services outlive every screen.
    virtual void start(const Services& services);
    // What a view interface's switch_screen(name) does: asks the router, which switches on
    // the next turn of the event loop (this adapter is destroyed with its screen then).
    bool switch_screen(const std::string& name);
    // The url the view loads a resource picture from; empty for no picture or no router yet.
    QUrl picture_url(const std::string& path) const;

private:
    void classBegin() override {}
    void componentComplete() override;
    void try_start();

    QPointer<ScreenRouter> _router;
    bool _complete = false;
    bool _started = false;
};

}  // namespace deskfish
