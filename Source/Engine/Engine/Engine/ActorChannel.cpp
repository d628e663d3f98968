#include "Engine/ActorChannel.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Net/NetGUIDCache.h"
#include "Net/NetLog.h"
#include "Net/RepLayout.h"
#include "Private/Net/ActorMessageFlags.h"
#include "Private/Net/NetBytes.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/NetValueKey.h"
#include "Private/Net/RepStateBlock.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <memory>
#include <new>

namespace
{
	// The pseudo rep index that stands for the actor's role in an update.
	constexpr uint16 RoleRepIndex = 0xFFFF;

	TArray<uint8> SerializeValue(const FRepLayoutCmd& Cmd, const UObject* Object, INetObjectResolver& Resolver)
	{
		FNetPacketWriter Writer;
		UE::Net::WriteNetValue(Cmd.Property, Cmd.GetValue(Object), Writer, Resolver);
		return MoveTemp(Writer.Bytes);
	}

	// What the plain values (FRepLayoutCmd::PlainOffset) of a class default object serialize to,
	// kept for the process: every channel that opens an object of the class starts its shadow
	// there, and a plain value's bytes follow from the value alone. Each is serialized again only
	// when the default it was made from changed.
	class FArchetypeBytes
	{
	public:
		static const TArray<uint8>& Get(const FRepLayout& Layout, int32 Index, const UObject* Archetype, INetObjectResolver& Resolver)
		{
			static TMap<const UObject*, FEntry> Entries;
			FEntry& Entry = Entries.FindOrAdd(Archetype);
			if (Entry.Bytes.Num() != Layout.GetCmds().Num())
			{
				Entry.Bytes.SetNum(Layout.GetCmds().Num());
				Entry.bKnown.Init(false, Layout.GetCmds().Num());
				Entry.Plain.SetNumZeroed(Layout.GetPlainSize());
			}
			const FRepLayoutCmd& Cmd = Layout.GetCmds()[Index];
			const void* Value = Cmd.GetValue(Archetype);
			uint8* Kept = Entry.Plain.GetData() + Cmd.PlainOffset;
			const int32 Size = Cmd.Property->GetElementSize();
			if (!Entry.bKnown[Index] || std::memcmp(Kept, Value, static_cast<size_t>(Size)) != 0)
			{
				Entry.Bytes[Index] = SerializeValue(Cmd, Archetype, Resolver);
				std::memcpy(Kept, Value, static_cast<size_t>(Size));
				Entry.bKnown[Index] = true;
			}
			return Entry.Bytes[Index];
		}

	private:
		struct FEntry
		{
			TArray<TArray<uint8>> Bytes;
			TArray<bool> bKnown;
			TArray<uint8> Plain;
		};
	};
}

// The server's record of one object of the channel: the bytes last sent of each property.
struct UActorChannel::FShadow
{
	// What a command's byte in States says.
	enum EValueState : uint8
	{
		// Sent holds what the peer was last sent of it.
		SentValid = 1,
		// Its kept plain bytes (Plain) or key (Keys) are those it had when it last serialized to Sent.
		CompareValid = 2,
		Settled = SentValid | CompareValid,
	};

	// Made with its kept bytes (Plain) right behind it, as every frame's comparison reads both.
	static FShadow* Create(int32 PlainSize)
	{
		FShadow* Shadow = new (::operator new(sizeof(FShadow) + static_cast<size_t>(PlainSize))) FShadow();
		Shadow->Plain = reinterpret_cast<uint8*>(Shadow + 1);
		return Shadow;
	}
	static void Destroy(FShadow* Shadow)
	{
		Shadow->~FShadow();
		::operator delete(Shadow);
	}

	// First what the comparison reads every frame.
	// The object, resolved once by the replication pass that reads it (ReplicateActor).
	UObject* Live = nullptr;
	const FRepLayout* Layout = nullptr;
	// Bit I set when command I (I < 64) is not settled.
	uint64 UnsettledMask = ~uint64(0);
	// Plain values (FRepLayoutCmd::PlainOffset) as they were when last found to serialize to
	// Sent, and the keys of single references (FRepLayoutCmd::RefKeyOffset) and the other keys
	// of a fixed size (FRepLayoutCmd::KeyOffset): the layout's plain size of bytes behind this.
	uint8* Plain = nullptr;
	FWeakObjectPtr Object;
	// The reliable open of a subobject added after the actor's open; 0: opened with the actor.
	uint32 OpenSeq = 0;
	uint16 SubId = 0;
	// EValueState bits by rep index; written only through SetState, which keeps UnsettledMask.
	TArray<uint8> States;
	TArray<TArray<uint8>> Sent;
	// The other keys (FRepLayoutCmd::Key) as they were when last found to serialize to Sent.
	TArray<TArray<uint8>> Keys;

	void SetState(int32 Index, uint8 State)
	{
		States[Index] = State;
		if (Index < 64)
		{
			const uint64 Bit = uint64(1) << Index;
			UnsettledMask = State == Settled ? UnsettledMask & ~Bit : UnsettledMask | Bit;
		}
	}

	// A plain value of a run with the same bytes as when it last serialized to what was sent.
	FORCEINLINE bool IsPlainUnchanged(int32 Index, const FRepLayoutCmd& Cmd, const void* Value) const
	{
		return States[Index] == Settled && UE::Net::SameBytes(Plain + Cmd.PlainOffset, Value, Cmd.ValueSize);
	}

	// Whether every command of the step is settled.
	FORCEINLINE bool IsSettled(const FRepCheck& Check) const
	{
		if (Check.CmdMask != 0)
		{
			return (UnsettledMask & Check.CmdMask) == 0;
		}
		const uint8* State = States.GetData() + Check.Index;
		for (int32 Index = 0; Index < FMath::Max<int32>(Check.NumPlain, 1); ++Index)
		{
			if (State[Index] != Settled)
			{
				return false;
			}
		}
		return true;
	}

	// Whether the step's values are those they were when they last serialized to what was sent:
	// a run compared as one block, a reference by its kept key, another value by its key.
	FORCEINLINE bool IsCheckUnchanged(const FRepCheck& Check, const uint8* Values, uint64 RefEpoch) const
	{
		if (!IsSettled(Check))
		{
			return false;
		}
		const uint8* Kept = Plain + Check.PlainOffset;
		if (Check.NumPlain > 0)
		{
			return UE::Net::SameBytes(Kept, Values + Check.ValueOffset, Check.Size);
		}
		if (Check.bReference)
		{
			return FNetRefKey::Matches(Kept, *reinterpret_cast<const UObject* const*>(Values + Check.ValueOffset), RefEpoch);
		}
		const FRepLayoutCmd& Cmd = Layout->GetCmds().GetData()[Check.Index];
		if (Cmd.KeyOffset != INDEX_NONE)
		{
			return Cmd.Key->MatchesFixed(Values + Check.ValueOffset, Kept, RefEpoch);
		}
		return Cmd.Key != nullptr && Cmd.Key->Matches(Cmd.GetValue(Live), Keys.GetData()[Check.Index], RefEpoch);
	}
};

// What one comparison of a channel's objects with what was sent shares: the resolver, the
// references' epoch, and the buffer every value is written into to be compared, so that most
// values, unchanged, are copied nowhere.
struct UActorChannel::FCollectPass
{
	FCollectPass(FNetGUIDCache& InResolver, const FReplicationFlags& Flags)
		: Resolver(InResolver), RefEpoch(FNetValueKey::MakeRefEpoch(InResolver)), FlagsIndex(FRepLayout::FlagsIndex(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated))
	{
	}

	FNetGUIDCache& Resolver;
	const uint64 RefEpoch;
	// Which of a layout's lists of checks the connection's flags select (FRepLayout::GetChecks).
	const int32 FlagsIndex;
	FNetPacketWriter Writer;
	// Where a key of a fixed size is written before it is kept in its shadow's plain bytes.
	TArray<uint8> KeyBytes;
};

UActorChannel::UActorChannel(UNetConnection* InConnection, uint32 InNetId, AActor* InActor)
	: Connection(InConnection), NetId(InNetId), Actor(InActor)
{
}

UActorChannel::~UActorChannel()
{
	for (FShadow* Shadow : Shadows)
	{
		FShadow::Destroy(Shadow);
	}
}

AActor* UActorChannel::GetActor() const
{
	return Actor.Get();
}

bool UActorChannel::IsOpenAcked() const
{
	return OpenSeq != 0 && Connection->IsReliableDelivered(OpenSeq);
}

FReplicationFlags UActorChannel::MakeReplicationFlags() const
{
	FReplicationFlags Flags;
	const AActor* Owner = GetActor();
	if (Owner == nullptr)
	{
		return Flags;
	}
	Flags.bNetOwner = Owner->GetNetConnection() == Connection;
	Flags.bNetSimulated = !(Flags.bNetOwner && Owner->GetRemoteRole() == ROLE_AutonomousProxy);
	Flags.bNetInitial = OpenSeq == 0;
	return Flags;
}

uint8 UActorChannel::GetClientRole(const FReplicationFlags& Flags) const
{
	return static_cast<uint8>(Flags.bNetSimulated ? ROLE_SimulatedProxy : ROLE_AutonomousProxy);
}

UActorChannel::FShadow& UActorChannel::AddShadow(UObject* Object, uint16 SubId)
{
	const FRepLayout& Layout = FRepLayout::Get(Object->GetClass());
	FShadow* Shadow = FShadow::Create(Layout.GetPlainSize());
	Shadow->Object = Object;
	Shadow->SubId = SubId;
	Shadow->Layout = &Layout;
	const TArray<FRepLayoutCmd>& Cmds = Shadow->Layout->GetCmds();
	Shadow->Live = Object;
	Shadow->Sent.SetNum(Cmds.Num());
	Shadow->States.SetNumZeroed(Cmds.Num());
	Shadow->Keys.SetNum(Cmds.Num());
	// The peer builds the same object from the same archetype, so only differences travel. A
	// plain value also starts as the archetype's bytes, so one still at its default is not even
	// serialized by the open.
	const UObject* Archetype = Object->GetArchetype();
	if (Archetype != nullptr && Archetype != Object && Archetype->GetClass() == Object->GetClass())
	{
		INetObjectResolver& Resolver = Connection->Driver->GetGuidCache();
		const bool bLasting = Archetype->HasAnyFlags(RF_ClassDefaultObject);
		for (int32 Index = 0; Index < Cmds.Num(); ++Index)
		{
			const FRepLayoutCmd& Cmd = Cmds[Index];
			if (!Cmd.bEnabled)
			{
				continue;
			}
			if (bLasting && Cmd.PlainOffset != INDEX_NONE)
			{
				Shadow->Sent[Index] = FArchetypeBytes::Get(*Shadow->Layout, Index, Archetype, Resolver);
				std::memcpy(Shadow->Plain + Cmd.PlainOffset, Cmd.GetValue(Archetype), static_cast<size_t>(Cmd.Property->GetElementSize()));
				Shadow->SetState(Index, FShadow::Settled);
			}
			else
			{
				Shadow->Sent[Index] = SerializeValue(Cmd, Archetype, Resolver);
				Shadow->SetState(Index, FShadow::SentValid);
			}
		}
	}
	Shadows.Add(Shadow);
	return *Shadow;
}

UActorChannel::FShadow* UActorChannel::FindShadow(uint16 SubId)
{
	for (FShadow* Shadow : Shadows)
	{
		if (Shadow->SubId == SubId)
		{
			return Shadow;
		}
	}
	return nullptr;
}

UActorChannel::FShadow* UActorChannel::FindShadow(const UObject* Object)
{
	for (FShadow* Shadow : Shadows)
	{
		if (Shadow->Object.Get(true) == Object)
		{
			return Shadow;
		}
	}
	return nullptr;
}

void UActorChannel::CollectChanges(FShadow& Shadow, FCollectPass& Pass, FNetPropertyNote* Note, FRepObjectState& OutState)
{
	OutState.SubId = Shadow.SubId;
	const UObject* Object = Shadow.Live;
	if (Object == nullptr)
	{
		return;
	}
	const uint8* Values = reinterpret_cast<const uint8*>(Object);
	for (const FRepCheck& Check : Shadow.Layout->GetChecks(Pass.FlagsIndex))
	{
		// Most steps, unchanged, end here: nothing of them to send.
		if (!Shadow.IsCheckUnchanged(Check, Values, Pass.RefEpoch))
		{
			CollectCheckValues(Shadow, Check, Pass, Note, OutState);
		}
	}
}

void UActorChannel::CollectCheckValues(FShadow& Shadow, const FRepCheck& Check, FCollectPass& Pass, FNetPropertyNote* Note, FRepObjectState& OutState)
{
	const UObject* Object = Shadow.Live;
	if (Check.NumPlain == 0)
	{
		// One value, which the step's check has compared already.
		const FRepLayoutCmd& Cmd = Shadow.Layout->GetCmds()[Check.Index];
		SendChangedValue(Shadow, Cmd, Check.Index, Cmd.GetValue(Object), Pass, Note, OutState);
		return;
	}
	const int32 End = Check.Index + FMath::Max<int32>(Check.NumPlain, 1);
	for (int32 Index = Check.Index; Index < End; ++Index)
	{
		const FRepLayoutCmd& Cmd = Shadow.Layout->GetCmds()[Index];
		if (!Shadow.IsPlainUnchanged(Index, Cmd, Cmd.GetValue(Object)))
		{
			SendChangedValue(Shadow, Cmd, Index, Cmd.GetValue(Object), Pass, Note, OutState);
		}
	}
}

void UActorChannel::SendChangedValue(FShadow& Shadow, const FRepLayoutCmd& Cmd, int32 Index, const void* Value, FCollectPass& Pass, FNetPropertyNote* Note, FRepObjectState& OutState)
{
	uint8* Plain = Cmd.PlainOffset != INDEX_NONE ? Shadow.Plain + Cmd.PlainOffset : nullptr;
	TArray<uint8>& Bytes = Pass.Writer.Bytes;
	Bytes.Reset();
	UE::Net::WriteNetValue(Cmd.Property, Value, Pass.Writer, Pass.Resolver);
	bool bCompareValid = false;
	if (Plain != nullptr)
	{
		std::memcpy(Plain, Value, Cmd.ValueSize);
		bCompareValid = true;
	}
	else if (Cmd.RefKeyOffset != INDEX_NONE)
	{
		FNetRefKey Key;
		bCompareValid = FNetRefKey::Make(*static_cast<const UObject* const*>(Value), Pass.RefEpoch, Key);
		std::memcpy(Shadow.Plain + Cmd.RefKeyOffset, &Key, sizeof(Key));
	}
	else if (Cmd.KeyOffset != INDEX_NONE)
	{
		bCompareValid = Cmd.Key->Store(Value, Pass.KeyBytes, Pass.RefEpoch) && Pass.KeyBytes.Num() == Cmd.Key->GetFixedSize();
		if (bCompareValid)
		{
			std::memcpy(Shadow.Plain + Cmd.KeyOffset, Pass.KeyBytes.GetData(), static_cast<size_t>(Pass.KeyBytes.Num()));
		}
	}
	else if (Cmd.Key != nullptr)
	{
		bCompareValid = Cmd.Key->Store(Value, Shadow.Keys[Index], Pass.RefEpoch);
	}
	const bool bSentValid = (Shadow.States[Index] & FShadow::SentValid) != 0;
	Shadow.SetState(Index, FShadow::SentValid | (bCompareValid ? FShadow::CompareValid : 0));
	TArray<uint8>& Sent = Shadow.Sent[Index];
	if (bSentValid && Sent.Num() == Bytes.Num() && (Sent.IsEmpty() || std::memcmp(Sent.GetData(), Bytes.GetData(), static_cast<size_t>(Sent.Num())) == 0))
	{
		return;
	}
	OutState.Properties.Add(FRepPropertyBytes{static_cast<uint16>(Index), Bytes});
	Sent = Bytes;
	if (Note != nullptr)
	{
		Note->Entries.Add(FNetPropertyNoteEntry{Shadow.SubId, static_cast<uint16>(Index)});
	}
}

void UActorChannel::ReplicateActor(bool bSendUpdates)
{
	AActor* Owner = GetActor();
	if (Owner == nullptr || Connection->IsClosed())
	{
		return;
	}
	if (Owner->IsReplicatingMovement())
	{
		Owner->GatherCurrentMovement();
	}
	FReplicationFlags Flags = MakeReplicationFlags();
	FOutBunch Bunch;
	Bunch.Owner = Owner;
	Owner->ReplicateSubobjects(this, &Bunch, &Flags);
	if (OpenSeq == 0)
	{
		OpenOnClient(Flags, Bunch.Subobjects);
		return;
	}
	if (!IsOpenAcked() || !bSendUpdates)
	{
		return;
	}
	Shadows[0]->Live = Owner;
	// Most frames an actor replicates the subobjects it did the frame before.
	if (!ResolveSameSubobjects(Bunch.Subobjects))
	{
		SyncSubobjects(Owner, Bunch.Subobjects);
	}
	SendUpdates(Flags);
}

void UActorChannel::OpenOnClient(const FReplicationFlags& Flags, const FSubobjectList& Subobjects)
{
	AActor* Owner = GetActor();
	FNetGUIDCache& Guids = Connection->Driver->GetGuidCache();
	// Ids first, so references among the actor and its subobjects travel in the open itself.
	TArray<uint16> SubIds;
	for (UObject* Subobject : Subobjects)
	{
		SubIds.Add(Guids.AssignSubobjectId(NetId, Subobject));
	}
	FCollectPass Pass(Guids, Flags);
	TArray<FRepObjectState> States;
	CollectChanges(AddShadow(Owner, 0), Pass, nullptr, States.AddDefaulted_GetRef());
	for (int32 Index = 0; Index < Subobjects.Num(); ++Index)
	{
		UObject* Subobject = Subobjects[Index];
		const uint16 SubId = SubIds[Index];
		if (SubId == 0 || FindShadow(SubId) != nullptr)
		{
			continue;
		}
		FRepObjectState State;
		CollectChanges(AddShadow(Subobject, SubId), Pass, nullptr, State);
		State.bOpen = true;
		State.ClassPath = FRepLayout::Get(Subobject->GetClass()).GetClassPath();
		State.Name = Subobject->GetPathName(Owner);
		States.Add(MoveTemp(State));
	}

	FNetPacketWriter Writer;
	Writer.WriteUInt32(NetId);
	Writer.WriteString(FRepLayout::Get(Owner->GetClass()).GetClassPath());
	Writer.WriteByte(GetClientRole(Flags));
	// An actor loaded with the map (or the level's world settings) is one the client has too: it
	// is named, so the client binds its own copy instead of spawning a second one. One of a
	// streamed level is named with its level's package.
	const bool bLoadedWithMap = Owner->IsNameStableForNetworking();
	const ULevel* Level = Owner->GetLevel();
	const UWorld* World = Owner->GetWorld();
	const bool bInStreamedLevel = bLoadedWithMap && Level != nullptr && World != nullptr && Level != World->PersistentLevel;
	using namespace UE::Net::ActorOpenFlags;
	Writer.WriteByte((Flags.bNetOwner ? OpenNetOwner : 0) | (bLoadedWithMap ? OpenLoadedWithMap : 0) | (bInStreamedLevel ? OpenInStreamedLevel : 0));
	if (bLoadedWithMap)
	{
		Writer.WriteString(Owner->GetName());
	}
	if (bInStreamedLevel)
	{
		Writer.WriteString(Level->GetOutermost()->GetName());
	}
	FVector Location = Owner->GetActorLocation();
	FRotator Rotation = Owner->GetActorRotation();
	Writer << Location.X << Location.Y << Location.Z << Rotation.Pitch << Rotation.Yaw << Rotation.Roll;
	UE::Net::WriteStateBlock(Writer, States);
	LastSentRole = GetClientRole(Flags);
	OpenSeq = Connection->SendReliable(ENetMessageKind::ActorOpen, MoveTemp(Writer.Bytes));
	if (OpenSeq == 0)
	{
		UE_LOG(LogNet, Error, TEXT("Could not open %s on the connection: its state does not fit in a message"), *Owner->GetName());
	}
}

bool UActorChannel::ResolveSameSubobjects(const FSubobjectList& Subobjects)
{
	if (Shadows.Num() != Subobjects.Num() + 1)
	{
		return false;
	}
	for (int32 Index = 0; Index < Subobjects.Num(); ++Index)
	{
		FShadow* Shadow = Shadows[Index + 1];
		Shadow->Live = Shadow->Object.Get();
		if (Shadow->Live == nullptr || Shadow->Live != Subobjects[Index])
		{
			return false;
		}
	}
	return true;
}

void UActorChannel::SyncSubobjects(AActor* Owner, const FSubobjectList& Subobjects)
{
	FNetGUIDCache& Guids = Connection->Driver->GetGuidCache();
	// The live objects of the shadows kept (past the actor's), each looked up once, not once per
	// subobject.
	TArray<const UObject*, TInlineAllocator<16>> Shadowed;
	for (int32 Index = Shadows.Num() - 1; Index > 0; --Index)
	{
		FShadow* Shadow = Shadows[Index];
		UObject* Object = Shadow->Object.Get();
		if (Object == nullptr || !Subobjects.Contains(Object))
		{
			FNetPacketWriter Writer;
			Writer.WriteUInt32(NetId);
			Writer.WriteUInt16(Shadow->SubId);
			Connection->SendReliable(ENetMessageKind::SubobjectClose, MoveTemp(Writer.Bytes));
			Shadows.RemoveAt(Index);
			FShadow::Destroy(Shadow);
		}
		else
		{
			Shadow->Live = Object;
			Shadowed.Add(Object);
		}
	}
	FReplicationFlags Flags = MakeReplicationFlags();
	Flags.bNetInitial = true;
	for (UObject* Subobject : Subobjects)
	{
		if (Shadowed.Contains(Subobject))
		{
			continue;
		}
		const uint16 SubId = Guids.AssignSubobjectId(NetId, Subobject);
		if (SubId == 0)
		{
			continue;
		}
		FShadow& Shadow = AddShadow(Subobject, SubId);
		Shadowed.Add(Subobject);
		FCollectPass Pass(Guids, Flags);
		TArray<FRepObjectState> States;
		CollectChanges(Shadow, Pass, nullptr, States.AddDefaulted_GetRef());
		States[0].bOpen = true;
		States[0].ClassPath = FRepLayout::Get(Subobject->GetClass()).GetClassPath();
		States[0].Name = Subobject->GetPathName(Owner);
		FNetPacketWriter Writer;
		Writer.WriteUInt32(NetId);
		UE::Net::WriteStateBlock(Writer, States);
		Shadow.OpenSeq = Connection->SendReliable(ENetMessageKind::SubobjectOpen, MoveTemp(Writer.Bytes));
	}
}

void UActorChannel::SendUpdates(const FReplicationFlags& Flags)
{
	FNetPropertyNote Note;
	Note.NetId = NetId;
	TArray<FRepObjectState> States;
	FCollectPass Pass(Connection->Driver->GetGuidCache(), Flags);
	FRepObjectState State;
	for (FShadow* Shadow : Shadows)
	{
		if (Shadow->OpenSeq != 0 && !Connection->IsReliableDelivered(Shadow->OpenSeq))
		{
			continue;
		}
		CollectChanges(*Shadow, Pass, &Note, State);
		if (!State.Properties.IsEmpty())
		{
			States.Add(MoveTemp(State));
			State = FRepObjectState();
		}
	}
	const uint8 Role = GetClientRole(Flags);
	if (States.IsEmpty() && Role == LastSentRole)
	{
		return;
	}
	if (Role != LastSentRole)
	{
		Note.Entries.Add(FNetPropertyNoteEntry{0, RoleRepIndex});
		LastSentRole = Role;
	}
	FNetPacketWriter Writer;
	Writer.WriteUInt32(NetId);
	Writer.WriteByte(Role);
	UE::Net::WriteStateBlock(Writer, States);
	if (!Connection->SendUnreliable(ENetMessageKind::ActorUpdate, MoveTemp(Writer.Bytes), MoveTemp(Note)))
	{
		UE_LOG(LogNet, Error, TEXT("An update of %s does not fit in a message"), *GetActor()->GetName());
	}
}

void UActorChannel::PropertiesLost(const FNetPropertyNote& Note)
{
	for (const FNetPropertyNoteEntry& Entry : Note.Entries)
	{
		if (Entry.SubId == 0 && Entry.RepIndex == RoleRepIndex)
		{
			LastSentRole = -1;
			continue;
		}
		FShadow* Shadow = FindShadow(Entry.SubId);
		if (Shadow != nullptr && Shadow->States.IsValidIndex(Entry.RepIndex))
		{
			Shadow->SetState(Entry.RepIndex, Shadow->States[Entry.RepIndex] & ~FShadow::SentValid);
		}
	}
	// Sent again at the next driver frame: waiting for the actor's next regular update would
	// leave the client with a stale value for up to a whole update period (seconds for a slow
	// actor, for good for one that only sends when forced).
	if (AActor* Owner = GetActor(); Owner != nullptr && Connection != nullptr && Connection->Driver != nullptr)
	{
		Connection->Driver->ForceNetUpdate(Owner);
	}
}

void UActorChannel::ForgetSentState()
{
	for (FShadow* Shadow : Shadows)
	{
		for (int32 Index = 0; Index < Shadow->States.Num(); ++Index)
		{
			Shadow->SetState(Index, Shadow->States[Index] & ~FShadow::SentValid);
		}
	}
}
