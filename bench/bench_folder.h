/*
 * Creates a temporary folder under /tmp and makes it current for the object's lifetime;
 * destruction restores the previous folder, then removes the tree.
 */
#pragma once
// A fresh temporary folder, the current folder while it lives.
#include <string>

#include "platform/os/files.h"

class cBenchFolder {
public:
    explicit cBenchFolder(const char* prefix) : m_Previous(platform::CurrentFolder()) {
        m_Path = platform::MakeTempFolder("/tmp", prefix);
        if (!m_Path.empty()) platform::SetCurrentFolder(m_Path);
    }
    ~cBenchFolder() {
        // An empty path means creation failed, so there is nothing to undo.
        if (m_Path.empty()) return;
        platform::SetCurrentFolder(m_Previous);
        platform::RemoveTree(m_Path);
    }
    cBenchFolder(const cBenchFolder&) = delete;
    cBenchFolder& operator=(const cBenchFolder&) = delete;

private:
    std::string m_Previous;
    std::string m_Path;
};
