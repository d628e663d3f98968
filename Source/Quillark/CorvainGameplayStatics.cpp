#include "CorvainGameplayStatics.h"

#include "CorvainGameInstance.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"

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
	const USocialChallengeManager* ChallengeManager = SocialManager ? SocialManager->GetChallengeManager() : nullptr;
	return ChallengeManager && ChallengeManager->IsChallengeModeActive();
}
