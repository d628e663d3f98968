#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/PlayerGun.h"
#include "ModularGun.generated.h"

// The player's gun assembled from gun components: firing behaviour, clip, barrel, rotation
// modifiers and recoil decide when, whether, where and what it shoots.
UCLASS(Blueprintable)
class QUILLARK_API AModularGun : public APlayerGun
{
	GENERATED_BODY()
};
