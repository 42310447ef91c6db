#pragma once
// The factory resources as the generator makes them, made once for the test
// program, and ways to look at one of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/bmp_file.h"
#include "model/system_data.h"
#include "tools/make_resources/resource_set.h"

namespace t4test {

inline const std::vector<resources::cResourceFile>& GeneratedResources() {
    static const std::vector<resources::cResourceFile> files =
        resources::BuildResources(resources::MenuTextsOf(cEdSystem()));
    return files;
}

// The bytes of a generated file ("bmp/Block.bmp"); a failure when there is none.
inline const std::vector<uint8_t>& GeneratedFile(const std::string& path) {
    for (const resources::cResourceFile& f : GeneratedResources())
        if (f.path == path) return f.bytes;
    static const std::vector<uint8_t> none;
    ADD_FAILURE() << "not generated: " << path;
    return none;
}

// A generated bitmap as read.
inline cBmpFile GeneratedBitmap(const std::string& path) {
    cBmpFile bmp;
    EXPECT_EQ(ReadBmp(GeneratedFile(path), bmp), BmpStatus::Ok) << path;
    return bmp;
}

}  // namespace t4test
