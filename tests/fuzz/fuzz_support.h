#pragma once
// Shared set-up of the fuzz targets: the program's globals, a private program
// folder in which the bytes under test are written as the file being read,
// silent message boxes, the factory project as the model context, and the
// read and round trip every target goes through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/record.h"
#include "model/model_context.h"

class cEdStage;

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

// While it lives, the factory project is the model context (table sizes,
// common palette, templates) of the records read, as the Editor holds its
// project.
class cFactoryProjectScope : public cModelContextScope {
public:
    cFactoryProjectScope();
};

// The stage part of a replay: the stage's lists with the settings of another
// stage, as the Game writes it. true when written.
bool SaveReplayStage(cEdStage& stage, cEdStage& settings, const std::string& path);

// Reaches the first count entries of a checked list, as a program that
// indexes it by a fixed count does (a missing entry is a fault).
template <class List>
void Reach(List& list, int count) {
    for (int i = 0; i < count; ++i) list.At(i);
}

inline bool SaveRecord(cRecord& record, const std::string& path) { return record.Save(path) == 1; }

// What loaded once must survive a save: the saved file loads again, and
// saving that gives the same bytes. load(record, path) and save(record, path)
// answer true on success; a second load starts from a copy of start.
template <class T, class Load, class Save>
void RequireRoundTrip(T& loaded, const T& start, Load load, Save save) {
    Require(save(loaded, std::string("saved1.dat")), "what was loaded cannot be saved");
    T again = start;
    Require(load(again, std::string("saved1.dat")), "what was saved does not load again");
    Require(save(again, std::string("saved2.dat")), "what was loaded again cannot be saved");
    Require(ReadFile("saved1.dat") == ReadFile("saved2.dat"), "saving what was saved and loaded changes the file");
}

struct cNothingMore {
    template <class T>
    void operator()(T&) const {}
};

// The input read as the file at path, the way load reads it into a copy of
// start; what loaded goes through use(record), what the program does with it
// next, then through the round trip.
template <class T, class Load, class Save, class Use = cNothingMore>
void FuzzFile(const std::string& path, const uint8_t* data, std::size_t size, const T& start, Load load, Save save,
              Use use = {}) {
    WriteInput(path, data, size);
    T loaded = start;
    if (!load(loaded, path)) return;
    use(loaded);
    RequireRoundTrip(loaded, start, load, save);
}

// A record file read as the program reads it: into a scratch copy that
// replaces the record only when the whole file was read.
template <class T, class Use = cNothingMore>
void FuzzRecordFile(const std::string& path, const uint8_t* data, std::size_t size, Use use = {}) {
    FuzzFile(path, data, size, T(), LoadRecordFile<T>, SaveRecord, use);
}

}  // namespace t4fuzz
