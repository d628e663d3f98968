#include "Game/Social/SocialChallengeManager.h"

#include "Game/Social/CorvainSocialManager.h"

void USocialChallengeManager::Initialize()
{
	SocialManager = UCorvainSocialManager::Get(this);
}
