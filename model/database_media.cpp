/*
 * Registers a media entry's fields, with the flag from version 151 on, and clears that flag after
 * loading files older than kNameIsFileKeptFrom.
 */
#include "model/database_media.h"

#include "model/database_entry.h"

void cEdMediaEntry::Register(int32_t version) {
    ClearFields();
    RegisterString(&m_strName);
    if (version >= 151) RegisterField(&m_bNameIsFile);
    RegisterString(&m_strPath);
}

void cEdMediaEntry::Load(cRecordReader& in) {
    cRecord::Load(in);
    if (g_FileVersion < kNameIsFileKeptFrom) m_bNameIsFile = 0;
}
