#pragma once
// The factory project's new-stage template, "default\stg4\Default.stg4_NNN"
// (NNN the format version): the stage defaults with a stage palette copied
// from the project's common palette (as the new-stage dialog's choice 2
// copies it), the bottom row of common palette block 1 and, when the common
// palette has a player chara, that hero at (2, 13). The placed objects refer
// to the common palette, so that they stay what they are whichever stage
// palette the new-stage dialog gives a stage made from the template.
#include <string>

class cEdStage;
class cProjectFiles;

// The template stage of a project (its common palette is validated first,
// as every load and save of it does).
cEdStage MakeFactoryStage(cProjectFiles& project);
// Writes the template into the project folder ("default" for the factory
// project); false when it cannot be written.
bool SaveFactoryStageTemplate(const std::string& folder, cProjectFiles& project);
