#pragma once

#include "CoreMinimal.h"
#include "Game/Camera/Modifiers/CameraModifier_FellOutOfWorld.h"
#include "CameraModifierTestTypes.generated.h"

// The fell-out-of-world camera as content makes it (its native class is abstract).
UCLASS()
class UCameraModifierTestFellOutOfWorld : public UCameraModifier_FellOutOfWorld
{
	GENERATED_BODY()
};
