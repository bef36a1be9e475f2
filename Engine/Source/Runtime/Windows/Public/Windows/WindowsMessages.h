#pragma once

#include "Windows/WindowsTypes.h"

// Message ids and device-change event codes (wParam of WM_DEVICECHANGE), with
// the values Windows gives them.
constexpr uint32 WM_DEVICECHANGE = 0x0219;

constexpr WPARAM DBT_DEVNODES_CHANGED = 0x0007;
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;
