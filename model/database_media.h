#pragma once
// Pictures, sound effects and music of the database: each entry names a file
// so that commands and settings can refer to it by number.
#include <cstdint>
#include <string>

#include "lib/record.h"

// A name, a media file path relative to the program folder, and the flag that
// the name follows the file name.
class cEdMediaEntry : public cRecord {
public:
    using cRecord::Load;

    void Register(int32_t version) override;
    RECORD_STORAGE
    void Load(cRecordReader& in) override;
    // A media entry's defaults are its cleared fields.
    void SetDefault() { Clear(); }

    std::string m_strName;
    int32_t m_bNameIsFile = 0;  // "ファイル名と同じ" (from version 151)
    std::string m_strPath;

protected:
    cEdMediaEntry() = default;
};

// A bitmap shown by the picture command.
class cEdPicture : public cEdMediaEntry {
public:
    cEdPicture() { Clear(); }
};

// A sound effect (wave file).
class cEdSound : public cEdMediaEntry {
public:
    cEdSound() { Clear(); }
};

// Background music (MIDI or Ogg file).
class cEdBgm : public cEdMediaEntry {
public:
    cEdBgm() { Clear(); }
};

inline bool operator==(const cEdPicture& a, const cEdPicture& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdSound& a, const cEdSound& b) { return cRecord::IsEqual(a, b) == 1; }
inline bool operator==(const cEdBgm& a, const cEdBgm& b) { return cRecord::IsEqual(a, b) == 1; }
