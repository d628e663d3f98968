#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "AkLateReverbComponent.generated.h"

class UAkAuxBus;

// The reverb a spatial-audio volume sends the sounds inside it to.
UCLASS(ClassGroup = (Audiokinetic), BlueprintType, meta = (BlueprintSpawnableComponent))
class AKAUDIO_API UAkLateReverbComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Late Reverb")
	bool bEnable = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Late Reverb")
	UAkAuxBus* AuxBus = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Late Reverb")
	float SendLevel = 1.f;

	// Seconds to fade the send in or out as a sound enters or leaves.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Late Reverb")
	float FadeRate = 0.5f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Late Reverb")
	float Priority = 1.f;

	// Gives the sound engine the reverb's settings again; counted.
	void Reinitialize() { ++NumReinitializations; }
	int32 GetNumReinitializations() const { return NumReinitializations; }

private:
	int32 NumReinitializations = 0;
};
