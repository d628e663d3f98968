#pragma once

#include "CoreMinimal.h"
#include "Game/Components/HazardBehaviourComponentBase.h"
#include "EyeOfTruthHazardEnablerBehaviour.generated.h"

// Keeps its hazard disabled from the start until content reports that the linked target (an
// eye of truth) took damage.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UEyeOfTruthHazardEnablerBehaviour : public UHazardBehaviourComponentBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Hazard")
	void OnEyeOfTruthDamaged();

	virtual void BeginPlay() override;
};
