// The factory project as the model context. Each piece of the support that
// needs the model's code has its own file, so that a target links only the
// pieces it calls.
#include "model/project_files.h"
#include "tests/fuzz/fuzz_support.h"

namespace t4fuzz {
namespace {

cProjectFiles& FactoryProject() {
    static cProjectFiles* project = [] {
        g_DataVersion = kCurrentDataVersion;
        return new cProjectFiles();
    }();
    return *project;
}

}  // namespace

cFactoryProjectScope::cFactoryProjectScope() : cModelContextScope(&FactoryProject()) {}

}  // namespace t4fuzz
