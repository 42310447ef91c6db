#pragma once
// Names of variables: the project's common variables ("data\GValInfo.dat",
// only the Editor reads it) and a stage's variables (kept in the stage). The
// variable number is the index; variable 0 exists and is never offered.
#include <string>
#include <vector>

#include "lib/record.h"
#include "lib/safe_container.h"
#include "model/database_files.h"

class cEdGValInfo : public cRecord {
public:
    cEdGValInfo() { Clear(); }

    void Register(int32_t version) override;
    RECORD_STORAGE

    // Writes a list of names: version, count, each record. 1 written, 0 not.
    static int SaveFile(cSafeVector<cEdGValInfo>& names, const std::string& path);

    std::string m_strName;
};

inline bool operator==(const cEdGValInfo& a, const cEdGValInfo& b) { return cRecord::IsEqual(a, b) == 1; }

extern const char* const kGValInfoFileName;  // "GValInfo.dat"
// Number of common variables of a project built without a names file.
constexpr int kCommonVarCount = 256;

// Reads a list of names (the list takes the file's count). 1 read, 0 when the
// file cannot be opened or read whole; the list then stays as it was.
int LoadGValInfo(cSafeVector<cEdGValInfo>& names, const std::string& path);
// The common variable names of the project in the fall-back order of
// model/database_files.h; built in: kCommonVarCount empty names.
eFileSource LoadProjectGValInfo(cSafeVector<cEdGValInfo>& names);

// One text per variable from 1 on: the number with at least three digits, a
// space and the name ("001 name").
void MakeVarNameList(std::vector<std::string>& texts, const cSafeVector<cEdGValInfo>& names);
