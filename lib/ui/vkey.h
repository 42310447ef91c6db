#pragma once
// Virtual-key codes (what the key configuration and the accelerator tables
// hold) to Qt keys and back.

// The virtual key of a Qt key (Qt::Key), 0 when it has none.
int VirtualKeyFromQt(int qtKey);
// The Qt key of a virtual key, 0 when it has none.
int QtKeyFromVirtualKey(int vk);
