#pragma once

#include "CoreMinimal.h"

// Every script package ("/Script/...") with its classes, structures,
// enumerations and delegate signatures as JSON, each list sorted by name and
// every flag in plain words ("edit-anywhere", "replicated", "server" ...).
FString DumpReflectionAsJson();
