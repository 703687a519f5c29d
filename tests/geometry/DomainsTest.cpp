#include "geometry/Domains.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/SerializableDomains.h"
#include "platform/core/Log.h"

namespace {

using Configuration::Domain;
using Configuration::Domains;
using Engine::Log::Level;
using Strings = std::vector<std::string>;

using DomainPtr = Domains::DomainPtr;

DomainPtr Field(const std::string& reference, const std::string& bottom, const std::string& left, const std::string& top,
                const std::string& right) {
    return std::make_shared<Domain>(reference, bottom, left, top, right);
}

std::vector<std::pair<std::string, std::string>> Sides(const DomainPtr& domain) {
    std::vector<std::pair<std::string, std::string>> sides;
    for (std::size_t i = 0; i < domain->contourElements.GetIDList().size(); ++i)
        sides.emplace_back(domain->contourElements.GetIDList()[i], domain->contourElements.GetValuesList()[i]);
    return sides;
}

using SideList = std::vector<std::pair<std::string, std::string>>;

std::vector<std::pair<Level, std::string>> Lines(const Engine::Log::Capture& log) {
    std::vector<std::pair<Level, std::string>> lines;
    for (const auto& line : log.Lines()) lines.emplace_back(line.level, line.text);
    return lines;
}

using LineList = std::vector<std::pair<Level, std::string>>;

const std::string kFailed = "DOMAIN MERGE - Merging failed - moving to next domain if available";
const std::string kSucceeded = "DOMAIN MERGE - Merging succeeded";
const std::string kMovingOn = "DOMAIN MERGE - Moving on to try and merge domains that failed";
const std::string kAllMerged = "DOMAIN MERGE - All domains were merged";

std::string Merging(const std::string& a, const std::string& b) { return "DOMAIN MERGE - Merging domains " + a + " and " + b; }

// A three-field leaf: stiles L and R, rails B (bottom), M1, M2 (middle) and T (top).
class DomainsTest : public testing::Test {
protected:
    void SetUp() override {
        domains.Add(Field("Low", "B", "L", "M1", "R"));
        domains.Add(Field("Mid", "M1", "L", "M2", "R"));
        domains.Add(Field("High", "M2", "L", "T", "R"));
    }

    Domains domains;
    Engine::Log::Capture log;
};

TEST_F(DomainsTest, AddOfAKnownReferenceUpdatesTheStoredDomainInPlace) {
    const DomainPtr held = domains.Get("Mid");
    domains.Add(Field("Mid", "X1", "L", "X2", "R"));
    ASSERT_EQ(domains.list.size(), 3u);
    EXPECT_EQ(domains.list[1], held);
    EXPECT_EQ(held->GetDomainElement("bottom"), "X1");
    EXPECT_EQ(held->GetDomainElement("top"), "X2");

    domains.Add(std::vector<DomainPtr>{Field("Extra", "T", "L", "Y", "R"), Field("Low", "B0", "L", "M1", "R")});
    ASSERT_EQ(domains.list.size(), 4u);
    EXPECT_EQ(domains.list[3]->reference, "Extra");
    EXPECT_EQ(domains.Get("Low")->GetDomainElement("bottom"), "B0");
}

TEST_F(DomainsTest, AddBySidesReplacesTheStoredObject) {
    const DomainPtr held = domains.Get("Mid");
    domains.Add("Mid", "L2", "R2", "U2", "D2");
    ASSERT_EQ(domains.list.size(), 3u);
    const DomainPtr replaced = domains.list[1];
    EXPECT_NE(replaced, held);
    EXPECT_EQ(held->GetDomainElement("exterior"), "L");  // the old object is left as it was
    EXPECT_EQ(Sides(replaced), (SideList{{"exterior", "L2"}, {"interior", "R2"}, {"top", "U2"}, {"bottom", "D2"}}));

    domains.Add("New", "L", "R", "U", "D");
    EXPECT_EQ(domains.list.back()->reference, "New");
}

TEST_F(DomainsTest, LookupsByReferenceAndByElement) {
    EXPECT_EQ(domains.Get("High")->reference, "High");
    EXPECT_EQ(domains.Get("high"), nullptr);
    auto references = [](const std::vector<DomainPtr>& found) {
        Strings names;
        for (const auto& d : found) names.push_back(d->reference);
        return names;
    };
    EXPECT_EQ(references(domains.GetAllWithContourElement("M1")), (Strings{"Low", "Mid"}));
    EXPECT_EQ(references(domains.GetAllWithContourElement("L")), (Strings{"Low", "Mid", "High"}));
    EXPECT_TRUE(domains.GetAllWithContourElement("Z").empty());
    domains.Clear();
    EXPECT_TRUE(domains.list.empty());
}

TEST_F(DomainsTest, MergeOfTwoFieldsGivesTheOpeningOverBoth) {
    DomainPtr base = domains.Get("Low");
    ASSERT_TRUE(Domains::TryMergeDomains(base, domains.Get("Mid")));
    EXPECT_EQ(base->reference, "Merged");
    EXPECT_EQ(Sides(base), (SideList{{"top", "M2"}, {"exterior", "L"}, {"interior", "R"}, {"bottom", "B"}}));
    // The merged domain is not listed and the merged fields are unchanged.
    EXPECT_EQ(domains.list.size(), 3u);
    EXPECT_EQ(domains.Get("Low")->GetDomainElement("top"), "M1");
}

TEST_F(DomainsTest, FieldsSharingOnlySideMembersInTheSameRolesDoNotMerge) {
    domains.Add(Field("Twin", "B9", "L", "T9", "R"));
    DomainPtr base = domains.Get("Low");
    const DomainPtr before = base;
    EXPECT_FALSE(Domains::TryMergeDomains(base, domains.Get("Twin")));
    EXPECT_EQ(base, before);

    std::string error = "stale";
    const DomainPtr result = domains.GetMultiDomain(Strings{"Low", "Twin"}, error);
    EXPECT_EQ(result, domains.Get("Low"));
    EXPECT_EQ(error, "DOMAIN MERGE - No common seperation found for 1 domain(s) : Twin ");
    EXPECT_EQ(Lines(log), (LineList{{Level::Info, Merging("Low", "Twin")},
                                    {Level::Warning, kFailed},
                                    {Level::Info, kMovingOn},
                                    {Level::Error, error}}));
}

TEST_F(DomainsTest, ThreeStackedFieldsMergeThroughTheRetry) {
    std::string error = "stale";
    const DomainPtr merged = domains.GetMultiDomain(Strings{"Low", "High", "Mid"}, error);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(merged->reference, "Merged");
    EXPECT_EQ(Sides(merged), (SideList{{"top", "T"}, {"exterior", "L"}, {"interior", "R"}, {"bottom", "B"}}));
    EXPECT_EQ(Lines(log), (LineList{{Level::Info, Merging("Low", "High")},
                                    {Level::Warning, kFailed},
                                    {Level::Info, Merging("Low", "Mid")},
                                    {Level::Info, kSucceeded},
                                    {Level::Info, kMovingOn},
                                    {Level::Info, Merging("Merged", "High")},
                                    {Level::Info, kSucceeded},
                                    {Level::Info, kAllMerged}}));
}

TEST_F(DomainsTest, InOrderTheFieldsMergeWithoutRetry) {
    std::string error;
    const DomainPtr merged = domains.GetMultiDomain(Strings{"Low", "Mid", "High"}, error);
    EXPECT_EQ(Sides(merged), (SideList{{"top", "T"}, {"exterior", "L"}, {"interior", "R"}, {"bottom", "B"}}));
    EXPECT_EQ(Lines(log), (LineList{{Level::Info, Merging("Low", "Mid")},
                                    {Level::Info, kSucceeded},
                                    {Level::Info, Merging("Merged", "High")},
                                    {Level::Info, kSucceeded},
                                    {Level::Info, kAllMerged}}));
}

TEST_F(DomainsTest, WithoutAnyFirstPassMergeThereIsNoRetry) {
    std::string error;
    const DomainPtr result = domains.GetMultiDomain(Strings{"Low", "High", "Unknown"}, error);
    EXPECT_EQ(result, domains.Get("Low"));
    EXPECT_EQ(error, "DOMAIN MERGE - No common seperation found for 2 domain(s) : High Unknown ");
    EXPECT_EQ(Lines(log), (LineList{{Level::Info, Merging("Low", "High")},
                                    {Level::Warning, kFailed},
                                    {Level::Info, Merging("Low", "Unknown")},
                                    {Level::Warning, kFailed},
                                    {Level::Info, kMovingOn},
                                    {Level::Error, error}}));
}

TEST_F(DomainsTest, RetryStopsAfterAWalkWithoutSuccessAndReportsTheRest) {
    domains.Add(Field("Twin", "B9", "L", "T9", "R"));
    std::string error;
    const DomainPtr result = domains.GetMultiDomain(Strings{"Low", "High", "Twin", "Mid"}, error);
    EXPECT_EQ(Sides(result), (SideList{{"top", "T"}, {"exterior", "L"}, {"interior", "R"}, {"bottom", "B"}}));
    EXPECT_EQ(error, "DOMAIN MERGE - No common seperation found for 1 domain(s) : Twin ");
    EXPECT_EQ(Lines(log), (LineList{{Level::Info, Merging("Low", "High")},
                                    {Level::Warning, kFailed},
                                    {Level::Info, Merging("Low", "Twin")},
                                    {Level::Warning, kFailed},
                                    {Level::Info, Merging("Low", "Mid")},
                                    {Level::Info, kSucceeded},
                                    {Level::Info, kMovingOn},
                                    {Level::Info, Merging("Merged", "High")},
                                    {Level::Info, kSucceeded},
                                    {Level::Info, Merging("Merged", "Twin")},
                                    {Level::Error, error}}));
}

TEST_F(DomainsTest, NoneOneOrAnUnknownFirstIdentifier) {
    std::string error = "stale";
    EXPECT_EQ(domains.GetMultiDomain(Strings{}, error), nullptr);
    EXPECT_EQ(error, "");
    EXPECT_EQ(domains.GetMultiDomain(Strings{"Mid"}, error), domains.Get("Mid"));
    EXPECT_EQ(domains.GetMultiDomain(Strings{"Nope"}, error), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // Nothing can be merged into a domain that does not exist.
    EXPECT_EQ(domains.GetMultiDomain(Strings{"Nope", "Low"}, error), nullptr);
    EXPECT_EQ(error, "DOMAIN MERGE - No common seperation found for 1 domain(s) : Low ");
    EXPECT_TRUE(log.Has(Level::Info, Merging("", "Low")));
}

TEST_F(DomainsTest, MultiDomainOfDomainObjects) {
    const DomainPtr single = Field("Loose", "a", "b", "c", "d");
    EXPECT_EQ(domains.GetMultiDomain(std::vector<DomainPtr>{single}), single);
    const DomainPtr merged = domains.GetMultiDomain(std::vector<DomainPtr>{domains.Get("Mid"), domains.Get("Low")});
    EXPECT_EQ(Sides(merged), (SideList{{"top", "M2"}, {"exterior", "L"}, {"interior", "R"}, {"bottom", "B"}}));
    EXPECT_EQ(domains.GetMultiDomain(std::vector<DomainPtr>{}), nullptr);
}

TEST_F(DomainsTest, MergeKeepsTheSideOrderOfTheAddedDomain) {
    // Sides given one by one in another order: the candidate follows the added domain's order.
    auto upper = std::make_shared<Domain>("Upper");
    upper->AddDomainElement("bottom", "M1");
    upper->AddDomainElement("top", "M2");
    upper->AddDomainElement("exterior", "L");
    upper->AddDomainElement("interior", "R");
    auto lower = std::make_shared<Domain>("Lower");
    lower->AddDomainElement("bottom", "B");
    lower->AddDomainElement("top", "M1");
    lower->AddDomainElement("exterior", "L");
    lower->AddDomainElement("interior", "R");
    DomainPtr base = lower;
    ASSERT_TRUE(Domains::TryMergeDomains(base, upper));
    EXPECT_EQ(Sides(base), (SideList{{"bottom", "B"}, {"top", "M2"}, {"exterior", "L"}, {"interior", "R"}}));
}

TEST_F(DomainsTest, StoredFormKeepsTheOrderOfDomainsAndSides) {
    const Configuration::SerializableDomains stored = domains.ConvertToSerializableClass();
    ASSERT_EQ(stored.list.size(), 3u);
    EXPECT_EQ(stored.list[0].reference, "Low");
    EXPECT_EQ(stored.list[2].reference, "High");
    EXPECT_EQ(stored.list[1].contourElements.valuesList, (Strings{"M2", "L", "R", "M1"}));
    const Domains back = stored.ConvertToStandardClass();
    ASSERT_EQ(back.list.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(back.list[i]->reference, domains.list[i]->reference);
        EXPECT_EQ(Sides(back.list[i]), Sides(domains.list[i]));
    }
}

}  // namespace
