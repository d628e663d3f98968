#include "GhostManagerTestTypes.h"

#include "CorvainSaveGame.h"

void UGhostTestGameInstance::Init()
{
	// A second call (the world context's set-up) changes nothing.
	if (SocialManager != nullptr)
	{
		return;
	}
	UGameInstance::Init();
	if (SaveGame == nullptr)
	{
		SaveGame = NewObject<UCorvainSaveGame>(this);
	}
	SocialManager = NewObject<UGhostTestSocialManager>(this);
	SocialManager->Initialize();
}
