/*
 * Reads one timed-search row, the refresh list first and then three numbers.
 */
#include "data/timesearch/TimeSearchInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void TimeSearchInfo::Save(FileStreamEx& fs) {
    RefreshList = TableRead::ItemList(fs);
    Probability = fs.ReadInt();
    Quantity = fs.ReadInt();
    ItemId = fs.ReadInt();
}
