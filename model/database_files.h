#pragma once
// Project files with a factory twin (the database tables, the project
// options, the variable names, the world map, the system data, the common
// palette): each is read from "data\", else from "default\", else built in;
// whatever did not come from "data\" is written there at once. A "data\" file
// that opens is never rewritten at load, even when it is of an older version.
//
// A damaged file (one that exists but cannot be read whole) changes nothing:
// it is named in an error box, the factory copy or the built-in contents stand
// in for this run, and the damaged project file is left for the author until
// the next explicit save replaces it.
#include <functional>
#include <string>
#include <vector>

#include "lib/file_limits.h"
#include "lib/paths.h"
#include "lib/record.h"
#include "lib/report_log.h"
#include "lib/safe_container.h"

// How reading one file went.
enum class eFileLoad {
    Loaded,
    Missing,  // no such file; nothing changed
    Damaged,  // the file exists but cannot be opened or read whole; nothing changed
};

// Where a project file's contents came from.
enum class eFileSource { Data, Factory, BuiltIn };

extern const char* const kProjectDataFolder;     // "data"
extern const char* const kProjectFactoryFolder;  // "default"
// "data\name" and "default\name".
std::string ProjectDataPath(const std::string& name);
std::string ProjectFactoryPath(const std::string& name);

// Reads a record file into a scratch copy and replaces the record only when
// the whole file was read.
template <class T>
eFileLoad LoadRecordChecked(T& record, const std::string& path) {
    if (LoadRecordFile(record, path)) return eFileLoad::Loaded;
    return FileExists(path) ? eFileLoad::Damaged : eFileLoad::Missing;
}

// Record list files (the database tables, the variable names): int32
// version, int32 count, then the records one after the other.
//
// Reading keeps the entries that exist and reads over them, so a field that
// the file's version lacks keeps what the entry held; entries are appended as
// needed and the surplus dropped. The list changes only when the whole file
// was read; a damaged file is logged.
template <class T>
eFileLoad LoadTable(cSafeVector<T>& table, const std::string& path);
// Writes a record list file (through a temporary file); true when written.
template <class T>
bool SaveTable(cSafeVector<T>& table, const std::string& path);

struct cFactoryTwinActions {
    std::function<eFileLoad(const std::string& path)> load;
    std::function<bool(const std::string& path)> save;
    std::function<void()> builtIn;  // may be empty: the contents stay as they are
};

// Applies the fall-back order to one file. The paths of damaged files go to
// damaged; without that list each is shown in its own error box.
eFileSource LoadWithFactoryTwin(const std::string& dataPath, const std::string& factoryPath,
                                const cFactoryTwinActions& actions, std::vector<std::string>* damaged = nullptr);

// The fall-back order for a record file "data\name" / "default\name"; the
// record keeps what it holds when neither copy can be read.
template <class T>
eFileSource LoadProjectRecord(T& record, const std::string& name) {
    cFactoryTwinActions actions;
    actions.load = [&record](const std::string& path) { return LoadRecordChecked(record, path); };
    actions.save = [&record](const std::string& path) { return record.Save(path) == 1; };
    return LoadWithFactoryTwin(ProjectDataPath(name), ProjectFactoryPath(name), actions);
}

// The fall-back order for a record list file; the built-in contents are the
// table cut or grown to builtInSize entries.
template <class T>
eFileSource LoadProjectTable(cSafeVector<T>& table, const std::string& dataPath, const std::string& factoryPath,
                             std::size_t builtInSize, std::vector<std::string>* damaged = nullptr) {
    cFactoryTwinActions actions;
    actions.load = [&table](const std::string& path) { return LoadTable(table, path); };
    actions.save = [&table](const std::string& path) { return SaveTable(table, path); };
    actions.builtIn = [&table, builtInSize] { table.resize(builtInSize); };
    return LoadWithFactoryTwin(dataPath, factoryPath, actions, damaged);
}

// The error box that names files that could not be read ("%s のロードに失敗！"
// per line).
void ShowLoadFailures(const std::vector<std::string>& paths);

// ---- templates

template <class T>
eFileLoad LoadTable(cSafeVector<T>& table, const std::string& path) {
    std::unique_ptr<cRecordReader> in = OpenRecordFileRead(path, file_limit::kTable);
    if (!in) return FileExists(path) ? eFileLoad::Damaged : eFileLoad::Missing;
    cSafeVector<T> scratch(table);
    int32_t count = 0;
    // Each record holds at least its two registry counts.
    if (in->ReadCount(count, 8)) {
        // Record by record, so that a damaged count allocates nothing the
        // file does not back.
        for (int32_t i = 0; i < count && !in->Failed(); ++i) {
            if (static_cast<std::size_t>(i) < scratch.size()) {
                scratch[i].Load(*in);
            } else {
                T entry;
                entry.Load(*in);
                scratch.push_back(std::move(entry));
            }
        }
        if (!in->Failed()) scratch.resize(static_cast<std::size_t>(count));
    }
    if (in->Failed()) {
        ReportLog("%s: %s", path.c_str(), in->Error().c_str());
        return eFileLoad::Damaged;
    }
    table = std::move(scratch);
    return eFileLoad::Loaded;
}

template <class T>
bool SaveTable(cSafeVector<T>& table, const std::string& path) {
    std::unique_ptr<cRecordWriter> out = OpenRecordFileWrite(path);
    if (!out) return false;
    out->WriteInt32(static_cast<int32_t>(table.size()));
    for (T& entry : table) entry.Save(*out);
    return CloseRecordFile(out);
}
