// What a client receives of the server's actors, and what the server accepts of a client's remote calls.
#include "Engine/NetDriver.h"

#include "Engine/ActorChannel.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogRateLimiter.h"
#include "Net/NetLog.h"
#include "Net/NetworkDelegates.h"
#include "Net/RepLayout.h"
#include "Private/Net/ActorMessageFlags.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/RepStateBlock.h"
#include "Private/Net/StatelessConnectHandler.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

using UE::Net::EActorCloseReason;
using namespace UE::Net::ActorOpenFlags;

namespace
{
	// Tells finite values apart by arithmetic alone: NaN is not equal to itself, and an infinity
	// minus itself gives NaN, which is not 0, so both fail. A plain 5.f passes both tests.
	bool IsFiniteValue(float Value)
	{
		return Value == Value && Value - Value == 0.f;
	}

	// The two proxy roles are the ones a message may give an actor. Another byte, ROLE_Authority
	// included, makes the open or update malformed, so the later cast to ENetRole gets a known
	// value.
	bool IsRemoteRole(uint8 Role)
	{
		return Role == ROLE_SimulatedProxy || Role == ROLE_AutonomousProxy;
	}

	// Null covers three cases alike: an unknown path, a class that is not an actor, and an
	// abstract class, which could not be spawned.
	UClass* FindActorClass(const FString& ClassPath)
	{
		UClass* Class = UE::Net::FindClassByPath(ClassPath);
		if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			return nullptr;
		}
		return Class;
	}
}

namespace
{
	// Why the server refused a connection's remote call: each kind is logged once a second per
	// connection, with the count of those held back, so a peer that floods them cannot flood the log.
	enum class ERefusedCall : uint8
	{
		NotAServerCall,
		NotItsActor,
		BadValue,
		// Sizes the limiter array in FEntry, so it has to stay last.
		Count
	};

	class FRefusedCallWarnings
	{
	public:
		// The reference points into Entries, and the next call may remove or add entries and so
		// move them: use it at once and do not store it.
		FLogRateLimiter& For(UNetConnection* Connection, ERefusedCall Kind)
		{
			// Entries of connections that no longer exist go first, which keeps the list from
			// growing as peers come and go.
			Entries.RemoveAll([](const FEntry& Entry) { return !Entry.Connection.IsValid(); });
			FEntry* Entry = Entries.FindByPredicate([Connection](const FEntry& Candidate) { return Candidate.Connection.Get() == Connection; });
			if (Entry == nullptr)
			{
				Entry = &Entries.AddDefaulted_GetRef();
				Entry->Connection = Connection;
			}
			return Entry->Kinds[static_cast<int32>(Kind)];
		}

	private:
		struct FEntry
		{
			// Weak, so that a warning entry does not keep a closed connection alive.
			TWeakObjectPtr<UNetConnection> Connection;
			FLogRateLimiter Kinds[static_cast<int32>(ERefusedCall::Count)];
		};
		TArray<FEntry> Entries;
	};
	FRefusedCallWarnings RefusedCallWarnings;

	// The client's own copy of an actor the map placed (or of the level's world settings): only of
	// that class, not run here and not bound to another id.
	// Level is the persistent one, or a streamed level the client's world shows.
	AActor* FindActorLoadedWithMap(const UWorld* World, const FNetGUIDCache& GuidCache, UClass* Class, const FString& Name, const ULevel* Level)
	{
		// The level is the outer of the search, so an actor of the same name in another level is
		// not taken by mistake.
		AActor* Found = Level != nullptr ? Cast<AActor>(StaticFindObject(Class, const_cast<ULevel*>(Level), *Name)) : nullptr;
		// The search may also return a subclass, hence the exact class test. An actor with
		// authority is run by this client, and a non-zero NetId means another channel already has
		// it.
		if (Found == nullptr || Found->GetClass() != Class || !Found->IsNameStableForNetworking() || !IsValid(Found) || Found->HasAuthority()
			|| GuidCache.FindRef(Found).NetId != 0)
		{
			return nullptr;
		}
		return Found;
	}

	// The streamed level of PackageName the client's world shows; null when it shows none.
	const ULevel* FindShownStreamedLevel(const UWorld* World, const FString& PackageName)
	{
		for (const ULevel* Level : World->GetLevels())
		{
			if (Level != nullptr && Level != World->PersistentLevel && Level->bIsVisible && Level->GetOutermost()->GetName() == PackageName)
			{
				return Level;
			}
		}
		return nullptr;
	}
}

// Reads and checks the whole message before it touches the world, then binds or spawns the actor,
// sets its roles, registers its id, opens the channel and applies the first state. Malformed
// stands for a broken message and Rejected for one that cannot be carried out; an open that is
// merely out of place is ignored and counts as Applied.
ENetApplyResult UNetDriver::ReceiveActorOpen(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const FString ClassPath = Reader.ReadString();
	const uint8 Role = Reader.ReadByte();
	const uint8 Flags = Reader.ReadByte();
	const bool bLoadedWithMap = (Flags & OpenLoadedWithMap) != 0;
	const bool bInStreamedLevel = (Flags & OpenInStreamedLevel) != 0;
	// The two strings are on the wire only when their flags are set. Reading them regardless, or
	// in the other order, would shift every field that follows.
	const FString MapActorName = bLoadedWithMap ? Reader.ReadString() : FString();
	const FString LevelPackage = bInStreamedLevel ? Reader.ReadString() : FString();
	FVector Location;
	FRotator Rotation;
	Reader << Location.X << Location.Y << Location.Z << Rotation.Pitch << Rotation.Yaw << Rotation.Roll;
	TArray<FRepObjectState> States;
	// Besides leftover bytes and a zero id, this refuses flags that contradict each other: a
	// streamed level needs the map flag and a package name, and the map flag needs an actor name.
	// The first state must have SubId 0, which is the actor itself, and may not be marked as an
	// opening one.
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0 || NetId == 0 || !IsRemoteRole(Role)
		|| Flags > (OpenNetOwner | OpenLoadedWithMap | OpenInStreamedLevel) || (bInStreamedLevel && (!bLoadedWithMap || LevelPackage.IsEmpty()))
		|| (bLoadedWithMap && MapActorName.IsEmpty()) || States.IsEmpty() || States[0].SubId != 0 || States[0].bOpen)
	{
		return ENetApplyResult::Malformed;
	}
	// NaN or infinity would otherwise go straight into the spawn transform.
	for (float Value : {Location.X, Location.Y, Location.Z, Rotation.Pitch, Rotation.Yaw, Rotation.Roll})
	{
		if (!IsFiniteValue(Value))
		{
			return ENetApplyResult::Malformed;
		}
	}
	// A second open for an id that has a channel changes nothing: the first actor and its state
	// stay.
	if (World == nullptr || Connection->FindChannel(NetId) != nullptr)
	{
		return ENetApplyResult::Applied;
	}
	UClass* Class = FindActorClass(ClassPath);
	if (Class == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Actor %u of unknown class %s dropped"), NetId, *ClassPath);
		return ENetApplyResult::Rejected;
	}
	const ULevel* MapLevel = bInStreamedLevel ? FindShownStreamedLevel(World, LevelPackage) : World->PersistentLevel;
	if (MapLevel == nullptr)
	{
		// The client hid the level after the server last heard it shown: the report that it is
		// hidden is on its way, and the server sends the actor again when the level is shown.
		UE_LOG(LogNet, Verbose, TEXT("Actor %u of %s not bound: level %s is not shown here"), NetId, *ClassPath, *LevelPackage);
		return ENetApplyResult::Applied;
	}
	AActor* Actor = bLoadedWithMap ? FindActorLoadedWithMap(World, GuidCache, Class, MapActorName, MapLevel) : nullptr;
	// Reached by actors the map did not place and by map actors without a usable local copy. The
	// sent location and rotation are used only here; a bound map copy is not moved by them.
	if (Actor == nullptr)
	{
		FActorSpawnParameters SpawnParameters;
		SpawnParameters.bRemoteOwned = true;
		SpawnParameters.bNoFail = true;
		// The server has already decided where the actor stands, so a local collision must not
		// stop the spawn.
		SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Actor = World->SpawnActor(Class, &Location, &Rotation, SpawnParameters);
	}
	if (Actor == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Actor %u of class %s could not be spawned"), NetId, *ClassPath);
		return ENetApplyResult::Rejected;
	}
	// The roles are set before the player, state and PostNetInit steps, so code run by those sees
	// a proxy whose authority is remote.
	Actor->SetRole(static_cast<ENetRole>(Role));
	Actor->SetRemoteRoleForBackwardsCompat(ROLE_Authority);
	// The id must be known before state is applied and references are retried. When the cache
	// refuses it, no channel exists yet, so the actor is destroyed right here.
	if (!GuidCache.RegisterActor(NetId, Actor))
	{
		Actor->Destroy(true);
		return ENetApplyResult::Malformed;
	}
	UActorChannel* Channel = Connection->AddChannel(NetId, Actor);
	APlayerController* PC = Cast<APlayerController>(Actor);
	// A controller that arrives without OpenNetOwner is not made this connection's player.
	if (PC != nullptr && (Flags & OpenNetOwner) != 0)
	{
		Connection->HandleClientPlayer(PC);
	}
	// Only Malformed is passed on. With another result the actor stays open and the message counts
	// as applied.
	const ENetApplyResult Result = Channel->ApplyState(States);
	if (Result == ENetApplyResult::Malformed)
	{
		return ENetApplyResult::Malformed;
	}
	// Tested again because the steps above can run game code that destroys the actor. PostNetInit
	// comes after ApplyState so that it sees the received values.
	if (IsValid(Actor))
	{
		Actor->PostNetInit();
		if (Actor == World->GetGameState())
		{
			UE_LOG(LogNet, Log, TEXT("Received the server's game state %s (%s)"), *Actor->GetName(), *Class->GetName());
		}
	}
	// Other channels may have been waiting for a reference to the actor that has just been
	// registered.
	RetryUnmapped(Connection);
	return ENetApplyResult::Applied;
}

// Changes the role first and then the state, so that whatever reacts to the new values sees the
// new role.
ENetApplyResult UNetDriver::ReceiveActorUpdate(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint8 Role = Reader.ReadByte();
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0 || !IsRemoteRole(Role))
	{
		return ENetApplyResult::Malformed;
	}
	// States that open a subobject belong to ReceiveSubobjectOpen. One of them spoils the whole
	// update, and since the check runs first nothing is half applied.
	for (const FRepObjectState& State : States)
	{
		if (State.bOpen)
		{
			return ENetApplyResult::Malformed;
		}
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	AActor* Actor = Channel ? Channel->GetActor() : nullptr;
	// An update for an actor already closed or destroyed here is dropped without an error.
	if (Actor == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	if (Actor->GetLocalRole() != Role)
	{
		Actor->SetRole(static_cast<ENetRole>(Role));
	}
	return Channel->ApplyState(States);
}

ENetApplyResult UNetDriver::ReceiveActorClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint8 Reason = Reader.ReadByte();
	// LevelHidden is the highest reason accepted; a reason added after it needs this bound raised.
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Reason > static_cast<uint8>(EActorCloseReason::LevelHidden))
	{
		return ENetApplyResult::Malformed;
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	if (Channel == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	// The actor is fetched before the channel is removed, as the channel is not to be used
	// afterwards.
	AActor* Actor = Channel->GetActor();
	Connection->RemoveChannel(NetId);
	// Dropping the id also matters for an actor that is kept: FindActorLoadedWithMap accepts only
	// copies without an id, so a later open can bind this one again.
	GuidCache.RemoveActor(NetId);
	// The client's own copy of an actor its map file placed stays with its level.
	const bool bKeep = Reason == static_cast<uint8>(EActorCloseReason::LevelHidden) && Actor != nullptr && Actor->IsNameStableForNetworking();
	// With LevelHidden a map-placed actor survives while a spawned one is destroyed. With another
	// reason both are destroyed.
	if (Actor != nullptr && !bKeep)
	{
		Actor->Destroy(true);
	}
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveSubobjectOpen(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	// The reverse of ReceiveActorUpdate: here each state must be an opening one, or nothing is
	// applied.
	for (const FRepObjectState& State : States)
	{
		if (!State.bOpen)
		{
			return ENetApplyResult::Malformed;
		}
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	if (Channel == nullptr || Channel->GetActor() == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	if (Channel->ApplyState(States) == ENetApplyResult::Malformed)
	{
		return ENetApplyResult::Malformed;
	}
	// References held by other objects may name the subobjects that have just been opened.
	RetryUnmapped(Connection);
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveSubobjectClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint16 SubId = Reader.ReadUInt16();
	// SubId 0 is the actor itself, which is closed by ReceiveActorClose instead.
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || SubId == 0)
	{
		return ENetApplyResult::Malformed;
	}
	if (UActorChannel* Channel = Connection->FindChannel(NetId))
	{
		Channel->RemoveSubobject(SubId);
	}
	return ENetApplyResult::Applied;
}

// Runs a call in stages: find the target, find the function by its index, check that this side
// accepts it from the peer, read the parameters, then invoke it. Nothing is invoked until the
// message has been read to its end.
ENetApplyResult UNetDriver::ReceiveRemoteCall(UNetConnection* Connection, FNetPacketReader& Reader)
{
	FNetObjectRef Ref;
	Ref.NetId = Reader.ReadUInt32();
	Ref.SubId = Reader.ReadUInt16();
	const uint16 FunctionIndex = Reader.ReadUInt16();
	if (Reader.IsError())
	{
		return ENetApplyResult::Malformed;
	}
	UObject* Target = GuidCache.FindObject(Ref);
	AActor* Actor = GuidCache.FindActor(Ref.NetId);
	// A call to an object unknown here or on its way out is dropped quietly, because the peer may
	// have sent it before it learned of that.
	if (Target == nullptr || Actor == nullptr || Actor->IsActorBeingDestroyed())
	{
		return ENetApplyResult::Applied;
	}
	// The index counts within the layout of the target's own class, so both sides must build the
	// same layout for that class.
	UFunction* Function = FRepLayout::Get(Target->GetClass()).FindRemoteFunction(FunctionIndex);
	if (Function == nullptr)
	{
		return ENetApplyResult::Malformed;
	}
	if (IsServer())
	{
		const bool bServerCall = Function->HasAnyFunctionFlags(FUNC_NetServer);
		// Ownership is tested on the actor even when the target is one of its subobjects. The
		// function must be a server call as well.
		if (!bServerCall || Actor->GetNetConnection() != Connection)
		{
			const ERefusedCall Kind = bServerCall ? ERefusedCall::NotItsActor : ERefusedCall::NotAServerCall;
			UE_LOG_RATE_LIMITED(RefusedCallWarnings.For(Connection, Kind), ElapsedTime, LogNet, TEXT("Refused call %s on %s from %s: %s"), *Function->GetName(),
				*Actor->GetName(), *Connection->LowLevelGetRemoteAddress(), bServerCall ? TEXT("the actor is not its own") : TEXT("not a server call"));
			return ENetApplyResult::Rejected;
		}
	}
	else if (!Function->HasAnyFunctionFlags(FUNC_NetClient | FUNC_NetMulticast))
	{
		UE_LOG(LogNet, Warning, TEXT("Refused call %s on %s: the server may not make it"), *Function->GetName(), *Actor->GetName());
		return ENetApplyResult::Rejected;
	}
	TArray<const FProperty*> Params;
	// A function whose parameters cannot be listed is refused before a byte of them is read.
	if (!UE::Net::GetRemoteCallParams(Function, Params))
	{
		return ENetApplyResult::Rejected;
	}
	FNetParmsBuffer Parms(Function);
	FNetReadContext Context(GuidCache);
	for (const FProperty* Param : Params)
	{
		// A fixed array parameter is sent as separate values: one declared with 3 elements is read
		// three times, in index order.
		for (int32 Element = 0; Element < Param->ArrayDim; ++Element)
		{
			if (!UE::Net::ReadNetValue(Param, Param->ContainerPtrToValuePtr<void>(Parms.Get(), Element), Reader, Context))
			{
				return ENetApplyResult::Malformed;
			}
		}
	}
	if (Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	// Looked at only after the full read, so a message with both a bad value and leftover bytes is
	// Malformed, not Rejected.
	if (Context.bRejected)
	{
		if (IsServer())
		{
			UE_LOG_RATE_LIMITED(RefusedCallWarnings.For(Connection, ERefusedCall::BadValue), ElapsedTime, LogNet,
				TEXT("Refused call %s on %s from %s: a parameter holds a value its type does not have"), *Function->GetName(), *Actor->GetName(),
				*Connection->LowLevelGetRemoteAddress());
		}
		return ENetApplyResult::Rejected;
	}
	// Discards a failure left by earlier code, so that the second call below reports this function
	// alone.
	RPC_ConsumeValidateFailure();
	{
		// Makes the sender known to GetRemoteCallSender while the function runs. The guard puts
		// the earlier value back at the end of the block, also when received calls nest.
		TGuardValue<FReceivedCall> RunningCall(ReceivedCall, FReceivedCall{Connection, Target, Function});
		Target->ProcessEvent(Function, Parms.Get());
	}
	if (RPC_ConsumeValidateFailure())
	{
		UE_LOG(LogNet, Warning, TEXT("%s failed validation of %s: closing the connection"), *Connection->LowLevelGetRemoteAddress(), *Function->GetName());
		return ENetApplyResult::Malformed;
	}
	return ENetApplyResult::Applied;
}

// Answers only while a received call runs, and only for the same target and function name. In a
// call made locally, or in another function called from the received one, the result is null.
UNetConnection* UNetDriver::GetRemoteCallSender(const UObject* Target, FName FunctionName) const
{
	const bool bThisCall = ReceivedCall.Function != nullptr && Target != nullptr && ReceivedCall.Target == Target && ReceivedCall.Function->GetFName() == FunctionName;
	return bThisCall ? ReceivedCall.Sender : nullptr;
}

// Finds the driver through the target's world, for callers that have no driver at hand; null when
// target, world or driver is missing.
UNetConnection* UNetDriver::FindRemoteCallSender(const UObject* Target, FName FunctionName)
{
	const UWorld* TargetWorld = Target != nullptr ? Target->GetWorld() : nullptr;
	const UNetDriver* Driver = TargetWorld != nullptr ? TargetWorld->GetNetDriver() : nullptr;
	return Driver != nullptr ? Driver->GetRemoteCallSender(Target, FunctionName) : nullptr;
}

void UNetDriver::RetryUnmapped(UNetConnection* Connection)
{
	// A copy: closing a channel removes it from the connection.
	TArray<UActorChannel*>& Channels = FrameChannels;
	// FrameChannels is a member that is refilled on each call, which saves allocating a list for
	// every open.
	Connection->GetChannels(Channels);
	for (UActorChannel* Channel : Channels)
	{
		if (Channel->HasUnmapped())
		{
			Channel->RetryUnmapped();
		}
	}
}
