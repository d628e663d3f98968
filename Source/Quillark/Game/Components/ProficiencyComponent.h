#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "ProficiencyComponent.generated.h"

// The player's proficiency: skill that rises and falls with the run.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UProficiencyComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The player's current weapon proficiency level.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Proficiency")
	int32 Level = 0;
};
