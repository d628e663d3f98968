#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialManager_PC.h"
#include "SocialManager_Epic.generated.h"

// The social manager of the Epic build: the desktop back-end as it stands.
UCLASS(Config = Game)
class QUILLARK_API USocialManager_Epic : public USocialManager_PC
{
	GENERATED_BODY()
};
