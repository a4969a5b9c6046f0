/*
 * Checks the start-problem window in a real QML engine: its texts must appear whole inside the
 * window, and key presses and a click must raise its dismissed signal. Each test makes its texts
 * with start_problem_texts(), passes them to open(), and then finds items by object name through
 * item(). The fixture owns the engine and the window, so open() has to run before item() or any
 * key event.
 */
#include "StartProblemWindow.h"
#include "support/UiHarness.h"

#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace deskfish::test {
namespace {

class StartProblemWindowTest : public UiTest {
protected:
    void open(const StartProblemTexts& texts) {
        engine = std::make_unique<QQmlEngine>();
        window.reset(StartProblemWindow::load(*engine, texts));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
    }
    QQuickItem* item(const char* name) const {
        return find_item(window->contentItem(), QString::fromLatin1(name));
    }
    void TearDown() override {
        // The window goes before the engine its QML objects were made with; the other order would
        // leave those objects alive without their engine.
        window.reset();
        engine.reset();
        UiTest::TearDown();
    }

    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

// A broken install's texts, with a path longer than a line: all of it is on the card, and
// the card is whole in the window.
TEST_F(StartProblemWindowTest, ShowsEveryTextWithinTheWindow) {
    // A run of 160 letters holds no space or slash to wrap at, so breaking between words alone
    // could not fit it.
    const std::string path(160, 'd');
    const StartProblemTexts texts = start_problem_texts(StartProblem::resources_broken,
                                                        "资源目录 /usr/share/" + path + " 中的行动表缺失或损坏");
    open(texts);
    EXPECT_EQ(window->title().toStdString(), texts.window_title);
    // The warning sign is not part of texts.heading, so the expected value adds it.
    EXPECT_EQ(shown_text(item("startProblemHeading")).toStdString(), "⚠️ " + texts.heading);
    EXPECT_EQ(shown_text(item("startProblemDetail")).toStdString(), texts.detail);
    EXPECT_EQ(shown_text(item("startProblemAdvice")).toStdString(), texts.advice);

    QQuickItem* card = item("startProblemCard");
    const QRectF on_window = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    EXPECT_TRUE(QRectF(0, 0, window->width(), window->height()).adjusted(-1, -1, 1, 1).contains(on_window))
        << on_window.width() << "x" << on_window.height();
    for (const char* name : {"startProblemHeading", "startProblemDetail", "startProblemAdvice"}) {
        QQuickItem* text = item(name);
        // An unwrapped line paints wider than its item; half a pixel is left for rounding.
        EXPECT_LE(text->property("paintedWidth").toReal(), text->width() + 0.5) << name;
        EXPECT_GT(text->height(), 0) << name;
    }
    EXPECT_FALSE(save_screenshot(window.get(), QStringLiteral("start_problem")).isEmpty());
}

// The button, Enter and Escape each dismiss it once; other keys do nothing.
TEST_F(StartProblemWindowTest, ButtonAndKeysDismissIt) {
    open(start_problem_texts(StartProblem::resources_missing, "资源目录不存在：/nope"));
    // The spy's count adds up over the whole test, hence 1, 2 and then 3 below.
    QSignalSpy dismissed(window.get(), SIGNAL(dismissed()));
    QTest::keyClick(window.get(), Qt::Key_A);
    EXPECT_EQ(dismissed.count(), 0);
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(dismissed.count(), 1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(dismissed.count(), 2);
    click(item("startProblemButton"));
    EXPECT_TRUE(wait_until([&] { return dismissed.count() == 3; }));
}

}  // namespace
}  // namespace deskfish::test
