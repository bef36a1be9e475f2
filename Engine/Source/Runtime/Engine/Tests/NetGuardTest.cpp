/*
 * Tests how a net driver treats messages it should refuse. A fixture sets up a server, two clients
 * and one replicated actor with known values. Each case builds raw bytes with a small writer, and
 * the fixture queues them on the server's or client 0's driver as if they had come over that
 * connection. The next step of the match handles them. The tests then check that the actors kept
 * their values, or that a bad reference arrived as null, and the parameterised ones go on to send
 * an ordinary call or change over the same connection. Nothing queued takes effect before
 * Match.Step(), so checks must follow it.
 */
#include "NetGuardTestTypes.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineTestTypes.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Net/NetDriverState.h"
#include "TestMatchSettings.h"
#include "Tests/SimulatedMatch.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Messages that no well-behaved peer sends, written byte by byte in the
// wire format and handed straight to a driver's receiving side.
namespace
{
// These tags and limits repeat the format the driver reads. If the two drift apart, many cases
// would still be dropped, but no longer for the reason they are named after.
constexpr uint8 NoneTag = 0;
constexpr uint8 NetGUIDTag = 1;
constexpr uint8 PathTag = 2;
constexpr uint8 MapActorTag = 3;
// Goes in the role byte of an actor update when the update is not meant to change the role.
constexpr uint8 RoleUnchanged = 0xFF;
// Counted in characters, not bytes. The cases go one over, to 65537 characters or 131074 bytes.
constexpr int32 LongestText = 1 << 16;
constexpr int32 LongestArray = 1 << 20;

// Builds a message by appending raw bytes. Each call returns the same object, so a message reads
// left to right in the order of its bytes. Numbers go in with the byte order of the running
// machine and without padding between them.
class FWire
{
public:
	FWire& Byte(uint8 Value) { return Raw(&Value, 1); }
	FWire& Int32(int32 Value) { return Raw(&Value, sizeof(Value)); }
	FWire& UInt16(uint16 Value) { return Raw(&Value, sizeof(Value)); }
	FWire& UInt32(uint32 Value) { return Raw(&Value, sizeof(Value)); }
	// Writes the number of UTF-16 units as an int32, then the units with no terminator. u"Count"
	// becomes the number 5 and 10 bytes of characters, 14 bytes in all.
	FWire& Text(const std::u16string& Characters) { return TextOfLength(static_cast<int32>(Characters.size()), Characters); }
	// A length that need not match the characters that follow.
	FWire& TextOfLength(int32 Length, const std::u16string& Characters)
	{
		// Written unchecked, so negative and too large lengths reach the receiver just as given.
		Int32(Length);
		return Raw(Characters.data(), Characters.size() * sizeof(char16_t));
	}
	// The tag decides how the receiver reads what follows: a 4-byte id here, a length and
	// characters in the overload below.
	FWire& Reference(uint8 Tag, uint32 NetGUID) { return Byte(Tag).UInt32(NetGUID); }
	FWire& Reference(uint8 Tag, const std::u16string& Name) { return Byte(Tag).Text(Name); }
	// A location and a rotation, all zero. The temporary vector lives until the end of the full
	// expression, so its data is still valid while Raw copies it.
	FWire& Transform() { return Raw(std::vector<uint8>(sizeof(FVector) + sizeof(FRotator), 0).data(), sizeof(FVector) + sizeof(FRotator)); }
	FWire& Raw(const void* Data, size_t Size)
	{
		const uint8* Start = static_cast<const uint8*>(Data);
		Bytes.insert(Bytes.end(), Start, Start + Size);
		return *this;
	}
	// The last Count bytes cut off, as a message broken in transit.
	FWire& Cut(size_t Count)
	{
		// Count must not exceed the bytes written so far, since the unsigned subtraction would
		// wrap to a huge size.
		Bytes.resize(Bytes.size() - Count);
		return *this;
	}

	std::vector<uint8> Bytes;
};

// Finds the position of a member in the class's replicated list, which is how an update names it
// on the wire. Looking it up keeps the cases right when members are added or reordered.
int32 ReplicatedIndexOf(UClass* Class, const char16_t* Name)
{
	const TArray<UProperty*>& Properties = Class->GetReplicatedProperties();
	for (int32 Index = 0; Index < Properties.Num(); ++Index)
	{
		if (Properties[Index]->GetName().GetStdString() == Name) { return Index; }
	}
	// Records a failure without ending the test, so the 0 returned next only lets the caller
	// finish and the test still fails.
	ADD_FAILURE() << "no replicated member of that name";
	return 0;
}

UNetConnection* ConnectionOf(APlayerController* Controller)
{
	// Null for a missing controller, and also for one whose Player is not a net connection, such
	// as a local player.
	return Controller ? Cast<UNetConnection>(Controller->Player) : nullptr;
}
}

// A dedicated server with two clients and a guarded actor that client 0
// owns, with known values on every machine.
class NetGuardTest : public ::testing::Test
{
public:
	NetGuardTest() : Match(FSimulatedMatch::Dedicated, 2, TestMatchSettings()) {}

	void SetUp() override
	{
		// Ownership by client 0's controller is what makes the server accept this client's calls
		// on the actor, so the owner is set in the spawn parameters.
		FActorSpawnParameters SpawnInfo;
		SpawnInfo.Owner = Match.GetServerController(0);
		OnServer = Match.GetServer()->SpawnActor<ATestGuardedActor>(ATestGuardedActor::StaticClass(), SpawnInfo);
		// Set before the first step, so that the client's copy already holds 3 and "kept" when a
		// test begins. The checks for unchanged state compare against these two values.
		OnServer->Count = 3;
		OnServer->Label = FString(u"kept");
		Match.Step();
		OnOwner = Match.FindOnClient(0, OnServer);
		// A fatal failure in SetUp skips the test body, so the tests can use OnOwner without
		// checking it.
		ASSERT_NE(OnOwner, nullptr);
		// The client tests later check that this role is unchanged, so it has to be known to start
		// with.
		ASSERT_EQ(OnOwner->GetLocalRole(), ROLE_SimulatedProxy);
	}

	UNetDriver* ServerDriver() const { return Match.GetServer()->GetNetDriver(); }
	UNetDriver* OwnerDriver() const { return Match.GetClient(0)->GetNetDriver(); }
	// Ids are looked up in the driver that will receive the message, hence one helper for each
	// side.
	uint32 ServerId(const AActor* Actor) const { return ServerDriver()->GetNetGUID(Actor); }
	uint32 OwnerId(const AActor* Actor) const { return OwnerDriver()->GetNetGUID(Actor); }

	// As if client ClientIndex had sent it.
	void SendToServer(ENetMessageType Type, uint32 NetGUID, FWire Wire, int32 ClientIndex = 0)
	{
		// The connection stored in the message tells the driver who sent it. Choosing another
		// client's controller is therefore enough to make the same bytes come from a client that
		// does not own the actor.
		ServerDriver()->EnqueueMessage(FNetMessage{Type, NetGUID, std::move(Wire.Bytes), ConnectionOf(Match.GetServerController(ClientIndex))});
	}
	// As if the server had sent it to client 0.
	void SendToOwner(ENetMessageType Type, uint32 NetGUID, FWire Wire)
	{
		OwnerDriver()->EnqueueMessage(FNetMessage{Type, NetGUID, std::move(Wire.Bytes), OwnerDriver()->GetServerConnection()});
	}

	// Takes the first start without checking, so the match's map must contain at least one.
	FString PathOfServerStart() const { return Match.GetServer()->GetActorsOfClass(APlayerStart::StaticClass())[0]->GetPathName(); }
	APlayerStart* ServerStart() const { return Cast<APlayerStart>(Match.GetServer()->GetActorsOfClass(APlayerStart::StaticClass())[0]); }

	FSimulatedMatch Match;
	// Both point to actors that live in the worlds of Match. The fixture does not own them.
	ATestGuardedActor* OnServer = nullptr;
	ATestGuardedActor* OnOwner = nullptr;
};

// What a crafted server call must come to on the server.
enum class ECallOutcome
{
	Dropped,
	RunsWithNoneReceived,
	RunsWithTheMapStart,
};

struct FServerCallCase
{
	// Also becomes part of the test's name, so it must be unique in its suite and made of letters
	// and digits.
	const char* Label;
	ECallOutcome Outcome;
	// The message's sender (a client index), target id and bytes.
	std::function<void(NetGuardTest& Test, int32& OutSender, uint32& OutTarget, FWire& OutWire)> Build;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the object's
// bytes, so it has to stay in the same namespace as the type.
void PrintTo(const FServerCallCase& Case, std::ostream* Stream) { *Stream << Case.Label; }

class NetGuardServerCallTest : public NetGuardTest, public ::testing::WithParamInterface<FServerCallCase>
{
public:
	// The usual message: the guarded actor, from its owner.
	void Usual(int32& OutSender, uint32& OutTarget)
	{
		// Cases call this first and then change only what they are about, such as the sender.
		OutSender = 0;
		OutTarget = ServerId(OnServer);
	}
};

TEST_P(NetGuardServerCallTest, ServerRunsOnlyWellFormedCallsFromTheOwner)
{
	// A case that leaves these alone sends from client 0 to id 0, so Build has to set at least the
	// target.
	int32 Sender = 0;
	uint32 Target = 0;
	FWire Wire;
	// The bytes are built here and not in the list of cases, because ids and object paths exist
	// only once SetUp has started the match.
	GetParam().Build(*this, Sender, Target, Wire);
	SendToServer(ENetMessageType::RemoteCall, Target, std::move(Wire), Sender);
	Match.Step();

	const ECallOutcome Outcome = GetParam().Outcome;
	// Counts runs of whichever function the message named, so a call that ran but changed nothing
	// visible is noticed too.
	EXPECT_EQ(OnServer->Runs, Outcome == ECallOutcome::Dropped ? 0 : 1);
	// Holds for the cases that run as well, because none of them calls a function that sets Count.
	EXPECT_EQ(OnServer->Count, 3);
	EXPECT_EQ(OnServer->TakenStart, Outcome == ECallOutcome::RunsWithTheMapStart ? ServerStart() : nullptr);
	// For calls that run with a bad reference, these show that null arrived, while Runs has
	// already shown that the function was reached.
	EXPECT_EQ(OnServer->TakenStartClass, nullptr);
	EXPECT_EQ(OnServer->NumTakenFlags, 0);
	EXPECT_EQ(OnServer->NumTakenStarts, 0);
	EXPECT_EQ(OnServer->TakenTextLength, 0);
	EXPECT_EQ(OnOwner->Count, 3);

	// The connection still carries the owner's calls.
	OnOwner->ServerSetCount(7);
	// One step is enough for both directions: the call runs on the server, and the changed Count
	// replicates back to the owner.
	Match.Step();
	EXPECT_EQ(OnServer->Count, 7);
	EXPECT_EQ(OnOwner->Count, 7);
}

// The first case is well formed and proves that the bytes written here are in a layout the server
// accepts. Without it, a mistake in the layout would let the dropped cases pass for the wrong
// reason.
INSTANTIATE_TEST_SUITE_P(Messages, NetGuardServerCallTest,
	::testing::Values(
		FServerCallCase{"WellFormedMapStart", ECallOutcome::RunsWithTheMapStart,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The name is looked up in the receiving world, so the server must end up with its
				// own StartA, which the test compares with ServerStart().
				Wire.Text(u"ServerTakeStart").Reference(MapActorTag, u"StartA");
			}},
		FServerCallCase{"ActorTheSenderDoesNotOwn", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// Set after Usual, which would put it back to 0. The message is otherwise valid,
				// so only the ownership check can drop it.
				Sender = 1;
				Wire.Text(u"ServerSetCount").Int32(9);
			}},
		FServerCallCase{"UnknownActorId", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				// Sender keeps the 0 it was given by the test. Only the target is an id that leads
				// to no actor.
				Target = 999999;
				Wire.Text(u"ServerSetCount").Int32(9);
			}},
		FServerCallCase{"UnknownFunction", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The length matches the characters, so the text reads correctly and only the
				// lookup of the name fails.
				Wire.Text(u"ServerSetCountX").Int32(9);
			}},
		FServerCallCase{"NotARemoteCall", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// A reflected function that can be found by name but is not marked for the
				// network. Finding the name must not be enough to run it.
				Wire.Text(u"LocalSetCount").Int32(9);
			}},
		FServerCallCase{"ClientCallSentToTheServer", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// Client functions run on the owning client when the server calls them, so the
				// server must not run one on a client's request.
				Wire.Text(u"ClientSetCount").Int32(9);
			}},
		FServerCallCase{"MulticastSentByAClient", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				Wire.Text(u"MulticastSetCount").Int32(9);
			}},
		FServerCallCase{"TruncatedParameter", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// Leaves 2 of the 4 bytes of the parameter. Running with a partly read number
				// would show in both Runs and Count.
				Wire.Text(u"ServerSetCount").Int32(9).Cut(2);
			}},
		FServerCallCase{"TruncatedFunctionName", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// Promises 14 characters, the length of ServerSetCount, but only the 6 of "Server"
				// follow: 12 bytes where 28 are needed.
				Wire.TextOfLength(14, u"Server");
			}},
		FServerCallCase{"NegativeNameLength", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				Wire.TextOfLength(-1, u"ServerSetCount").Int32(9);
			}},
		FServerCallCase{"UnknownReferenceTag", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The known tags are 0 to 3. Four bytes follow, enough for an id, so the message
				// is refused for its tag and not for being short.
				Wire.Text(u"ServerTakeStart").Byte(9).UInt32(1);
			}},
		FServerCallCase{"OverlongMapActorName", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The 65537 characters are really there, so it is the limit that must stop the
				// message and not a lack of bytes.
				Wire.Text(u"ServerTakeStart").Reference(MapActorTag, std::u16string(LongestText + 1, u'S'));
			}},
		FServerCallCase{"ReferenceOfTheWrongClass", ECallOutcome::RunsWithNoneReceived,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The id leads to a live actor on the server, but a controller is not an
				// APlayerStart. The reference becomes null and the call still runs, unlike with
				// malformed bytes.
				Wire.Text(u"ServerTakeStart").Reference(NetGUIDTag, Test.ServerId(Test.Match.GetServerController(0)));
			}},
		FServerCallCase{"ClassOfTheWrongKind", ECallOutcome::RunsWithNoneReceived,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The path names a real class that does not derive from APlayerStart.
				Wire.Text(u"ServerTakeStartClass").Reference(PathTag, APlayerController::StaticClass()->GetPathName().GetStdString());
			}},
		FServerCallCase{"WrongClassInsideAnArray", ECallOutcome::RunsWithNoneReceived,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// One element, whose class is wrong. The function counts only elements that are
				// not null, so NumTakenStarts stays 0 although the array itself arrives.
				Wire.Text(u"ServerTakeStarts").Int32(1).Reference(NetGUIDTag, Test.ServerId(Test.Match.GetServerController(0)));
			}},
		FServerCallCase{"WrongClassInsideAStructure", ECallOutcome::RunsWithNoneReceived,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// Members follow in the order they are declared: 4 for Number, then the reference
				// for Start. The class check has to reach inside the structure.
				Wire.Text(u"ServerTakeHolder").Int32(4).Reference(NetGUIDTag, Test.ServerId(Test.Match.GetServerController(0)));
			}},
		FServerCallCase{"WrongClassInsideAMap", ECallOutcome::RunsWithNoneReceived,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// One entry: the key 4, then the reference as its value.
				Wire.Text(u"ServerTakeStartMap").Int32(1).Int32(4).Reference(NetGUIDTag, Test.ServerId(Test.Match.GetServerController(0)));
			}},
		FServerCallCase{"PathToAnObjectOfAnotherMachine", ECallOutcome::RunsWithNoneReceived,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// The simulated machines share one process, so this path can name an object that
				// exists but belongs to the client's world. The server must not hand it to its own
				// actor.
				const AActor* ClientStart = Test.Match.GetClient(0)->GetActorsOfClass(APlayerStart::StaticClass())[0];
				Wire.Text(u"ServerTakeStart").Reference(PathTag, ClientStart->GetPathName().GetStdString());
			}},
		FServerCallCase{"OversizedArrayCount", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				Wire.Text(u"ServerTakeFlags").Int32(LongestArray + 1);
				// Runs LongestArray + 1 times, so the 1048577 announced elements are all present
				// and only the limit can refuse them.
				for (int32 Index = 0; Index <= LongestArray; ++Index) { Wire.Byte(1); }
			}},
		FServerCallCase{"NegativeArrayCount", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				// Read as unsigned, -1 would be a huge count, so the sign has to be checked before
				// the count is used.
				Wire.Text(u"ServerTakeFlags").Int32(-1).Byte(1);
			}},
		FServerCallCase{"OverlongTextParameter", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				Wire.Text(u"ServerTakeText").Text(std::u16string(LongestText + 1, u't'));
			}},
		FServerCallCase{"NegativeTextLength", ECallOutcome::Dropped,
			[](NetGuardTest& Test, int32& Sender, uint32& Target, FWire& Wire) {
				static_cast<NetGuardServerCallTest&>(Test).Usual(Sender, Target);
				Wire.Text(u"ServerTakeText").TextOfLength(-2, u"tt");
			}}),
	[](const ::testing::TestParamInfo<FServerCallCase>& Info) { return std::string(Info.param.Label); });

// What the owning client must keep when the server's side of the link sends
// something it never would.
struct FClientMessageCase
{
	const char* Label;
	// Sends the whole message itself, unlike the server cases, because the type of message differs
	// from case to case.
	std::function<void(NetGuardTest& Test)> Send;
};

void PrintTo(const FClientMessageCase& Case, std::ostream* Stream) { *Stream << Case.Label; }

class NetGuardClientMessageTest : public NetGuardTest, public ::testing::WithParamInterface<FClientMessageCase>
{
public:
	// An update of the guarded actor: role and movement unchanged, then the
	// given number of changed members.
	static FWire Update(uint16 NumChanged) { return FWire().Byte(RoleUnchanged).Byte(0).UInt16(NumChanged); }
	// Indices travel as 16 bits, hence the narrowing.
	static uint16 IndexOf(const char16_t* Name) { return static_cast<uint16>(ReplicatedIndexOf(ATestGuardedActor::StaticClass(), Name)); }
	// Uses the id under which the client knows its own copy, so the message reaches the actor and
	// is judged by its contents.
	void SendUpdate(FWire Wire) { SendToOwner(ENetMessageType::UpdateActor, OwnerId(OnOwner), std::move(Wire)); }
	void SendCall(FWire Wire) { SendToOwner(ENetMessageType::RemoteCall, OwnerId(OnOwner), std::move(Wire)); }
};

TEST_P(NetGuardClientMessageTest, ClientKeepsItsStateAndItsLink)
{
	// Taken before the message is sent, so that an actor opened by mistake shows up as one more.
	const int32 ActorsBefore = Match.GetClient(0)->GetActors().Num();
	GetParam().Send(*this);
	Match.Step();

	// Several cases put a valid change ahead of the broken part. These values hold only if a
	// message is checked to its end before any of it is applied.
	EXPECT_EQ(OnOwner->Count, 3);
	EXPECT_EQ(OnOwner->Label.GetStdString(), u"kept");
	EXPECT_EQ(OnOwner->TargetStart, nullptr);
	EXPECT_EQ(OnOwner->Referenced, nullptr);
	EXPECT_EQ(OnOwner->Runs, 0);
	EXPECT_EQ(OnOwner->GetLocalRole(), ROLE_SimulatedProxy);
	EXPECT_EQ(Match.GetClient(0)->GetActors().Num(), ActorsBefore);

	// The link still carries the server's changes.
	OnServer->Count = 11;
	Match.Step();
	EXPECT_EQ(OnOwner->Count, 11);
}

// The last three cases are calls: a server function, a function not marked for the network, and a
// client function with its last byte missing. Each would raise Runs on the client if it ran.
INSTANTIATE_TEST_SUITE_P(Messages, NetGuardClientMessageTest,
	::testing::Values(
		FClientMessageCase{"OpenWithTheAuthorityRole",
			[](NetGuardTest& Test) {
				// Complete in its bytes, but it would give the client authority over an actor that
				// the server is supposed to control.
				Test.SendToOwner(ENetMessageType::OpenChannel, 777777,
					FWire().Text(ATestGuardedActor::StaticClass()->GetPathName().GetStdString()).Text(u"Intruder")
						.Byte(0).Byte(0).Byte(ROLE_Authority).Transform());
			}},
		FClientMessageCase{"TruncatedOpen",
			[](NetGuardTest& Test) {
				// The role is acceptable here. Only the last byte of the transform is missing, and
				// no half-made actor may remain.
				Test.SendToOwner(ENetMessageType::OpenChannel, 777777,
					FWire().Text(ATestGuardedActor::StaticClass()->GetPathName().GetStdString()).Text(u"Intruder")
						.Byte(0).Byte(0).Byte(ROLE_SimulatedProxy).Transform().Cut(1));
			}},
		FClientMessageCase{"MemberIndexOutOfRange",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// Two changes: Count to 9, which is valid, then index 60000, which is far past the
				// list. Count must still be 3 afterwards.
				Self.SendUpdate(NetGuardClientMessageTest::Update(2).UInt16(NetGuardClientMessageTest::IndexOf(u"Count")).Int32(9)
					.UInt16(60000).Int32(9));
			}},
		FClientMessageCase{"RoleAsAMember",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// Role is in the replicated list, so the index is in range, but an update carries
				// the role in its own leading byte. Accepting it as a member would make the
				// client's copy authoritative.
				Self.SendUpdate(NetGuardClientMessageTest::Update(1).UInt16(NetGuardClientMessageTest::IndexOf(u"Role")).Byte(ROLE_Authority));
			}},
		FClientMessageCase{"TruncatedMember",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// Label is complete and Count has only 2 of its 4 bytes. Label has to stay "kept"
				// although it could be read.
				Self.SendUpdate(NetGuardClientMessageTest::Update(2).UInt16(NetGuardClientMessageTest::IndexOf(u"Label")).Text(u"changed")
					.UInt16(NetGuardClientMessageTest::IndexOf(u"Count")).Int32(9).Cut(2));
			}},
		FClientMessageCase{"MoreMembersThanSent",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// Announces 65535 changes and carries one, so reading has to stop at the end of
				// the bytes and not at the announced number.
				Self.SendUpdate(NetGuardClientMessageTest::Update(65535).UInt16(NetGuardClientMessageTest::IndexOf(u"Count")).Int32(9));
			}},
		FClientMessageCase{"TruncatedMovement",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// The role byte is valid and comes first, then the mark for movement and a
				// transform lacking 3 bytes. The role must not change before the movement has been
				// read.
				Self.SendUpdate(FWire().Byte(ROLE_AutonomousProxy).Byte(1).Transform().Cut(3));
			}},
		FClientMessageCase{"MemberReferenceOfTheWrongClass",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				Self.SendUpdate(NetGuardClientMessageTest::Update(1).UInt16(NetGuardClientMessageTest::IndexOf(u"TargetStart"))
					.Reference(NetGUIDTag, Self.OwnerId(Self.Match.GetClientController(0))));
			}},
		FClientMessageCase{"MemberPathToAnObjectOfAnotherMachine",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// Referenced accepts any actor, so a start passes the class check. Only its
				// belonging to the server's world can rule it out.
				Self.SendUpdate(NetGuardClientMessageTest::Update(1).UInt16(NetGuardClientMessageTest::IndexOf(u"Referenced"))
					.Reference(PathTag, Self.PathOfServerStart().GetStdString()));
			}},
		FClientMessageCase{"MemberUnknownReferenceTag",
			[](NetGuardTest& Test) {
				auto& Self = static_cast<NetGuardClientMessageTest&>(Test);
				// A valid Count again comes first, followed by a reference with the unknown tag 7.
				Self.SendUpdate(NetGuardClientMessageTest::Update(2).UInt16(NetGuardClientMessageTest::IndexOf(u"Count")).Int32(9)
					.UInt16(NetGuardClientMessageTest::IndexOf(u"Referenced")).Byte(7).UInt32(1));
			}},
		FClientMessageCase{"ServerCallSentToAClient",
			[](NetGuardTest& Test) { static_cast<NetGuardClientMessageTest&>(Test).SendCall(FWire().Text(u"ServerSetCount").Int32(9)); }},
		FClientMessageCase{"NotARemoteCall",
			[](NetGuardTest& Test) { static_cast<NetGuardClientMessageTest&>(Test).SendCall(FWire().Text(u"LocalSetCount").Int32(9)); }},
		FClientMessageCase{"TruncatedClientCall",
			[](NetGuardTest& Test) { static_cast<NetGuardClientMessageTest&>(Test).SendCall(FWire().Text(u"ClientSetCount").Int32(9).Cut(1)); }}),
	[](const ::testing::TestParamInfo<FClientMessageCase>& Info) { return std::string(Info.param.Label); });

// Channels are the server's to open, update and close: the same messages
// from a client change nothing on the server, and every client keeps
// seeing exactly the server's players.
TEST_F(NetGuardTest, ServerIgnoresChannelControlFromClients)
{
	APlayerState* ServerPlayerState = Match.GetServerController(0)->PlayerState;
	ASSERT_NE(ServerPlayerState, nullptr);
	// Ids are noted before the messages, because a channel that was closed and opened again could
	// leave the actor intact under a new id.
	const uint32 PlayerStateId = ServerId(ServerPlayerState);
	const uint32 GuardedId = ServerId(OnServer);
	const int32 ServerActors = Match.GetServer()->GetActors().Num();

	// Client 0 tries to close the channel of its own player state, and client 1 that of an actor
	// it does not own. Neither owning the actor nor being connected gives that right.
	SendToServer(ENetMessageType::CloseChannel, PlayerStateId, FWire());
	SendToServer(ENetMessageType::CloseChannel, GuardedId, FWire(), 1);
	// Sent by the actor's owner, who may call server functions but may not write members directly.
	SendToServer(ENetMessageType::UpdateActor, GuardedId,
		FWire().Byte(RoleUnchanged).Byte(0).UInt16(1).UInt16(static_cast<uint16>(ReplicatedIndexOf(ATestGuardedActor::StaticClass(), u"Count"))).Int32(9));
	SendToServer(ENetMessageType::OpenChannel, 888888,
		FWire().Text(ATestGuardedActor::StaticClass()->GetPathName().GetStdString()).Text(u"Intruder").Byte(0).Byte(0).Byte(ROLE_SimulatedProxy).Transform());
	// Further frames let a wrong change on the server reach the clients before they are compared.
	Match.Step(3);

	EXPECT_EQ(ServerId(ServerPlayerState), PlayerStateId);
	EXPECT_EQ(ServerId(OnServer), GuardedId);
	EXPECT_EQ(OnServer->Count, 3);
	EXPECT_EQ(Match.GetServer()->GetActors().Num(), ServerActors);
	const int32 ServerPlayers = Match.GetServer()->GetGameState()->PlayerArray.Num();
	for (int32 Index = 0; Index < Match.NumClients(); ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Match.GetClient(Index)->GetGameState()->PlayerArray.Num(), ServerPlayers);
		EXPECT_EQ(Match.GetClient(Index)->GetActorsOfClass(APlayerState::StaticClass()).Num(), ServerPlayers);
		// Exactly one: a second would be the Intruder or a duplicate, and none would mean that the
		// channel was closed.
		EXPECT_EQ(Match.GetClient(Index)->GetActorsOfClass(ATestGuardedActor::StaticClass()).Num(), 1);
	}
}

// A client that leaves with its call still on the way: the call is not run,
// even though the actor it names still leads to the closed connection.
TEST_F(NetGuardTest, CallFromAConnectionClosedBeforeDispatchIsDropped)
{
	OnOwner->ServerSetCount(9);
	// Shows that the call is really waiting in the server's queue. Otherwise the checks at the end
	// would also pass if nothing had been sent.
	ASSERT_EQ(ServerDriver()->GetNumPendingMessages(), 1);
	// Has to come before the step, which would otherwise run the call while its sender is still
	// connected.
	Match.RemoveClient(0);
	Match.Step();
	EXPECT_EQ(OnServer->Runs, 0);
	EXPECT_EQ(OnServer->Count, 3);
}
