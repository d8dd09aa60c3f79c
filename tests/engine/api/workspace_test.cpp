// Workspace start-up, values, the display-list name allocator and the catalogue scan.
#include <gtest/gtest.h>

#include <algorithm>

#include "api/workspace.h"
#include "base/defaults.h"
#include "base/paths.h"
#include "document/project.h"
#include "engine/support/test_support.h"

namespace tess::test {
namespace {

using WorkspaceTest = EngineTest;

// Each step must be found at or after the previous step's start, and every one must begin right
// after a 15-byte prefix: "[tid " is 5, eight hex digits 8, and "] " 2.
TEST_F(WorkspaceTest, StartUpLogsItsStepsInOrder) {
    const std::string log = log_text();
    const char* lines[] = {"Сборка от ", "Запуск ", "Инициализация рабочего пространства (поток ",
                           "Операционная система: ver ", "Каталог данных: " ,
                           "Инициализация рабочего пространства закончена успешно.\n"};
    size_t at = 0;
    for (const char* line : lines) {
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        // This keeps found - 15 from wrapping round in the unsigned arithmetic below.
        ASSERT_GE(found, 15u);
        EXPECT_EQ(log.compare(found - 15, 5, "[tid "), 0) << "prefix before " << line;
        at = found;
    }
    // The data directory line must end with the directory itself and a newline.
    EXPECT_NE(log.find("Каталог данных: " + data_dir() + "\n"), std::string::npos);
}

TEST_F(WorkspaceTest, DirectoriesEndWithSeparator) {
    EXPECT_EQ(data_dir().back(), '/');
    EXPECT_EQ(temp_dir().back(), '/');
    // The test executable's own folder.
    EXPECT_NE(data_dir().find("/tests/"), std::string::npos);
}

TEST_F(WorkspaceTest, DefaultsAfterInitialisation) {
    const Defaults& d = defaults();
    EXPECT_EQ(d.width, 3000);
    EXPECT_EQ(d.height, 2000);
    EXPECT_EQ(d.depth, 600);
    EXPECT_EQ(d.door_depth, 100);
    EXPECT_EQ(d.thickness, 16);
    EXPECT_EQ(d.rod_diameter, 25);
    EXPECT_EQ(d.drawer_height, 200);
    EXPECT_EQ(d.dimension_offsets, (std::array<double, 6>{-200, -250, 100, -100, 200, 250}));
}

TEST_F(WorkspaceTest, ValuesAreNamedWithoutRegardToCase) {
    std::string lower, upper, other;
    // Keys match in any letter case, and the log path lies in the temporary directory.
    ASSERT_TRUE(workspace()->get_value("core::log_path", lower));
    ASSERT_TRUE(workspace()->get_value("CORE::LOG_PATH", upper));
    EXPECT_EQ(lower, upper);
    EXPECT_EQ(lower, temp_dir() + "tessarine_log.txt");

    ASSERT_TRUE(workspace()->get_value("Core::Creation", other));
    EXPECT_EQ(other, build_date() + " @ " + build_time());
    ASSERT_TRUE(workspace()->get_value("core::support_opengl_1_4", other));
    EXPECT_TRUE(other == "0" || other == "1");

    // A failed lookup returns false and leaves the output string as it was.
    other = "untouched";
    EXPECT_FALSE(workspace()->get_value("core::nothing", other));
    EXPECT_EQ(other, "untouched");
}

TEST_F(WorkspaceTest, FeaturesOfTheStartUpProbe) {
    EXPECT_FALSE(workspace()->is_feature_supported("fbo"));
    EXPECT_FALSE(workspace()->is_feature_supported("stencil"));
    EXPECT_FALSE(workspace()->is_feature_supported(""));
}

TEST_F(WorkspaceTest, ListNamesReuseTheMostRecentlyFreedSingleName) {
    WORKSPACE& ws = *workspace();
    // Start-up may already have taken names (the label font's lists).
    const uint32_t first = ws.list_names.allocate(10);
    EXPECT_GE(first, 1u);
    ws.list_names.release(first + 4);
    ws.list_names.release(first + 8);
    // A block of several names never takes freed ones.
    EXPECT_EQ(ws.list_names.allocate(2), first + 10);
    EXPECT_EQ(ws.list_names.allocate(1), first + 8);
    EXPECT_EQ(ws.list_names.allocate(1), first + 4);
    EXPECT_EQ(ws.list_names.allocate(1), first + 12);
}

TEST_F(WorkspaceTest, FreedNamesAreCapped) {
    WORKSPACE& ws = *workspace();
    // Only the first kMaxFreeListNames releases are kept, so the most recently kept name is 100000
    // + kMaxFreeListNames - 1, and it is handed out first.
    for (uint32_t i = 0; i < kMaxFreeListNames + 10; ++i) ws.list_names.release(100000 + i);
    // The names beyond the cap were dropped: the newest kept one is the last accepted.
    EXPECT_EQ(ws.list_names.allocate(1), 100000u + kMaxFreeListNames - 1);
}

// Each thread records only the first name of every block of one to three names; once sorted, no
// two neighbours are equal, so no block start was handed out twice.
TEST_F(WorkspaceTest, ListNamesAreUniqueAcrossThreads) {
    WORKSPACE& ws = *workspace();
    std::vector<uint32_t> a, b;
    std::thread other([&] {
        for (int i = 0; i < 2000; ++i) a.push_back(ws.list_names.allocate(1 + i % 3));
    });
    for (int i = 0; i < 2000; ++i) b.push_back(ws.list_names.allocate(1 + i % 3));
    other.join();
    a.insert(a.end(), b.begin(), b.end());
    std::sort(a.begin(), a.end());
    EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end());
}

TEST_F(WorkspaceTest, CatalogueImagesMatchExtensionsExactly) {
    TempDir catalogue;
    // The file named just "jpg", .JPG, .jpeg and .txt do not match; the result holds full paths.
    for (const char* name : {"oak.jpg", "ash.JPG", "pine.png", "walnut.bmp", "notes.txt", "birch.jpeg", "jpg"})
        write_file(catalogue.file(name), "x");
    std::vector<std::string> found = find_catalogue_images(catalogue.path());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{catalogue.file("oak.jpg"), catalogue.file("pine.png"),
                                               catalogue.file("walnut.bmp")}));
}

TEST_F(WorkspaceTest, ProjectsLiveUntilShutdown) {
    PROJECT* a = workspace()->create_project();
    PROJECT* b = workspace()->create_project();
    EXPECT_NE(a, b);
    EXPECT_TRUE(workspace()->owns_project(a));
    // Exactly two projects here shows that the fixture's workspace starts with none.
    EXPECT_EQ(workspace()->projects.size(), 2u);
    EXPECT_EQ(a->snapshots_enabled, 1);
    EXPECT_EQ(a->notify_window, 0u);
}

// A plain test without the fixture: initialize returns 0 on success, and after shutdown
// workspace() is null again, three times over.
TEST(WorkspaceLifecycle, InitialiseAgainAfterShutdown) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(initialize(), 0);
        ASSERT_NE(workspace(), nullptr);
        workspace()->create_project();
        shutdown();
        EXPECT_EQ(workspace(), nullptr);
    }
}

}  // namespace
}  // namespace tess::test
