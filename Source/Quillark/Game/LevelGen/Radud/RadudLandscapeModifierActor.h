#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/LevelGen/Radud/RadudLandscapeModifierProperties.h"
#include "RadudLandscapeModifierActor.generated.h"

// Shapes the runtime landscape around its room; a marker that never ticks and cannot be hurt.
UCLASS()
class QUILLARK_API ARadudLandscapeModifierActor : public AActor
{
	GENERATED_BODY()

public:
	ARadudLandscapeModifierActor();

	UPROPERTY(EditAnywhere, Category = "Landscape")
	FRadudLandscapeModifierProperties Properties;
};
