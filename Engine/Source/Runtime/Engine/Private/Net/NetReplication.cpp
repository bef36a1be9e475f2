/*
 * Moves actor state and remote calls between a server and its clients as whole, ordered messages.
 * On the server, TickFlush opens a channel for each relevant actor a client lacks, sends the
 * members that differ from the channel's shadow values, then closes channels whose actor is gone
 * or no longer relevant. On the receiving side, TickDispatch hands the queued messages to the
 * Receive methods, which find actors by the ids in the GUID map. Fields carry no tags, so the
 * order of Serialize calls in EnsureChannel, ReplicateChannel and SendRemoteCall must match the
 * order in the matching Receive methods.
 */
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "NetDriverState.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <memory>
#include <new>
#include <vector>

namespace
{
// Stands in the role byte of an update when the role did not change. ReceiveUpdate applies only
// the two proxy roles, so this value falls through and leaves the actor's role alone.
constexpr uint8 RoleUnchanged = 0xFF;
constexpr uint8 MovementFlag = 1;

// The owner check keeps a subclass member that happens to be called Role or RemoteRole replicating
// as ordinary data. Sender and reader both use this test, one to skip such members and the other
// to refuse them.
bool IsRoleProperty(const UProperty* Property)
{
	static const FName NAME_Role(TEXT("Role"));
	static const FName NAME_RemoteRole(TEXT("RemoteRole"));
	return Property->Owner == AActor::StaticClass() && (Property->GetFName() == NAME_Role || Property->GetFName() == NAME_RemoteRole);
}

// Each connection gets the role the actor has for it: the owning client's
// own actors are autonomous, everything else is simulated.
uint8 RoleForConnection(const AActor* Actor, const UNetConnection* Connection)
{
	if (Actor->GetRemoteRole() == ROLE_AutonomousProxy && Actor->GetNetConnection() == Connection) { return ROLE_AutonomousProxy; }
	return ROLE_SimulatedProxy;
}

// Decides both opening and closing: an actor that stops passing this test loses its channel at the
// end of the next ReplicateToClient. A null actor fails at IsValid, so callers may pass the result
// of a dead weak pointer.
bool IsRelevant(const AActor* Actor, const UNetConnection* Connection)
{
	if (!IsValid(Actor) || !Actor->bReplicates || Actor->GetRemoteRole() == ROLE_None || !Actor->IsActorInitialized()) { return false; }
	return !Actor->bOnlyRelevantToOwner || Actor->GetNetConnection() == Connection;
}

void Send(UNetConnection* To, FNetMessage&& Message, FNetDriverState& SenderState)
{
	// A message with no open receiver is dropped silently and is not counted in BytesSent, which
	// adds up payload bytes only.
	if (!To || To->bClosed || !To->RemoteEnd || To->RemoteEnd->bClosed || !To->RemoteEnd->Driver) { return; }
	SenderState.BytesSent += static_cast<int64>(Message.Bytes.size());
	// From is the receiver's own end of the link, not the sender's object. For a client's call
	// this is the server's connection for that client, which ReceiveRemoteCall can compare
	// directly with the actor's owning connection.
	Message.From = To->RemoteEnd;
	To->RemoteEnd->Driver->EnqueueMessage(std::move(Message));
}

// Zeroed memory of a size and alignment, given back when it goes.
class FAlignedMemory
{
public:
	// A size of 0, as for a function without parameters, becomes 1 byte, and the alignment is
	// never below that of max_align_t.
	FAlignedMemory(int32 InSize, int32 InAlignment)
		: Size(static_cast<size_t>(FMath::Max(InSize, 1)))
		, Alignment(static_cast<size_t>(FMath::Max(InAlignment, static_cast<int32>(alignof(std::max_align_t)))))
		, Memory(::operator new(Size, std::align_val_t(Alignment)))
	{
		std::memset(Memory, 0, Size);
	}
	// Memory from the aligned operator new must go back through the aligned operator delete with
	// the same alignment. Values living in the block have to be destroyed by the owner before this
	// runs.
	~FAlignedMemory() { ::operator delete(Memory, std::align_val_t(Alignment)); }
	FAlignedMemory(const FAlignedMemory&) = delete;
	FAlignedMemory& operator=(const FAlignedMemory&) = delete;
	void* Get() const { return Memory; }

private:
	// Members are initialised in the order declared here, and Memory's initialiser reads Size and
	// Alignment, so Memory must stay last.
	size_t Size;
	size_t Alignment;
	void* Memory;
};

// A parameter block laid out for a function, its values at their defaults.
class FParmsBlock
{
public:
	// Function must be declared before Memory, because the size and alignment of the block are
	// read through it.
	explicit FParmsBlock(UFunction* InFunction) : Function(InFunction), Memory(Function->ParmsSize, Function->GetMinAlignment())
	{
		Function->InitializeParms(Memory.Get());
	}
	// The destructor body runs before the members are destroyed, so the parameter values are torn
	// down while their memory still exists.
	~FParmsBlock() { Function->DestroyParms(Memory.Get()); }
	FParmsBlock(const FParmsBlock&) = delete;
	FParmsBlock& operator=(const FParmsBlock&) = delete;
	void* Get() const { return Memory.Get(); }

private:
	UFunction* Function;
	FAlignedMemory Memory;
};

// A member's notification is its "OnRep_" function (a flag "bName" may
// drop its "b"), when the class has one.
UFunction* FindRepNotify(const UObject* Object, const UProperty* Property)
{
	// The full name is tried first. For bReady that means OnRep_bReady, then OnRep_Ready; a name
	// such as bonus is not a flag because its second letter is lower case, so only OnRep_bonus is
	// tried.
	const FString Name = Property->GetName();
	if (UFunction* Function = Object->FindFunction(FName(*(FString(u"OnRep_") + Name)))) { return Function; }
	const bool bFlagName = Name.Len() > 1 && Name[0] == u'b' && Name[1] >= u'A' && Name[1] <= u'Z';
	return bFlagName ? Object->FindFunction(FName(*(FString(u"OnRep_") + Name.Mid(1)))) : nullptr;
}

// One member's value as received, held apart from the actor until the whole
// message has been read.
class FReceivedValue
{
public:
	explicit FReceivedValue(UProperty* InProperty) : Property(InProperty), Memory(Property->ElementSize, Property->Alignment)
	{
		Property->InitializeValue(Memory.Get());
	}
	// Destroys the value whether or not it was ever copied to the actor, so a rejected message
	// leaks nothing that a half-read value holds.
	~FReceivedValue() { Property->DestroyValue(Memory.Get()); }
	FReceivedValue(const FReceivedValue&) = delete;
	FReceivedValue& operator=(const FReceivedValue&) = delete;
	UProperty* GetProperty() const { return Property; }
	void* Get() const { return Memory.Get(); }

private:
	UProperty* Property;
	FAlignedMemory Memory;
};

// Reads the changed members of an update: their count, then each index and
// value. An index past the class's members, or one naming a role (which the
// server sends apart), makes the message malformed.
std::vector<std::unique_ptr<FReceivedValue>> ReadChangedMembers(FNetObjectArchive& Archive, const TArray<UProperty*>& Properties)
{
	std::vector<std::unique_ptr<FReceivedValue>> Received;
	uint16 NumChanged = 0;
	Archive.Serialize(&NumChanged, sizeof(NumChanged));
	// An error raised while reading one value ends the loop here, before another index is read.
	// The caller must check the archive and discard what was collected.
	for (uint16 Count = 0; Count < NumChanged && !Archive.IsError(); ++Count)
	{
		uint16 Index = 0;
		Archive.Serialize(&Index, sizeof(Index));
		if (Archive.IsError()) { break; }
		// With 5 members, indices 0 to 4 are accepted and 5 marks the whole message as bad. The
		// test must come before the lookups below, which use Index without checking it again.
		if (Index >= Properties.Num() || IsRoleProperty(Properties[Index]))
		{
			Archive.SetError();
			break;
		}
		// FReceivedValue can be neither copied nor moved, so the vector holds pointers and can
		// grow without touching the values.
		Received.push_back(std::make_unique<FReceivedValue>(Properties[Index]));
		Properties[Index]->NetSerializeItem(Archive, Received.back()->Get());
		SanitizeObjectReferences(Properties[Index], Received.back()->Get());
	}
	return Received;
}

// SendRemoteCall and ReceiveRemoteCall both filter with this test while walking the function's
// properties in order, so a change here affects both ends of the wire format.
bool IsSentParameter(const UProperty* Property)
{
	return Property->HasAnyPropertyFlags(CPF_Parm) && !Property->HasAnyPropertyFlags(CPF_ReturnParm);
}
}

FActorChannel* FNetDriverState::EnsureChannel(FClientConnectionState& Client, AActor* Actor, bool bSendState)
{
	if (!IsRelevant(Actor, Client.Connection)) { return nullptr; }
	uint32 NetGUID = GUIDs.FindGUID(Actor);
	// The id belongs to the actor, not to the channel, so all clients know the actor by the same
	// number. Relevance is checked first so that an actor nobody may see uses up no id.
	if (!NetGUID) { NetGUID = GUIDs.AssignNew(Actor); }
	const auto Existing = Client.Channels.find(NetGUID);
	// An open channel is returned as it is: nothing is sent, even when bSendState is true.
	if (Existing != Client.Channels.end()) { return &Existing->second; }

	// The entry goes into the map before anything is written, because the archive writes ids only
	// for actors found in Channels. That lets the actor's own state refer to the actor itself.
	FActorChannel& Channel = Client.Channels[NetGUID];
	Channel.Actor = Actor;
	Channel.NetGUID = NetGUID;
	Channel.Shadow = std::make_unique<FShadowValues>(Actor->GetClass()->GetReplicatedProperties());
	Channel.SentRole = RoleForConnection(Actor, Client.Connection);
	// The open message carries this position, so the first ReplicateChannel does not send it again
	// unless the actor has moved in between.
	Channel.SentLocation = Actor->GetActorLocation();
	Channel.SentRotation = Actor->GetActorRotation();

	FNetObjectArchive Archive(GUIDs, &Client.Channels);
	FString ClassPath = Actor->GetClass()->GetPathName();
	FString Name = Actor->GetName();
	// Tells the client whether to look the actor up in its own level by name or to spawn it from
	// ClassPath.
	uint8 bMapActor = Actor->bNetStartup ? 1 : 0;
	const APlayerController* ConnectionController = Client.Connection->PlayerController;
	uint8 bConnectionController = ConnectionController == Actor ? 1 : 0;
	Archive.SerializeString(ClassPath);
	Archive.SerializeString(Name);
	Archive.Serialize(&bMapActor, 1);
	Archive.Serialize(&bConnectionController, 1);
	Archive.Serialize(&Channel.SentRole, 1);
	Archive.Serialize(&Channel.SentLocation, sizeof(FVector));
	Archive.Serialize(&Channel.SentRotation, sizeof(FRotator));
	Send(Client.Connection, FNetMessage{ENetMessageType::OpenChannel, NetGUID, std::move(Archive.GetBytes()), nullptr}, *this);
	// A caller that passes false must call ReplicateChannel itself. bSentOnce is still false at
	// that point, so that call sends the full state.
	if (bSendState) { ReplicateChannel(Client, Channel, Actor); }
	return &Channel;
}

void FNetDriverState::ReplicateChannel(FClientConnectionState& Client, FActorChannel& Channel, AActor* Actor)
{
	FNetObjectArchive Archive(GUIDs, &Client.Channels);
	uint8 Role = RoleForConnection(Actor, Client.Connection);
	// The role depends on the connection, so it is compared per channel. A change of owner
	// therefore reaches the old and the new owner as different roles.
	uint8 RoleField = Role != Channel.SentRole ? Role : RoleUnchanged;
	Channel.SentRole = Role;
	Archive.Serialize(&RoleField, 1);

	uint8 Flags = 0;
	const FVector Location = Actor->GetActorLocation();
	const FRotator Rotation = Actor->GetActorRotation();
	// A tolerance of zero means that even the smallest change in position or rotation is sent.
	const bool bMoved = Actor->bReplicateMovement && (!Location.Equals(Channel.SentLocation, 0.f) || !Rotation.Equals(Channel.SentRotation, 0.f));
	if (bMoved) { Flags |= MovementFlag; }
	Archive.Serialize(&Flags, 1);
	if (bMoved)
	{
		Channel.SentLocation = Location;
		Channel.SentRotation = Rotation;
		Archive.Serialize(&Channel.SentLocation, sizeof(FVector));
		Archive.Serialize(&Channel.SentRotation, sizeof(FRotator));
	}

	const TArray<UProperty*>& Properties = Actor->GetClass()->GetReplicatedProperties();
	std::vector<uint16> Changed;
	for (int32 Index = 0; Index < Properties.Num(); ++Index)
	{
		UProperty* Property = Properties[Index];
		if (IsRoleProperty(Property)) { continue; }
		const void* Value = Property->ContainerPtrToValuePtr(Actor);
		// The first send ignores the shadow and takes every member except the roles; later sends
		// take only those that differ.
		if (Channel.bSentOnce && Property->Identical(Value, Channel.Shadow->GetValue(Index))) { continue; }
		Changed.push_back(static_cast<uint16>(Index));
	}
	Channel.bSentOnce = true;
	// An actor with nothing new costs no message. The bytes already written to the local archive
	// are simply discarded.
	if (Changed.empty() && RoleField == RoleUnchanged && !bMoved) { return; }
	uint16 NumChanged = static_cast<uint16>(Changed.size());
	Archive.Serialize(&NumChanged, sizeof(NumChanged));
	for (uint16 Index : Changed)
	{
		UProperty* Property = Properties[Index];
		// Each entry is a two-byte index followed by its value. For an update without movement,
		// role, flags, count and the first index take 1 + 1 + 2 + 2 = 6 bytes before the first
		// value.
		Archive.Serialize(&Index, sizeof(Index));
		const int32 UnmappedBefore = Archive.GetNumUnmapped();
		Property->NetSerializeItem(Archive, Property->ContainerPtrToValuePtr(Actor));
		// A reference the client cannot resolve yet is sent again later.
		if (Archive.GetNumUnmapped() == UnmappedBefore) { Property->CopyValue(Channel.Shadow->GetValue(Index), Property->ContainerPtrToValuePtr(Actor)); }
	}
	Send(Client.Connection, FNetMessage{ENetMessageType::UpdateActor, Channel.NetGUID, std::move(Archive.GetBytes()), nullptr}, *this);
}

void FNetDriverState::CloseChannel(FClientConnectionState& Client, uint32 NetGUID)
{
	// Only the channel is dropped; the actor keeps its id in GUIDs. If it becomes relevant again,
	// EnsureChannel reopens it under the same id with a new shadow, so its full state is sent
	// again.
	Client.Channels.erase(NetGUID);
	Send(Client.Connection, FNetMessage{ENetMessageType::CloseChannel, NetGUID, {}, nullptr}, *this);
}

void FNetDriverState::ReplicateToClient(FClientConnectionState& Client)
{
	UWorld* World = Driver.GetWorld();
	const TArray<AActor*> Actors = World->GetActors();
	// Every new actor is opened before any state goes out, so references
	// between actors sent in the same frame resolve on the client.
	std::vector<std::pair<FActorChannel*, AActor*>> Relevant;
	// Pointers to the channels stay valid while this loop adds more, because unordered_map does
	// not move its elements when it grows.
	for (AActor* Actor : Actors)
	{
		if (FActorChannel* Channel = EnsureChannel(Client, Actor, false)) { Relevant.emplace_back(Channel, Actor); }
	}
	for (auto& [Channel, Actor] : Relevant) { ReplicateChannel(Client, *Channel, Actor); }
	// Actors destroyed on the server, or no longer relevant, leave the client.
	std::vector<uint32> Closing;
	// Ids are gathered first because CloseChannel erases from Client.Channels, which would
	// invalidate the iterator of this loop.
	for (const auto& [NetGUID, Channel] : Client.Channels)
	{
		const AActor* Actor = Cast<AActor>(Channel.Actor.Get());
		if (!IsRelevant(Actor, Client.Connection)) { Closing.push_back(NetGUID); }
	}
	for (uint32 NetGUID : Closing) { CloseChannel(Client, NetGUID); }
}

void UNetDriver::TickFlush(float DeltaSeconds)
{
	if (!bIsServer || !World) { return; }
	FScopedMachine Machine(World);
	for (FClientConnectionState& Client : State->Clients)
	{
		if (!Client.bClosed) { State->ReplicateToClient(Client); }
	}
}

void FNetDriverState::SendRemoteCall(UNetConnection* To, uint32 NetGUID, UFunction* Function, void* Parms,
	const std::unordered_map<uint32, FActorChannel>* Channels)
{
	FNetObjectArchive Archive(GUIDs, Channels);
	// The name leads the message because the receiver needs the function before it can tell which
	// parameters follow.
	FString FunctionName = Function->GetName();
	Archive.SerializeString(FunctionName);
	for (UProperty* Property : Function->GetOwnProperties())
	{
		if (IsSentParameter(Property)) { Property->NetSerializeItem(Archive, Property->ContainerPtrToValuePtr(Parms)); }
	}
	Send(To, FNetMessage{ENetMessageType::RemoteCall, NetGUID, std::move(Archive.GetBytes()), nullptr}, *this);
}

void UNetDriver::ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parms)
{
	if (!IsValid(Actor) || !Function) { return; }
	if (!bIsServer)
	{
		// Only actors the server sent have an id it knows.
		const uint32 NetGUID = State->GUIDs.FindGUID(Actor);
		// The null channel map means references are not limited to one connection's channels. A
		// call on an actor without an id is dropped.
		if (NetGUID && ServerConnection) { State->SendRemoteCall(ServerConnection, NetGUID, Function, Parms, nullptr); }
		return;
	}
	const bool bMulticast = Function->HasAnyFunctionFlags(FUNC_NetMulticast);
	const UNetConnection* Owner = Actor->GetNetConnection();
	for (FClientConnectionState& Client : State->Clients)
	{
		// A multicast goes to every open client for which the actor is relevant. Any other call
		// goes to the owning connection alone, so for an actor without one it reaches nobody.
		if (Client.bClosed || (!bMulticast && Client.Connection != Owner)) { continue; }
		// A client that has not been sent the actor yet gets it first.
		FActorChannel* Channel = State->EnsureChannel(Client, Actor);
		if (Channel) { State->SendRemoteCall(Client.Connection, Channel->NetGUID, Function, Parms, &Client.Channels); }
	}
}

void UNetDriver::TickDispatch(float DeltaSeconds)
{
	if (!World || World->IsTearingDown()) { return; }
	FScopedMachine Machine(World);
	State->Dispatch();
}

void FNetDriverState::Dispatch()
{
	std::vector<FNetMessage> Messages;
	// The batch is taken out before any handler runs. Handlers can run game code, and whatever is
	// added to Incoming meanwhile waits for the next Dispatch instead of disturbing this loop.
	Messages.swap(Incoming);
	for (const FNetMessage& Message : Messages)
	{
		switch (Message.Type)
		{
		case ENetMessageType::OpenChannel:
			ReceiveOpenChannel(Message);
			break;
		case ENetMessageType::UpdateActor:
			ReceiveUpdate(Message);
			break;
		case ENetMessageType::CloseChannel:
			// An actor opened earlier in the same batch is finished, and its notifications run,
			// before it is closed.
			FinishPendingActors();
			ReceiveClose(Message);
			break;
		case ENetMessageType::RemoteCall:
			// The call must find an actor that has finished spawning and whose notifications have
			// run, as it would had the messages come in separate batches.
			FinishPendingActors();
			ReceiveRemoteCall(Message);
			break;
		}
	}
	FinishPendingActors();
}

void FNetDriverState::ReceiveOpenChannel(const FNetMessage& Message)
{
	UWorld* World = Driver.GetWorld();
	// A second open for an id that still resolves is ignored, so no duplicate is spawned. If the
	// earlier object has died, its id no longer resolves and the open goes ahead.
	if (Driver.IsServer() || GUIDs.FindObject(Message.NetGUID)) { return; }
	FNetObjectArchive Archive(GUIDs, World, Message.Bytes);
	FString ClassPath;
	FString Name;
	uint8 bMapActor = 0;
	uint8 bConnectionController = 0;
	uint8 Role = ROLE_SimulatedProxy;
	FVector Location;
	FRotator Rotation;
	Archive.SerializeString(ClassPath);
	Archive.SerializeString(Name);
	Archive.Serialize(&bMapActor, 1);
	Archive.Serialize(&bConnectionController, 1);
	Archive.Serialize(&Role, 1);
	Archive.Serialize(&Location, sizeof(FVector));
	Archive.Serialize(&Rotation, sizeof(FRotator));
	// Authority ranks above the autonomous role, so a message claiming it is refused here, before
	// anything is spawned.
	if (Archive.IsError() || Role > ROLE_AutonomousProxy) { return; }

	AActor* Actor = nullptr;
	if (bMapActor)
	{
		// When the level has no actor of that name, no id is assigned, and later updates for the
		// id find nothing and are ignored.
		Actor = Cast<AActor>(StaticFindObject(AActor::StaticClass(), World->PersistentLevel, Name));
	}
	else
	{
		UClass* Class = Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, ClassPath));
		FActorSpawnParameters SpawnInfo;
		SpawnInfo.Name = FName(*Name);
		// Construction is held back so that the updates behind this message in the batch can fill
		// in members first; FinishPendingActors completes it.
		SpawnInfo.bDeferConstruction = true;
		SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		const FTransform Transform(Rotation, Location);
		Actor = World->SpawnActor(Class, &Transform, SpawnInfo);
		if (Actor) { PendingSpawns.Add(Actor); }
	}
	if (!Actor) { return; }
	// From here on, updates, calls and references carrying this id resolve to the actor.
	GUIDs.Assign(Actor, Message.NetGUID);
	// Roles are seen from this machine: the role sent is the one the actor plays here, while the
	// other end, the server, has authority.
	Actor->Role = static_cast<ENetRole>(Role);
	Actor->RemoteRole = ROLE_Authority;
	if (bConnectionController)
	{
		APlayerController* Controller = Cast<APlayerController>(Actor);
		UGameInstance* GameInstance = World->GetGameInstance();
		ULocalPlayer* LocalPlayer = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
		if (Controller && LocalPlayer) { Controller->SetPlayer(LocalPlayer); }
	}
}

void FNetDriverState::ReceiveUpdate(const FNetMessage& Message)
{
	AActor* Actor = Cast<AActor>(GUIDs.FindObject(Message.NetGUID));
	if (Driver.IsServer() || !IsValid(Actor)) { return; }
	FNetObjectArchive Archive(GUIDs, Driver.GetWorld(), Message.Bytes);
	uint8 RoleField = RoleUnchanged;
	uint8 Flags = 0;
	FVector Location;
	FRotator Rotation;
	Archive.Serialize(&RoleField, 1);
	Archive.Serialize(&Flags, 1);
	if (Flags & MovementFlag)
	{
		Archive.Serialize(&Location, sizeof(FVector));
		Archive.Serialize(&Rotation, sizeof(FRotator));
	}
	// Values are read into separate storage, so an error in the fifth member cannot leave the
	// first four already changed on the actor.
	const std::vector<std::unique_ptr<FReceivedValue>> Received = ReadChangedMembers(Archive, Actor->GetClass()->GetReplicatedProperties());
	// A message that does not read whole changes nothing.
	if (Archive.IsError()) { return; }

	// RoleUnchanged, like any value other than the two proxy roles, leaves the role alone. This
	// comes before the movement test, so an update that turns the actor into a simulated one also
	// moves it.
	if (RoleField == ROLE_SimulatedProxy || RoleField == ROLE_AutonomousProxy) { Actor->Role = static_cast<ENetRole>(RoleField); }
	// The owning client moves its own actors itself.
	if ((Flags & MovementFlag) && Actor->GetLocalRole() == ROLE_SimulatedProxy) { Actor->SetActorLocationAndRotation(Location, Rotation); }
	for (const std::unique_ptr<FReceivedValue>& Value : Received)
	{
		UProperty* Property = Value->GetProperty();
		Property->CopyValue(Property->ContainerPtrToValuePtr(Actor), Value->Get());
		// Notifications are queued, not run, so they see all members of this update in place.
		// Whether the value differs from the client's old one is not checked.
		if (Property->HasAnyPropertyFlags(CPF_RepNotify)) { PendingNotifies.emplace_back(FWeakObjectPtr(Actor), Property); }
	}
}

void FNetDriverState::FinishPendingActors()
{
	TArray<AActor*> Spawned;
	// Both queues are swapped out before use, because finishing an actor or running a notification
	// can call game code that adds to them.
	std::swap(Spawned, PendingSpawns);
	for (AActor* Actor : Spawned)
	{
		if (IsValid(Actor)) { Actor->FinishSpawning(Actor->GetActorTransform()); }
	}
	std::vector<std::pair<FWeakObjectPtr, UProperty*>> Notifies;
	Notifies.swap(PendingNotifies);
	for (auto& [WeakActor, Property] : Notifies)
	{
		// An earlier notification may have destroyed this actor, which the weak pointer detects.
		UObject* Actor = WeakActor.Get();
		if (!Actor) { continue; }
		UFunction* Function = FindRepNotify(Actor, Property);
		if (!Function) { continue; }
		// A notification that takes parameters receives their defaults, not the previous value of
		// the member.
		FParmsBlock Parms(Function);
		Actor->ProcessEvent(Function, Parms.Get());
	}
}

void FNetDriverState::ReceiveClose(const FNetMessage& Message)
{
	// Channels are the server's to close; a client's close would make the
	// server forget the actor and send it to everyone a second time.
	if (Driver.IsServer()) { return; }
	// The actor has to be looked up before Remove, which takes away the id it is found by.
	AActor* Actor = Cast<AActor>(GUIDs.FindObject(Message.NetGUID));
	GUIDs.Remove(Message.NetGUID);
	if (IsValid(Actor)) { Driver.GetWorld()->DestroyActor(Actor, true); }
}

void FNetDriverState::ReceiveRemoteCall(const FNetMessage& Message)
{
	UObject* Target = GUIDs.FindObject(Message.NetGUID);
	AActor* Actor = Cast<AActor>(Target);
	if (!IsValid(Actor)) { return; }
	// A call that arrives after its sender left is not run: the actor may
	// still lead to the closed connection and pass for owned.
	if (Driver.IsServer() && (!Message.From || Message.From->bClosed)) { return; }
	FNetObjectArchive Archive(GUIDs, Driver.GetWorld(), Message.Bytes);
	FString FunctionName;
	Archive.SerializeString(FunctionName);
	UFunction* Function = Archive.IsError() ? nullptr : Actor->FindFunction(FName(*FunctionName));
	// The name comes from the other machine, so only functions marked for network use can be run
	// this way.
	if (!Function || !Function->HasAnyFunctionFlags(FUNC_Net)) { return; }
	if (Driver.IsServer())
	{
		// A server call counts only from the client that owns the actor.
		if (!Function->HasAnyFunctionFlags(FUNC_NetServer) || Actor->GetNetConnection() != Message.From) { return; }
	}
	else if (Function->HasAnyFunctionFlags(FUNC_NetServer))
	{
		// A client never runs a server function on request, just as a server runs nothing but
		// server functions.
		return;
	}
	FParmsBlock Parms(Function);
	for (UProperty* Property : Function->GetOwnProperties())
	{
		if (!IsSentParameter(Property)) { continue; }
		void* Value = Property->ContainerPtrToValuePtr(Parms.Get());
		Property->NetSerializeItem(Archive, Value);
		SanitizeObjectReferences(Property, Value);
	}
	// The function runs only if all its parameters were read. On either path the block destroys
	// the values.
	if (Archive.IsError()) { return; }
	Actor->ProcessEvent(Function, Parms.Get());
}
