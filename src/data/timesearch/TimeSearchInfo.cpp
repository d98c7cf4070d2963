/*
 * Save reads one timed search from the stream, in Fields order.
 */
#include "data/timesearch/TimeSearchInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void TimeSearchInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
