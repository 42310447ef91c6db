#pragma once
// The factory project's new-stage template, "default\stg4\Default.stg4_NNN"
// (NNN the format version): the stage defaults, as the Editor's new-stage
// dialog starts from them.
#include <string>

class cModelContext;

// Writes the template into the project folder ("default" for the factory
// project), validated against the given project's context; false when it
// cannot be written.
bool SaveFactoryStageTemplate(const std::string& folder, cModelContext& project);
