/*
 * Static entry points that look up the game instance, social manager or save game from a context
 * object and pass the request on. They keep no state; where a looked-up game instance or manager
 * is null, the call does nothing or answers false. The region query instead reads a console
 * variable.
 */
#include "CorvainGameplayStatics.h"

#include "CorvainConsoleVariables.h"
#include "CorvainGameInstance.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"

// A value past the last region reads as the last one, so callers never see a region that is none.
ESKURegion UCorvainGameplayStatics::GetSKU()
{
	const int32 Value = CorvainConsoleVariables::CVarSKUOverride.GetValueOnGameThread();
	// Negative values are caught too: -1 reads as region 0. The upper bound relies on All having
	// the highest value in the enumeration.
	return static_cast<ESKURegion>(FMath::Clamp(Value, 0, static_cast<int32>(ESKURegion::All)));
}

void UCorvainGameplayStatics::SetSavingDisabledWithId(const UObject* WorldContextObject, FName Id, bool bDisabled)
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject))
	{
		GameInstance->SetSavingDisabledWithId(Id, bDisabled);
	}
}

bool UCorvainGameplayStatics::IsChallengeMode(const UObject* WorldContextObject)
{
	const UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(WorldContextObject);
	// A missing social manager becomes a null challenge manager, so one test below covers both
	// cases.
	const USocialChallengeManager* ChallengeManager = SocialManager ? SocialManager->GetChallengeManager() : nullptr;
	return ChallengeManager && ChallengeManager->IsChallengeModeActive();
}

UCorvainSaveGame* UCorvainGameplayStatics::GetSaveGame(const UObject* WorldContextObject)
{
	return UCorvainSaveGame::Get(WorldContextObject);
}

void UCorvainGameplayStatics::StoreSaveGame(const UObject* WorldContextObject)
{
	UCorvainSaveGame::MarkDirty(WorldContextObject);
}

void UCorvainGameplayStatics::ResetSaveGame(const UObject* WorldContextObject, bool bResetSettings)
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject))
	{
		GameInstance->ResetSaveGames(bResetSettings, UCorvainGameInstance::AllSaveParts);
	}
}
