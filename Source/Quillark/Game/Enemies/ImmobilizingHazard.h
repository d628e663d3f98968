#pragma once

#include "CoreMinimal.h"
#include "EffectContainer.h"
#include "Templates/SubclassOf.h"
#include "UObject/Interface.h"
#include "ImmobilizingHazard.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class QUILLARK_API UImmobilizingHazard : public UInterface
{
	GENERATED_BODY()
};

// Anything that catches and holds a character: the character spawns the attach effect on itself
// when caught and the detach effect when let go, and leaves a hazard that is no longer alive.
class QUILLARK_API IImmobilizingHazard
{
	GENERATED_BODY()

public:
	// Effect spawned on the character when it is caught; may be null.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	TSubclassOf<AEffectContainer> GetAttachEffect() const;
	virtual TSubclassOf<AEffectContainer> GetAttachEffect_Implementation() const { return nullptr; }

	// Effect spawned on the character when it is let go; may be null.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	TSubclassOf<AEffectContainer> GetDetachEffect() const;
	virtual TSubclassOf<AEffectContainer> GetDetachEffect_Implementation() const { return nullptr; }

	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	bool IsAlive() const;
	virtual bool IsAlive_Implementation() const { return true; }

	// The held character got away (or was let go): the hazard forgets it.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	void HandleCaughtCharacterEscaped();
	virtual void HandleCaughtCharacterEscaped_Implementation() {}

	// Content's: whether the held player is shown how to dash free.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	bool ShouldShowDashPrompt() const;
	virtual bool ShouldShowDashPrompt_Implementation() const { return true; }

	// A strong catch holds even a player in the middle of a dash.
	UFUNCTION(BlueprintNativeEvent, Category = "Hazard")
	bool HasStrongCatch() const;
	virtual bool HasStrongCatch_Implementation() const { return true; }
};
