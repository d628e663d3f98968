#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainSaveGameTypes.h"
#include "AimAssistComponent.generated.h"

class USceneComponent;

// The aim assist of one player controller: how strongly it helps the player's aim.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAimAssistComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAimAssistComponent();
	explicit UAimAssistComponent(const FObjectInitializer& ObjectInitializer);

	// The player's setting, handed over whenever the save game is loaded.
	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void SetAimAssistStrength(ESettingStrengthType NewStrength) { AimAssistStrength = NewStrength; }

	UFUNCTION(BlueprintPure, Category = "AimAssist")
	ESettingStrengthType GetAimAssistStrength() const { return AimAssistStrength; }

	// The target the assist currently helps towards; may be null.
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	USceneComponent* GetCurrentAimAssistTarget() const { return CurrentAimAssistTarget; }
	void SetCurrentAimAssistTarget(USceneComponent* Target) { CurrentAimAssistTarget = Target; }

	// The point an auto-hitting gun bends the aim to, for a view from Origin along Rotation;
	// false when there is none.
	bool GetAutoHitData(const FVector& Origin, const FRotator& Rotation, FVector& OutPoint) const;

private:
	UPROPERTY(Transient)
	USceneComponent* CurrentAimAssistTarget = nullptr;

	UPROPERTY(Transient)
	ESettingStrengthType AimAssistStrength = ESettingStrengthType::Medium;
};
