#include "params/SplitValues.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"

namespace {

using Quorvel::DynamicParameters::StringParameters;
using Quorvel::Utilities::SplitValues;
using Entries = std::vector<std::pair<std::string, std::string>>;

StringParameters Row(const Entries& entries) {
    StringParameters row;
    for (const auto& [id, value] : entries) row.Register(id, value);
    return row;
}

std::vector<Entries> EntriesOf(const std::vector<StringParameters>& rows) {
    std::vector<Entries> all;
    for (const StringParameters& row : rows) {
        Entries& entries = all.emplace_back();
        for (std::size_t i = 0; i < row.idList.size(); ++i) entries.emplace_back(row.idList[i], row.valuesList[i]);
    }
    return all;
}

class SplitValuesTest : public testing::Test {
protected:
    void SetUp() override {
        object = Engine::CreateObject("split");
        split = object->AddComponent<SplitValues>();
        split->SetColumnID("Coloris");
        split->SetSplitToken({"/", ", "});
        split->onContentChanged.AddListener([this](std::vector<StringParameters>& rows) {
            ++raised;
            raisedWith = &rows;
        });
    }
    void TearDown() override { Engine::DestroyImmediate(object); }

    Engine::Runtime runtime;
    Engine::SceneObject* object = nullptr;
    SplitValues* split = nullptr;
    int raised = 0;
    std::vector<StringParameters>* raisedWith = nullptr;
};

TEST_F(SplitValuesTest, OneCopyOfTheRowPerTrimmedPiece) {
    const std::vector<StringParameters> content = {
        Row({{"id", "1"}, {"Coloris", "Blanc/ Gris //Noir"}}),
        Row({{"id", "2"}}),                        // no column: no row
        Row({{"id", "3"}, {"Coloris", "//, /"}}),  // separators only: no row
        Row({{"id", "4"}, {"Coloris", "Vert, Rouge"}}),
    };
    split->Split(content);
    EXPECT_EQ(EntriesOf(split->result), (std::vector<Entries>{
                                            {{"id", "1"}, {"Coloris", "Blanc"}},
                                            {{"id", "1"}, {"Coloris", "Gris"}},
                                            {{"id", "1"}, {"Coloris", "Noir"}},
                                            {{"id", "4"}, {"Coloris", "Vert"}},
                                            {{"id", "4"}, {"Coloris", "Rouge"}},
                                        }));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedWith, &split->result);  // receivers get the live list
}

TEST_F(SplitValuesTest, PieceGoesIntoTheGivenFieldAndBlankPiecesRemoveIt) {
    const std::vector<StringParameters> content = {Row({{"Coloris", "A/ /B"}, {"Teinte", "old"}})};
    split->Split(content, "Teinte");
    EXPECT_EQ(EntriesOf(split->result), (std::vector<Entries>{
                                            {{"Coloris", "A/ /B"}, {"Teinte", "A"}},
                                            {{"Coloris", "A/ /B"}},
                                            {{"Coloris", "A/ /B"}, {"Teinte", "B"}},
                                        }));
}

TEST_F(SplitValuesTest, GivenSeparatorsAreNotUsed) {
    const std::vector<StringParameters> content = {Row({{"Coloris", "A/B;C"}})};
    split->Split(content, std::vector<std::string>{";"});
    EXPECT_EQ(EntriesOf(split->result),
              (std::vector<Entries>{{{"Coloris", "A"}}, {{"Coloris", "B;C"}}}));
    split->Split(content, std::string("Piece"), std::vector<std::string>{";"});
    ASSERT_EQ(split->result.size(), 2u);
    EXPECT_EQ(split->result[1].GetByID("Piece"), "B;C");
}

TEST_F(SplitValuesTest, EmptyColumnIdGivesNoRows) {
    split->SetColumnID("");
    split->Split({Row({{"Coloris", "A/B"}})});
    EXPECT_TRUE(split->result.empty());
    EXPECT_EQ(raised, 1);
}

TEST_F(SplitValuesTest, DistinctLeavesOutRowsWithTheSameEntriesInAnyOrder) {
    split->SetDistinct(true);
    const std::vector<StringParameters> content = {
        Row({{"id", "1"}, {"Coloris", "A/B/A"}}),
        Row({{"Coloris", "B"}, {"id", "1"}}),  // same entries as a row made above, other order
        Row({{"id", "2"}, {"Coloris", "A"}}),
    };
    split->Split(content);
    EXPECT_EQ(EntriesOf(split->result), (std::vector<Entries>{
                                            {{"id", "1"}, {"Coloris", "A"}},
                                            {{"id", "1"}, {"Coloris", "B"}},
                                            {{"id", "2"}, {"Coloris", "A"}},
                                        }));

    split->SetDistinct(false);
    split->Split(content);
    EXPECT_EQ(split->result.size(), 5u);
}

TEST_F(SplitValuesTest, SplittingItsOwnResultAgain) {
    split->Split({Row({{"Coloris", "A/B"}})});
    split->SetSplitToken({"x"});
    split->Split(split->result);
    EXPECT_EQ(EntriesOf(split->result), (std::vector<Entries>{{{"Coloris", "A"}}, {{"Coloris", "B"}}}));
}

}  // namespace
