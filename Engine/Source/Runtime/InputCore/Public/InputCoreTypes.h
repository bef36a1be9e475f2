#pragma once

// The input key types, under the name engine code includes them by.
#include "InputCore/Key.h"
#include "InputCore/KeyDetails.h"
#include "InputCore/Keys.h"
