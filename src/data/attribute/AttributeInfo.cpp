/*
 * Fills an attribute row from the stream through its field list.
 */
#include "data/attribute/AttributeInfo.h"

#include "data/FileStreamEx.h"
#include "data/TableRead.h"

void AttributeInfo::Save(FileStreamEx& fs) {
    TableRead::Fields(fs, *this);
}
