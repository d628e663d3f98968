#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "LevelGenLODIncludeDynamicActorComponent.generated.h"

// Keeps a dynamic actor's geometry in its level's offline level-of-detail build. Inert in play.
UCLASS(ClassGroup = (LevelGen), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenLODIncludeDynamicActorComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	ULevelGenLODIncludeDynamicActorComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LOD")
	bool IncludeInLevelLOD = true;
};
