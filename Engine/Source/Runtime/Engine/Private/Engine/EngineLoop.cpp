#include "EngineLoop.h"

#include "Engine/World.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "IInputDevice.h"

class FEngineMessageHandler : public FGenericApplicationMessageHandler
{
};

FEngineLoop::FEngineLoop() : MessageHandler(std::make_shared<FEngineMessageHandler>())
{
}

FEngineLoop::~FEngineLoop() = default;

TSharedRef<FGenericApplicationMessageHandler> FEngineLoop::GetMessageHandler() const
{
	return MessageHandler;
}
