// The sockets the demo products get for snapping, read from their own content: fences and
// screens have their inner sockets half a post in from each end, railings theirs on the points
// their end posts carry; and products of the range mate end to end as a frontage needs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TemplateContent.h"
#include "placement/SnapHandler.h"
#include "placement/SnapJoint.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "platform/core/Log.h"
#include "product/Product.h"
#include "product/TemplateLoader.h"

namespace {

using Configuration::TemplateLoader;
using Engine::SceneObject;
using Engine::Vector3;
using Snaploom::SnapHandler;
using Snaploom::SnapPiece;
using Snaploom::SnapSocket;

class SnapSocketsTest : public TemplateTest::TemplateFixture {};

SnapPiece* Load(const std::string& path) {
    SceneObject* root = TemplateLoader::Instantiate(path);
    return root ? SnapHandler::InitializeSnap(root) : nullptr;
}

float Width(const SnapPiece& piece) { return piece.GetObject()->GetComponent<Configuration::Product>()->parameters.floats.GetByID("$width"); }

Vector3 LocalAttach(SnapPiece& piece, const char* socket) {
    const SnapSocket* found = piece.GetFirstSocketNamed(socket);
    return found ? piece.GetObject()->InverseTransformPoint(found->attachPoint()) : Vector3(NAN, NAN, NAN);
}

}  // namespace

TEST_F(SnapSocketsTest, FenceAndScreenSocketsStandHalfAPostInFromTheEnds) {
    struct Case {
        const char* path;
        float post;  // the section of the range's posts
    };
    for (const Case& c : {Case{"3D/Cloture/ClotureLames", 0.08f}, Case{"3D/Cloture/CloturePanneauRigide", 0.06f},
                          Case{"3D/BriseVue/BriseVueLames", -1.0f}}) {
        SnapPiece* piece = Load(c.path);
        ASSERT_NE(piece, nullptr) << c.path;
        const float w = Width(*piece);
        ASSERT_GT(w, 0.0f) << c.path;
        const float inset = -w / 2 - LocalAttach(*piece, "LeftSnap").x;
        EXPECT_LT(inset, 0.0f) << c.path << ": the inner socket is not inside the left end";
        if (c.post > 0) {
            EXPECT_NEAR(-inset, c.post / 2, 1e-4f) << c.path;
        }
        EXPECT_NEAR(LocalAttach(*piece, "RightSnap").x, w / 2 + inset, 1e-4f) << c.path;
        EXPECT_NEAR(LocalAttach(*piece, "LeftSnapP").x, -w / 2, 1e-4f) << c.path;
        EXPECT_NEAR(LocalAttach(*piece, "RightSnapP").x, w / 2, 1e-4f) << c.path;
        EXPECT_EQ(piece->GetFirstSocketNamed("LeftSnap")->sharedJoint->name, "SideJoint_LeftC") << c.path;
        EXPECT_EQ(piece->GetFirstSocketNamed("LeftSnapP")->sharedJoint->name, "SideJoint_Left") << c.path;
    }
}

TEST_F(SnapSocketsTest, RailingSocketsSitOnTheirEndPosts) {
    for (const char* path : {"3D/GardeCorps/GardeCorpsBarreaux", "3D/GardeCorps/GardeCorpsVerre"}) {
        SnapPiece* piece = Load(path);
        ASSERT_NE(piece, nullptr) << path;
        const float w = Width(*piece);
        const SceneObject* leftPost = piece->GetObject()->Find("GCMg");
        const SceneObject* rightPost = piece->GetObject()->Find("GCMd");
        ASSERT_TRUE(leftPost && rightPost) << path;
        EXPECT_NEAR(LocalAttach(*piece, "LeftSnap").x, leftPost->GetLocalPosition().x, 1e-4f) << path;
        EXPECT_NEAR(LocalAttach(*piece, "RightSnap").x, rightPost->GetLocalPosition().x, 1e-4f) << path;
        EXPECT_NEAR(LocalAttach(*piece, "LeftSnap").x, -w / 2, 1e-4f) << path;
        EXPECT_EQ(piece->GetFirstSocketNamed("RightSnap")->sharedJoint->name, "SideJoint_RightGC") << path;
    }
}

TEST_F(SnapSocketsTest, GateSocketsSitOnTheGatesOwnPosts) {
    // A fence's end post then stands inside the gate's post, not in the gate's opening.
    for (const char* path : {"3D/Portail/PortailAjoureBarreaux", "3D/Portillon/PortillonLisse", "3D/PortailCoulissant/CoulissantLames"}) {
        SnapPiece* piece = Load(path);
        ASSERT_NE(piece, nullptr) << path;
        const SceneObject* left = piece->GetObject()->Find("PoteauG");
        const SceneObject* right = piece->GetObject()->Find("PoteauD");
        ASSERT_TRUE(left && right) << path;
        EXPECT_LT(left->GetLocalPosition().x, -Width(*piece) / 2) << path << ": the post stands outside the opening";
        EXPECT_NEAR(LocalAttach(*piece, "LeftSnap").x, left->GetLocalPosition().x, 1e-4f) << path;
        EXPECT_NEAR(LocalAttach(*piece, "RightSnap").x, right->GetLocalPosition().x, 1e-4f) << path;
    }
}

TEST_F(SnapSocketsTest, ProductsOfTheRangeMateEndToEnd) {
    struct Case {
        const char* moving;
        const char* movingSocket;
        const char* stationary;
        const char* stationarySocket;
        bool mate;
    };
    const Case cases[] = {
        {"3D/Portail/PortailAjoureBarreaux", "LeftSnap", "3D/Cloture/ClotureLames", "RightSnapP", true},
        {"3D/Cloture/ClotureLames", "LeftSnap", "3D/Cloture/ClotureLames", "RightSnap", true},
        // A fence section stands on a low wall from its left end (the top sockets face inwards).
        {"3D/Cloture/ClotureLames", "LeftSnap", "3D/Maconnerie/MuretEnduit", "TopLeftSnap", true},
        {"3D/Cloture/ClotureLames", "LeftSnap", "3D/Maconnerie/MuretEnduit", "TopRightSnap", false},
        {"3D/GardeCorps/GardeCorpsBarreaux", "LeftSnap", "3D/GardeCorps/GardeCorpsVerre", "RightSnap", true},
        {"3D/Portillon/PortillonLisse", "RightSnap", "3D/Portail/PortailLisse", "LeftSnap", true},
        {"3D/GardeCorps/GardeCorpsBarreaux", "LeftSnap", "3D/Cloture/ClotureLames", "RightSnap", false},
        {"3D/PortailCoulissant/CoulissantLames", "LeftSnap", "3D/Portail/PortailLisse", "RightSnap", false},
    };
    Engine::Log::Capture log;
    for (const Case& c : cases) {
        SnapPiece* moving = Load(c.moving);
        SnapPiece* stationary = Load(c.stationary);
        ASSERT_TRUE(moving && stationary) << c.moving << " " << c.stationary;
        SnapSocket* a = moving->GetFirstSocketNamed(c.movingSocket);
        SnapSocket* b = stationary->GetFirstSocketNamed(c.stationarySocket);
        ASSERT_TRUE(a && b) << c.movingSocket << " " << c.stationarySocket;
        EXPECT_EQ(a->CanConnectTo(*b), c.mate) << c.moving << "." << c.movingSocket << " / " << c.stationary << "." << c.stationarySocket;
    }
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "joint"), 0);
}
