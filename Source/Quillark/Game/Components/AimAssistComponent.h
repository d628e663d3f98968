#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainSaveGameTypes.h"
#include "AimAssistComponent.generated.h"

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

private:
	UPROPERTY(Transient)
	ESettingStrengthType AimAssistStrength = ESettingStrengthType::Medium;
};
