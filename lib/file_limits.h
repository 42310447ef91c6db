#pragma once
// The largest file of each kind the programs read. A larger one cannot have
// been written by them: it is refused as damaged by its size, before any of
// it is read, so a crafted file of gigabytes neither takes seconds to read
// nor drives the reader into more memory than its kind can need. Each bound
// comes from the kind's layout with room to spare; the derivations are in
// docs/architecture/files-and-paths.md.
#include <cstddef>

namespace file_limit {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Files whose lists have fixed lengths (System.dat, PrjOption.dat,
// EditConfig.dat, Option.dat, Boot.dat, KeyConfig.dat, the save slots, the
// ranking files): a few thousand texts of at most 5119 bytes at most.
constexpr std::size_t kSettings = 16 * kMiB;
// The database tables and the variable names: record lists.
constexpr std::size_t kTable = 64 * kMiB;
// The world map: up to 200 x 150 cells of four bytes and an event on each.
constexpr std::size_t kWorldMap = 64 * kMiB;
// The common palette and the stage palettes.
constexpr std::size_t kPalette = 64 * kMiB;
// A stage: 512 x 512 cells, every cell of the three layers filled and a flow
// on every character, is 100 MB; more than twice that is allowed for.
constexpr std::size_t kStage = 256 * kMiB;
// A replay: a stage, the recorded input and the progress.
constexpr std::size_t kReplay = kStage + 64 * kMiB;

}  // namespace file_limit
