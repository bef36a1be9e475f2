#pragma once

#include "CoreMinimal.h"
#include "Serialization/NetArchive.h"
#include "UObject/WeakObjectPtr.h"

#include <memory>
#include <unordered_map>
#include <vector>

class AActor;
class UNetConnection;
class UNetDriver;
class UProperty;
class UWorld;
class UFunction;

enum class ENetMessageType : uint8
{
	OpenChannel,
	UpdateActor,
	CloseChannel,
	RemoteCall,
};

// One unit of traffic, delivered whole and in order.
struct FNetMessage
{
	ENetMessageType Type = ENetMessageType::UpdateActor;
	uint32 NetGUID = 0;
	std::vector<uint8> Bytes;
	// On a server: the connection of the client that sent it.
	UNetConnection* From = nullptr;
};

// The last values a connection was sent of one actor's replicated members.
class FShadowValues
{
public:
	explicit FShadowValues(const TArray<UProperty*>& InProperties);
	~FShadowValues();
	FShadowValues(const FShadowValues&) = delete;
	FShadowValues& operator=(const FShadowValues&) = delete;

	void* GetValue(int32 Index) const { return Memory + Offsets[static_cast<size_t>(Index)]; }

private:
	const TArray<UProperty*>& Properties;
	std::vector<int32> Offsets;
	uint8* Memory = nullptr;
	size_t Alignment = alignof(std::max_align_t);
};

// A server's record of one actor sent to one connection.
struct FActorChannel
{
	FWeakObjectPtr Actor;
	uint32 NetGUID = 0;
	std::unique_ptr<FShadowValues> Shadow;
	bool bSentOnce = false;
	uint8 SentRole = 0;
	FVector SentLocation;
	FRotator SentRotation;
};

// Which network id stands for which object on one machine. Objects are
// keyed by their slot and serial, so a freed object's id never reaches a
// new one.
class FNetGUIDMap
{
public:
	uint32 FindGUID(const UObject* Object) const;
	UObject* FindObject(uint32 NetGUID) const;
	void Assign(UObject* Object, uint32 NetGUID);
	void Remove(uint32 NetGUID);
	uint32 AssignNew(UObject* Object);

private:
	static uint64 KeyOf(const UObject* Object);

	std::unordered_map<uint64, uint32> ObjectToGUID;
	std::unordered_map<uint32, FWeakObjectPtr> GUIDToObject;
	uint32 NextGUID = 1;
};

// Reads and writes values with object references as network ids: an actor
// the other end knows by id, a map actor by its name, a class (or other
// reflection record) by its path; anything else travels as none.
class FNetObjectArchive : public FNetArchive
{
public:
	// For saving: Channels, when given, limits ids to the actors that
	// connection has been sent.
	FNetObjectArchive(const FNetGUIDMap& InMap, const std::unordered_map<uint32, FActorChannel>* InChannels);
	// For loading into World.
	FNetObjectArchive(const FNetGUIDMap& InMap, UWorld* InWorld, std::vector<uint8> InBytes);

	void SerializeObject(UObject*& Object) override;
	// Saving: live objects written as none because the other end cannot
	// know them yet.
	int32 GetNumUnmapped() const { return NumUnmapped; }

private:
	const FNetGUIDMap& Map;
	const std::unordered_map<uint32, FActorChannel>* Channels = nullptr;
	UWorld* World = nullptr;
	int32 NumUnmapped = 0;
};

// What a server keeps per client connection.
struct FClientConnectionState
{
	UNetConnection* Connection = nullptr;
	std::unordered_map<uint32, FActorChannel> Channels;
	bool bClosed = false;
};

class FNetDriverState
{
public:
	explicit FNetDriverState(UNetDriver& InDriver) : Driver(InDriver) {}

	// Server: sends Actor's open message with its full state to a client
	// that does not have it yet (none when it is not relevant there).
	FActorChannel* EnsureChannel(FClientConnectionState& Client, AActor* Actor, bool bSendState = true);
	// Server: sends what changed since the last send.
	void ReplicateChannel(FClientConnectionState& Client, FActorChannel& Channel, AActor* Actor);
	void CloseChannel(FClientConnectionState& Client, uint32 NetGUID);
	void ReplicateToClient(FClientConnectionState& Client);
	void SendRemoteCall(UNetConnection* To, uint32 NetGUID, UFunction* Function, void* Parms,
		const std::unordered_map<uint32, FActorChannel>* Channels);

	// Delivery into this driver's world.
	void Dispatch();
	void ReceiveOpenChannel(const FNetMessage& Message);
	void ReceiveUpdate(const FNetMessage& Message);
	void ReceiveClose(const FNetMessage& Message);
	void ReceiveRemoteCall(const FNetMessage& Message);
	void FinishPendingActors();

	UNetDriver& Driver;
	FNetGUIDMap GUIDs;
	// Client: actors received this dispatch, begun once their first state is in.
	TArray<AActor*> PendingSpawns;
	// Client: members with a notification that changed, per actor.
	std::vector<std::pair<FWeakObjectPtr, UProperty*>> PendingNotifies;
	std::vector<FNetMessage> Incoming;
	std::vector<FClientConnectionState> Clients;
	int64 BytesSent = 0;
};

// Clears every object reference inside Value that is not of the type its
// property declares (a peer may send any id).
void SanitizeObjectReferences(const UProperty* Property, void* Value);
