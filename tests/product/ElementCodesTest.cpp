#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "product/Product.h"

namespace {

using Codes = std::vector<std::string>;
using Configuration::Product;

// A product of one type on a root object, with its counts and, when asked, the template of the
// shared sliding-gate stile.
class ProductCodes {
public:
    explicit ProductCodes(const std::string& type, bool sharedStile = false) {
        root_ = Engine::CreateObject("Root");
        product_ = root_->AddComponent<Product>();
        if (!type.empty()) product_->parameters.strings.Register("$type", type);
        if (sharedStile) product_->parameters.templates.Register("CMh", Engine::Ref<Engine::SceneObject>(Engine::CreateObject("CMhTemplate")));
    }
    ProductCodes& Counts(const std::string& prefix, int sh, int sv) {
        product_->parameters.ints.Register(prefix + "Sh", sh);
        product_->parameters.ints.Register(prefix + "Sv", sv);
        return *this;
    }
    Product& operator*() const { return *product_; }
    Product* operator->() const { return product_; }

private:
    Engine::SceneObject* root_ = nullptr;
    Product* product_ = nullptr;
};

class ElementCodeTest : public testing::Test {
protected:
    Engine::Runtime runtime;
    Engine::Log::Capture log;
};

// ---- prefixes ----

struct PrefixCase {
    const char* type;
    bool sharedStile;
    Codes prefixes;
};

class ConfigPrefixes : public ElementCodeTest, public testing::WithParamInterface<PrefixCase> {};

TEST_P(ConfigPrefixes, FollowTheProductType) {
    const PrefixCase& c = GetParam();
    EXPECT_EQ(ProductCodes(c.type, c.sharedStile)->GetConfigPrefixes(), c.prefixes);
}

INSTANTIATE_TEST_SUITE_P(
    Types, ConfigPrefixes,
    testing::Values(PrefixCase{"Portail", false, {"Vg", "Vd"}}, PrefixCase{"Portillon", false, {"P"}},
                    PrefixCase{"GardeCorps", false, {"GC"}}, PrefixCase{"GardeCorps", true, {"GC"}},
                    PrefixCase{"Volet", false, {"VBg", "VBd"}}, PrefixCase{"PortailCoulissant", false, {"C"}},
                    PrefixCase{"PortailCoulissant", true, {"Cg", "Cd"}}, PrefixCase{"BriseVue", false, {"BV"}},
                    PrefixCase{"Cloture", false, {"CL"}}, PrefixCase{"Maconnerie", false, {"Vg", "Vd"}},
                    PrefixCase{"portillon", false, {"Vg", "Vd"}}, PrefixCase{"", false, {"Vg", "Vd"}},
                    PrefixCase{"Portail", true, {"Vg", "Vd"}}));

TEST_F(ElementCodeTest, SharedStileTemplateIsLookedUpByItsExactCode) {
    ProductCodes sliding("PortailCoulissant");
    sliding->parameters.templates.Register("CMhx", Engine::Ref<Engine::SceneObject>(Engine::CreateObject("Other")));
    EXPECT_EQ(sliding->GetConfigPrefixes(), (Codes{"C"}));
    sliding->parameters.templates.Register("CMh", Engine::Ref<Engine::SceneObject>(Engine::CreateObject("Stile")));
    EXPECT_EQ(sliding->GetConfigPrefixes(), (Codes{"Cg", "Cd"}));
}

// ---- members of one prefix, one table per product type ----

struct MemberCase {
    const char* label;
    const char* prefix;
    int sh;
    int sv;
    bool sharedStile;
    Codes horizontal;
    Codes vertical;
};

class MemberCodes : public ElementCodeTest, public testing::WithParamInterface<std::pair<const char*, MemberCase>> {};

TEST_P(MemberCodes, ListRailsBottomToTopAndStilesOuterToClosing) {
    const auto& [type, c] = GetParam();
    ProductCodes product(type, c.sharedStile);
    product.Counts(c.prefix, c.sh, c.sv);

    const Codes prefixes = product->GetConfigPrefixes();
    EXPECT_NE(std::find(prefixes.begin(), prefixes.end(), c.prefix), prefixes.end()) << c.prefix << " is not a prefix of " << type;

    Codes horizontal{"left over"};
    Codes vertical{"left over", "too"};
    product->GetDomainElementIDLists(c.prefix, horizontal, vertical);
    EXPECT_EQ(horizontal, c.horizontal);
    EXPECT_EQ(vertical, c.vertical);
}

std::vector<std::pair<const char*, MemberCase>> ForType(const char* type, const std::vector<MemberCase>& cases) {
    std::vector<std::pair<const char*, MemberCase>> rows;
    for (const MemberCase& c : cases) rows.emplace_back(type, c);
    return rows;
}

std::string RowName(const testing::TestParamInfo<std::pair<const char*, MemberCase>>& info) { return info.param.second.label; }

INSTANTIATE_TEST_SUITE_P(
    Portail, MemberCodes,
    testing::ValuesIn(ForType(
        "Portail",
        {
            {"Vg_3_3", "Vg", 3, 3, false, {"VgTb", "VgTib", "VgTi", "VgTih", "VgTh"}, {"VgMp", "VgMip", "VgMi", "VgMib", "VgMb"}},
            {"Vd_3_3", "Vd", 3, 3, false, {"VdTb", "VdTib", "VdTi", "VdTih", "VdTh"}, {"VdMp", "VdMip", "VdMi", "VdMic", "VdMc"}},
            {"Vg_0_0", "Vg", 0, 0, false, {"VgTb", "VgTh"}, {"VgMp", "VgMb"}},
            {"Vg_1_1", "Vg", 1, 1, false, {"VgTb", "VgTi", "VgTh"}, {"VgMp", "VgMi", "VgMb"}},
            {"Vg_2_2", "Vg", 2, 2, false, {"VgTb", "VgTib", "VgTih", "VgTh"}, {"VgMp", "VgMip", "VgMib", "VgMb"}},
            {"Vg_4_5", "Vg", 4, 5, false, {"VgTb", "VgTib", "VgTih", "VgTh"}, {"VgMp", "VgMip", "VgMi", "VgMib", "VgMb"}},
            {"Vg_negative_counts", "Vg", -1, -3, false, {"VgTb", "VgTh"}, {"VgMp", "VgMb"}},
            {"Vd_2_0", "Vd", 2, 0, false, {"VdTb", "VdTib", "VdTih", "VdTh"}, {"VdMp", "VdMc"}},
            {"Vd_0_2_with_CMh", "Vd", 0, 2, true, {"VdTb", "VdTh"}, {"VdMp", "VdMip", "VdMic", "VdMc"}},
        })),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Portillon, MemberCodes,
    testing::ValuesIn(ForType(
        "Portillon",
        {
            {"P_3_3", "P", 3, 3, false, {"PTb", "PTib", "PTi", "PTih", "PTh"}, {"PMp", "PMis", "PMi", "PMir", "PMc"}},
            {"P_0_0", "P", 0, 0, false, {"PTb", "PTh"}, {"PMp", "PMc"}},
            {"P_1_2", "P", 1, 2, false, {"PTb", "PTi", "PTh"}, {"PMp", "PMis", "PMir", "PMc"}},
            // The shared-stile test comes before the prefix tests of the last intermediate stile.
            {"P_2_2_with_CMh", "P", 2, 2, true, {"PTb", "PTib", "PTih", "PTh"}, {"PMp", "PMis", "PMih", "PMc"}},
        })),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Volet, MemberCodes,
    testing::ValuesIn(ForType(
        "Volet",
        {
            {"VBg_3_3", "VBg", 3, 3, false, {"VBgTb", "VBgTib", "VBgTi", "VBgTih", "VBgTh"},
             {"VBgMp", "VBgMip", "VBgMi", "VBgMic", "VBgMb"}},
            {"VBd_3_3", "VBd", 3, 3, false, {"VBdTb", "VBdTib", "VBdTi", "VBdTih", "VBdTh"},
             {"VBdMp", "VBdMip", "VBdMi", "VBdMic", "VBdMc"}},
            {"VBg_2_2", "VBg", 2, 2, false, {"VBgTb", "VBgTib", "VBgTih", "VBgTh"}, {"VBgMp", "VBgMip", "VBgMic", "VBgMb"}},
            {"VBg_0_1", "VBg", 0, 1, false, {"VBgTb", "VBgTh"}, {"VBgMp", "VBgMi", "VBgMb"}},
            {"VBd_0_0", "VBd", 0, 0, false, {"VBdTb", "VBdTh"}, {"VBdMp", "VBdMc"}},
        })),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    PortailCoulissant, MemberCodes,
    testing::ValuesIn(ForType(
        "PortailCoulissant",
        {
            {"C_3_3", "C", 3, 3, false, {"CTb", "CTib", "CTi", "CTih", "CTh"}, {"CMs", "CMis", "CMi", "CMir", "CMr"}},
            {"C_1_2", "C", 1, 2, false, {"CTb", "CTi", "CTh"}, {"CMs", "CMis", "CMir", "CMr"}},
            {"C_0_0", "C", 0, 0, false, {"CTb", "CTh"}, {"CMs", "CMr"}},
            {"Cg_3_3", "Cg", 3, 3, true, {"CTb", "CgTib", "CgTi", "CgTih", "CTh"}, {"CMs", "CgMis", "CgMi", "CgMih", "CMh"}},
            {"Cd_3_3", "Cd", 3, 3, true, {"CTb", "CdTib", "CdTi", "CdTih", "CTh"}, {"CMh", "CdMih", "CdMi", "CdMir", "CMr"}},
            {"Cg_0_0", "Cg", 0, 0, true, {"CTb", "CTh"}, {"CMs", "CMh"}},
            {"Cd_0_0", "Cd", 0, 0, true, {"CTb", "CTh"}, {"CMh", "CMr"}},
        })),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    BriseVue, MemberCodes,
    testing::ValuesIn(ForType(
        "BriseVue",
        {
            {"BV_3_3", "BV", 3, 3, false, {"BVTb", "BVTib", "BVTi", "BVTih", "BVTh"}, {"BVMg", "BVMig", "BVMi", "BVMid", "BVMd"}},
            {"BV_0_0", "BV", 0, 0, false, {"BVTb", "BVTh"}, {"BVMg", "BVMd"}},
            {"BV_2_1", "BV", 2, 1, false, {"BVTb", "BVTib", "BVTih", "BVTh"}, {"BVMg", "BVMi", "BVMd"}},
        })),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Cloture, MemberCodes,
    testing::ValuesIn(ForType(
        "Cloture",
        {
            {"CL_3_3", "CL", 3, 3, false, {"CLTb", "CLTib", "CLTi", "CLTih", "CLTh"}, {"CLMg", "CLMig", "CLMi", "CLMid", "CLMd"}},
            {"CL_0_0", "CL", 0, 0, false, {"CLTb", "CLTh"}, {"CLMg", "CLMd"}},
            {"CL_2_2_with_CMh", "CL", 2, 2, true, {"CLTb", "CLTib", "CLTih", "CLTh"}, {"CLMg", "CLMig", "CLMih", "CLMd"}},
        })),
    RowName);

// Railings take the sliding-gate branches: CTb, CTh, CMs and CMr around their own intermediate members.
INSTANTIATE_TEST_SUITE_P(
    GardeCorps, MemberCodes,
    testing::ValuesIn(ForType(
        "GardeCorps",
        {
            {"GC_3_3", "GC", 3, 3, false, {"CTb", "GCTib", "GCTi", "GCTih", "CTh"}, {"CMs", "GCMis", "GCMi", "GCMir", "CMr"}},
            {"GC_3_3_with_CMh", "GC", 3, 3, true, {"CTb", "GCTib", "GCTi", "GCTih", "CTh"}, {"CMs", "GCMis", "GCMi", "GCMih", "CMr"}},
            {"GC_0_0", "GC", 0, 0, false, {"CTb", "CTh"}, {"CMs", "CMr"}},
        })),
    RowName);

TEST_F(ElementCodeTest, MissingCountsReadAsZero) {
    ProductCodes gate("Portail");
    Codes horizontal;
    Codes vertical;
    gate->GetDomainElementIDLists("Vg", horizontal, vertical);
    EXPECT_EQ(horizontal, (Codes{"VgTb", "VgTh"}));
    EXPECT_EQ(vertical, (Codes{"VgMp", "VgMb"}));
}

TEST_F(ElementCodeTest, CountsAreReadPerPrefix) {
    ProductCodes gate("Portail");
    gate.Counts("Vg", 1, 0).Counts("Vd", 0, 1);
    Codes horizontal;
    Codes vertical;
    gate->GetDomainElementIDLists("Vd", horizontal, vertical);
    EXPECT_EQ(horizontal, (Codes{"VdTb", "VdTh"}));
    EXPECT_EQ(vertical, (Codes{"VdMp", "VdMi", "VdMc"}));
}

// ---- peripheral elements ----

struct PeripheralCase {
    const char* type;
    Codes codes;
};

class PeripheralCodes : public ElementCodeTest, public testing::WithParamInterface<PeripheralCase> {};

TEST_P(PeripheralCodes, FollowTheTypeWhateverThePrefix) {
    const PeripheralCase& c = GetParam();
    ProductCodes product(c.type);
    EXPECT_EQ(product->GetPeripheralElementIDList("Vg"), c.codes);
    EXPECT_EQ(product->GetPeripheralElementIDList("anything"), c.codes);
}

INSTANTIATE_TEST_SUITE_P(
    Types, PeripheralCodes,
    testing::Values(PeripheralCase{"Portail", {"Ggs", "VgGs", "VgGi", "Ggi", "Gds", "VdGs", "VdGi", "Gdi"}},
                    PeripheralCase{"PortailCoulissant", {"CRg", "CRd", "SCRail"}},
                    PeripheralCase{"Portillon", {"Gs", "PGs", "PGi", "Gi"}},
                    PeripheralCase{"Volet", {"Ggs", "VBgGs", "VBgGi", "Ggi", "Gds", "VBdGs", "VBdGi", "Gdi", "Ag", "Ad"}},
                    PeripheralCase{"Cloture", {}}, PeripheralCase{"GardeCorps", {}}, PeripheralCase{"BriseVue", {}},
                    PeripheralCase{"Maconnerie", {}}, PeripheralCase{"", {}}));

// ---- the full list ----

struct FullListCase {
    const char* label;
    const char* type;
    bool sharedStile;
    std::vector<std::tuple<const char*, int, int>> counts;
    Codes codes;
    Codes loggedPrefixes;
};

class FullElementList : public ElementCodeTest, public testing::WithParamInterface<FullListCase> {};

TEST_P(FullElementList, JoinsThePrefixesWithoutRepeats) {
    const FullListCase& c = GetParam();
    ProductCodes product(c.type, c.sharedStile);
    for (const auto& [prefix, sh, sv] : c.counts) product.Counts(prefix, sh, sv);

    EXPECT_EQ(product->GetFullElementIDList(), c.codes);
    std::vector<std::string> logged;
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Info && line.text.starts_with("Getting element IDList for "))
            logged.push_back(line.text.substr(std::string("Getting element IDList for ").size()));
    EXPECT_EQ(logged, c.loggedPrefixes);
}

INSTANTIATE_TEST_SUITE_P(
    Products, FullElementList,
    testing::Values(
        FullListCase{"SwingGate",
                     "Portail",
                     false,
                     {{"Vg", 0, 0}, {"Vd", 1, 0}},
                     {"VgTb", "VgTh", "VgMp", "VgMb", "Ggs", "VgGs", "VgGi", "Ggi", "Gds", "VdGs", "VdGi", "Gdi", "VdTb", "VdTi", "VdTh",
                      "VdMp", "VdMc"},
                     {"Vg", "Vd"}},
        // The shared stile is the last stile of the left leaf and the first of the right one.
        FullListCase{"SlidingGateWithSharedStile",
                     "PortailCoulissant",
                     true,
                     {},
                     {"CTb", "CTh", "CMs", "CMh", "CRg", "CRd", "SCRail", "CMr"},
                     {"Cg", "Cd"}},
        FullListCase{"SlidingGate", "PortailCoulissant", false, {{"C", 0, 1}}, {"CTb", "CTh", "CMs", "CMi", "CMr", "CRg", "CRd", "SCRail"}, {"C"}},
        FullListCase{"Shutter",
                     "Volet",
                     false,
                     {{"VBg", 0, 2}},
                     {"VBgTb", "VBgTh", "VBgMp", "VBgMip", "VBgMic", "VBgMb", "Ggs", "VBgGs", "VBgGi", "Ggi", "Gds", "VBdGs", "VBdGi",
                      "Gdi", "Ag", "Ad", "VBdTb", "VBdTh", "VBdMp", "VBdMc"},
                     {"VBg", "VBd"}},
        FullListCase{"Fence", "Cloture", false, {{"CL", 1, 1}}, {"CLTb", "CLTi", "CLTh", "CLMg", "CLMi", "CLMd"}, {"CL"}},
        FullListCase{"Railing", "GardeCorps", false, {}, {"CTb", "CTh", "CMs", "CMr"}, {"GC"}},
        FullListCase{"PedestrianGate", "Portillon", false, {}, {"PTb", "PTh", "PMp", "PMc", "Gs", "PGs", "PGi", "Gi"}, {"P"}}),
    [](const testing::TestParamInfo<FullListCase>& info) { return std::string(info.param.label); });

}  // namespace
