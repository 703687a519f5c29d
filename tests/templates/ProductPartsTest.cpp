// The parts that make the demo products look like the real ones, where they belong: louvres on
// the louvred shutter only, strap hinges on each shutter leaf at the height of their pins, the
// sliding gate's guide uprights on either side of its leaf and the base plate of its track.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "TemplateContent.h"
#include "platform/mesh/MeshHolder.h"
#include "product/TemplateLoader.h"

namespace {

using Configuration::TemplateLoader;
using Engine::SceneObject;
using namespace TemplateTest;

int CountChildrenStartingWith(const SceneObject& parent, const std::string& prefix) {
    int count = 0;
    for (int i = 0; i < parent.GetChildCount(); ++i)
        if (parent.GetChild(i)->name.rfind(prefix, 0) == 0) ++count;
    return count;
}

class ProductPartsTest : public TemplateFixture {};

TEST_F(ProductPartsTest, ShutterLeavesCarryTheirStrapsAndOnlyTheLouvredOneHasLouvres) {
    struct Case {
        const char* path;
        bool louvred;
        std::vector<const char*> fields;
    };
    for (const Case& c : {Case{"3D/Volet/VoletPersienne", true, {"1", "2"}}, Case{"3D/Volet/VoletBattantLames", false, {"1"}}}) {
        SceneObject* root = TemplateLoader::Instantiate(c.path);
        ASSERT_NE(root, nullptr) << c.path;
        for (const auto& [pivotName, prefix, pin] : {std::tuple<const char*, const char*, const char*>{"pivotG", "VBg", "Ggs"},
                                                     std::tuple<const char*, const char*, const char*>{"pivotD", "VBd", "Gds"}}) {
            SceneObject* pivot = root->Find(pivotName);
            ASSERT_NE(pivot, nullptr) << c.path << " " << pivotName;
            for (const char* field : c.fields) {
                SceneObject* element = pivot->Find(std::string("R#") + prefix + field);
                ASSERT_NE(element, nullptr) << c.path << " " << prefix << field;
                const int louvres = CountChildrenStartingWith(*element, "Lame");
                if (c.louvred) EXPECT_GE(louvres, 10) << c.path << " " << prefix << field;
                else EXPECT_EQ(louvres, 0) << c.path;
            }
            // The straps turn with their leaf and meet their pins on the wall.
            SceneObject* strap = pivot->Find(std::string(prefix) + "Penture_s");
            SceneObject* pinObject = root->Find(pin);
            ASSERT_NE(strap, nullptr) << c.path << " " << prefix;
            ASSERT_NE(pinObject, nullptr) << c.path << " " << pin;
            EXPECT_NEAR(strap->GetPosition().y, pinObject->GetPosition().y, 1e-3f) << c.path << " " << prefix;
            EXPECT_NE(strap->GetComponent<Engine::MeshHolder>(), nullptr);
            EXPECT_NE(pivot->Find(std::string(prefix) + "Penture_i"), nullptr) << c.path << " " << prefix;
        }
    }
}

TEST_F(ProductPartsTest, SlidingGatesRunOnAPlatedTrackBetweenGuideUprights) {
    for (const char* path : {"3D/PortailCoulissant/CoulissantLames", "3D/PortailCoulissant/CoulissantLisse"}) {
        SceneObject* root = TemplateLoader::Instantiate(path);
        ASSERT_NE(root, nullptr) << path;
        EXPECT_NE(root->Find("SCRail/SCRailSemelle"), nullptr) << path;
        SceneObject* outer = root->Find("GuidageExt");
        SceneObject* inner = root->Find("GuidageInt");
        SceneObject* leaf = root->Find("pivotC/refProfondeur");
        ASSERT_NE(outer, nullptr) << path;
        ASSERT_NE(inner, nullptr) << path;
        ASSERT_NE(leaf, nullptr) << path;
        EXPECT_LT(outer->GetPosition().z, leaf->GetPosition().z) << path;
        EXPECT_GT(inner->GetPosition().z, leaf->GetPosition().z) << path;
        EXPECT_NE(outer->Find("GaletGuidage"), nullptr) << path;
    }
}

}  // namespace
