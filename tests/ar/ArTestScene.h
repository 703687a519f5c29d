#pragma once
// Shared set-up of the AR tests: temporary shipped-assets and persistent data folders, a runtime
// with fetch delivery and a tracking engine, a dataset of two targets made from the shared
// target picture, and the AR components' static state reset between tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/resources/StorageRoots.h"
#include "platform/tracking/TrackingEngine.h"
#include "support/TestSupport.h"

namespace ArTest {

class ArTestScene : public testing::Test {
protected:
    ArTestScene();
    ~ArTestScene() override;

    std::filesystem::path Persistent() const { return temp / "data"; }
    std::filesystem::path Shipped() const { return temp / "assets"; }
    // Writes BASE.xml and BASE.dat with one target per name (all showing the shared picture).
    std::string MakeDataset(const std::filesystem::path& base, const std::vector<std::string>& names) const;
    void Frames(int count);

    TestSupport::TempDir temp;
    Engine::Runtime runtime;
    int hook = 0;
    Engine::SceneObject* engineObject = nullptr;
    Engine::Tracking::TrackingEngine* engine = nullptr;
};

}  // namespace ArTest
