/*
 * Converts between virtual-key codes and Qt key codes. Letters and digits have the same value in
 * both, function keys map by offset, and the remaining keys go through the kKeys pairs, searched
 * linearly in either direction. A key without a counterpart yields 0.
 */
#include "lib/ui/vkey.h"

#include <Qt>

#include "lib/win_types.h"

namespace {

struct KeyPair {
    int vk;
    int qt;
};

constexpr KeyPair kKeys[] = {
    {win::VK_BACK, Qt::Key_Backspace},  {win::VK_TAB, Qt::Key_Tab},
    {win::VK_RETURN, Qt::Key_Return},   {win::VK_SHIFT, Qt::Key_Shift},
    {win::VK_CONTROL, Qt::Key_Control}, {win::VK_MENU, Qt::Key_Alt},
    {win::VK_PAUSE, Qt::Key_Pause},     {win::VK_ESCAPE, Qt::Key_Escape},
    {win::VK_SPACE, Qt::Key_Space},     {win::VK_PRIOR, Qt::Key_PageUp},
    {win::VK_NEXT, Qt::Key_PageDown},   {win::VK_END, Qt::Key_End},
    {win::VK_HOME, Qt::Key_Home},       {win::VK_LEFT, Qt::Key_Left},
    {win::VK_UP, Qt::Key_Up},           {win::VK_RIGHT, Qt::Key_Right},
    {win::VK_DOWN, Qt::Key_Down},       {win::VK_INSERT, Qt::Key_Insert},
    {win::VK_DELETE, Qt::Key_Delete},   {win::VK_MULTIPLY, Qt::Key_Asterisk},
    {win::VK_ADD, Qt::Key_Plus},        {win::VK_SUBTRACT, Qt::Key_Minus},
    {win::VK_DECIMAL, Qt::Key_Period},  {win::VK_DIVIDE, Qt::Key_Slash},
};

}  // namespace

int VirtualKeyFromQt(int qtKey) {
    // Keypad Enter and Backtab (Shift+Tab) fold to Return and Tab. This is one-way: the reverse
    // mapping gives Key_Return and Key_Tab.
    if (qtKey == Qt::Key_Enter) return win::VK_RETURN;
    if (qtKey == Qt::Key_Backtab) return win::VK_TAB;
    // Qt's letter and digit keys equal their upper-case ASCII codes, as virtual keys do, so the
    // value passes through unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) return qtKey;
    // F1 to F12 are contiguous in both code sets; for example, Key_F5 becomes VK_F1 + 4.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return win::VK_F1 + (qtKey - Qt::Key_F1);
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey) return k.vk;
    return 0;
}

int QtKeyFromVirtualKey(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
    if (vk >= win::VK_F1 && vk <= win::VK_F12) return Qt::Key_F1 + (vk - win::VK_F1);
    for (const KeyPair& k : kKeys)
        if (k.vk == vk) return k.qt;
    return 0;
}
