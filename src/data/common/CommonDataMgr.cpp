/*
 * Loads the tuning values into a map by kind and looks them up; the first row of a kind wins.
 */
#include "data/common/CommonDataMgr.h"

#include "common/Log.h"

void CommonDataMgr::Load(FileStreamEx& fs) {
    ReadRows<CommonInfo>(fs, [this](CommonInfo&& row) {
        const CommonType id = row.ID;
        if (!m_dicCommonMap.try_emplace(id, row).second)
            Log::Error("CommonDataMgr load has the same commonId , " + EnumNameOrNumber(id));
    });
}

const CommonInfo* CommonDataMgr::GetCommonInfo(CommonType id) const {
    auto it = m_dicCommonMap.find(id);
    return it == m_dicCommonMap.end() ? nullptr : &it->second;
}

// A missing row and a stored 0 look alike here; GetCommonInfo tells them apart.
float CommonDataMgr::GetCommonValue(CommonType id) const {
    const CommonInfo* info = GetCommonInfo(id);
    return info ? info->NValue : 0.0f;
}
