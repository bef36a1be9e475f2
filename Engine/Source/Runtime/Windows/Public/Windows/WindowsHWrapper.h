#pragma once

// Everything of the Windows API that engine and plug-in code call: base
// types, the registry read calls and the message constants.
#include "Windows/WindowsMessages.h"
#include "Windows/WindowsRegistryApi.h"
#include "Windows/WindowsTypes.h"
