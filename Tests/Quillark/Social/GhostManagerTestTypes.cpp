#include "GhostManagerTestTypes.h"

#include "CorvainSaveGame.h"

void UGhostTestGameInstance::Init()
{
	UGameInstance::Init();
	if (SaveGame == nullptr)
	{
		SaveGame = NewObject<UCorvainSaveGame>(this);
	}
	SocialManager = NewObject<UGhostTestSocialManager>(this);
	SocialManager->Initialize();
}
