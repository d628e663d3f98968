/*
 * Writes objective trees to a save and rebuilds them, clears them when a biome shuts down, and
 * turns replicated list changes into events on clients. Saving flattens a tree parent first, and
 * loading replays the records in that order through the ordinary add functions, so name checks and
 * events apply as in play. Biome shutdown works directly on this component's lists. Replication
 * compares three lists: the old one, the new one and the client's record of announced objectives.
 */
#include "Game/Components/ObjectiveSystemComponent.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Quillark.h"

namespace
{
	// A save record is outside input: a damaged or hostile one stops at these bounds.
	constexpr int32 MaxSavedObjectives = 1024;
	constexpr int32 MaxSavedNameLength = 256;

	// A name of exactly 256 characters still passes; 257 is too long.
	bool IsNameTooLong(FName Name)
	{
		return Name.ToString().Len() > MaxSavedNameLength;
	}
}

void UObjectiveSystemComponent::SaveDataToSaveGame(FObjectiveSystemComponentSaveData& Data) const
{
	Data.Objectives.Reset();
	for (UObjectiveComponent* Objective : ObjectiveComponents)
	{
		SaveObjective(Objective, -1, Data);
	}
	Data.BlockedObjectiveNames = BlockedObjectiveNames;
}

void UObjectiveSystemComponent::SaveObjective(UObjectiveComponent* Objective, int32 ParentIndex, FObjectiveSystemComponentSaveData& Data) const
{
	// An invalid objective takes its whole subtree out of the save, so no record is left pointing
	// to a missing parent.
	if (!IsValid(Objective))
	{
		return;
	}
	FSerializedObjectiveComponent Record;
	Record.ObjectiveClass = Objective->GetClass();
	Record.ObjectiveName = Objective->ObjectiveName;
	Record.ParentIndex = ParentIndex;
	Record.SelfState = static_cast<uint8>(Objective->SelfState);
	Record.bBlocked = Objective->bBlocked;
	// Runs after the common fields are filled and before the record is copied into the array;
	// later changes to Record would be lost.
	Objective->SerializeObjectiveData(Record, true);
	// The children store this position. For A with children B and C, and D below B, the records
	// are A with -1, B with 0, D with 1 and C with 0.
	const int32 Index = Data.Objectives.Add(Record);
	for (UObjectiveComponent* Child : Objective->ChildObjectiveComponents)
	{
		SaveObjective(Child, Index, Data);
	}
}

void UObjectiveSystemComponent::LoadDataFromSaveGame(const FObjectiveSystemComponentSaveData& Data)
{
	// Also resets the blocked names; otherwise objectives used earlier in the session would be
	// refused when they are added back.
	RemoveAllObjectives();
	TArray<UObjectiveComponent*> Loaded;
	for (int32 Index = 0; Index < Data.Objectives.Num(); ++Index)
	{
		const FSerializedObjectiveComponent& Record = Data.Objectives[Index];
		// Records 0 to 1023 can be restored. Stopping keeps what has been loaded so far, and the
		// blocked names below are still read.
		if (Index >= MaxSavedObjectives || IsNameTooLong(Record.ObjectiveName))
		{
			UE_LOG(LogQuillark, Warning, TEXT("Objective record %d is beyond what a save holds; the rest of the objectives are not restored"), Index);
			break;
		}
		LoadObjective(Record, Index, Loaded);
	}
	// Done after the objectives, because AdmitsObjectiveName would refuse each saved objective
	// whose name was already in the set. The reset drops the names recorded while adding, so the
	// set ends up matching the save.
	BlockedObjectiveNames.Reset();
	int32 NameCount = 0;
	for (const FName& Name : Data.BlockedObjectiveNames)
	{
		if (++NameCount > MaxSavedObjectives || IsNameTooLong(Name))
		{
			UE_LOG(LogQuillark, Warning, TEXT("The saved objective names are beyond what a save holds; the rest are not restored"));
			break;
		}
		BlockedObjectiveNames.Add(Name);
	}
}

void UObjectiveSystemComponent::LoadObjective(const FSerializedObjectiveComponent& Record, int32 Index, TArray<UObjectiveComponent*>& Loaded)
{
	UObjectiveComponent* Objective = SpawnObjectiveComponent(Record.ObjectiveClass, Record.ObjectiveName);
	// Added even when null, so that positions in Loaded keep matching the record numbers that
	// ParentIndex refers to.
	Loaded.Add(Objective);
	if (Objective == nullptr)
	{
		return;
	}
	// State, block and custom data are restored before the objective is added, so BeginObjective
	// runs on the restored values.
	if (Record.SelfState <= static_cast<uint8>(EObjectiveState::Complete))
	{
		Objective->ApplySavedState(static_cast<EObjectiveState>(Record.SelfState));
	}
	if (Record.bBlocked != Objective->IsBlocked())
	{
		Objective->SetBlocked(Record.bBlocked);
	}
	// The record is const, while SerializeObjectiveData uses the same changeable record for both
	// directions; false means reading from it.
	FSerializedObjectiveComponent Copy = Record;
	Objective->SerializeObjectiveData(Copy, false);
	if (Record.ParentIndex < 0)
	{
		AddObjective(Objective);
	}
	else if (Record.ParentIndex < Index && IsValid(Loaded[Record.ParentIndex]))
	{
		// A parent index must be lower than the record's own, which also keeps it inside Loaded. A
		// record that points to itself, to a later one or to an objective that failed to load is
		// not attached.
		Loaded[Record.ParentIndex]->AddChildObjective(Objective);
	}
}

void UObjectiveSystemComponent::BiomeStateChanged(EBiome Biome, EBiomeState BiomeState)
{
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	// Only the shutdown of the biome that is current now counts; other state changes and other
	// biomes leave the objectives alone.
	if (Biome == EBiome::NoBiome || BiomeState != EBiomeState::Shutdown || Biomes == nullptr || Biomes->GetCurrentBiome() != Biome)
	{
		return;
	}
	// Dropped, not ended: the next biome starts its own objectives.
	DropAll(ObjectiveComponents);
	DropAll(ClientLocalObjectiveComponents);
	BlockedObjectiveNames.Reset();
}

void UObjectiveSystemComponent::DropAll(TArray<UObjectiveComponent*>& Objectives)
{
	// Listeners may change the list during the event, so the loop takes the first entry out before
	// broadcasting and tests the list afresh each time.
	while (!Objectives.IsEmpty())
	{
		UObjectiveComponent* Objective = Objectives[0];
		Objectives.RemoveAt(0);
		// An objective that has meanwhile moved to another system keeps that link.
		if (IsValid(Objective) && Objective->ObjectiveSystemComponent == this)
		{
			Objective->ObjectiveSystemComponent = nullptr;
		}
		OnObjectiveRemoved.Broadcast(this, Objective);
	}
}

void UObjectiveSystemComponent::OnRep_ObjectiveComponents(const TArray<UObjectiveComponent*>& OldObjectives)
{
	TArray<UObjectiveComponent*> Removed;
	// Both lists are searched for objectives missing from the new one, and AddUnique keeps an
	// objective found in both from being reported twice.
	const TArray<UObjectiveComponent*>* Sources[] = {&OldObjectives, &ClientLocalObjectiveComponents};
	for (const TArray<UObjectiveComponent*>* Source : Sources)
	{
		for (UObjectiveComponent* Objective : *Source)
		{
			if (Objective != nullptr && !ObjectiveComponents.Contains(Objective))
			{
				Removed.AddUnique(Objective);
			}
		}
	}
	TArray<UObjectiveComponent*> Added;
	for (UObjectiveComponent* Objective : ObjectiveComponents)
	{
		// An objective already in the local record was announced before and is passed over, even
		// if the old list lacks it.
		if (IsValid(Objective) && !OldObjectives.Contains(Objective) && !ClientLocalObjectiveComponents.Contains(Objective))
		{
			Added.AddUnique(Objective);
		}
	}
	for (UObjectiveComponent* Objective : Removed)
	{
		if (IsValid(Objective))
		{
			Objective->ObjectiveSystemComponent = nullptr;
		}
		OnObjectiveRemoved.Broadcast(this, Objective);
		ClientLocalObjectiveComponents.Remove(Objective);
	}
	for (UObjectiveComponent* Objective : Added)
	{
		AnnounceAdded(Objective);
	}
}

void UObjectiveSystemComponent::AnnounceAdded(UObjectiveComponent* Objective)
{
	// Linked before the event so that listeners can go from the objective to its system, and so
	// that the children below find a valid system to take over.
	Objective->ObjectiveSystemComponent = this;
	OnObjectiveAdded.Broadcast(this, Objective);
	ClientLocalObjectiveComponents.AddUnique(Objective);
	// Child lists replicate separately and may have arrived before their parent was announced.
	// AnnounceReplicatedChild skips those it has already handled, and the parent's event comes
	// before those raised here for its children.
	for (UObjectiveComponent* Child : Objective->ChildObjectiveComponents)
	{
		// A child that names another parent is not this tree's to announce.
		if (IsValid(Child) && (Child->ParentObjectiveComponent == nullptr || Child->ParentObjectiveComponent == Objective))
		{
			Objective->AnnounceReplicatedChild(Child);
		}
	}
}
