/*
 * Runs the asset loader against small files in a temporary folder and checks what decides how long
 * a bundle stays loaded: use counts, the resident flag, callbacks and the moment of release. Loads
 * move forward only when the frame driver ticks, so a typical test writes a file, asks for it,
 * runs a few frames and then looks at the pack. Several tests keep the pack pointer across a
 * release, because the loader forgets the name and the final state can only be read through that
 * pointer. The last test drives the UI-package loader on top, with a registry that records what it
 * receives.
 */
#include "loader/AssetLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "common/FrameDriver.h"
#include "common/Log.h"
#include "common/SingleCoroutine.h"
#include "loader/UIPackageLoader.h"
#include "support/StartState.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;

namespace {

class AssetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToStartState();
        fs::create_directories(m_Dir / "sub");
        m_Loader.InitLoader("TestLoader", m_Folder.Slashed());
    }
    void TearDown() override {
        // The loader is cleared before the shared state is reset, the reverse of the order in
        // SetUp.
        m_Loader.Clear();
        ResetToStartState();
    }
    void Write(const std::string& file, const std::string& text) { m_Folder.Write(file, text); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameDriver::Tick();
    }

    // Declaration order matters: m_Dir is initialised from m_Folder, and members are destroyed in
    // reverse, so the loader goes before the folder it reads from.
    TestFolder m_Folder{"assets-"};
    const fs::path m_Dir = m_Folder.Path();
    AssetLoader m_Loader;
};

// Two requests for one name share a single pack and raise its count to 2. ReleaseAsset returns
// true only for the call that really unloads: 2 to 1 gives false, 1 to 0 gives true.
TEST_F(AssetLoaderTest, UseCountsDecideWhenABundleIsUnloaded) {
    Write("hills.ui", "granite");
    m_Loader.LoadAssetAsync("hills", "ui", false);
    m_Loader.LoadAssetAsync("hills", "ui", false);
    EXPECT_EQ(m_Loader.GetMainAssetBundle("hills"), nullptr) << "not ready before its frame";
    Frames(2);
    auto pack = m_Loader.FindPack("hills");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->m_AssetRefer, 2);
    EXPECT_EQ(pack->m_AssetState, AssetState::Finish);
    auto main = m_Loader.GetMainAsset("hills");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(*main->bytes, "granite");

    EXPECT_FALSE(m_Loader.ReleaseAsset("hills"));
    EXPECT_NE(m_Loader.GetMainAssetBundle("hills"), nullptr);
    EXPECT_TRUE(m_Loader.ReleaseAsset("hills"));
    EXPECT_EQ(m_Loader.FindPack("hills"), nullptr);
    // The loader no longer knows the name, but the local pointer keeps the pack object alive, so
    // its end state can still be checked.
    EXPECT_EQ(pack->m_AssetState, AssetState::HasRelease);
    EXPECT_EQ(pack->m_AssetBundle, nullptr);
    EXPECT_FALSE(m_Loader.ReleaseAsset("hills")) << "an unknown name";
}

// The plain request counts one use, and the later resident request leaves the count at 0. From
// then on releases return false and unload nothing, however often they are called.
TEST_F(AssetLoaderTest, AResidentRequestMakesABundleResident) {
    Write("camp.ui", "x");
    m_Loader.LoadAssetAsync("camp", "ui", false);
    Frames(2);
    m_Loader.LoadAssetAsync("camp", "ui", true);
    auto pack = m_Loader.FindPack("camp");
    EXPECT_TRUE(pack->m_IsResident);
    EXPECT_EQ(pack->m_AssetRefer, 0);
    EXPECT_FALSE(m_Loader.ReleaseAsset("camp"));
    EXPECT_FALSE(m_Loader.ReleaseAsset("camp"));
    EXPECT_NE(m_Loader.GetMainAssetBundle("camp"), nullptr);
    m_Loader.ReleaseAllAsset();
    EXPECT_NE(m_Loader.GetMainAssetBundle("camp"), nullptr) << "release-all leaves resident bundles";
}

TEST_F(AssetLoaderTest, CallbacksRunWhenReadyOrAtOnceWhenAlreadyReady) {
    Write("sub/lake.ui", "water");
    std::vector<std::string> calls;
    Callback<std::string> first([&](std::string n) { calls.push_back("first " + n); });
    Callback<std::string> late([&](std::string n) { calls.push_back("late " + n); });
    // The sub-folder only tells where the file lies; the pack is still known as "lake", and that
    // is the name the callback receives.
    m_Loader.LoadAssetAsync("lake", "ui", "sub/", false, first);
    EXPECT_TRUE(calls.empty());
    Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"first lake"});
    // No sub-folder is needed here, since the name alone finds the loaded pack. The callback runs
    // inside this call: no frame passes before the next check.
    m_Loader.LoadAssetAsync("lake", "ui", false, late);
    EXPECT_EQ(calls, (std::vector<std::string>{"first lake", "late lake"}));
}

TEST_F(AssetLoaderTest, TheStepRoutineAloneKeepsTheBundleWithOneUse) {
    Write("ridge.ui", "view");
    // The caller steps this routine itself and ticks a frame between steps so the request can
    // progress.
    Routine r = m_Loader.LoadAssetSync("ridge", "ui", false);
    int steps = 0;
    while (r.Step()) {
        FrameDriver::Tick();
        // The bound turns a load that never ends into a failure instead of an endless loop.
        ASSERT_LT(++steps, 10);
    }
    auto pack = m_Loader.FindPack("ridge");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->m_AssetRefer, 1);
    EXPECT_NE(m_Loader.GetMainAssetBundle("ridge"), nullptr);
    Frames(3);
    EXPECT_NE(m_Loader.GetMainAssetBundle("ridge"), nullptr) << "the finished runner did not release it";
}

// A failed load also ends in the Finish state, so that state alone does not prove there is a
// bundle; callers must test the bundle for null. The pack still holds its one use, which is why
// the final release returns true.
TEST_F(AssetLoaderTest, AMissingFileEndsFinishedWithoutABundle) {
    LogCapture log;
    m_Loader.LoadAssetAsync("bog", "ui", false);
    Frames(2);
    auto pack = m_Loader.FindPack("bog");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->m_AssetState, AssetState::Finish);
    EXPECT_EQ(m_Loader.GetMainAsset("bog"), nullptr);
    EXPECT_EQ(m_Loader.GetMainAssetBundle("bog"), nullptr);
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("bog.ui"), std::string::npos);
    EXPECT_TRUE(m_Loader.ReleaseAsset("bog"));
}

// No frame runs between the request and the release, so the pack is caught while still loading.
// Its only use goes from 1 to 0 and the release returns true at once.
TEST_F(AssetLoaderTest, ReleasingBeforeReadyStopsTheLoadAndNothingIsKept) {
    Write("cave.ui", "dark");
    m_Loader.LoadAssetAsync("cave", "ui", false);
    auto pack = m_Loader.FindPack("cave");
    EXPECT_EQ(pack->m_AssetState, AssetState::LocalLoading);
    EXPECT_TRUE(m_Loader.ReleaseAsset("cave"));
    // These frames would be enough for the load to finish if it were still running; the pack must
    // stay released and empty.
    Frames(3);
    EXPECT_EQ(pack->m_AssetState, AssetState::HasRelease);
    EXPECT_EQ(pack->m_AssetBundle, nullptr);
    EXPECT_FALSE(pack->AssetReady());
    // The runner went back to the pool and serves the next load.
    Write("cave.ui", "dark");
    m_Loader.LoadAssetAsync("cave", "ui", false);
    Frames(2);
    EXPECT_NE(m_Loader.GetMainAssetBundle("cave"), nullptr);
}

TEST_F(AssetLoaderTest, AReleasedCallbackIsNotCalledWhenTheLoadEnds) {
    Write("fen.ui", "reeds");
    std::vector<std::string> calls;
    Callback<std::string> gone([&](std::string n) { calls.push_back("gone " + n); });
    Callback<std::string> kept([&](std::string n) { calls.push_back("kept " + n); });
    m_Loader.LoadAssetAsync("fen", "ui", false, gone);
    m_Loader.LoadAssetAsync("fen", "ui", false, kept);
    // Releasing with a callback gives back one use and also withdraws that callback. The count
    // goes from 2 to 1, hence false, and the load carries on for the other user.
    EXPECT_FALSE(m_Loader.ReleaseAsset("fen", gone));
    Frames(2);
    EXPECT_EQ(calls, std::vector<std::string>{"kept fen"});
    EXPECT_NE(m_Loader.GetMainAssetBundle("fen"), nullptr) << "one use is left";
}

TEST_F(AssetLoaderTest, AReloadAskedForFromTheReadyCallbackSurvivesTheFirstLoadsEnd) {
    // The last user lets go as the bundle arrives and asks for it again straight away: the end
    // of the first load must not take the second one with it.
    Write("marsh.ui", "mud");
    int ready = 0;
    Callback<std::string> again([&](std::string) { ++ready; });
    bool reloaded = false;
    Callback<std::string> first([&](std::string n) {
        if (reloaded) return;
        reloaded = true;
        // The release happens inside the ready callback and drops the only use, so it returns true
        // and the next request starts a fresh load under the same name.
        EXPECT_TRUE(m_Loader.ReleaseAsset(n));
        m_Loader.LoadAssetAsync(n, "ui", false, again);
    });
    m_Loader.LoadAssetAsync("marsh", "ui", false, first);
    // Enough frames for both loads, one after the other.
    Frames(4);
    auto pack = m_Loader.FindPack("marsh");
    ASSERT_NE(pack, nullptr) << "the second load was dropped";
    // The single use belongs to the second request; a count of 1 shows that the first load's end
    // neither removed nor added one.
    EXPECT_EQ(pack->m_AssetRefer, 1);
    EXPECT_EQ(ready, 1);
    EXPECT_NE(m_Loader.GetMainAssetBundle("marsh"), nullptr);
}

// A pack let go of while its file was on the way ends with nothing loaded, whether the load
// routine or a readiness check sees the request finish.
TEST_F(AssetLoaderTest, APackReleasedBeforeItsFileArrivedIsUnloadedOnEitherPath) {
    Write("tarn.ui", "still");
    const std::string path = "file://" + m_Dir.string() + "/tarn.ui";
    {
        LogCapture log;
        AssetPack pack("tarn", "ui", false);
        // First path: the load routine is stepped by hand. One step puts the request under way,
        // the release comes in between, and the remaining steps must notice it and clean up.
        Routine load = pack.LoadAsset(m_Dir.string() + "/");
        EXPECT_TRUE(load.Step());
        pack.ReleasePack();
        while (load.Step()) {
        }
        EXPECT_EQ(pack.m_AssetState, AssetState::HasRelease);
        EXPECT_EQ(pack.m_AssetBundle, nullptr);
        EXPECT_EQ(pack.m_AssetWWW, nullptr);
        // Exactly one warning is expected, with the full path, scheme included, joined straight
        // onto the text.
        EXPECT_EQ(log.Texts(LogLevel::Warning),
                  std::vector<std::string>{
                      "Asset set to be released before ready, check logic if not on purpose." + path});
    }
    {
        AssetPack pack("tarn", "ui", false);
        // Second path: the request is put in by hand and no routine runs, so AssetReady is the
        // call that finds the pack released and drops the request.
        pack.m_AssetWWW = std::make_unique<AssetRequest>("tarn", path);
        pack.m_AssetWWW->Poll();
        pack.ReleasePack();
        EXPECT_FALSE(pack.AssetReady());
        EXPECT_EQ(pack.m_AssetState, AssetState::HasRelease);
        EXPECT_EQ(pack.m_AssetBundle, nullptr);
        EXPECT_EQ(pack.m_AssetWWW, nullptr);
    }
}

TEST_F(AssetLoaderTest, ReleaseAllWarnsAboutBundlesStillInUse) {
    Write("a.ui", "1");
    Write("b.ui", "2");
    m_Loader.LoadAssetAsync("a", "ui", false);
    m_Loader.LoadAssetAsync("b", "ui", false);
    m_Loader.LoadAssetAsync("b", "ui", false);
    Frames(2);
    // Written and requested after the frames, so this load is still on the way when everything is
    // released.
    Write("c.ui", "3");
    m_Loader.LoadAssetAsync("c", "ui", false);
    auto onTheWay = m_Loader.FindPack("c");
    LogCapture log;
    m_Loader.ReleaseAllAsset();
    EXPECT_EQ(m_Loader.PackCount(), 0u);
    // Only "b", with two uses, is reported; "a" and "c" have one each and go silently. All three
    // packs are removed all the same.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"AssetLoader ReleaseAllAsset, Release Asset Still Used: b.ui"});
    Frames(3);
    EXPECT_EQ(onTheWay->m_AssetState, AssetState::HasRelease) << "the load on the way was stopped";
    EXPECT_EQ(onTheWay->m_AssetBundle, nullptr);
}

TEST_F(AssetLoaderTest, AllAssetsWarnOnASecondLoad) {
    Write("pine.ui", "needles");
    m_Loader.LoadAssetAsync("pine", "ui", false);
    Frames(2);
    auto* all = m_Loader.GetAllAsset("pine");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->size(), 1u);
    // Capturing starts after the first GetAllAsset, so the messages below come from the second
    // call alone: one names the file, the other the asset.
    LogCapture log;
    m_Loader.GetAllAsset("pine");
    EXPECT_TRUE(log.Contains(
        "AssetPack GetAllAsset some assets have already loaded, check logic if not on purpose.pine.ui"));
    EXPECT_TRUE(log.Contains("AssetPack GetAllAsset same asset has been loaded.pine"));
}

// A registry that records what the UI-package loader hands it.
class RecordingRegistry : public IUIPackageRegistry {
public:
    // Refuses the content "broken" without recording it; any other content is stored under its
    // name and replaces an earlier entry.
    bool AddPackage(const std::string& name, const std::string& bytes, const std::string&) override {
        if (bytes == "broken") return false;
        m_Packages[name] = bytes;
        return true;
    }
    bool HasPackage(const std::string& name) const override { return m_Packages.count(name) > 0; }
    void RemovePackage(const std::string& name) override { m_Packages.erase(name); }
    std::map<std::string, std::string> m_Packages;
};

TEST_F(AssetLoaderTest, UIPackagesAreRegisteredAndRemovedWithTheirBundle) {
    Write("package_game.ui", "layouts");
    auto registry = std::make_shared<RecordingRegistry>();
    UIPackageLoader::SetRegistry(registry);
    // This loader is shared and static, not the fixture's m_Loader, so it has to be pointed at the
    // test folder separately.
    UIPackageLoader::Loader().InitLoader("UIPackageLoader", m_Dir.string() + "/");
    EXPECT_FALSE(UIPackageLoader::GetUIAB("package_game")) << "not loaded yet";
    Routine r = UIPackageLoader::LoadUISync("package_game");
    while (r.Step()) FrameDriver::Tick();
    EXPECT_TRUE(UIPackageLoader::GetUIAB("package_game"));
    EXPECT_EQ(registry->m_Packages["package_game"], "layouts");
    // Unloading has to undo both halves: the entry in the registry and the pack in the loader.
    UIPackageLoader::UnloadUIPackage("package_game");
    EXPECT_FALSE(registry->HasPackage("package_game"));
    EXPECT_EQ(UIPackageLoader::Loader().FindPack("package_game"), nullptr);
    // The static loader is torn down while the registry is still set, and the registry is detached
    // last, so later tests do not inherit it.
    UIPackageLoader::OnDestroy();
    UIPackageLoader::SetRegistry(nullptr);
}

}  // namespace
