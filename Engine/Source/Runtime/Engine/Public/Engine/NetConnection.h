#pragma once

#include "CoreMinimal.h"
#include "Engine/Player.h"
#include "NetConnection.generated.h"

class UNetDriver;

// One end of the loopback link between a server world and a client world.
// On the server it stands for the remote player (its player controller's
// Player); on the client it leads to the server.
UCLASS(transient)
class UNetConnection : public UPlayer
{
	GENERATED_BODY()

public:
	UNetDriver* GetDriver() const { return Driver; }
	// The other end, in the other world's driver.
	UNetConnection* GetRemoteEnd() const { return RemoteEnd; }
	bool IsClosed() const { return bClosed; }

	UPROPERTY(Transient)
	UNetDriver* Driver = nullptr;

	UPROPERTY(Transient)
	UNetConnection* RemoteEnd = nullptr;

	bool bClosed = false;
	// Position of this connection in its server driver (stable for the
	// connection's life).
	int32 ConnectionIndex = INDEX_NONE;
};
