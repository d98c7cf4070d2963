/*
 * Reads a stove recipe and its effect, and derives the full product list from the result card and
 * the extras.
 */
#include "data/card/CookingInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void CookingEffectInfo::Save(FileStreamEx& fs) {
    OriId = fs.ReadInt();
    TargetId = fs.ReadInt();
    ExtraList = TableRead::IntList(fs);
    ProductList.clear();
    ProductList.reserve(ExtraList.size() + 1);
    // TargetId 7 with extras 8 and 9 gives 7, 8, 9.
    ProductList.push_back(TargetId);
    ProductList.insert(ProductList.end(), ExtraList.begin(), ExtraList.end());
}

void CookingInfo::Save(FileStreamEx& fs) {
    CardId = fs.ReadInt();
    Temperature = fs.ReadInt();
    SpendTime = fs.ReadInt();
    EffectInfo.Save(fs);
}
