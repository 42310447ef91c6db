#pragma once
// The mark by which the programs of this system are recognised from their
// files: an ELF note of owner "Torvex4" whose text names the program ("GAME"
// for the Game). It is read from the file, never by loading or running it, so
// a program that is not ours is never started to ask.
#include <string>

namespace platform {

constexpr const char* kProgramNoteOwner = "Torvex4";
constexpr unsigned kProgramNoteType = 1;

// The text of the program's note (for example "GAME"); empty when the file
// is not an ELF file of this machine's byte order or carries no such note.
std::string ReadProgramNote(const std::string& nativePath);

// The note of a running process's program (/proc/<pid>/exe); empty when the
// process does not exist or its program cannot be read.
std::string ReadProcessProgramNote(int pid);

}  // namespace platform

// Emits the note into the program that uses it, once, at file scope. The
// text is four ASCII characters, the owner's name is padded to 8 bytes.
#define T4_PROGRAM_NOTE(text4)                                \
    __asm__(".pushsection .note.torvex4,\"a\",@note\n"       \
            ".balign 4\n"                                    \
            ".long 8\n"                                      \
            ".long 4\n"                                      \
            ".long 1\n"                                      \
            ".asciz \"Torvex4\"\n"                           \
            ".balign 4\n"                                    \
            ".ascii \"" text4 "\"\n"                         \
            ".balign 4\n"                                    \
            ".popsection\n")
