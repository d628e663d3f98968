/*
 * Keeps the save object consistent from loading to storing: Validate repairs loaded data,
 * MarkAsDirty passes save requests on or holds them, and Serialize writes the player's own state
 * even while a borrowed one is live. The borrowed state and the player's copy trade places through
 * SwapBorrowedState, guarded by bStateBorrowed. Recorded ghost replays follow the base class's
 * data in a block of their own.
 */
#include "CorvainSaveGame.h"

#include "CorvainGameInstance.h"
#include "CorvainHelperLibrary.h"
#include "Engine/UnrealClient.h"

namespace
{
	const FName FlagFirstPlayInSwamp(TEXT("FirstPlayInSwamp"));
	const FName FlagInjuryFixed(TEXT("SW_InjuryFixed"));
	const FName FlagMalignantKeyMigrated(TEXT("MalignantKeyMigrated"));
	const FName FlagSanityLossKeyCollected(TEXT("collectible_collected__BP_ColKey_SanityLoss_C"));
	const FName FlagSanityLossCurseMastery(TEXT("CurseMastery__BP_ColKey_SanityLoss_C"));

	// Larger byte arrays in a peer's archive are refused.
	constexpr int32 MaxNetReplayBytes = 16 * 1024 * 1024;

	// Keeps the first of equal flags but not the order: A, B, A, C, D becomes A, B, D, C. After a
	// removal Later stays put, because the last flag has moved into that slot and is still to be
	// compared.
	void RemoveDuplicateFlags(TArray<FName>& Flags)
	{
		for (int32 First = 0; First < Flags.Num(); ++First)
		{
			for (int32 Later = First + 1; Later < Flags.Num();)
			{
				if (Flags[Later] == Flags[First])
				{
					Flags.RemoveAtSwap(Later, 1, false);
				}
				else
				{
					++Later;
				}
			}
		}
	}
}

UCorvainSaveGame::UCorvainSaveGame()
{
	// Weakly bound: the binding lapses with this object.
	FViewport::ViewportResizedEvent.AddUObject(this, &UCorvainSaveGame::HandleViewportResized);
}

void UCorvainSaveGame::HandleViewportResized(FViewport* Viewport, uint32 Unused)
{
	ViewportResized.Broadcast();
}

UCorvainSaveGame* UCorvainSaveGame::Get(const UObject* WorldContextObject)
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return GameInstance ? GameInstance->SaveGame : nullptr;
}

void UCorvainSaveGame::MarkDirty(const UObject* WorldContextObject)
{
	if (UCorvainSaveGame* SaveGame = Get(WorldContextObject))
	{
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

bool UCorvainSaveGame::Validate()
{
	// The base class's verdict is returned as it is; the repairs below do not turn it into a
	// failure.
	const bool bValid = Super::Validate();
	TArray<FName>& Flags = GameState.GameplayFlags;
	if (Flags.Contains(FlagFirstPlayInSwamp) && !Flags.Contains(FlagInjuryFixed))
	{
		Flags.Add(FlagInjuryFixed);
	}
	// Runs once per save: the marker flag stops it for good.
	if (!Flags.Contains(FlagMalignantKeyMigrated))
	{
		if (Flags.Contains(FlagSanityLossKeyCollected))
		{
			Flags.AddUnique(FlagSanityLossCurseMastery);
		}
		Flags.Add(FlagMalignantKeyMigrated);
	}
	TArray<FPersistentThingStatistics>& ThingStats = Stats.ThingStats;
	for (int32 Index = 0; Index < ThingStats.Num();)
	{
		if (ThingStats[Index].ThingName.IsNone())
		{
			// The last record moves into this slot, so Index must not advance or that record would
			// go unchecked.
			ThingStats.RemoveAtSwap(Index, 1, false);
		}
		else
		{
			// A named statistic without a name (an edited save) counts nothing anyone can ask for.
			ThingStats[Index].StatCounters.RemoveAll([](const FPersistentThingStatCounter& Stat) { return Stat.StatName.IsNone(); });
			++Index;
		}
	}
	ThingStats.Shrink();
	RemoveDuplicateFlags(Flags);
	ClampLoadedSettings();
	return bValid;
}

void UCorvainSaveGame::MarkAsDirty(ESavePriority Priority)
{
	if (bHoldDirtyRequests)
	{
		// The part still becomes dirty, but nothing is scheduled until the hold ends.
		HeldPriority = FMath::Max(HeldPriority, (uint8)Priority);
		Super::MarkAsDirty(ESavePriority::None);
	}
	else
	{
		Super::MarkAsDirty(Priority);
	}
	// Sent even while requests are held, so listeners see a change at once although its saving
	// waits.
	OnSaveGameModified.Broadcast(this);
}

void UCorvainSaveGame::SetHoldDirtyRequests(bool bHold)
{
	if (bHold == bHoldDirtyRequests)
	{
		return;
	}
	// Changed before MarkAsDirty is called below, or the released request would simply be held
	// again.
	bHoldDirtyRequests = bHold;
	if (bHold)
	{
		HeldPriority = 0;
		return;
	}
	// However many requests came in, one goes out, with the highest priority among them. If none
	// came, nothing is scheduled.
	if (HeldPriority != 0)
	{
		const ESavePriority Priority = (ESavePriority)HeldPriority;
		HeldPriority = 0;
		MarkAsDirty(Priority);
	}
}

void UCorvainSaveGame::AppendDebugText(FString& Text) const
{
	Text += FString::Printf(TEXT("LocalCorpseListNum %d\n"), SocialPlayerState.LocalCorpseList.Num());
}

void UCorvainSaveGame::OnLoaded()
{
	// Listeners refresh from the loaded values, but the save does not become dirty merely by being
	// loaded.
	OnSaveGameModified.Broadcast(this);
}

void UCorvainSaveGame::ResetGameData_Implementation()
{
	// Only what is named here is reset; settings such as volume and graphics stay, and a new
	// progress field has to be added to the list to be cleared.
	PlayerDeathLocations.Empty();
	InputActions.Empty();
	InputAxes.Empty();
	CustomKeyboardPreset = FKeyMappingPresets();
	InventoryData = FInventorySaveData();
	GameState = FPersistentGameState();
	Stats = FPersistentStatistics();
	SocialPlayerState = FSocialPlayerState();
	ActivitiesData = FActivitiesData();
	StartMachineCounterNEW = 0.0f;
	StartMachineIndex = 0;
	PlayerSuitType = ESuitType::Default;
	MarkAsDirty(ESavePriority::High);
	OnSaveGameReset.Broadcast(this);
}

void UCorvainSaveGame::SnapshotOwnState()
{
	// A second snapshot would copy the borrowed state over the player's own, so it is ignored.
	if (bStateBorrowed)
	{
		return;
	}
	bStateBorrowed = true;
	InitialInventoryData = InventoryData;
	InitialGameState = GameState;
}

void UCorvainSaveGame::RestoreOwnState()
{
	if (!bStateBorrowed)
	{
		return;
	}
	// Whatever changed in the borrowed state is dropped here.
	InventoryData = InitialInventoryData;
	GameState = InitialGameState;
	bStateBorrowed = false;
}

void UCorvainSaveGame::SwapBorrowedState()
{
	Swap(GameState, InitialGameState);
	Swap(InventoryData, InitialInventoryData);
}

void UCorvainSaveGame::Serialize(FArchive& Ar)
{
	// While a borrowed state is live, what is stored is the player's own.
	const bool bSwap = bStateBorrowed;
	if (bSwap)
	{
		// Loading works the same way: the stored values land in the player's own state, and the
		// second swap puts them aside again. The condition is kept in bSwap so that the swaps stay
		// paired.
		SwapBorrowedState();
	}
	Super::Serialize(Ar);
	if (bSwap)
	{
		SwapBorrowedState();
	}
	SerializeLocalCorpseList(Ar);
}

// The block is a count, then a length and the bytes for each replay. Replays of 10 and 0 bytes
// take 4 + (4 + 10) + 4 = 22 bytes.
void UCorvainSaveGame::SerializeLocalCorpseList(FArchive& Ar)
{
	TArray<FSocialGhostReplay>& List = SocialPlayerState.LocalCorpseList;
	if (Ar.IsSaving())
	{
		int32 Count = List.Num();
		Ar << Count;
		for (FSocialGhostReplay& Replay : List)
		{
			const TArray<uint8>& Data = Replay.GetSerializedData();
			int32 Length = Data.Num();
			Ar << Length;
			// Serialize takes a non-const pointer for both directions; when saving it only reads
			// from it.
			Ar.Serialize(const_cast<uint8*>(Data.GetData()), Length);
		}
		return;
	}
	// Older saves end before the list.
	if (Ar.AtEnd())
	{
		return;
	}
	int32 Count = 0;
	Ar << Count;
	// Each replay needs at least its 4-byte length, which bounds the count by the data that is
	// there.
	if (Ar.IsError() || !Ar.CanHoldItems(Count, sizeof(int32)))
	{
		Ar.SetError();
		return;
	}
	for (int32 Index = 0; Index < Count && !Ar.IsError(); ++Index)
	{
		int32 Length = 0;
		Ar << Length;
		// Checked before the array is sized, so a bad length cannot ask for a huge allocation.
		if (Length < 0 || (Ar.IsNetArchive() && Length > MaxNetReplayBytes) || !Ar.CanHoldItems(Length, 1))
		{
			Ar.SetError();
			return;
		}
		TArray<uint8> Bytes;
		Bytes.SetNumUninitialized(Length);
		Ar.Serialize(Bytes.GetData(), Length);
		FSocialGhostReplay Replay;
		// Bytes the replay does not accept are left out, and reading goes on with the next one.
		if (!Ar.IsError() && Replay.SetSerializedData(Bytes))
		{
			List.Add(MoveTemp(Replay));
		}
	}
}
