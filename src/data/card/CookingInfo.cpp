/*
 * Reads stove recipes from the stream and derives an effect's product list from its fields.
 */
#include "data/card/CookingInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void CookingEffectInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}

void CookingEffectInfo::AfterRead() {
    // Clearing first keeps a repeated call from doubling the list; target 5 with extras 7 and 8
    // gives 5, 7, 8.
    ProductList.clear();
    ProductList.reserve(ExtraList.size() + 1);
    ProductList.push_back(TargetId);
    ProductList.insert(ProductList.end(), ExtraList.begin(), ExtraList.end());
}

void CookingInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
