/*
 * Checks how a product gets its snap sockets and how the current handle publishes the piece to be
 * moved. InitializeSnap reads type, range and size from the product's parameters, creates the
 * matching sockets and gives each a joint loaded from the resources. The handler then keeps the
 * current handle and its piece in static fields, which follow selection and unselection. Joint
 * files come from a temporary folder, so the tests need no generated content.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "PlacementTestScene.h"
#include "placement/SnapHandler.h"
#include "placement/SnapJoint.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/StorageRoots.h"
#include "product/Product.h"
#include "support/TestSupport.h"

using namespace Snaploom;
using Engine::Vector3;

namespace {
// The parameters have to be registered before InitializeSnap is called on the object, since the
// choice of sockets and their positions are derived from them.
Engine::SceneObject* ProductOfType(const std::string& type, const std::string& gamme, float width, float height) {
    Engine::SceneObject* object = Engine::CreateObject(type);
    auto* product = object->AddComponent<Configuration::Product>();
    product->parameters.strings.Register("$type", type);
    product->parameters.strings.Register("$gamme", gamme);
    product->parameters.floats.Register("$width", width);
    product->parameters.floats.Register("$height", height);
    return object;
}
// A shipped-assets folder holding side joints of the given ids; restores the roots at the end.
class JointFolder {
public:
    explicit JointFolder(const std::vector<std::string>& ids) {
        previous_ = Engine::StorageRoots::ShippedAssetsRoot();
        std::filesystem::create_directories(folder_.Path() / "Resources");
        for (const std::string& id : ids)
            TestSupport::WriteTextFile(folder_.Path() / "Resources" / ("SideJoint_" + id + ".json"),
                                       R"({"kind":"SideJoint","id":")" + id + R"(","connectsToIDs":""})");
        Engine::StorageRoots::SetShippedAssetsRoot(folder_.Path().string());
    }
    // The root is put back in the destructor body, before the member folder_ is destroyed, so it
    // does not point at the temporary folder once that is gone.
    ~JointFolder() { Engine::StorageRoots::SetShippedAssetsRoot(previous_); }

private:
    TestSupport::TempDir folder_;
    std::string previous_;
};
}  // namespace

TEST(SnapHandler, SocketsFollowTheProductTypeAndItsWidth) {
    Engine::Runtime runtime;
    const JointFolder joints({"Left", "Right", "LeftK", "RightK", "LeftM", "RightM"});
    Engine::Log::Capture log;
    struct Case {
        const char* type;
        const char* gamme;
        std::vector<std::string> sockets;
    };
    // The socket names are compared as an ordered list, so the order of creation is part of what
    // is checked. Within one type, "Maconnerie", the range alone decides between four and eight
    // sockets, and a type without sockets still yields a piece.
    const Case cases[] = {
        {"Portail", "", {"LeftSnap", "RightSnap"}},
        {"PortailCoulissant", "", {"LeftSnap", "RightSnap"}},
        {"Maconnerie", "Murs", {"LeftSnap", "RightSnap", "LeftSnapK", "RightSnapK"}},
        {"Maconnerie", "Murets",
         {"LeftSnap", "RightSnap", "LeftSnapK", "RightSnapK", "TopLeftSnap", "TopRightSnap", "LeftSnapP", "RightSnapP"}},
        {"Abri", "", {}},
    };
    for (const Case& c : cases) {
        SnapPiece* piece = SnapHandler::InitializeSnap(ProductOfType(c.type, c.gamme, 3.0f, 1.0f));
        ASSERT_TRUE(piece);
        std::vector<std::string> names;
        for (SnapSocket* socket : piece->sockets()) names.push_back(socket->GetObject()->name);
        EXPECT_EQ(names, c.sockets) << c.type << " " << c.gamme;
        for (SnapSocket* socket : piece->sockets()) {
            ASSERT_TRUE(socket->sharedJoint) << socket->GetObject()->name;
            EXPECT_EQ(socket->sharedJoint->name.rfind("SideJoint_", 0), 0u);
        }
        if (!names.empty()) {
            // Every case that has sockets lists the left end first and the right end second, and
            // the checks below rely on that.
            SnapSocket* left = piece->sockets()[0];
            SnapSocket* right = piece->sockets()[1];
            // The product is 3 wide and centred on its origin, so the left end lies at -3 / 2 =
            // -1.5.
            EXPECT_NEAR(left->attachPoint().x, -1.5f, 1e-5f);
            EXPECT_NEAR(left->outVector().x, -1.0f, 1e-5f);  // out of the left end
            EXPECT_NEAR(right->outVector().x, 1.0f, 1e-5f);
        }
    }
    // Only six joint files exist while the low wall has eight sockets, so some sockets must name
    // the same joint. A socket asking for any other id would show up here as an error.
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "no joint resource"), 0);
    // Sockets naming one joint share it.
    SnapPiece* a = SnapHandler::InitializeSnap(ProductOfType("Portail", "", 2.0f, 1.0f));
    SnapPiece* b = SnapHandler::InitializeSnap(ProductOfType("Portillon", "", 1.0f, 1.0f));
    // The pointers are compared and not the contents: two products of different types receive the
    // very same joint object.
    EXPECT_EQ(a->sockets()[0]->sharedJoint, b->sockets()[0]->sharedJoint);
}

TEST(SnapHandler, TheCurrentHandleHandsOverItsProductsPieceOnceItHasOne) {
    PlacementScene scene;
    Engine::CreateObject("Snap")->AddComponent<SnapHandler>();
    Engine::SceneObject* gate = ProductOfType("Portail", "", 3.0f, 1.6f);
    scene.handle->SetActiveProduct(gate);
    // The handle is published at once, but the piece stays empty because the product has none yet.
    EXPECT_EQ(SnapHandler::mobileSnapElement.Get(), scene.handle);
    EXPECT_FALSE(SnapHandler::mobileSnapPiece);
    SnapPiece* piece = SnapHandler::InitializeSnap(gate);
    scene.Step(20);  // 0.33 s: not looked up again yet
    EXPECT_FALSE(SnapHandler::mobileSnapPiece);
    // Together 32 steps, about 0.53 s. The handler looks for the piece at intervals and not each
    // frame, so one added later is picked up somewhere between 0.33 s and here.
    scene.Step(12);
    EXPECT_EQ(SnapHandler::mobileSnapPiece.Get(), piece);
    scene.handle->UnSelect();
    EXPECT_FALSE(SnapHandler::mobileSnapElement);
    EXPECT_FALSE(SnapHandler::mobileSnapPiece);
}
