// The gameplay statics' persistent gameplay flags and the tutorial and collectible questions built on them.
#include "CorvainGameplayStatics.h"

#include "CorvainGameInstance.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Game/Social/ServerRelay.h"
#include "UI/JoiningInviteScreen.h"
#include "UObject/SoftObjectPath.h"
#include "ZRNScreenManager.h"

namespace
{
	// The relay that carries this machine's flag changes in co-op, or null when the change stays here.
	AServerRelay* FlagRelay(const UObject* WorldContextObject)
	{
		// Outside multiplayer the null result makes RouteFlagChange return false, and the caller
		// then writes the flag to the save game itself.
		return UCorvainMultiplayerStatics::IsMultiplayer(WorldContextObject) ? AServerRelay::GetLocalServerRelay(WorldContextObject) : nullptr;
	}

	// True when the change went to the relay (and so nothing is to be done here).
	bool RouteFlagChange(const UObject* WorldContextObject, FName Flag, bool bClientToServer, bool bServerToClient, bool bSet)
	{
		AServerRelay* Relay = FlagRelay(WorldContextObject);
		if (Relay == nullptr)
		{
			return false;
		}
		if (UCorvainMultiplayerStatics::IsMultiplayerClient(WorldContextObject))
		{
			if (!bClientToServer)
			{
				// A client change that is not meant for the server stays on the client: false
				// hands the write back to the caller.
				return false;
			}
			// The client only asks the server for the change. Returning true stops the caller from
			// also writing the flag directly.
			bSet ? Relay->ServerSetPersistentGameplayFlag(Flag) : Relay->ServerClearPersistentGameplayFlag(Flag);
			return true;
		}
		if (!bServerToClient)
		{
			// The host's counterpart of the client case: the change is not to be shared, so the
			// caller writes it locally.
			return false;
		}
		// A relay reaches only its owner's machine, so the host's own relay would never carry the
		// change to the partner: the multicast goes out on every player's relay (the host applies
		// each, which changes its save game once).
		for (FConstPlayerControllerIterator It = Relay->GetWorld()->GetPlayerControllerIterator(); It; ++It)
		{
			// A controller that yields no relay is skipped, and the loop goes on to the other
			// players.
			if (AServerRelay* PlayerRelay = AServerRelay::GetPlayerControllerServerRelay(It->Get()))
			{
				bSet ? PlayerRelay->MulticastSetPersistentGameplayFlag(Flag) : PlayerRelay->MulticastClearPersistentGameplayFlag(Flag);
			}
		}
		return true;
	}

	// Cycle flags are held by the game instance, so they survive a level change, and the functions
	// here never write them to the save game. The result is null without a context or world, or
	// when the game instance is of another class.
	UCorvainGameInstance* CycleFlagOwner(const UObject* WorldContextObject)
	{
		const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
		return World ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	}

	// The flag name is the fixed prefix followed by the id, so "BP_Key_C" is looked up as
	// "collectible_collected__BP_Key_C". An empty id fails before the lookup, which keeps the bare
	// prefix from being tested as a flag. A missing save game also gives Failure.
	void CollectedResult(const UObject* WorldContextObject, const FString& CollectibleId, ECorvainFunctionResult& OutResult)
	{
		const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
		const bool bCollected = !CollectibleId.IsEmpty() && SaveGame && SaveGame->GetFlag(FName(TEXT("collectible_collected__") + CollectibleId));
		OutResult = bCollected ? ECorvainFunctionResult::Success : ECorvainFunctionResult::Failure;
	}
}

bool UCorvainGameplayStatics::GetPersistentGameplayFlag(const UObject* WorldContextObject, FName Flag)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	// A missing save game reads the same as a flag that is not set.
	return SaveGame && SaveGame->GetFlag(Flag);
}

bool UCorvainGameplayStatics::GetPersistentGameplayFlagNonTransient(const UObject* WorldContextObject, FName Flag)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	return SaveGame && SaveGame->GetFlagNonTransient(Flag);
}

void UCorvainGameplayStatics::SetPersistentGameplayFlag(const UObject* WorldContextObject, FName Flag, bool bClientToServer, bool bServerToClient)
{
	// The local write is the fallback for every change the relay did not take. For example, a
	// co-op client with bClientToServer true sends a request and writes nothing here; with it
	// false, it writes only its own context's save game.
	if (!RouteFlagChange(WorldContextObject, Flag, bClientToServer, bServerToClient, true))
	{
		UCorvainSaveGame::SetFlagInContext(WorldContextObject, Flag);
	}
}

void UCorvainGameplayStatics::ClearPersistentGameplayFlag(const UObject* WorldContextObject, FName Flag, bool bClientToServer, bool bServerToClient)
{
	// The last argument selects clearing; the routing rules are otherwise those of
	// SetPersistentGameplayFlag.
	if (!RouteFlagChange(WorldContextObject, Flag, bClientToServer, bServerToClient, false))
	{
		UCorvainSaveGame::ClearFlagInContext(WorldContextObject, Flag);
	}
}

// Tests and sets the flag in one call, so the first call gives Success and later ones give Failure
// until the flag is cleared. It works on the save game directly and skips RouteFlagChange, so this
// call sends nothing to a co-op partner.
void UCorvainGameplayStatics::OncePersistentGameplayFlag(const UObject* WorldContextObject, FName Flag, ECorvainFunctionResult& OutResult)
{
	OutResult = ECorvainFunctionResult::Failure;
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr || SaveGame->GetFlag(Flag))
	{
		return;
	}
	SaveGame->SetFlag(Flag);
	OutResult = ECorvainFunctionResult::Success;
}

bool UCorvainGameplayStatics::IsTutorialDone(const UObject* WorldContextObject)
{
	return GetPersistentGameplayFlag(WorldContextObject, TEXT("FirstPlay"));
}

bool UCorvainGameplayStatics::IsHouseSequenceDone(const UObject* WorldContextObject)
{
	return GetPersistentGameplayFlag(WorldContextObject, TEXT("HouseSequenceComplete"));
}

void UCorvainGameplayStatics::HasCollectedCollectibleByClass(const UObject* WorldContextObject, TSoftClassPtr<ACollectibleBase> CollectibleClass, ECorvainFunctionResult& OutResult)
{
	// The soft path already contains the class name, so the class need not be loaded:
	// "/Game/Items/BP_Key.BP_Key_C" yields "BP_Key_C". An unset class yields an empty id and
	// therefore Failure.
	CollectedResult(WorldContextObject, CollectibleClass.ToSoftObjectPath().GetAssetName(), OutResult);
}

void UCorvainGameplayStatics::HasCollectedCollectibleByName(const UObject* WorldContextObject, FName CollectibleClassName, ECorvainFunctionResult& OutResult)
{
	// A none name would convert to the text "None" and be looked up as a real id, so it is turned
	// into an empty string first.
	CollectedResult(WorldContextObject, CollectibleClassName.IsNone() ? FString() : CollectibleClassName.ToString(), OutResult);
}

bool UCorvainGameplayStatics::HasCycleFlag(const UObject* WorldContextObject, FName Flag)
{
	UCorvainGameInstance* GameInstance = CycleFlagOwner(WorldContextObject);
	return GameInstance && GameInstance->GetCycleFlags().Contains(Flag);
}

void UCorvainGameplayStatics::SetCycleFlag(const UObject* WorldContextObject, FName Flag, bool bEnabled)
{
	if (UCorvainGameInstance* GameInstance = CycleFlagOwner(WorldContextObject))
	{
		// The void casts discard the results, which lets the conditional operator combine two
		// calls whatever types they return.
		bEnabled ? (void)GameInstance->GetCycleFlags().Add(Flag) : (void)GameInstance->GetCycleFlags().Remove(Flag);
	}
}

bool UCorvainGameplayStatics::OnceCycleFlag(const UObject* WorldContextObject, FName Flag)
{
	UCorvainGameInstance* GameInstance = CycleFlagOwner(WorldContextObject);
	if (GameInstance == nullptr)
	{
		// With nowhere to record the flag, every call counts as the first one. This is the
		// opposite of OncePersistentGameplayFlag, which reports Failure when it has no save game.
		return true;
	}
	if (GameInstance->GetCycleFlags().Contains(Flag))
	{
		return false;
	}
	GameInstance->GetCycleFlags().Add(Flag);
	return true;
}

bool UCorvainGameplayStatics::GetTutorialFlag(const UObject* WorldContextObject, FName Flag)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	// With tutorials turned off every flag reads as already shown, so callers that wait for an
	// unset flag stay quiet. Without a save game the answer is false.
	return SaveGame && (!SaveGame->bTutorialsEnabled || SaveGame->FindTutorialState(Flag) != nullptr);
}

void UCorvainGameplayStatics::SetTutorialFlag(const UObject* WorldContextObject, FName Flag)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	// Nothing is recorded while tutorials are off, so a tutorial skipped in that time does not
	// count as seen once they are turned on again.
	if (SaveGame && SaveGame->bTutorialsEnabled)
	{
		SaveGame->UpdateTutorialState(Flag);
	}
}

void UCorvainGameplayStatics::OnceTutorialFlag(const UObject* WorldContextObject, FName Flag, ECorvainFunctionResult& OutResult)
{
	// Set first so that each early return below reports Failure.
	OutResult = ECorvainFunctionResult::Failure;
	const UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(WorldContextObject);
	// This test comes before the save game is touched: a tutorial held back by the invite screen
	// is not marked as seen and can still succeed on a later call. A missing screen manager holds
	// it back too.
	if (Screens == nullptr || Screens->HasScreenByClass(UJoiningInviteScreen::StaticClass()))
	{
		return;
	}
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr || !SaveGame->bTutorialsEnabled || SaveGame->FindTutorialState(Flag) != nullptr)
	{
		return;
	}
	// Recording the state is what makes the next call with this flag fail.
	SaveGame->UpdateTutorialState(Flag);
	OutResult = ECorvainFunctionResult::Success;
}

bool UCorvainGameplayStatics::IsTutorialNew(const UObject* WorldContextObject, FName TutorialName)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	// Unlike GetTutorialFlag, this does not look at bTutorialsEnabled.
	return SaveGame && SaveGame->IsTutorialNew(TutorialName);
}

void UCorvainGameplayStatics::ClearTutorialNewFlag(const UObject* WorldContextObject, FName TutorialName)
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject))
	{
		SaveGame->ClearTutorialNewFlag(TutorialName);
	}
}

int32 UCorvainGameplayStatics::GetSecondsSinceTutorialFlag(const UObject* WorldContextObject, FName Flag)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	const FTutorialState* State = SaveGame && SaveGame->bTutorialsEnabled ? SaveGame->FindTutorialState(Flag) : nullptr;
	// Both times are cut to whole Unix seconds before subtracting, so a stamp of 1000 read at 1090
	// gives 90. The stamp has to be in UTC to match the clock used here. The value -1 means no
	// answer: no save game, tutorials off, or no state for this flag.
	return State ? static_cast<int32>(FDateTime::UtcNow().ToUnixTimestamp() - State->TimeStamp.ToUnixTimestamp()) : -1;
}
