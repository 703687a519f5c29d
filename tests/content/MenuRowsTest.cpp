// The configuration menu of the demo catalogue: every row is a path that ends with "CMD", every
// command is one of the forms the menu understands and offers options, and every entry and
// option has its translation where the menu and its buttons look it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "ContentTestSupport.h"
#include "params/ActionString.h"
#include "platform/core/Log.h"

namespace {

using ContentTests::Catalogue;
using ContentTests::Row;
using Quorvel::Utilities::ActionString;

constexpr int maxLevels = 6;

std::string Level(int n) { return "NIV" + std::to_string(n); }

// A menu row read into its path: the entries before the end, the end level and the command.
struct MenuPath {
    Row row;
    std::string id;
    std::vector<std::string> entries;  // NIV0 .. NIV(end - 1)
    int end = -1;                      // the level holding "CMD"
    std::string command;
    std::string dependency;
};

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class MenuRowsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ContentTests::Described().error, "");
        catalogue = std::make_unique<Catalogue>(ContentTests::Described().catalogueFile);
        for (const Row& row : catalogue->Query("SELECT * FROM T_CONFIGMENU")) {
            MenuPath path;
            path.row = row;
            path.id = row.cells.front().second.value_or("");
            for (int n = 0; n < maxLevels; ++n) {
                const std::string value = ContentTests::Trim(row.Text(Level(n)));
                if (value == "CMD") {
                    path.end = n;
                    break;
                }
                path.entries.push_back(row.Text(Level(n)));
            }
            path.command = row.Text("COMMAND");
            path.dependency = row.Text("DEPENDENCY");
            paths.push_back(std::move(path));
        }
        lineColumns = catalogue->Columns("T_PRODUCTLINES");
        lines = catalogue->Query("SELECT * FROM T_PRODUCTLINES");
    }

    bool IsLineColumn(const std::string& column) const {
        return std::find(lineColumns.begin(), lineColumns.end(), column) != lineColumns.end();
    }

    bool HasTranslation(const std::string& id) {
        std::string quoted;
        for (const char c : id) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        const auto rows = catalogue->Query("SELECT FR, EN FROM T_TRAD WHERE id is '" + quoted + "'");
        return !rows.empty() && !rows.back().Text("FR").empty() && !rows.back().Text("EN").empty();
    }

    std::string Dispo(const std::string& id) {
        std::string quoted;
        for (const char c : id) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        const auto rows = catalogue->Query("SELECT Dispo FROM T_TRAD WHERE id is '" + quoted + "'");
        return rows.empty() ? std::string("-1") : rows.front().Text("Dispo");
    }

    // The options a SELECTION command offers for the lines of one product, before availability.
    std::vector<std::string> SelectionOptions(const ActionString& action, const std::string& modele) {
        const auto& select = (*action.arguments)[0];
        const auto& column = (*action.arguments)[1];
        std::vector<std::string> options;
        for (const Row& line : lines) {
            if (line.Text("modele") != modele) continue;
            bool kept = true;
            if (select.filterFunction == std::optional<std::string>("check")) {
                const auto& pairs = *select.filterArguments;
                for (std::size_t i = 0; kept && i + 1 < pairs.size(); i += 2) {
                    // Without group expansion, as the menu tests them.
                    std::vector<std::string> raw;
                    for (const std::string& piece : ContentTests::Split(line.Text(pairs[i]), ',')) raw.push_back(ContentTests::Trim(piece));
                    const bool negated = StartsWith(pairs[i + 1], "!");
                    const std::string value = negated ? pairs[i + 1].substr(1) : pairs[i + 1];
                    const bool contains = std::find(raw.begin(), raw.end(), value) != raw.end();
                    kept = negated ? !contains : contains;
                }
            }
            if (!kept) continue;
            for (const std::string& option : catalogue->Options(line.Text(column.subject))) {
                const std::string filter = column.filterFunction.value_or("");
                const std::string text = column.filterArguments && !column.filterArguments->empty() ? column.filterArguments->front() : "";
                if ((filter == "StartsWith" && !StartsWith(option, text)) || (filter == "EndsWith" && !EndsWith(option, text)) ||
                    (filter == "Is" && option != text)) {
                    continue;
                }
                if (std::find(options.begin(), options.end(), option) == options.end()) options.push_back(option);
            }
        }
        return options;
    }

    // The SQL text of a table command, "@NIVn" references replaced by the path's entries.
    std::string TableCommandSql(const ActionString& action, const MenuPath& path) {
        const auto resolve = [&](const std::string& part) {
            if (!StartsWith(part, "@")) return part;
            const std::string id = part.substr(1);
            for (int n = 0; n < static_cast<int>(path.entries.size()); ++n) {
                if (Level(n) == id) return path.entries[static_cast<std::size_t>(n)];
            }
            ADD_FAILURE() << path.id << ": " << part << " names no level before the end of the path";
            return std::string();
        };
        const auto& table = (*action.arguments)[0];
        const auto& column = (*action.arguments)[1];
        std::string op = resolve(column.filterFunction.value_or(""));
        std::transform(op.begin(), op.end(), op.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return "SELECT " + resolve(column.subject) + " FROM " + resolve(table.subject) + " WHERE " + resolve((*column.filterArguments)[0]) +
               " " + op + " '" + resolve((*column.filterArguments)[1]) + "'";
    }

    std::unique_ptr<Catalogue> catalogue;
    std::vector<MenuPath> paths;
    std::vector<std::string> lineColumns;
    std::vector<Row> lines;
};

TEST_F(MenuRowsTest, RowsArePathsThatEndWithCmd) {
    ASSERT_FALSE(paths.empty());
    const std::vector<std::string> columns = catalogue->Columns("T_CONFIGMENU");
    ASSERT_GE(columns.size(), 2u);
    EXPECT_NE(columns[0], "NIV0");
    EXPECT_EQ(columns[1], "NIV0") << "exactly one column precedes NIV0";
    std::set<std::string> ids;
    std::set<int> ends;
    for (const MenuPath& path : paths) {
        SCOPED_TRACE(path.id);
        EXPECT_FALSE(path.id.empty()) << "the first column is counted among a row's cells";
        EXPECT_TRUE(ids.insert(path.id).second) << "ids are unique";
        ASSERT_GE(path.end, 1) << "a path ends with CMD at level 1 or deeper";
        ends.insert(path.end);
        // The menu takes the entry of level n as the value at position n + 1 among the row's
        // non-empty cells: this holds only when no level before the end is empty.
        std::vector<std::string> nonEmpty;
        for (const auto& [name, value] : path.row.cells) {
            if (value && !value->empty()) nonEmpty.push_back(*value);
        }
        for (int n = 0; n < path.end; ++n) {
            ASSERT_FALSE(path.entries[static_cast<std::size_t>(n)].empty()) << Level(n) << " is empty before the end";
            EXPECT_EQ(nonEmpty[static_cast<std::size_t>(n) + 1], path.entries[static_cast<std::size_t>(n)]);
        }
        for (int n = path.end + 1; n < maxLevels; ++n) EXPECT_TRUE(path.row.Text(Level(n)).empty()) << Level(n) << " after the end";
        EXPECT_TRUE(StartsWith(path.command, "@")) << "COMMAND: " << path.command;
        for (std::string token : ContentTests::Split(path.dependency, ',')) {
            for (const std::string& piece : ContentTests::Split(token, ' ')) {
                if (piece.empty()) continue;
                EXPECT_TRUE(IsLineColumn(piece.substr(0, piece.find('@')))) << "DEPENDENCY names " << piece;
            }
        }
    }
    for (const int level : {1, 2, 3}) EXPECT_TRUE(ends.count(level)) << "some path ends at level " << level;
}

TEST_F(MenuRowsTest, CommandsAreOfKnownFormsAndOfferOptions) {
    Engine::Log::Capture quiet;
    std::set<std::string> modeles;
    for (const Row& line : lines) modeles.insert(line.Text("modele"));
    std::set<std::string> forms;
    for (const MenuPath& path : paths) {
        SCOPED_TRACE(path.id);
        std::vector<std::pair<int, std::string>> commands;  // level, text
        for (int n = 0; n < path.end; ++n) {
            if (StartsWith(path.entries[static_cast<std::size_t>(n)], "@")) commands.emplace_back(n, path.entries[static_cast<std::size_t>(n)]);
        }
        commands.emplace_back(path.end, path.command);
        for (const auto& [level, text] : commands) {
            SCOPED_TRACE(text);
            const ActionString action(std::string_view(text).substr(1));
            if (action.action == "GetAvailableZones") {
                EXPECT_LT(level, path.end) << "zones are listed as an entry of the path, before its end";
                EXPECT_TRUE(!action.arguments || action.arguments->empty());
                forms.insert("zones");
                continue;
            }
            ASSERT_EQ(action.action, "GetFrom");
            ASSERT_EQ(level, path.end) << "GetFrom lists the options of the path's end";
            ASSERT_TRUE(action.arguments && action.arguments->size() == 2);
            const auto& first = (*action.arguments)[0];
            const auto& second = (*action.arguments)[1];
            if (first.subject == "SELECTION") {
                forms.insert("selection");
                if (first.filterFunction) {
                    ASSERT_EQ(*first.filterFunction, "check");
                    ASSERT_TRUE(first.filterArguments && !first.filterArguments->empty() && first.filterArguments->size() % 2 == 0);
                    for (std::size_t i = 0; i < first.filterArguments->size(); i += 2) EXPECT_TRUE(IsLineColumn((*first.filterArguments)[i]));
                }
                EXPECT_TRUE(IsLineColumn(second.subject)) << second.subject << " is no product-line column";
                if (second.filterFunction) {
                    static const std::set<std::string> filters{"StartsWith", "EndsWith", "Is"};
                    EXPECT_TRUE(filters.count(*second.filterFunction)) << *second.filterFunction;
                    EXPECT_TRUE(second.filterArguments && second.filterArguments->size() == 1);
                }
                // Shown for a product when more than one available option is left.
                std::size_t shownFor = 0;
                for (const std::string& modele : modeles) {
                    std::size_t available = 0;
                    for (const std::string& option : SelectionOptions(action, modele)) {
                        if (Dispo("[" + Level(path.end) + "]" + option) == "2") ++available;
                    }
                    if (available > 1) ++shownFor;
                }
                EXPECT_GT(shownFor, 0u) << "the path is shown for no product";
            } else {
                forms.insert("table");
                const std::vector<std::string> columns = catalogue->Columns(first.subject);
                ASSERT_FALSE(columns.empty()) << "no table " << first.subject;
                EXPECT_NE(std::find(columns.begin(), columns.end(), second.subject), columns.end());
                ASSERT_TRUE(second.filterFunction && second.filterArguments && second.filterArguments->size() == 2);
                EXPECT_NE(std::find(columns.begin(), columns.end(), (*second.filterArguments)[0]), columns.end());
                const std::string sql = TableCommandSql(action, path);
                EXPECT_FALSE(catalogue->Query(sql).empty()) << sql << " lists nothing";
            }
        }
    }
    EXPECT_EQ(forms, (std::set<std::string>{"zones", "selection", "table"})) << "the menu uses each command form";
}

TEST_F(MenuRowsTest, EntriesAndOptionsAreTranslatedWhereTheMenuLooksThemUp) {
    Engine::Log::Capture quiet;
    std::set<std::string> modeles;
    for (const Row& line : lines) modeles.insert(line.Text("modele"));
    for (const MenuPath& path : paths) {
        SCOPED_TRACE(path.id);
        for (int n = 0; n < path.end; ++n) {
            const std::string& entry = path.entries[static_cast<std::size_t>(n)];
            if (StartsWith(entry, "@")) {
                EXPECT_TRUE(HasTranslation("[" + Level(n) + "]Z#All")) << "the zone entry for all zones";
            } else {
                EXPECT_TRUE(HasTranslation("[" + Level(n) + "]" + entry)) << entry;
            }
        }
        const ActionString action(std::string_view(path.command).substr(1));
        if (action.action != "GetFrom" || !action.arguments || action.arguments->size() != 2) continue;
        if ((*action.arguments)[0].subject == "SELECTION") {
            for (const std::string& modele : modeles) {
                for (const std::string& option : SelectionOptions(action, modele)) {
                    EXPECT_TRUE(HasTranslation("[" + Level(path.end) + "]" + option)) << option;
                    EXPECT_TRUE(HasTranslation("[" + (*action.arguments)[1].subject + "]" + option)) << option;
                }
            }
        } else {
            const std::string column = (*action.arguments)[1].subject;
            for (const Row& result : catalogue->Query(TableCommandSql(action, path))) {
                EXPECT_TRUE(HasTranslation("[" + column + "]" + result.Text(column))) << result.Text(column);
            }
        }
    }
}

}  // namespace
