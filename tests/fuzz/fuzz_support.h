#pragma once
// Shared set-up of the fuzz targets: the program's globals, a private program
// folder in which the bytes under test are written as the file being read,
// silent message boxes, the factory project as the model context, and the
// round trip every target ends with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cProjectFiles;

namespace t4fuzz {

// Sets the globals as the given program does at start-up (the Game strips CR).
// The main window's close action, which a checked container runs when it is
// indexed past its end, stops the run as a fault.
void InitProgram(bool game);
// Writes the input as the file at the Windows-form path below the private
// program folder (created on first use and made current).
void WriteInput(const std::string& path, const uint8_t* data, std::size_t size);
std::vector<uint8_t> ReadFile(const std::string& path);

// Reports a broken promise of a reader and stops the run (libFuzzer keeps the input).
[[noreturn]] void Fault(const char* what);
inline void Require(bool ok, const char* what) {
    if (!ok) Fault(what);
}

// The factory project held as the Editor holds its project: the model
// context (table sizes, common palette, templates) of the records read.
cProjectFiles& FactoryProject();

// Reaches the first count entries of a checked list, as a program that
// indexes it by a fixed count does (a missing entry is a fault).
template <class List>
void Reach(List& list, int count) {
    for (int i = 0; i < count; ++i) list.At(i);
}

// What loaded once must survive a save: the saved file loads again, and
// saving that gives the same bytes. load(record, path) and save(record, path)
// answer true on success; fresh() makes the record a second load starts from.
template <class T, class Fresh, class Load, class Save>
void RequireRoundTrip(T& loaded, Fresh fresh, Load load, Save save) {
    Require(save(loaded, std::string("saved1.dat")), "what was loaded cannot be saved");
    T again = fresh();
    Require(load(again, std::string("saved1.dat")), "what was saved does not load again");
    Require(save(again, std::string("saved2.dat")), "what was loaded again cannot be saved");
    Require(ReadFile("saved1.dat") == ReadFile("saved2.dat"), "saving what was saved and loaded changes the file");
}

}  // namespace t4fuzz

#include "lib/record.h"

namespace t4fuzz {

// A record file read as the program reads it (into a scratch copy that
// replaces the record only when the whole file was read), then the round
// trip. use(record) does with a loaded record what the program does next.
template <class T, class Use>
void FuzzRecordFile(const std::string& path, const uint8_t* data, std::size_t size, Use use) {
    WriteInput(path, data, size);
    T record;
    if (!LoadRecordFile(record, path)) return;
    use(record);
    RequireRoundTrip(
        record, [] { return T(); }, [](T& r, const std::string& p) { return LoadRecordFile(r, p); },
        [](T& r, const std::string& p) { return static_cast<cRecord&>(r).Save(p) == 1; });
}
template <class T>
void FuzzRecordFile(const std::string& path, const uint8_t* data, std::size_t size) {
    FuzzRecordFile<T>(path, data, size, [](T&) {});
}

}  // namespace t4fuzz
