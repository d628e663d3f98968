#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "AimAssistTargetComponent.generated.h"

// What an aim-assist target's short-lived override puts in place of its own settings.
USTRUCT(BlueprintType)
struct QUILLARK_API FAimAssistSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AimAssist")
	bool bEnableAimAssist = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AimAssist")
	float MagnetismMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AimAssist")
	float FrictionMultiplier = 1.f;
};

// A place on an actor that the players' aim assist may pull towards.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAimAssistTargetComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAimAssistTargetComponent();

	// The override's setting while its timer runs, else the component's own.
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	bool IsAimAssistable() const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AimAssist")
	bool bIsAimAssistable = true;

	UPROPERTY(BlueprintReadOnly, Category = "AimAssist")
	FAimAssistSettings OverrideSettings;

	// Seconds the override has left; not running at or below zero.
	UPROPERTY(BlueprintReadOnly, Category = "AimAssist")
	float OverrideTimer = -1.f;
};
