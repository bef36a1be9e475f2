#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/GenericApplication.h"

// The UI layer, as far as the platform is concerned: it exists or not, and
// when it exists it holds the platform application (an FWindowsApplication)
// and pumps its messages each frame. A dedicated server or a test that never
// creates it runs without Windows messages.
class FSlateApplication
{
public:
	// Creates the UI layer with a new FWindowsApplication; when it already
	// exists, answers the existing one.
	static FSlateApplication& Create();

	// Destroys the UI layer and its platform application. Message handlers
	// still listed are forgotten, not called.
	static void Shutdown();

	static bool IsInitialized();

	// The UI layer; only while IsInitialized() answers true (otherwise the
	// process stops with a message naming the misuse).
	static FSlateApplication& Get();

	const TSharedPtr<GenericApplication>& GetPlatformApplication() const { return PlatformApplication; }

	// The frame's message pump.
	void PumpMessages();

private:
	explicit FSlateApplication(TSharedPtr<GenericApplication> InPlatformApplication);

	TSharedPtr<GenericApplication> PlatformApplication;
};
