#pragma once
// The real message box of both programs, on QMessageBox. Each program
// installs it at start-up; tests keep their scripted seam.
#include "lib/app_hooks.h"

class cQtMessageBox : public cMessageBoxSeam {
public:
    int Show(win::HWND owner, const std::string& text, const std::string& caption, unsigned type) override;
    void Beep() override;
};

// Installs one program-wide cQtMessageBox as the message-box seam.
void InstallQtMessageBox();
