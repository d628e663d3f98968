/*
 * Records what game code asks of the particle system and lets it be read back. Calls that pass
 * their checks are written to a bounded log through Log, while refused ones only raise
 * NumRejected. Tracked particles also keep live state in Slots, reached through FindLiveSlot,
 * which turns a handle into a slot and checks its generation. One-shots have no such state:
 * NumOneshots issues their serials, and GetOneshots rebuilds them from the log.
 */
#include "KZWParticleEventStream.h"

#include "Engine/World.h"
#include "KZWParticleWorldSubsystem.h"

namespace
{
	constexpr uint32 KZWHandleSlotMask = 0xFFFF;

	// The slot goes in the low 16 bits plus one, so slot 0 still gives a nonzero handle; the
	// generation fills the high bits. Slot 2 in generation 3 gives 0x00030003. FindLiveSlot takes
	// this apart and must change with it.
	uint32 MakeTrackedHandle(int32 SlotIndex, uint16 Generation)
	{
		return (uint32(Generation) << 16) | uint32(SlotIndex + 1);
	}
}

// The comparison is exact, with no tolerance, and includes the type: MakeFloat(0) and MakeInt(0)
// differ although their numbers match.
bool FKZWParticleArgValue::operator==(const FKZWParticleArgValue& Other) const
{
	return Type == Other.Type && Value == Other.Value && Int == Other.Int;
}

const FKZWParticleArgValue* FKZWRecordedOneshot::FindArg(FName ArgName) const
{
	// The latest value wins, as it would for the effect.
	for (int32 Index = Args.Num() - 1; Index >= 0; --Index)
	{
		if (Args[Index].Name == ArgName)
		{
			return &Args[Index].Value;
		}
	}
	return nullptr;
}

FKZWParticleEventStream::FKZWParticleEventStream()
	: CallLog(MaxLoggedCalls)
{
}

FKZWParticleEventStream* FKZWParticleEventStream::GetGlobal(const UObject* WorldContextObject)
{
	// The stream is a member of the subsystem, so the pointer is good only as long as that
	// subsystem.
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	UKZWParticleWorldSubsystem* Subsystem = World != nullptr ? World->GetSubsystem<UKZWParticleWorldSubsystem>() : nullptr;
	return Subsystem != nullptr ? &Subsystem->GetStream() : nullptr;
}

uint32 FKZWParticleEventStream::AllocTracked(const UObject* Owner)
{
	int32 SlotIndex = INDEX_NONE;
	if (FreeSlots.Num() > 0)
	{
		// Freed slots are reused first, the last freed before the others, so Slots grows only when
		// none is waiting.
		SlotIndex = FreeSlots.Pop(false);
	}
	else if (Slots.Num() < MaxTrackedParticles)
	{
		// The limit of 65,535 slots makes 65,534 the highest index, whose plus-one form still fits
		// the handle's low 16 bits.
		SlotIndex = Slots.AddDefaulted();
	}
	else
	{
		++NumRejected;
		return 0;
	}
	FTrackedSlot& Slot = Slots[SlotIndex];
	Slot.bLive = true;
	Slot.bSpawned = false;
	Slot.EffectName = NAME_None;
	Slot.Owner = Owner;
	// Reset keeps the array's allocation, so a reused slot can take its arguments without
	// allocating again.
	Slot.Args.Reset();
	Slot.NextArgIndex = 0;
	++NumLiveTracked;
	const uint32 Handle = MakeTrackedHandle(SlotIndex, Slot.Generation);
	Log(EKZWParticleStreamCallKind::AllocTracked, Handle, NAME_None);
	return Handle;
}

// Spawning again on a live handle replaces the effect name and keeps the arguments already set.
bool FKZWParticleEventStream::SpawnTracked(FName EffectName, uint32 Handle)
{
	FTrackedSlot* Slot = FindLiveSlot(Handle);
	if (Slot == nullptr || EffectName.IsNone())
	{
		++NumRejected;
		return false;
	}
	Slot->EffectName = EffectName;
	Slot->bSpawned = true;
	Log(EKZWParticleStreamCallKind::SpawnTracked, Handle, EffectName);
	return true;
}

uint32 FKZWParticleEventStream::SpawnTracked(FName EffectName, const UObject* Owner)
{
	// The name is checked before a handle is taken; otherwise a refused spawn would leave a live
	// slot that the caller has no handle to free.
	if (EffectName.IsNone())
	{
		++NumRejected;
		return 0;
	}
	const uint32 Handle = AllocTracked(Owner);
	if (Handle != 0)
	{
		SpawnTracked(EffectName, Handle);
	}
	return Handle;
}

void FKZWParticleEventStream::FreeTracked(uint32 Handle)
{
	FTrackedSlot* Slot = FindLiveSlot(Handle);
	if (Slot == nullptr)
	{
		++NumRejected;
		return;
	}
	Slot->bLive = false;
	Slot->bSpawned = false;
	Slot->Owner.Reset();
	Slot->Args.Reset();
	Slot->NextArgIndex = 0;
	// Raising the generation makes old copies of the handle fail in FindLiveSlot once the slot is
	// live again. It is 16 bits wide and wraps to 0 after 65,535.
	++Slot->Generation;
	FreeSlots.Add(int32(Handle & KZWHandleSlotMask) - 1);
	--NumLiveTracked;
	Log(EKZWParticleStreamCallKind::FreeTracked, Handle, NAME_None);
}

void FKZWParticleEventStream::SetTrackedArgSearching(uint32 Handle, FName ArgName, const FKZWParticleArgValue& Value)
{
	FTrackedSlot* Slot = FindLiveSlot(Handle);
	if (Slot == nullptr)
	{
		++NumRejected;
		return;
	}
	// From the hint round the list: an argument is stored once whichever way it is found.
	const int32 NumArgs = Slot->Args.Num();
	FKZWParticleArg* Args = Slot->Args.GetData();
	int32 Found = INDEX_NONE;
	// Walks each argument at most once, wrapping at the end. With A, B, C stored and the hint at
	// 1, setting A tries indices 1, 2, 0, stores at 0 and moves the hint to 1.
	for (int32 Step = 0, Index = Slot->NextArgIndex < NumArgs ? Slot->NextArgIndex : 0; Step < NumArgs; ++Step, Index = Index + 1 < NumArgs ? Index + 1 : 0)
	{
		if (Args[Index].Name == ArgName)
		{
			Found = Index;
			break;
		}
	}
	if (Found == INDEX_NONE)
	{
		// Add may move the array, so the Args pointer taken above must not be used after it.
		Found = Slot->Args.Add(FKZWParticleArg{ArgName, Value});
	}
	else
	{
		Args[Found].Value = Value;
	}
	Slot->NextArgIndex = Found + 1 < Slot->Args.Num() ? Found + 1 : 0;
	if (bLogTrackedArgs)
	{
		Log(EKZWParticleStreamCallKind::TrackedArg, Handle, ArgName, Value);
	}
}

uint32 FKZWParticleEventStream::SpawnOneshot(FName EffectName)
{
	return SpawnOneshot(EffectName, FVector::ZeroVector);
}

uint32 FKZWParticleEventStream::SpawnOneshot(FName EffectName, const FVector& Location)
{
	if (EffectName.IsNone())
	{
		++NumRejected;
		return 0;
	}
	++NumOneshots;
	// The location travels as the entry's value, where GetOneshots picks it up again.
	Log(EKZWParticleStreamCallKind::SpawnOneshot, NumOneshots, EffectName, FKZWParticleArgValue::MakeVector(Location));
	return NumOneshots;
}

void FKZWParticleEventStream::SetSpawnOneshotArg(FName ArgName, float Value)
{
	SetLatestOneshotArg(ArgName, FKZWParticleArgValue::MakeFloat(Value));
}

void FKZWParticleEventStream::SetSpawnOneshotArg(FName ArgName, int32 Value)
{
	SetLatestOneshotArg(ArgName, FKZWParticleArgValue::MakeInt(Value));
}

void FKZWParticleEventStream::SetSpawnOneshotArg(FName ArgName, const FVector& Value)
{
	SetLatestOneshotArg(ArgName, FKZWParticleArgValue::MakeVector(Value));
}

void FKZWParticleEventStream::SetSpawnOneshotArg(FName ArgName, const FVector4& Value)
{
	SetLatestOneshotArg(ArgName, FKZWParticleArgValue::MakeVector4(Value));
}

void FKZWParticleEventStream::SetLatestOneshotArg(FName ArgName, const FKZWParticleArgValue& Value)
{
	// Before the first spawn the count is 0, which SetOneshotArg refuses.
	SetOneshotArg(NumOneshots, ArgName, Value);
}

void FKZWParticleEventStream::SetOneshotArg(uint32 Serial, FName ArgName, const FKZWParticleArgValue& Value)
{
	// Only the counter is consulted, not the log: after three spawns serials 1 to 3 are accepted,
	// even if their spawn entries have since dropped out.
	if (Serial == 0 || Serial > NumOneshots)
	{
		++NumRejected;
		return;
	}
	Log(EKZWParticleStreamCallKind::OneshotArg, Serial, ArgName, Value);
}

void FKZWParticleEventStream::SetExternalVarArg(FName VarName, const FKZWParticleArgValue& Value)
{
	// Add overwrites the value under an existing name, so the map holds the latest one while the
	// log keeps the successive settings. Id is 0 because no particle is involved.
	ExternalVars.Add(VarName, Value);
	Log(EKZWParticleStreamCallKind::ExternalVar, 0, VarName, Value);
}

void FKZWParticleEventStream::SetGlobalVar(FName VarName, const FKZWParticleArgValue& Value)
{
	GlobalVars.Add(VarName, Value);
	Log(EKZWParticleStreamCallKind::GlobalVar, 0, VarName, Value);
}

void FKZWParticleEventStream::ProcessFrame()
{
	++NumProcessedFrames;
	// The entry marks a frame boundary: calls logged since the previous one belong to this frame.
	Log(EKZWParticleStreamCallKind::ProcessFrame, 0, NAME_None);
}

bool FKZWParticleEventStream::IsTrackedHandleLive(uint32 Handle) const
{
	return FindLiveSlot(Handle) != nullptr;
}

bool FKZWParticleEventStream::IsTrackedSpawned(uint32 Handle) const
{
	const FTrackedSlot* Slot = FindLiveSlot(Handle);
	return Slot != nullptr && Slot->bSpawned;
}

FName FKZWParticleEventStream::GetTrackedEffectName(uint32 Handle) const
{
	const FTrackedSlot* Slot = FindLiveSlot(Handle);
	return Slot != nullptr ? Slot->EffectName : NAME_None;
}

const UObject* FKZWParticleEventStream::GetTrackedOwner(uint32 Handle) const
{
	const FTrackedSlot* Slot = FindLiveSlot(Handle);
	// The owner is held weakly, so null can also mean that it was destroyed while the handle is
	// still live.
	return Slot != nullptr ? Slot->Owner.Get() : nullptr;
}

// The result points into the slot's own storage; read it before changing the particle's arguments
// or freeing it.
const FKZWParticleArgValue* FKZWParticleEventStream::FindTrackedArg(uint32 Handle, FName ArgName) const
{
	const FTrackedSlot* Slot = FindLiveSlot(Handle);
	if (Slot == nullptr)
	{
		return nullptr;
	}
	for (const FKZWParticleArg& Arg : Slot->Args)
	{
		if (Arg.Name == ArgName)
		{
			return &Arg.Value;
		}
	}
	return nullptr;
}

TArray<FKZWRecordedOneshot> FKZWParticleEventStream::GetOneshots() const
{
	TArray<FKZWRecordedOneshot> Oneshots;
	for (const FKZWParticleStreamCall& Call : GetCalls())
	{
		if (Call.Kind == EKZWParticleStreamCallKind::SpawnOneshot)
		{
			FKZWRecordedOneshot& Oneshot = Oneshots.AddDefaulted_GetRef();
			Oneshot.Serial = Call.Id;
			Oneshot.EffectName = Call.Name;
			Oneshot.Location = Call.Value.GetVector();
		}
		else if (Call.Kind == EKZWParticleStreamCallKind::OneshotArg)
		{
			// A spawn is logged before its arguments, so its record already exists here. If the
			// spawn has dropped out of the log, nothing matches and the argument is skipped.
			// Repeated names are all kept, which is why FindArg searches from the back.
			for (FKZWRecordedOneshot& Oneshot : Oneshots)
			{
				if (Oneshot.Serial == Call.Id)
				{
					Oneshot.Args.Add(FKZWParticleArg{Call.Name, Call.Value});
				}
			}
		}
	}
	return Oneshots;
}

void FKZWParticleEventStream::Clear()
{
	// Generations go with the slots, so the next handle is 1 again and handles from before must be
	// discarded. Serials restart too, which requires emptying the log along with them. The
	// bLogTrackedArgs setting is kept.
	Slots.Empty();
	FreeSlots.Empty();
	NumLiveTracked = 0;
	NumOneshots = 0;
	ExternalVars.Empty();
	GlobalVars.Empty();
	CallLog.Empty();
	NumRejected = 0;
	NumProcessedFrames = 0;
}

void FKZWParticleEventStream::Log(EKZWParticleStreamCallKind Kind, uint32 Id, FName Name, const FKZWParticleArgValue& Value)
{
	FKZWParticleStreamCall& Entry = CallLog.Add_GetRef();
	Entry.Kind = Kind;
	Entry.Id = Id;
	Entry.Name = Name;
	Entry.Value = Value;
}
