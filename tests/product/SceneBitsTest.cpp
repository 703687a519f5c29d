// A turntable and a copy of the configured product: Rotate turns about the vertical from the
// start rotation at 100 degrees per second; TransferModel replaces what stands under the montage
// with a copy of the active product, and refuses what would lose the product.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Quaternion.h"
#include "product/ChangeConfiguration.h"
#include "product/Product.h"
#include "product/Rotate.h"
#include "product/TransferModel.h"
#include "support/Near.h"

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;

TEST(Rotate, TurnsAboutTheVerticalFromItsStartRotationAtAHundredDegreesASecond) {
    Engine::Runtime runtime;
    SceneObject* object = Engine::CreateObject("Plateau");
    // Tilted forward first: the turn is about the parent's vertical, the tilt stays.
    const Quaternion start = Quaternion::Euler(20, 30, 0);
    object->SetLocalRotation(start);
    auto* rotate = object->AddComponent<Configuration::Rotate>();
    // The first frame starts it (Start, then its first Update with the frame's time).
    runtime.Step(0.1f);
    EXPECT_NEAR(rotate->Angle(), 10.0f, 1e-3f);
    float expected = 10.0f;
    for (int frame = 0; frame < 60; ++frame) runtime.Step(0.01f);
    expected += 60.0f;
    EXPECT_NEAR(rotate->Angle(), expected, 1e-2f);
    TestSupport::ExpectNear(object->GetLocalRotation() * Vector3::forward(),
                            Quaternion::AngleAxis(expected, Vector3::up()) * (start * Vector3::forward()), 1e-4f);
    // Past a whole turn the angle starts again from 0.
    for (int frame = 0; frame < 300; ++frame) runtime.Step(0.01f);
    EXPECT_NEAR(rotate->Angle(), std::fmod(expected + 300.0f, 360.0f), 1e-2f);
    // Restart: back at the start rotation.
    rotate->Restart();
    TestSupport::ExpectNear(object->GetLocalRotation() * Vector3::forward(), start * Vector3::forward(), 1e-5f);
    EXPECT_EQ(rotate->Angle(), 0.0f);
}

class TransferModelTest : public testing::Test {
protected:
    void SetUp() override {
        product = Engine::CreateObject("Portail");
        product->SetLocalPosition({1, 0, 2});
        Engine::CreateObject("Vantail", product);
        product->AddComponent<Configuration::Product>();
        configuration = Engine::CreateObject("Configuration")->AddComponent<Configuration::ChangeConfiguration>();
        montage = Engine::CreateObject("Montage");
        Engine::CreateObject("Ancienne copie", montage);
        transfer = Engine::CreateObject("Transfert")->AddComponent<Configuration::TransferModel>();
        transfer->montage = montage;
        runtime.Step(0.02f);
    }
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    SceneObject* product = nullptr;
    SceneObject* montage = nullptr;
    Configuration::ChangeConfiguration* configuration = nullptr;
    Configuration::TransferModel* transfer = nullptr;
};

TEST_F(TransferModelTest, TheMontageHoldsOneCopyOfTheActiveProductAfterEachTransfer) {
    configuration->ActiveProduct(product->GetComponent<Configuration::Product>());
    for (int round = 0; round < 2; ++round) {
        SceneObject* copy = transfer->Transfer();
        ASSERT_NE(copy, nullptr);
        runtime.Step(0.02f);
        ASSERT_EQ(montage->GetChildCount(), 1) << "round " << round;
        EXPECT_EQ(montage->GetChild(0), copy);
        EXPECT_NE(copy, product);
        EXPECT_EQ(copy->GetLocalPosition(), Vector3(1, 0, 2));
        ASSERT_EQ(copy->GetChildCount(), 1);
        EXPECT_EQ(copy->GetChild(0)->name, "Vantail");
    }
    EXPECT_EQ(product->GetParent(), nullptr) << "the product itself stays where it was";
}

TEST_F(TransferModelTest, WithoutAProductOrAMontageOrWhenTheProductStandsUnderTheMontageNothingIsLost) {
    EXPECT_EQ(transfer->Transfer(), nullptr);  // no active product
    transfer->config = configuration;
    configuration->ActiveProduct(product->GetComponent<Configuration::Product>());
    product->SetParent(montage, true);
    EXPECT_EQ(transfer->Transfer(), nullptr);
    runtime.Step(0.02f);
    EXPECT_EQ(montage->GetChildCount(), 2) << "the old copy and the product stay";
    EXPECT_EQ(product->GetParent(), montage);
    transfer->montage = nullptr;
    EXPECT_EQ(transfer->Transfer(), nullptr);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Warning, "TransferModel"), 3);
}

}  // namespace
