#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/LevelGen/LevelGenLODBuildParams.h"
#include "LevelGenLODConfigComponent.generated.h"

// Placed in a room level: the settings its offline level-of-detail build uses. Inert in play.
UCLASS(ClassGroup = (LevelGen), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenLODConfigComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	ULevelGenLODConfigComponent();

	static constexpr int32 SupportedLODLevels = 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LOD")
	FLevelGenLODBuildParams LOD0Parameters;
};
