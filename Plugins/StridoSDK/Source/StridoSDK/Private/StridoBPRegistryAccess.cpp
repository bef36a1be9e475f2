#include "StridoBPRegistryAccess.h"
