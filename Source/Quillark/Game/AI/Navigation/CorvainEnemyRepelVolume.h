#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "CorvainEnemyRepelVolume.generated.h"

// Marks a region of a level that enemies are to be kept out of; content and queries find it by class.
UCLASS()
class QUILLARK_API ACorvainEnemyRepelVolume : public AVolume
{
	GENERATED_BODY()
};
