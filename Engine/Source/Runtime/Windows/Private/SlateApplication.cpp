/*
 * Owns the single application object and passes message pumping on to its platform application.
 * Create must come before Get, which aborts the process when there is no application;
 * IsInitialized tells the two cases apart.
 */
#include "Framework/Application/SlateApplication.h"

#include "Windows/WindowsApplication.h"

#include <cstdio>
#include <cstdlib>

namespace
{
TUniquePtr<FSlateApplication>& CurrentApplication()
{
	static TUniquePtr<FSlateApplication> Application;
	return Application;
}
}

FSlateApplication::FSlateApplication(TSharedPtr<GenericApplication> InPlatformApplication)
	: PlatformApplication(std::move(InPlatformApplication))
{
}

FSlateApplication& FSlateApplication::Create()
{
	TUniquePtr<FSlateApplication>& Application = CurrentApplication();
	// A repeated Create returns the existing application. After Shutdown it makes a new one, and
	// references from before are dangling.
	if (!Application)
	{
		Application.reset(new FSlateApplication(MakeShared<FWindowsApplication>()));
	}
	return *Application;
}

void FSlateApplication::Shutdown()
{
	// Does nothing when no application exists.
	CurrentApplication().reset();
}

bool FSlateApplication::IsInitialized()
{
	return CurrentApplication() != nullptr;
}

FSlateApplication& FSlateApplication::Get()
{
	TUniquePtr<FSlateApplication>& Application = CurrentApplication();
	if (!Application)
	{
		std::fprintf(stderr, "FSlateApplication::Get called before FSlateApplication::Create (check IsInitialized first)\n");
		std::abort();
	}
	return *Application;
}

void FSlateApplication::PumpMessages()
{
	PlatformApplication->PumpMessages(0.0f);
}
