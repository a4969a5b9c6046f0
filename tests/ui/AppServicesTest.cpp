#include "AppServices.h"
#include "ResourceDir.h"
#include "support/UiHarness.h"

#include "rules/SaveManager.h"

namespace deskfish::test {
namespace {

// A data directory that cannot be made still lets the game be played, and the player is
// told at start that nothing will be kept, rather than only the log.
class AppServicesTest : public UiTest {};

TEST_F(AppServicesTest, AnUncreatableDataDirectoryIsToldAtStart) {
    TempDir dir;
    dir.write("taken", "a file where the directory should go");
    AppPaths paths;
    paths.resources = choose_resource_dir({DESKFISH_BUILD_RESOURCES, DESKFISH_SOURCE_RESOURCES});
    paths.data_dir = dir.path() / "taken" / "deskfish";
    paths.audio = false;
    AppServices app(paths);
    EXPECT_TRUE(app.resource_problem().empty());
    EXPECT_EQ(app.services().saves->notices().told(),
              std::vector<std::string>{"无法创建存档目录（那里已有一个同名文件）：这次的进度不会保存"});
    // The log says it too, with the path; it is the only warning.
    const QStringList warnings = QtMessages::take();
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.constFirst().contains(QString::fromStdString(paths.data_dir.string())))
        << warnings.constFirst().toStdString();
}

}  // namespace
}  // namespace deskfish::test
