#pragma once

#include "CoreMinimal.h"
#include "UI/OnScreenThingPointer.h"
#include "ActorAdornmentWidget.generated.h"

// Base of the HUD widgets that follow one world actor (a ping's marker, a hook-shot marker, a
// downed partner's marker). The actor's adornment manager owns them: it feeds the following ones
// the actor's anchor point every frame and removes them when the actor's character dies or the
// actor leaves play. Whoever made one may show and hide it (content draws only a shown one).
UCLASS(Blueprintable)
class QUILLARK_API UActorAdornmentWidget : public UOnScreenThingPointer
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetAdornmentVisible(bool bInVisible) { bVisible = bInVisible; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsAdornmentVisible() const { return bVisible; }

	// Removed when the owner's character dies.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adornment")
	bool RemoveOnDeath = true;
	// The manager never writes this widget's target: the widget (or its maker) sets TargetPoint.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Adornment")
	bool ManualTargetPoint = false;

private:
	bool bVisible = true;
};
