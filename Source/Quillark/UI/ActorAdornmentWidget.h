#pragma once

#include "CoreMinimal.h"
#include "Math/Vector4.h"
#include "UI/OnScreenThingPointer.h"
#include "ActorAdornmentWidget.generated.h"

class AActor;

// Base of the widgets shown over an actor of the world (a target's marker, a ping): the HUD
// places it at its world position on its canvas, anchored and aligned as its slot says. It is
// made shown; whoever made it shows and hides it. Put on the HUD, it is one of its on-screen pointers.
UCLASS(Blueprintable)
class QUILLARK_API UActorAdornmentWidget : public UOnScreenThingPointer
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetWorldPosition(const FVector& InWorldPosition) { WorldPosition = InWorldPosition; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	FVector GetWorldPosition() const { return WorldPosition; }
	// Aims the pointer at the world position once one was set, else at the adorned actor.
	virtual void Update_Implementation(float DeltaTime) override;

	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetAdornmentVisible(bool bInVisible) { bVisible = bInVisible; }
	UFUNCTION(BlueprintPure, Category = "HUD")
	bool IsAdornmentVisible() const { return bVisible; }

	// The slot's anchors (minimum X and Y, maximum X and Y) and alignment on the HUD's canvas.
	void SetCanvasPlacement(const FVector4& InAnchors, const FVector2D& InAlignment)
	{
		CanvasAnchors = InAnchors;
		CanvasAlignment = InAlignment;
	}
	const FVector4& GetCanvasAnchors() const { return CanvasAnchors; }
	const FVector2D& GetCanvasAlignment() const { return CanvasAlignment; }

	// The actor the widget is shown over.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	AActor* AdornedActor = nullptr;

private:
	FVector WorldPosition = FVector::ZeroVector;
	bool bVisible = true;
	FVector4 CanvasAnchors = FVector4(0.f, 0.f, 0.f, 0.f);
	FVector2D CanvasAlignment = FVector2D::ZeroVector;
};
