#include "Online/TarnelGameSession.h"
