/*
 * Checks that the framework's Application serves stored copies of the engine's paths and
 * batch-mode flag. CacheRuntimeValues takes the copies, the getters keep returning them whatever
 * the engine does afterwards, and the setters replace a single copy without touching the engine.
 */
#include "KernelTestFolder.h"

#include "engine/core/Application.h"
#include "engine/io/Directories.h"
#include "framework/kernel/Application.h"

#include <gtest/gtest.h>

namespace {

using Vantrel::Application;

class ApplicationPaths : public Vantrel::Testing::KernelTestFolder {
protected:
    // Batch mode is global engine state, so it is switched off again for the tests that follow.
    void TearDown() override {
        Engine::Application::SetBatchMode(false);
        KernelTestFolder::TearDown();
    }
};

TEST_F(ApplicationPaths, AreCopiedFromTheEngineWhenCached) {
    Engine::Application::SetBatchMode(true);
    Application::CacheRuntimeValues();
    EXPECT_EQ(Application::DataPath(), content.string());
    EXPECT_EQ(Application::PersistentDataPath(), (data / "persistent").string());
    EXPECT_EQ(Application::TemporaryCachePath(), (data / "cache").string());
    EXPECT_EQ(Application::StreamingAssetsPath(), (content / "StreamingAssets").string());
    EXPECT_TRUE(Application::IsBatchMode());
}

TEST_F(ApplicationPaths, KeepTheirCopiesUntilCachedAgain) {
    // Root and flag change in the engine only. Until the next CacheRuntimeValues call the getters
    // still answer with the earlier folder and with false.
    Engine::Directories::SetRoot(root / "moved");
    Engine::Application::SetBatchMode(true);
    EXPECT_EQ(Application::PersistentDataPath(), (data / "persistent").string());
    EXPECT_FALSE(Application::IsBatchMode());

    Application::CacheRuntimeValues();
    EXPECT_EQ(Application::PersistentDataPath(), (root / "moved" / "persistent").string());
    EXPECT_TRUE(Application::IsBatchMode());
}

TEST_F(ApplicationPaths, CanBePointedElsewhere) {
    Application::SetPersistentDataPath("/elsewhere/persistent");
    Application::SetIsBatchMode(true);
    EXPECT_EQ(Application::PersistentDataPath(), "/elsewhere/persistent");
    EXPECT_TRUE(Application::IsBatchMode());
    // Overriding one path leaves the other copies as they were.
    EXPECT_EQ(Application::TemporaryCachePath(), (data / "cache").string());
}

} // namespace
