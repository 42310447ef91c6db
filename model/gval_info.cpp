/*
 * Stores variable names as records holding one string each, loads and saves lists of them, and
 * turns a list into the numbered texts that a chooser shows.
 */
#include "model/gval_info.h"

#include "lib/str_util.h"

const char* const kGValInfoFileName = "GValInfo.dat";

void cEdGValInfo::Register(int32_t) {
    ClearFields();
    RegisterString(&m_strName);
}

int cEdGValInfo::SaveFile(cSafeVector<cEdGValInfo>& names, const std::string& path) {
    return SaveTable(names, path) ? 1 : 0;
}

int LoadGValInfo(cSafeVector<cEdGValInfo>& names, const std::string& path) {
    return LoadTable(names, path) == eFileLoad::Loaded ? 1 : 0;
}

eFileSource LoadProjectGValInfo(cSafeVector<cEdGValInfo>& names) {
    // Without a data or factory file, the list is built with kCommonVarCount names.
    return LoadProjectTable(names, ProjectDataPath(kGValInfoFileName), ProjectFactoryPath(kGValInfoFileName),
                            kCommonVarCount);
}

void MakeVarNameList(std::vector<std::string>& texts, const cSafeVector<cEdGValInfo>& names) {
    texts.clear();
    std::string number;
    // Starting at 1 leaves out variable 0. A list of 256 names gives 255 texts, "001 name" through
    // "255 name".
    for (int i = 1; i < names.Size(); ++i) {
        FormatNumber(number, i, 3);
        texts.push_back(number + " " + names[i].m_strName);
    }
}
