/*
 * Stores pending actions per object and runs them in passes. Each update fills its own
 * FLatentResponse, and the manager acts on that only after the update has returned: it first
 * empties a finished action's slot, then fires the links. Slots emptied during a pass stay in
 * place until its end, so code walking the actions has to skip empty ones.
 */
#include "Engine/LatentActionManager.h"

#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Object.h"

FLatentResponse& FLatentResponse::TriggerLink(FName ExecutionFunction, int32 LinkID, const FWeakObjectPtr& InCallbackTarget)
{
	// Only queued here; ExecuteLinks fires it once the update has returned.
	LinksToExecute.Add(FExecutionInfo{ExecutionFunction, LinkID, InCallbackTarget});
	return *this;
}

FLatentResponse& FLatentResponse::FinishAndTriggerIf(bool Condition, FName ExecutionFunction, int32 LinkID, const FWeakObjectPtr& InCallbackTarget)
{
	if (Condition)
	{
		bRemoveAction = true;
		TriggerLink(ExecutionFunction, LinkID, InCallbackTarget);
	}
	return *this;
}

FLatentActionManager::~FLatentActionManager()
{
	// Actions still pending are told they were aborted before they are deleted.
	RemoveAllActions();
}

FLatentActionManager::FObjectActions* FLatentActionManager::FindObjectEntry(const UObject* InObject)
{
	for (TUniquePtr<FObjectActions>& Entry : Objects)
	{
		// A destroyed object's entry reads null here, so callers rule out a null InObject first;
		// otherwise it would match such an entry.
		if (Entry->Object.Get() == InObject)
		{
			return Entry.Get();
		}
	}
	return nullptr;
}

const FLatentActionManager::FObjectActions* FLatentActionManager::FindObjectEntry(const UObject* InObject) const
{
	return const_cast<FLatentActionManager*>(this)->FindObjectEntry(InObject);
}

void FLatentActionManager::AddNewAction(UObject* InActionObject, int32 UUID, FPendingLatentAction* NewAction)
{
	// Takes ownership before the checks, so an action refused for want of an object is deleted and
	// not leaked.
	TUniquePtr<FPendingLatentAction> Owned(NewAction);
	if (InActionObject == nullptr || NewAction == nullptr)
	{
		return;
	}
	FObjectActions* Entry = FindObjectEntry(InActionObject);
	if (Entry == nullptr)
	{
		// Each entry has its own allocation, so a reference to it stays valid when Objects grows
		// during a pass.
		Entry = Objects.Add_GetRef(MakeUnique<FObjectActions>()).Get();
		Entry->Object = InActionObject;
	}
	Entry->Actions.Add(FEntry{UUID, MoveTemp(Owned)});
}

FPendingLatentAction* FLatentActionManager::FindExistingActionRaw(UObject* InActionObject, int32 UUID) const
{
	const FObjectActions* Entry = InActionObject ? FindObjectEntry(InActionObject) : nullptr;
	if (Entry != nullptr)
	{
		for (const FEntry& Action : Entry->Actions)
		{
			// An action that finished or was aborted leaves an empty slot with its UUID, which
			// must not count as a match.
			if (Action.UUID == UUID && Action.Action)
			{
				return Action.Action.Get();
			}
		}
	}
	return nullptr;
}

void FLatentActionManager::ProcessLatentActions(UObject* InObject, float DeltaTime)
{
	// Entries may be added while processing: walk by index over what exists now.
	const int32 NumObjects = Objects.Num();
	for (int32 Index = 0; Index < NumObjects && Index < Objects.Num(); ++Index)
	{
		FObjectActions& Entry = *Objects[Index];
		if (InObject == nullptr || Entry.Object.Get() == InObject)
		{
			ProcessObjectActions(Entry, DeltaTime);
		}
	}
	// Empty entries go only after the walk, as removing them inside it would shift the indexes.
	Objects.RemoveAll([](const TUniquePtr<FObjectActions>& Entry) { return Entry->Actions.IsEmpty(); });
}

void FLatentActionManager::ProcessObjectActions(FObjectActions& Entry, float DeltaTime)
{
	// The object is gone, so its actions are notified and deleted, and the emptied entry is
	// dropped at the end of ProcessLatentActions.
	if (!Entry.Object.IsValid())
	{
		for (FEntry& Action : Entry.Actions)
		{
			if (Action.Action)
			{
				Action.Action->NotifyObjectDestroyed();
			}
		}
		Entry.Actions.Reset();
		return;
	}
	const int32 NumActions = Entry.Actions.Num();
	// The count is fixed up front: if the first of two actions starts a third, the third waits for
	// the next pass.
	for (int32 Index = 0; Index < NumActions && Index < Entry.Actions.Num(); ++Index)
	{
		if (!Entry.Actions[Index].Action)
		{
			continue;
		}
		FLatentResponse Response(DeltaTime);
		// Looked up by index each time, because an action added by a callback can reallocate the
		// array and leave a held reference dangling.
		Entry.Actions[Index].Action->UpdateOperation(Response);
		if (Response.bRemoveAction)
		{
			// Released before the links fire: a continuation may start the node again.
			Entry.Actions[Index].Action.Reset();
		}
		ExecuteLinks(Response);
	}
	Entry.Actions.RemoveAll([](const FEntry& Action) { return !Action.Action; });
}

void FLatentActionManager::ExecuteLinks(const FLatentResponse& Response)
{
	for (const FLatentResponse::FExecutionInfo& Link : Response.LinksToExecute)
	{
		// The weak target is resolved just before the call, so one destroyed by an earlier link
		// reads null and is skipped.
		ExecuteLink(Link.ExecutionFunction, Link.LinkID, Link.CallbackTarget.Get());
	}
}

void FLatentActionManager::ExecuteLink(FName ExecutionFunction, int32 LinkID, UObject* Target)
{
	UFunction* Function = (Target != nullptr && !ExecutionFunction.IsNone()) ? Target->FindFunction(ExecutionFunction) : nullptr;
	if (Function == nullptr)
	{
		return;
	}
	if (Function->ParmsSize == 0)
	{
		Target->ProcessEvent(Function, nullptr);
	}
	else if (Function->NumParms == 1 && Function->ParmsSize == sizeof(int32))
	{
		// LinkID's address serves as the parameter block, hence the exact size check; functions of
		// other shapes are not called.
		Target->ProcessEvent(Function, &LinkID);
	}
}

int32 FLatentActionManager::GetNumActionsForObject(TWeakObjectPtr<UObject> InObject) const
{
	const FObjectActions* Entry = InObject.IsValid() ? FindObjectEntry(InObject.Get()) : nullptr;
	int32 Count = 0;
	if (Entry != nullptr)
	{
		for (const FEntry& Action : Entry->Actions)
		{
			Count += Action.Action ? 1 : 0;
		}
	}
	return Count;
}

void FLatentActionManager::RemoveActionsForObject(TWeakObjectPtr<UObject> InObject)
{
	FObjectActions* Entry = InObject.IsValid() ? FindObjectEntry(InObject.Get()) : nullptr;
	if (Entry == nullptr)
	{
		return;
	}
	for (FEntry& Action : Entry->Actions)
	{
		if (Action.Action)
		{
			Action.Action->NotifyActionAborted();
			// The slot is emptied but not removed, so the indexes of a running pass do not shift;
			// the next pass over this object drops it.
			Action.Action.Reset();
		}
	}
}

void FLatentActionManager::RemoveAllActions()
{
	for (TUniquePtr<FObjectActions>& Entry : Objects)
	{
		for (FEntry& Action : Entry->Actions)
		{
			if (Action.Action)
			{
				Action.Action->NotifyActionAborted();
			}
		}
	}
	// Deletion comes after every action has been notified.
	Objects.Reset();
}
