/*
 * Fills a peer's new save through virtual getters, so the guest's subclass changes only the
 * numbers and shares this Init.
 */
#include "MultiplayerRankTestTypes.h"

#include "CorvainSaveGame.h"
#include "Game/Social/CorvainSocialManager.h"

void URankTestGameInstance::Init()
{
	// Creates SaveGame, which the lines below write to, so it has to come first.
	UPickupTestGameInstance::Init();
	SocialManager = NewObject<UCorvainSocialManager>(this);
	SaveGame->MultiplayerData.RankPoints = SavedRankPoints();
	SaveGame->MultiplayerData.ClientRewardTier = SavedReward().X;
	SaveGame->MultiplayerData.ClientRewardProgress = SavedReward().Y;
}
