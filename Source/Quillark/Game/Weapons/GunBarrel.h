#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/GunComponent.h"
#include "GunBarrel.generated.h"

// The part of a modular gun that turns a shot into bullets; upgrades may swap its class.
UCLASS(Abstract, Blueprintable, ClassGroup = (Corvain))
class QUILLARK_API UGunBarrel : public UGunComponent
{
	GENERATED_BODY()
};
