#pragma once

#include "CoreMinimal.h"
#include "EffectContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "ImmobilizingHazard.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class UImmobilizingHazard : public UInterface
{
	GENERATED_BODY()
};

// A hazard that catches and holds a character.
class QUILLARK_API IImmobilizingHazard
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	bool IsAlive() const;
	virtual bool IsAlive_Implementation() const { return true; }

	// Effect spawned on the character when it is caught; may be null.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	TSubclassOf<AEffectContainer> GetAttachEffect() const;
	virtual TSubclassOf<AEffectContainer> GetAttachEffect_Implementation() const { return nullptr; }

	// Effect spawned on the character when it is let go; may be null.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	TSubclassOf<AEffectContainer> GetDetachEffect() const;
	virtual TSubclassOf<AEffectContainer> GetDetachEffect_Implementation() const { return nullptr; }

	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	bool HasStrongCatch() const;
	virtual bool HasStrongCatch_Implementation() const { return false; }

	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	bool ShouldShowDashPrompt() const;
	virtual bool ShouldShowDashPrompt_Implementation() const { return false; }

	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	void HandleCaughtCharacterEscaped();
	virtual void HandleCaughtCharacterEscaped_Implementation() {}
};
