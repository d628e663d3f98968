#pragma once

#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "SocialManager_VX.generated.h"

// The console back-end: the hub's own behaviour, with nothing added.
UCLASS(Config = Game)
class QUILLARK_API USocialManager_VX : public UCorvainSocialManager
{
	GENERATED_BODY()
};
