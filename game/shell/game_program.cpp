/*
 * Holds the one program the shell runs: built from GameStartProgram on first use, and replaceable
 * through SetGameProgram.
 */
#include "game/shell/game_program.h"

#include "game/shell/game_startup.h"

namespace {

sGameProgram& Program() {
    static sGameProgram program = GameStartProgram();
    return program;
}

}  // namespace

void SetGameProgram(sGameProgram program) { Program() = std::move(program); }

const sGameProgram& GameProgram() { return Program(); }
