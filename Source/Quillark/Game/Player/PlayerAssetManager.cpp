/*
 * Keeps one record per configured suit type and moves it between Unloaded, Loading and Loaded as
 * players ask for suits. Initialize must run first, since it creates the records that the lookups
 * depend on. A request joins the suit's pending list and starts a load if needed; the completion
 * callback only marks the suit Loaded, and the next Tick dresses whoever still waits. Dressing
 * moves the player from pending to applied, and Tick unloads a suit once both lists are empty,
 * unless it is the preloaded one.
 */
#include "Game/Player/PlayerAssetManager.h"

#include "CorvainSaveGame.h"
#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerSuitData.h"
#include "HAL/IConsoleManager.h"

namespace
{
	TAutoConsoleVariable<int32> CVarBeginLoadingSuitOnStart(TEXT("Corvain.PlayerAssetManager.BeginLoadingSuitOnStart"), 1,
		TEXT("Should UPlayerAssetManager being loading Suit immediately on start?"), ECVF_Cheat);
}

void UPlayerAssetManager::Initialize()
{
	for (const TPair<ESuitType, TSoftObjectPtr<UPlayerSuitData>>& Entry : SuitData)
	{
		// Adding a key again replaces its record, so a second Initialize would drop the pending
		// and applied lists.
		SuitAssetData.Add(Entry.Key, FPlayerSuitAsset());
	}
	bInitialized = true;
}

void UPlayerAssetManager::OnStart()
{
	if (CVarBeginLoadingSuitOnStart.GetValueOnGameThread() != 1)
	{
		return;
	}
	if (const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		// Exempts the suit from the release in Tick, which would otherwise drop it because no
		// player has asked for it yet.
		PreloadedSuitType = SaveGame->PlayerSuitType;
		LoadSuitByType(PreloadedSuitType);
	}
}

APlayerCharacter* UPlayerAssetManager::LivePlayer(const TWeakObjectPtr<APlayerCharacter>& Player)
{
	APlayerCharacter* Character = Player.Get();
	// A weak pointer can still resolve while its actor is being destroyed, hence the second test.
	return Character != nullptr && !Character->IsActorBeingDestroyed() ? Character : nullptr;
}

void UPlayerAssetManager::Tick(float DeltaTime)
{
	if (!bInitialized)
	{
		return;
	}
	for (TPair<ESuitType, FPlayerSuitAsset>& Entry : SuitAssetData)
	{
		FPlayerSuitAsset& Asset = Entry.Value;
		// Runs backwards because both branches can remove the current entry: with three entries,
		// removing index 1 moves only index 2, which was already visited.
		for (int32 Index = Asset.PendingPlayers.Num() - 1; Index >= 0; --Index)
		{
			if (LivePlayer(Asset.PendingPlayers[Index]) == nullptr)
			{
				Asset.PendingPlayers.RemoveAt(Index);
			}
			else if (Asset.Status == ESuitStatus::Loaded)
			{
				// Copied: a successful application removes the entry.
				const TWeakObjectPtr<APlayerCharacter> Player = Asset.PendingPlayers[Index];
				ApplySuitToPlayer(Entry.Key, Asset, Player);
			}
		}
		Asset.AppliedPlayers.RemoveAll([](const TWeakObjectPtr<APlayerCharacter>& Player) { return LivePlayer(Player) == nullptr; });
		// Loading counts too, so a load is cancelled when its last waiting player has gone.
		if (Asset.Status != ESuitStatus::Unloaded && Asset.PendingPlayers.Num() == 0 && Asset.AppliedPlayers.Num() == 0 && Entry.Key != PreloadedSuitType)
		{
			CleanUpSuitByType(Entry.Key);
		}
	}
}

void UPlayerAssetManager::BeginDestroy()
{
	if (bInitialized)
	{
		TArray<ESuitType> Types;
		SuitAssetData.GetKeys(Types);
		for (const ESuitType Type : Types)
		{
			CleanUpSuitByType(Type);
		}
		SuitAssetData.Empty();
	}
	Super::BeginDestroy();
}

bool UPlayerAssetManager::RequestSuitFor(ESuitType SuitType, APlayerCharacter* Player)
{
	FPlayerSuitAsset* Asset = bInitialized ? SuitAssetData.Find(SuitType) : nullptr;
	if (Asset == nullptr || Player == nullptr)
	{
		return false;
	}
	// Queued before the status check, so that Tick can retry if the suit is still loading or the
	// character refuses it.
	Asset->PendingPlayers.AddUnique(Player);
	if (Asset->Status == ESuitStatus::Loaded)
	{
		return ApplySuitToPlayer(SuitType, *Asset, Player);
	}
	if (Asset->Status == ESuitStatus::Unloaded)
	{
		LoadSuitByType(SuitType);
	}
	// False even when the load found the asset already in memory: the player is then dressed on
	// the next Tick.
	return false;
}

void UPlayerAssetManager::CancelSuitRequests(ESuitType SuitType, APlayerCharacter* Player)
{
	if (FPlayerSuitAsset* Asset = SuitAssetData.Find(SuitType))
	{
		Asset->PendingPlayers.Remove(Player);
	}
}

void UPlayerAssetManager::LoadSuitByType(ESuitType SuitType)
{
	const TSoftObjectPtr<UPlayerSuitData>* Path = SuitData.Find(SuitType);
	FPlayerSuitAsset* Asset = SuitAssetData.Find(SuitType);
	if (SuitType == ESuitType::None || Path == nullptr || Asset == nullptr)
	{
		return;
	}
	if (UPlayerSuitData* Loaded = Path->Get())
	{
		Asset->LoadedPlayerSuitData = Loaded;
		SetSuitStatusByType(SuitType, ESuitStatus::Loaded);
		return;
	}
	if (Asset->Status == ESuitStatus::Loading)
	{
		return;
	}
	SetSuitStatusByType(SuitType, ESuitStatus::Loading);
	// The callback may outlive the manager, so it captures a weak pointer and looks the record up
	// again by suit type.
	const TWeakObjectPtr<UPlayerAssetManager> WeakThis(this);
	Asset->StreamableHandle = UAssetManager::GetStreamableManager().RequestAsyncLoad(Path->ToSoftObjectPath(),
		FStreamableDelegate::CreateLambda([WeakThis, SuitType]() {
			if (UPlayerAssetManager* Manager = WeakThis.Get())
			{
				Manager->HandleSuitLoaded(SuitType);
			}
		}),
		DefaultAsyncLoadPriority, false, false, TEXT("RequestAsyncLoad SingleLambda"));
}

void UPlayerAssetManager::SetSuitStatusByType(ESuitType SuitType, ESuitStatus Status)
{
	if (FPlayerSuitAsset* Asset = SuitAssetData.Find(SuitType))
	{
		Asset->Status = Status;
	}
}

bool UPlayerAssetManager::ApplySuitToPlayer(ESuitType SuitType, FPlayerSuitAsset& Asset, const TWeakObjectPtr<APlayerCharacter>& Player)
{
	APlayerCharacter* Character = LivePlayer(Player);
	if (Character == nullptr)
	{
		return false;
	}
	// Read before the application, which may change the character's current suit.
	const ESuitType Previous = Character->GetCurrentSuitType();
	// A refusal leaves the player pending, so Tick tries again on its next pass.
	if (!Character->ApplySuitToPlayer(SuitType, Asset.LoadedPlayerSuitData))
	{
		return false;
	}
	// If the player already wore this suit, the entry removed here is added back just below; the
	// reverse order would lose it.
	if (FPlayerSuitAsset* PreviousAsset = Previous != ESuitType::None ? SuitAssetData.Find(Previous) : nullptr)
	{
		PreviousAsset->AppliedPlayers.Remove(Player);
	}
	Asset.AppliedPlayers.AddUnique(Player);
	Asset.PendingPlayers.Remove(Player);
	// Whichever suit was applied, the preload exemption ends, so a preloaded suit that nobody
	// wears or awaits is released by Tick.
	PreloadedSuitType = ESuitType::None;
	return true;
}

void UPlayerAssetManager::CleanUpSuitByType(ESuitType SuitType)
{
	FPlayerSuitAsset* Asset = SuitAssetData.Find(SuitType);
	if (Asset == nullptr)
	{
		return;
	}
	// A cancelled handle does not run its completion delegate, so the suit is not marked Loaded
	// after this cleanup.
	if (Asset->Status == ESuitStatus::Loading && Asset->StreamableHandle.IsValid())
	{
		Asset->StreamableHandle->CancelHandle();
	}
	Asset->StreamableHandle.Reset();
	TSoftObjectPtr<UPlayerSuitData>* Path = SuitData.Find(SuitType);
	if (Asset->Status == ESuitStatus::Loaded && Path != nullptr)
	{
		UAssetManager::GetStreamableManager().Unload(Path->ToSoftObjectPath());
		// The next load makes a new object: the pointer must not hand out the released one.
		Path->ResetWeakPtr();
	}
	Asset->LoadedPlayerSuitData = nullptr;
	SetSuitStatusByType(SuitType, ESuitStatus::Unloaded);
}

void UPlayerAssetManager::HandleSuitLoaded(ESuitType SuitType)
{
	const TSoftObjectPtr<UPlayerSuitData>* Path = SuitData.Find(SuitType);
	FPlayerSuitAsset* Asset = SuitAssetData.Find(SuitType);
	UPlayerSuitData* Loaded = Path != nullptr ? Path->Get() : nullptr;
	if (Asset == nullptr || Loaded == nullptr)
	{
		// Nothing usable at the path: the requests wait, and a later one loads again.
		CleanUpSuitByType(SuitType);
		return;
	}
	Asset->LoadedPlayerSuitData = Loaded;
	// LoadedPlayerSuitData is a reflected property and now keeps the asset from garbage
	// collection, so the handle is no longer needed.
	Asset->StreamableHandle.Reset();
	SetSuitStatusByType(SuitType, ESuitStatus::Loaded);
}
