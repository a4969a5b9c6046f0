/*
 * Checks when ScreenModel runs its start() hook and how its screen switches reach the router. A
 * probe subclass is built from QML text, so the router can arrive as an initial property during
 * creation or through set_router() afterwards. Either way the first router triggers start(), and a
 * later one does not repeat it.
 */
#include "ScreenModel.h"

#include "support/UiHarness.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace deskfish::test {
namespace {

// An adapter that records what the base class hands it.
class ProbeModel : public ScreenModel {
    Q_OBJECT

public:
    int starts = 0;
    const Services* seen = nullptr;
    bool go(const std::string& name) { return switch_screen(name); }

protected:
    void start(const Services& services) override {
        ++starts;
        // Keeps the address, so a test can tell the router's own Services object from a copy.
        seen = &services;
    }
};

class ScreenModelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Must run before make(), whose QML text imports this module.
        qmlRegisterType<ProbeModel>("DeskfishTest", 1, 0, "ProbeModel");
        AppShell::prepare_engine(engine);
    }
    // Builds `ProbeModel { ... }` with the router given as a context-free initial property.
    std::unique_ptr<ProbeModel> make(const QByteArray& body, ScreenRouter* initial_router) {
        QQmlComponent component(&engine);
        component.setData("import DeskfishTest\nProbeModel {" + body + "}", QUrl());
        QVariantMap properties;
        // With a null router the property is left unset, which is the case of a router given
        // later.
        if (initial_router) properties[QStringLiteral("router")] = QVariant::fromValue(initial_router);
        QObject* object = component.createWithInitialProperties(properties);
        EXPECT_NE(object, nullptr) << component.errorString().toStdString();
        // The caller owns the model. If creation failed this is null, and each test stops at its
        // own ASSERT_NE.
        return std::unique_ptr<ProbeModel>(qobject_cast<ProbeModel*>(object));
    }

    TestServices services;
    QQmlEngine engine;
    // Declared after services, which it is built from, and so destroyed before it.
    ScreenRouter router{services.services(), fixture_screens()};
};

TEST_F(ScreenModelTest, StartsOnceWithTheAppServicesWhenBuiltWithItsRouter) {
    auto model = make("", &router);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->starts, 1);
    EXPECT_EQ(model->seen, &router.services());
    // Another router later does not build the logic twice.
    ScreenRouter other(services.services());
    model->set_router(&other);
    EXPECT_EQ(model->starts, 1);
}

TEST_F(ScreenModelTest, WaitsForARouterGivenLater) {
    auto model = make("", nullptr);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->starts, 0);
    EXPECT_FALSE(model->go("MainMenu")) << "no router to ask";
    model->set_router(&router);
    EXPECT_EQ(model->starts, 1);
}

TEST_F(ScreenModelTest, SwitchScreenAsksTheRouter) {
    auto model = make("", &router);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->go("ModeSelect"));
    // The router's refusal comes back as false, and its warning lands in the shared test log.
    EXPECT_FALSE(model->go("Nowhere"));
    EXPECT_TRUE(services.log.contains(LogLevel::Warning, "ScreenRouter: 未知界面 Nowhere"));
}

}  // namespace
}  // namespace deskfish::test

#include "ScreenModelTest.moc"
