#pragma once
// The demo range generated once for the whole test executable (from assets/products/ into a
// temporary assets folder), and a fixture that points the shipped-assets root at it.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"
#include "templates/TemplateGenerator.h"

namespace TemplateTest {

// Fails the calling test when the generation failed.
const Quorvel::Templates::TemplateGenerator::Output& Generated();
// The assets folder the generated files were written to.
const std::filesystem::path& AssetsRoot();
std::filesystem::path ProductSources();

// Resource paths (without extension) of every generated product template, in order.
std::vector<std::string> ProductTemplatePaths();

class TemplateFixture : public testing::Test {
protected:
    void SetUp() override;

    Engine::Runtime runtime;
};

}  // namespace TemplateTest
