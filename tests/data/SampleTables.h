/*
 * Returns the file bytes of one sample table, chosen by the table's file name, so a test can loop
 * over the registry and feed each manager. The rows refer to each other: scene 1 has main card
 * 100, and the items, recipes and blueprints use cards 12, 100 and 101, which the card table
 * holds.
 */
#pragma once

// A small, consistent table of every kind, for tests that go through all eleven at once.

#include <string_view>
#include <vector>

#include "data/TableWriter.h"

inline std::vector<uint8_t> SampleTableBytes(std::string_view name) {
    if (name == "scene")
        return TableBytes<SceneRow>({{.SceneId = 1, .MainId = 100}, {.SceneId = 2, .MainId = 101}});
    if (name == "search")
        return TableBytes<SearchRow>({{.SearchId = 1, .SearchItemList = {{.SearchId = 1, .ItemId = 12}}}});
    if (name == "card")
        return TableBytes<CardRow>({{.Id = 100, .Name = "Pine Shore", .Type = 1}, {.Id = 101}, {.Id = 12}});
    // The first row keeps the row source's default of true for IsDefalt and the second turns it
    // off, so exactly one row is a default rest.
    if (name == "rest") return TableBytes<RestRow>({{.ID = 1}, {.ID = 3, .IsDefalt = false}});
    if (name == "common")
        return TableBytes<CommonRow>({{.ID = 26, .NValue = 1.0f}, {.ID = 3, .NValue = 40.0f}});
    if (name == "attribute") return TableBytes<AttributeRow>({{.Id = 1}, {.Id = 2, .Name = "Food"}});
    if (name == "act")
        return ActTableBytes({{.CardId = 100, .StrName = "Explore"}, {.CardId = 100, .StrName = "Rest"}},
                             {{.StartId = 12, .TargetId = 100}});
    if (name == "blueprint")
        return TableBytes<BluePrintRow>({{.ID = 1, .CardId = 12}, {.ID = 2, .CardId = 101}});
    if (name == "stove") return TableBytes<CookingRow>({{.CardId = 101, .OriId = 12, .TargetId = 100}});
    if (name == "timesearch") return TableBytes<TimeSearchRow>({{.RefreshList = {{1, 8}}, .ItemId = 12}});
    if (name == "quest")
        return TableBytes<GuideRow>(
            {{.Id = 1, .SceneId = 1}, {.Id = 2, .SceneId = 2}, {.Id = 3, .SceneId = 1}});
    // An unknown name gives no bytes at all, unlike a table without rows, which still has its
    // count.
    return {};
}
