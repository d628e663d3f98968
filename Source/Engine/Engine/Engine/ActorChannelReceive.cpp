// The client's side of an actor channel: taking the opens and updates the server sent.
#include "Engine/ActorChannel.h"

#include "Components/ActorComponent.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"
#include "Net/NetGUIDCache.h"
#include "Net/NetLog.h"
#include "Net/RepLayout.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/RepStateBlock.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

#include <memory>

// One received value waiting to be stored.
struct UActorChannel::FStagedValue
{
	// Stays null for a subobject that is yet to be made; ApplyState fills it in by StateIndex
	// before the commit, which skips values that still have none.
	UObject* Object = nullptr;
	const FRepLayoutCmd* Cmd = nullptr;
	uint16 RepIndex = 0;
	std::unique_ptr<FNetPropertyValue> Value;
	// Borrowed: points into the received state or into the pending list of RetryUnmapped, and
	// whichever it is has to outlive the commit.
	const TArray<uint8>* Bytes = nullptr;
	int32 StateIndex = 0;
	bool bUnmapped = false;
};

// An update finds its subobject by network id alone, while an open searches by name and class.
// Null for an open is not yet a failure: ApplyState then tries CreateSubobject.
UObject* UActorChannel::ResolveObject(const FRepObjectState& State) const
{
	AActor* Owner = GetActor();
	if (State.SubId == 0)
	{
		return Owner;
	}
	FNetGUIDCache& Guids = Connection->Driver->GetGuidCache();
	if (!State.bOpen)
	{
		return Guids.FindObject(FNetObjectRef{NetId, State.SubId});
	}
	UClass* Class = UE::Net::FindClassByPath(State.ClassPath);
	UObject* Existing = FindByRelativeName(Owner, State.Name);
	if (Class == nullptr || Class->IsChildOf(AActor::StaticClass()) || Existing == nullptr || !Existing->IsA(Class))
	{
		return nullptr;
	}
	// The client's own object of that name and class is taken for the server's, unless it is bound
	// to another network id already.
	const FNetObjectRef Bound = Guids.FindRef(Existing);
	// For subobject 3 of actor 7, an object bound to nothing or already to 7/3 is taken; one bound
	// to 7/4 is not.
	return !Bound.IsValid() || (Bound.NetId == NetId && Bound.SubId == State.SubId) ? Existing : nullptr;
}

// For "Mesh.Anim" the first turn finds Mesh in the actor and the second finds Anim in Mesh. A step
// that is empty or not found ends the search with null.
UObject* UActorChannel::FindByRelativeName(AActor* Owner, const FString& Name)
{
	// "Component.Name": each step is looked up inside the one before, as GetPathName(Owner) wrote it.
	UObject* Current = Owner;
	FString Rest = Name;
	while (Current != nullptr && !Rest.IsEmpty())
	{
		FString Step;
		FString Next;
		if (!Rest.Split(TEXT("."), &Step, &Next))
		{
			Step = Rest;
			Next.Empty();
		}
		Current = Step.IsEmpty() ? nullptr : StaticFindObjectFast(nullptr, Current, FName(*Step));
		Rest = Next;
	}
	// An empty name never enters the loop and would otherwise come back as the actor itself.
	return Current == Owner ? nullptr : Current;
}

bool UActorChannel::YieldNameToReplicated(UObject* Outer, FName Name) const
{
	UObject* Holder = StaticFindObjectFast(nullptr, Outer, Name);
	if (Holder == nullptr)
	{
		return true;
	}
	// The server's name stands: an object of this process under it that could not be bound (made
	// at run time, of another class, bound to nothing) is renamed out of the way.
	if (Holder->IsNameStableForNetworking() || Connection->Driver->GetGuidCache().FindRef(Holder).IsValid())
	{
		return false;
	}
	// Renaming with no name given lets the engine pick a free one in the same outer, which leaves
	// Name unused for the replicated object.
	return Holder->Rename(nullptr, Outer);
}

// Returns null when the class or name is refused, or when the name is held by an object that keeps
// it. The new object has no network id until ApplyState registers it.
UObject* UActorChannel::CreateSubobject(const FRepObjectState& State)
{
	AActor* Owner = GetActor();
	UClass* Class = UE::Net::FindClassByPath(State.ClassPath);
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract) || Class->IsChildOf(AActor::StaticClass()) || State.Name.IsEmpty() || State.Name.Contains(TEXT(":")))
	{
		return nullptr;
	}
	// Direct subobjects of the actor are made here, and those one level down whose outer (a
	// component's runtime objects, say) exists already; nothing deeper.
	UObject* Outer = Owner;
	FString Name = State.Name;
	FString OuterName;
	FString InnerName;
	if (State.Name.Split(TEXT("."), &OuterName, &InnerName))
	{
		// "Mesh.Anim" gives the outer Mesh and the name "Anim". "A.B.C" splits at its first dot
		// into "A" and "B.C", and the dot left in the second part refuses it.
		Outer = InnerName.Contains(TEXT(".")) || OuterName.IsEmpty() || InnerName.IsEmpty() ? nullptr : StaticFindObject(nullptr, Owner, *OuterName);
		if (!IsValid(Outer) || Outer->IsA<AActor>())
		{
			return nullptr;
		}
		Name = InnerName;
	}
	if (!YieldNameToReplicated(Outer, FName(*Name)))
	{
		return nullptr;
	}
	// A component made here registers once its first state is in (ApplyState), so that its
	// rep-notifies of that state come before its begin play, as they do for one the actor's
	// open brought.
	return NewObject<UObject>(Outer, Class, FName(*Name));
}

// Reads each value into storage of its own and leaves Object untouched, so Object may be null when
// only its class is known. On failure the values read so far remain in OutStaged, and the caller
// must drop them.
ENetApplyResult UActorChannel::StageValues(UObject* Object, const FRepLayout& Layout, const FRepObjectState& State, int32 StateIndex, TArray<FStagedValue>& OutStaged)
{
	for (const FRepPropertyBytes& Property : State.Properties)
	{
		// The index comes from the peer, so it is checked before it selects a command.
		if (!Layout.IsValidIndex(Property.RepIndex))
		{
			return ENetApplyResult::Malformed;
		}
		const FRepLayoutCmd& Cmd = Layout.GetCmds()[Property.RepIndex];
		FStagedValue& Staged = OutStaged.AddDefaulted_GetRef();
		Staged.Object = Object;
		Staged.StateIndex = StateIndex;
		Staged.Cmd = &Cmd;
		Staged.RepIndex = Property.RepIndex;
		Staged.Bytes = &Property.Bytes;
		Staged.Value = std::make_unique<FNetPropertyValue>(Cmd.Property);
		FNetPacketReader Reader(Property.Bytes.GetData(), Property.Bytes.Num());
		FNetReadContext Context(Connection->Driver->GetGuidCache());
		// A value must use up exactly its own bytes; any left over count as malformed just as a
		// failed read does.
		if (!UE::Net::ReadNetValue(Cmd.Property, Staged.Value->Get(), Reader, Context) || Reader.GetBytesLeft() != 0)
		{
			return ENetApplyResult::Malformed;
		}
		if (Context.bRejected)
		{
			return ENetApplyResult::Rejected;
		}
		// An unmapped value is still staged and stored; the flag makes the commit keep its bytes
		// for another try.
		Staged.bUnmapped = Context.bUnmapped;
	}
	return ENetApplyResult::Applied;
}

// Works in three passes: stage all values, bind or make the opened subobjects, then commit. A
// failure in the first pass returns with no object touched. A subobject that cannot be bound in
// the second loses only its own values, and the result is still Applied.
ENetApplyResult UActorChannel::ApplyState(TArray<FRepObjectState>& States)
{
	if (GetActor() == nullptr)
	{
		return ENetApplyResult::Rejected;
	}
	// Everything is read and checked before anything changes.
	TArray<UObject*> Objects;
	TArray<FStagedValue> Staged;
	for (int32 StateIndex = 0; StateIndex < States.Num(); ++StateIndex)
	{
		const FRepObjectState& State = States[StateIndex];
		UObject* Object = ResolveObject(State);
		// The class path stands in for an opened subobject that does not exist yet, so its values
		// can be read before it is made. An update for an unknown id has no class and rejects the
		// whole batch.
		const UClass* Class = Object ? Object->GetClass() : (State.bOpen ? UE::Net::FindClassByPath(State.ClassPath) : nullptr);
		if (Class == nullptr || (State.bOpen && Class->IsChildOf(AActor::StaticClass())))
		{
			return ENetApplyResult::Rejected;
		}
		const ENetApplyResult Result = StageValues(Object, FRepLayout::Get(Class), State, StateIndex, Staged);
		if (Result != ENetApplyResult::Applied)
		{
			return Result;
		}
		// Nulls are added too, which keeps Objects parallel to States for the next pass.
		Objects.Add(Object);
	}
	FNetGUIDCache& Guids = Connection->Driver->GetGuidCache();
	// Held weakly because rep-notifies run by the commit may destroy a component before its turn
	// to register.
	TArray<TWeakObjectPtr<UActorComponent>, TInlineAllocator<4>> Made;
	for (int32 Index = 0; Index < States.Num(); ++Index)
	{
		if (!States[Index].bOpen)
		{
			continue;
		}
		UObject* Object = Objects[Index] ? Objects[Index] : CreateSubobject(States[Index]);
		if (Object == nullptr || !Guids.RegisterSubobject(NetId, States[Index].SubId, Object))
		{
			UE_LOG(LogNet, Warning, TEXT("Subobject %s of %s could not be bound"), *States[Index].Name, *GetActor()->GetName());
			Object = nullptr;
		}
		else if (Objects[Index] == nullptr && Object->IsA<UActorComponent>())
		{
			Made.Add(static_cast<UActorComponent*>(Object));
		}
		// Also writes null after a failed binding, so that values staged for an object found by
		// name are dropped as well.
		for (FStagedValue& Value : Staged)
		{
			if (Value.StateIndex == Index)
			{
				Value.Object = Object;
			}
		}
	}
	CommitValues(Staged);
	for (const TWeakObjectPtr<UActorComponent>& Component : Made)
	{
		if (UActorComponent* Live = Component.Get())
		{
			Live->RegisterComponent();
		}
	}
	return ENetApplyResult::Applied;
}

// Keeps at most one pending entry per object and property. The older bytes go even when the new
// value is fully mapped, or a later retry would write the old value over the newer one.
void UActorChannel::RememberUnmapped(UObject* Object, uint16 RepIndex, const TArray<uint8>& Bytes, bool bUnmapped)
{
	for (int32 Index = 0; Index < Unmapped.Num(); ++Index)
	{
		// Get(true) also returns an object already marked as garbage, so its entry can still be
		// matched.
		if (Unmapped[Index].Object.Get(true) == Object && Unmapped[Index].RepIndex == RepIndex)
		{
			Unmapped.RemoveAt(Index);
			break;
		}
	}
	if (bUnmapped)
	{
		Unmapped.Add(FPendingValue{FWeakObjectPtr(Object), RepIndex, Bytes});
	}
}

void UActorChannel::CommitValues(TArray<FStagedValue>& Staged)
{
	struct FNotify
	{
		UObject* Object = nullptr;
		const FRepLayoutCmd* Cmd = nullptr;
		std::unique_ptr<FNetPropertyValue> OldValue;
	};
	TArray<FNotify> Notifies;
	for (FStagedValue& Value : Staged)
	{
		if (!IsValid(Value.Object))
		{
			continue;
		}
		const FRepLayoutCmd& Cmd = *Value.Cmd;
		void* Current = Cmd.GetValue(Value.Object);
		// Has to be compared before the store below, after which the two would be equal.
		const bool bChanged = !Cmd.Property->Identical(Current, Value.Value->Get());
		RememberUnmapped(Value.Object, Value.RepIndex, *Value.Bytes, Value.bUnmapped);
		const bool bNotify = Cmd.RepNotify != nullptr && (bChanged || Cmd.NotifyCondition == REPNOTIFY_Always);
		// Properties that share a notify function cause one call per object. If two of them
		// change, the function gets the old value of the one that came first in the batch.
		const bool bAlreadyQueued = bNotify && Notifies.ContainsByPredicate([&](const FNotify& Each) { return Each.Object == Value.Object && Each.Cmd->RepNotify == Cmd.RepNotify; });
		if (bNotify && !bAlreadyQueued)
		{
			FNotify& Notify = Notifies.AddDefaulted_GetRef();
			Notify.Object = Value.Object;
			Notify.Cmd = &Cmd;
			Notify.OldValue = std::make_unique<FNetPropertyValue>(Cmd.Property);
			// The old value is saved before the store overwrites it, since the function runs only
			// after the whole batch is in.
			Cmd.Property->CopySingleValue(Notify.OldValue->Get(), Current);
		}
		if (bChanged)
		{
			Cmd.Property->CopySingleValue(Current, Value.Value->Get());
		}
	}
	for (FNotify& Notify : Notifies)
	{
		// An earlier notify in this loop may have destroyed this one's object.
		if (!IsValid(Notify.Object))
		{
			continue;
		}
		UFunction* Function = Notify.Cmd->RepNotify;
		FNetParmsBuffer Parms(Function);
		const TArray<FProperty*>& Params = Function->GetProperties();
		// The old value is passed only when the function's first property is a parameter of the
		// same type; otherwise the function runs without it.
		if (!Params.IsEmpty() && Params[0]->HasAnyPropertyFlags(CPF_Parm) && Params[0]->SameType(Notify.Cmd->Property))
		{
			Params[0]->CopySingleValue(Params[0]->ContainerPtrToValuePtr<void>(Parms.Get()), Notify.OldValue->Get());
		}
		Notify.Object->ProcessEvent(Function, Parms.Get());
	}
}

void UActorChannel::RetryUnmapped()
{
	// Moved out first because the commit adds to Unmapped again while the old entries are still in
	// use.
	TArray<FPendingValue> Pending = MoveTemp(Unmapped);
	Unmapped.Reset();
	TArray<FStagedValue> Staged;
	for (const FPendingValue& Entry : Pending)
	{
		UObject* Object = Entry.Object.Get();
		// An entry whose object is gone, or whose bytes no longer stage, is dropped here for good.
		if (Object == nullptr)
		{
			continue;
		}
		FRepObjectState State;
		// Wrapped as a state with one property, so that a retry passes the same checks as a fresh
		// update.
		State.Properties.Add(FRepPropertyBytes{Entry.RepIndex, Entry.Bytes});
		TArray<FStagedValue> One;
		if (StageValues(Object, FRepLayout::Get(Object->GetClass()), State, 0, One) != ENetApplyResult::Applied)
		{
			continue;
		}
		// Point at the pending copy of the bytes, which lives through the commit.
		FStagedValue& Kept = Staged.Emplace_GetRef(MoveTemp(One[0]));
		Kept.Bytes = &Entry.Bytes;
	}
	// Values still unmapped are remembered again by the commit.
	CommitValues(Staged);
}

void UActorChannel::RemoveSubobject(uint16 SubId)
{
	FNetGUIDCache& Guids = Connection->Driver->GetGuidCache();
	// Looked up before the binding is removed, as the id is the only way to the object here.
	UObject* Object = Guids.FindObject(FNetObjectRef{NetId, SubId});
	Guids.RemoveSubobject(NetId, SubId);
	if (UActorComponent* Component = Cast<UActorComponent>(Object))
	{
		Component->DestroyComponent();
	}
	else if (Object != nullptr)
	{
		Object->MarkAsGarbage();
	}
}
