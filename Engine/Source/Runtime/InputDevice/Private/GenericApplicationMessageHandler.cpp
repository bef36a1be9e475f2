/*
 * Defines the handler's virtual destructor out of line, in one source file.
 */
#include "GenericPlatform/GenericApplicationMessageHandler.h"

FGenericApplicationMessageHandler::~FGenericApplicationMessageHandler() = default;
