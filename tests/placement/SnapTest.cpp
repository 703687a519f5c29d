/*
 * Checks which snap sockets may join, how a snap moves and connects two pieces, and what pieces
 * and groups report about their sockets, their bounds and the pieces along a ray. Tests that
 * create objects first set up a Runtime or a PlacementScene. Many then build one-socket pieces
 * through PieceWithSocket, call a method on one socket or piece, and read the result back from
 * both partners, since a connection is stored at both ends. Where a result needs a frame, such as
 * a destroyed group or a scale taken from the settings object, the test steps the runtime itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PlacementTestScene.h"
#include "placement/SnapJoint.h"
#include "placement/SnapPiece.h"
#include "placement/SnapSocket.h"
#include "placement/SnapValues.h"
#include "placement/SnaploomScene.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"

using namespace Snaploom;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// `connects` is a list of ids separated by semicolons and is matched against the other joint's
// `id`. An empty string lists nothing useful here, so such a joint relies on its partner naming
// it.
std::shared_ptr<SideJoint> Side(const std::string& id, const std::string& connects) {
    auto joint = std::make_shared<SideJoint>();
    joint->name = "SideJoint_" + id;
    joint->id = id;
    joint->connectsToIDs = connects;
    return joint;
}

// A piece at `at` with one socket at a local offset, facing `out` (local).
SnapSocket* PieceWithSocket(const std::string& name, const Vector3& at, const Vector3& offset, const Vector3& out,
                            std::shared_ptr<SnapJoint> joint) {
    // The piece is placed before its socket exists, so the socket's place in the world is `at`
    // plus the local offset as long as the piece is not turned.
    Engine::SceneObject* object = Engine::CreateObject(name);
    object->SetPosition(at);
    auto* piece = object->AddComponent<SnapPiece>();
    SnapSocket* socket = piece->CreateSocket(name + "Socket");
    socket->GetObject()->SetLocalPosition(offset);
    // LookRotation turns the socket's own +z axis to `out`. The direction is local to the piece,
    // so it turns along with the piece when a snap rotates it.
    socket->GetObject()->SetLocalRotation(Quaternion::LookRotation(out));
    socket->sharedJoint = std::move(joint);
    return socket;
}

}  // namespace

// Each row gives two joints and whether they mate. One side naming the other is enough: Left
// listing "Right" mates with a Right that lists nothing. Different kinds do not mate unless one of
// them is universal, which overrides the rules on either side.
TEST(SnapJoints, CompatibilityTable) {
    Engine::Runtime runtime;
    const auto plain = std::make_shared<SnapJoint>();
    const auto self = std::make_shared<SelfMatchingJoint>();
    const auto universal = std::make_shared<UniversalJoint>();
    struct Case {
        std::shared_ptr<SnapJoint> a, b;
        bool mate;
        const char* what;
    };
    const Case cases[] = {
        {Side("Left", "Right"), Side("Right", ""), true, "only one side lists the other"},
        {Side("Left", ""), Side("Right", "Left"), true, "only the other side lists this one"},
        {Side("Left", "RightC"), Side("Right", "LeftC"), false, "neither lists the other"},
        {Side("Left", "Right;"), Side("", "Up"), true, "an empty piece of the list matches an empty id"},
        {Side("Left", "Righ"), Side("Right", ""), false, "ids match exactly"},
        {Side("Left", "Right"), self, false, "side and self-matching"},
        {self, std::make_shared<SelfMatchingJoint>(), true, "two self-matching joints"},
        {self, plain, false, "self-matching and plain are different kinds"},
        {universal, Side("Left", ""), true, "universal and side"},
        {self, universal, true, "universal on the other side"},
    };
    for (const Case& c : cases) {
        // All the pieces stand at the origin facing the same way, which shows that CanConnectTo
        // judges the joints and not the distance or the facing.
        SnapSocket* a = PieceWithSocket("A", Vector3(), Vector3(), Vector3::forward(), c.a);
        SnapSocket* b = PieceWithSocket("B", Vector3(), Vector3(), Vector3::forward(), c.b);
        // The question is asked from both ends, because the answer has to be the same whichever
        // socket is the one being moved.
        EXPECT_EQ(a->CanConnectTo(*b), c.mate) << c.what;
        EXPECT_EQ(b->CanConnectTo(*a), c.mate) << c.what;
    }
    SnapSocket* bare = PieceWithSocket("Bare", Vector3(), Vector3(), Vector3::forward(), nullptr);
    SnapSocket* other = PieceWithSocket("Other", Vector3(), Vector3(), Vector3::forward(), universal);
    // The capture starts after the table has run, so the count of one belongs to the single call
    // below.
    Engine::Log::Capture log;
    // A socket without a joint is refused even by a universal joint, and the refusal is logged as
    // an error rather than passing as an ordinary mismatch.
    EXPECT_FALSE(other->CanConnectTo(*bare));
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Error, "Trying to connect sockets where at least one has NO JOINT set"), 1);
    EXPECT_EQ(universal->description(), "Connects to EVERY other joint, ignores all rules");
}

// A generated name takes the last socket's name, splits off its number and adds one. "Socket" has
// no number and counts as 1, giving "Socket-2", then "Socket-3". "Z 0" has the number 0, which
// also counts as 1, so the next name is "Z-2", with a hyphen in place of the space.
TEST(SnapPieces, GeneratedSocketNamesCountOnFromTheLastName) {
    Engine::Runtime runtime;
    auto* piece = Engine::CreateObject("Piece")->AddComponent<SnapPiece>();
    EXPECT_EQ(piece->CreateSocket()->GetObject()->name, "Socket");
    EXPECT_EQ(piece->CreateSocket()->GetObject()->name, "Socket-2");
    EXPECT_EQ(piece->CreateSocket()->GetObject()->name, "Socket-3");
    piece->CreateSocket(std::string("Z 0"));
    EXPECT_EQ(piece->CreateSocket()->GetObject()->name, "Z-2");  // a number that is not positive counts as 1
    // Three generated names, the given "Z 0" and the "Z-2" that follows it make five.
    EXPECT_EQ(piece->CountTotalSockets(), 5);
    // The sockets' holder is an object of its own, placed directly under the piece.
    EXPECT_EQ(piece->GetHolder()->GetParent(), piece->GetObject());
    // sockets() keeps the order of creation, so index 1 is the second socket made.
    EXPECT_EQ(piece->GetFirstSocketNamed("Socket-2"), piece->sockets()[1]);
}

TEST(SnapPieces, NearestSocketOnScreenHonoursMaxPixelsAndTies) {
    PlacementScene scene;
    auto joint = std::make_shared<UniversalJoint>();
    Engine::SceneObject* object = Engine::CreateObject("Piece");
    object->SetPosition(Vector3(0, 1, 0));
    auto* piece = object->AddComponent<SnapPiece>();
    SnapSocket* first = piece->CreateSocket(std::string("First"));
    SnapSocket* second = piece->CreateSocket(std::string("Second"));
    // Both sockets share one universal joint with the mover, so compatibility rules out neither
    // and only distance and order decide.
    first->sharedJoint = second->sharedJoint = joint;
    SnapSocket* mover = PieceWithSocket("Mover", Vector3(5, 0, 0), Vector3(), Vector3::forward(), joint);
    // Both sockets at the same place: the earlier one wins the tie.
    const Engine::Vector3 onScreen = scene.camera->WorldToScreenPoint(first->attachPoint());
    // The pointer is given in screen pixels, so the depth in the projected point's z is dropped.
    const Vector2 socketPoint(onScreen.x, onScreen.y);
    EXPECT_EQ(piece->NearestUnconnectedSocketScreenSpace(socketPoint, *scene.camera, 20, mover, false), first);
    struct Case {
        float offset, maxPixels;
        bool found;
    };
    // A maximum of 0 means no limit, so 20.5 px away is still found. With a maximum of 20 the
    // limit itself counts as inside: 20.0 is found, while 20.5 and 21.0 are not, so the distance
    // is not rounded down to whole pixels first.
    for (const Case c : {Case{20.5f, 0.0f, true}, Case{20.5f, 20.0f, false}, Case{20.0f, 20.0f, true}, Case{21.0f, 20.0f, false}}) {
        const Vector2 pointer = socketPoint + Vector2(c.offset, 0);
        EXPECT_EQ(piece->NearestUnconnectedSocketScreenSpace(pointer, *scene.camera, c.maxPixels, mover, false) != nullptr, c.found)
            << c.offset << " px, max " << c.maxPixels;
    }
    // Connected sockets are no candidates; the log counts them.
    first->ConnectWithoutMoving(*mover);
    Engine::Log::Capture log;
    // With no moving socket given there is no joint to compare, so the log shows 0 incompatible
    // sockets and 1 connected one. The first socket, which won the tie above, is now taken and the
    // second is returned.
    EXPECT_EQ(piece->NearestUnconnectedSocketScreenSpace(socketPoint, *scene.camera, 0, nullptr, true), second);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "num CANT connect to = 0, num already connected = 1"), 1);
    // A socket behind the camera is not under the pointer, however it projects.
    second->GetObject()->SetPosition(Vector3(0, 1, -16));
    // The first socket is still connected and the second is behind the camera, so no candidate is
    // left even without a pixel limit.
    EXPECT_EQ(piece->NearestUnconnectedSocketScreenSpace(socketPoint, *scene.camera, 0, nullptr, false), nullptr);
}

// The fixed socket attaches at (1.5, 0, 0) and faces +x, so the moving one has to end there facing
// -x. Its piece turns by -90 degrees about the vertical, which carries the socket's offset from
// (-1, 0, 0) to (0, 0, -1), and the piece itself comes to rest at (1.5, 0, 1).
TEST(SnapSockets, SnapPutsTheAttachPointsTogetherFacingEachOther) {
    Engine::Runtime runtime;
    auto joint = std::make_shared<UniversalJoint>();
    SnapSocket* fixed = PieceWithSocket("Gate", Vector3(0, 0, 0), Vector3(1.5f, 0, 0), Vector3::right(), joint);
    SnapSocket* moving = PieceWithSocket("Fence", Vector3(4, 0, 3), Vector3(-1, 0, 0), Vector3::forward(), joint);
    // The two group questions differ exactly here: InSameGroup compares the groups and finds both
    // absent, while IsGroupedWith needs a group that really exists.
    EXPECT_TRUE(moving->InSameGroup(*fixed));  // no groups at all count as the same
    EXPECT_FALSE(moving->IsGroupedWith(*fixed));
    EXPECT_TRUE(moving->SnapTo(*fixed, true));
    EXPECT_LT((moving->attachPoint() - fixed->attachPoint()).Magnitude(), 1e-4f);
    // Opposite outward directions give a dot product of -1. The up vectors have to agree as well,
    // otherwise a piece could meet its partner upside down and still pass the facing check.
    EXPECT_NEAR(Vector3::Dot(moving->outVector(), fixed->outVector()), -1.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(moving->upVector(), fixed->upVector()), 1.0f, 1e-4f);
    EXPECT_EQ(moving->socketConnectedTo.Get(), fixed);
    EXPECT_EQ(fixed->socketConnectedTo.Get(), moving);

    // Already in place: nothing moves.
    Engine::SceneObject* fence = moving->parentPiece()->GetObject();
    // The snap moves the whole piece and not the socket within it, so the piece's own transform is
    // the one to compare.
    const Vector3 at = fence->GetPosition();
    const Quaternion turned = fence->GetRotation();
    // Snapping again to the same socket must leave the piece's position and rotation as they are.
    // Otherwise a snap repeated every frame would let small rounding errors build up into a drift.
    moving->SnapTo(*fixed, false);
    EXPECT_EQ(fence->GetPosition(), at);
    EXPECT_EQ(fence->GetRotation(), turned);
    const TransformDelta none = moving->CalculateChangeForSnapTo(*fixed);
    EXPECT_LT(none.localTranslation.Magnitude(), 1e-4f);

    // Disconnecting from one end clears the link at the other end too, so neither socket is left
    // pointing at a partner that no longer points back.
    moving->DisconnectWithoutMoving(false);
    EXPECT_FALSE(moving->isConnected());
    EXPECT_FALSE(fixed->isConnected());
}

// The post's socket attaches at x = 0.1 and faces +x. The gate's socket already faces -x, so the
// gate only slides until its own centre is at 0.1 + 1 = 1.1. The new group is placed midway
// between the pieces, at 0.55.
TEST(SnapSockets, GroupedConnectionsGatherBothPiecesAndDisconnectingEmptiesTheGroup) {
    Engine::Runtime runtime;
    auto joint = std::make_shared<UniversalJoint>();
    SnapSocket* fixed = PieceWithSocket("Post", Vector3(0, 0, 0), Vector3(0.1f, 0, 0), Vector3::right(), joint);
    SnapSocket* moving = PieceWithSocket("Gate", Vector3(2, 0, 0), Vector3(-1, 0, 0), Vector3::left(), joint);
    // The flag is set on the moving socket alone, and that is enough for both pieces to be
    // gathered into one group.
    moving->groupSnappedElements = true;
    moving->SnapTo(*fixed, true);
    SnapPiece* post = fixed->parentPiece();
    SnapPiece* gate = moving->parentPiece();
    // Fatal on failure, since the group is dereferenced in the lines that follow.
    ASSERT_TRUE(post->group());
    EXPECT_EQ(post->group(), gate->group());
    EXPECT_TRUE(moving->IsGroupedWith(*fixed));
    EXPECT_EQ(post->group()->pieces().size(), 2u);
    EXPECT_NEAR(post->group()->GetObject()->GetPosition().x, 0.5f * (post->GetObject()->GetPosition().x + gate->GetObject()->GetPosition().x), 1e-5f);
    EXPECT_NEAR(post->GetObject()->GetPosition().x, 0.0f, 1e-5f);  // the pieces keep their world places
    // The reference is taken while the group exists, because the pieces no longer lead to it after
    // the disconnect. It turns false once the object has been destroyed.
    Engine::Ref<Engine::SceneObject> group(post->group()->GetObject());
    moving->DisconnectWithoutMoving(false);
    EXPECT_FALSE(gate->group());
    EXPECT_FALSE(post->group());
    // The pieces forget the group at once, but its object is checked after a frame has run. A step
    // of zero seconds runs that frame without advancing time.
    runtime.Step(0.0f);
    EXPECT_FALSE(group);
}

// While the pointer is down a product may stand away from its handle. On release the handle takes
// over the product's world place and the product returns to zero beneath it, so later moves of the
// handle start from where the product is seen. The turn of 30 degrees goes to the handle's refY
// and not to the product.
TEST(SnapPieces, ReleasingThePointerHandsTheSnappedPlaceToTheHandle) {
    PlacementScene scene;
    auto joint = std::make_shared<UniversalJoint>();
    Engine::SceneObject* object = Engine::CreateObject("Fence");
    auto* piece = object->AddComponent<SnapPiece>();
    piece->CreateSocket(std::string("S"))->sharedJoint = joint;
    scene.handle->SetActiveProduct(object);
    object->SetLocalPosition(Vector3(1, 0, 0));
    object->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    // Read before the release, because afterwards the product's local offset is gone and the
    // handle has to be found at this point.
    const Vector3 world = object->GetPosition();
    // Press and release happen at the same pixel in separate frames, so the pointer's travel adds
    // nothing to the offset set above.
    scene.input->Press({100, 500}).NextFrame().Release({100, 500}).NextFrame();
    scene.Play();
    EXPECT_EQ(object->GetLocalPosition(), Vector3());
    EXPECT_EQ(object->GetLocalRotation(), Quaternion::Identity());
    EXPECT_LT((scene.handle->GetObject()->GetPosition() - world).Magnitude(), 1e-4f);
    EXPECT_NEAR(scene.handle->refY->GetLocalEulerAngles().y, 30.0f, 1e-3f);
}

// Ordering compares major and minor as numbers, so 1.10 comes after 1.2. Equality still sees the
// patch: 1.2 and 1.2p7 are unequal although neither is less than the other. Code that takes "not
// less either way" as equal, such as an ordered set, would therefore merge the two.
TEST(SnapValues, VersionOrderIgnoresThePatch) {
    const Version a{1, 2, 0}, b{1, 2, 7}, c{1, 10, 0};
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a < c);
    EXPECT_TRUE(c > b);
    EXPECT_EQ(b.ToString(), "1.2p7");
    EXPECT_EQ(a.ToString(), "1.2");
    // The parts sit in separate decimal places: 10,000,000 for major 1, 2,000 for minor 2 and 7
    // for the patch.
    EXPECT_EQ(b.Hash(), 10002007);
}

// The box is 1 x 2 x 0.5 on a body scaled by 2 along x and placed at (2, 1, 0). It therefore
// covers x from 1 to 3 and y from 0 to 2. The piece's own origin at x = 0 lies outside the box and
// pulls the minimum down to 0.
TEST(SnapPieces, RoomBoundsEncloseThePiecesCollidersAndItsPosition) {
    Engine::Runtime runtime;
    Engine::SceneObject* group = Engine::CreateObject("Group");
    auto* snapGroup = group->AddComponent<SnapGroup>();
    Engine::SceneObject* object = Engine::CreateObject("Wall", group);
    object->SetPosition(Vector3(0, 0, 0));
    auto* piece = object->AddComponent<SnapPiece>();
    Engine::SceneObject* body = Engine::CreateObject("Body", object);
    body->SetLocalPosition(Vector3(2, 1, 0));
    body->SetLocalScale(Vector3(2, 1, 1));
    body->AddComponent<Engine::BoxCollider>()->size = Vector3(1, 2, 0.5f);
    const Engine::Bounds room = piece->roomBounds();
    EXPECT_NEAR(room.GetMin().x, 0.0f, 1e-5f);  // the piece's own position counts
    EXPECT_NEAR(room.GetMax().x, 3.0f, 1e-5f);
    EXPECT_NEAR(room.GetMax().y, 2.0f, 1e-5f);
    Engine::SceneObject* other = Engine::CreateObject("Post", group);
    other->SetPosition(Vector3(-1, 0, 0));
    // This piece has no collider, yet its position alone widens the group's bounds to x = -1. It
    // also counts as an entry of its own in the per-piece list.
    other->AddComponent<SnapPiece>();
    EXPECT_NEAR(snapGroup->AggregatedBounds().GetMin().x, -1.0f, 1e-5f);
    EXPECT_EQ(snapGroup->CongregatedBounds().size(), 2u);
}

TEST(SnaploomSettings, OneSettingsObjectIsFoundOrMadeOnce) {
    Engine::Runtime runtime;
    Engine::Log::Capture log;
    SnaploomScene* made = SnaploomScene::Get();
    ASSERT_TRUE(made);
    // The second call finds the object made by the first, so the line about missing data is still
    // logged just once.
    EXPECT_EQ(SnaploomScene::Get(), made);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Snaploom: missing sceneData"), 1);
    made->socketMeshDefaultScale = 2.5f;
    auto* piece = Engine::CreateObject("Piece")->AddComponent<SnapPiece>();
    // The piece has taken the settings object's default scale by the end of this frame, so the
    // default is changed before the step.
    runtime.Step(0.0f);
    EXPECT_FLOAT_EQ(piece->editor_ScaleSockets, 2.5f);
    Engine::DestroyImmediate(made->GetObject());
    SnaploomScene* again = SnaploomScene::Get();
    // The new object is compared with null and not with the old pointer, because memory that was
    // freed may be handed out again at the same address. The second log line is what proves that a
    // new one was made.
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(log.CountContaining(Engine::Log::Level::Info, "Snaploom: missing sceneData"), 2);
}

// The ray starts at z = -2 and runs along +z, so it meets the mover's own collider first and then
// the pieces at 3, 5 and 7. The mover is skipped as the asking piece, the first piece for its
// connected socket and the second for its side joint, which a self-matching joint refuses. The
// universal one at 7 is the answer.
TEST(SnapPieces, TheFirstPieceAlongARayIsTheNearestOtherPieceWithAFreeCompatibleSocket) {
    Engine::Runtime runtime;
    auto joint = std::make_shared<SelfMatchingJoint>();
    auto other = std::make_shared<UniversalJoint>();
    SnapSocket* mover = PieceWithSocket("Mover", Vector3(0, 0, 0), Vector3(), Vector3::forward(), joint);
    mover->parentPiece()->GetObject()->AddComponent<Engine::BoxCollider>();
    // Nearest along +z: a piece whose only socket is taken, then one of another kind, then the one.
    SnapSocket* taken = PieceWithSocket("Taken", Vector3(0, 0, 3), Vector3(), Vector3::forward(), joint);
    SnapSocket* side = PieceWithSocket("Side", Vector3(0, 0, 5), Vector3(), Vector3::forward(), Side("A", "B"));
    SnapSocket* wanted = PieceWithSocket("Wanted", Vector3(0, 0, 7), Vector3(), Vector3::forward(), other);
    for (SnapSocket* s : {taken, side, wanted}) {
        Engine::SceneObject* piece = s->parentPiece()->GetObject();
        piece->AddComponent<Engine::BoxCollider>();
        // Each piece gets a second collider on a child object, so a hit on a child has to be
        // traced back to the piece above it.
        Engine::CreateObject("Front", piece)->AddComponent<Engine::BoxCollider>()->center = Vector3(0, 0, -0.5f);
    }
    // The partner stands far from the ray, so it takes the first piece's socket without becoming a
    // candidate itself.
    SnapSocket* partner = PieceWithSocket("Partner", Vector3(9, 9, 9), Vector3(), Vector3::forward(), joint);
    taken->ConnectWithoutMoving(*partner);
    std::vector<Engine::RaycastHit> hits;
    const Engine::Ray ray(Vector3(0, 0, -2), Vector3::forward());
    SnapPiece* found = mover->parentPiece()->FirstSnapPieceAlongRayWithAvailableSockets(ray, hits, mover);
    ASSERT_EQ(found, wanted->parentPiece());
    ASSERT_EQ(hits.size(), 2u);  // both of its colliders, nearest first
    EXPECT_LT(hits[0].distance, hits[1].distance);
    // Without a socket to match, the nearest other piece.
    EXPECT_EQ(mover->parentPiece()->FirstSnapPieceAlongRayWithAvailableSockets(ray, hits, nullptr), taken->parentPiece());
}
