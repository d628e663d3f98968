#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "UObject/Object.h"
#include "OnScreenThingPointer.generated.h"

class AActor;
class UGameHUDWidget;

// Base of every HUD widget that marks a point of the world; whoever shows one writes its target
// every frame and takes it off the screen when it is no longer needed.
UCLASS(Blueprintable)
class QUILLARK_API UOnScreenThingPointer : public UObject
{
	GENERATED_BODY()

public:
	// Takes the pointer off the screen.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	virtual void RemoveFromParent();

	bool IsOnScreen() const { return ParentWidget != nullptr; }

	UFUNCTION(BlueprintCallable, Category = "HUD")
	void SetVisibility(ESlateVisibility InVisibility) { Visibility = InVisibility; }
	ESlateVisibility GetVisibility() const { return Visibility; }
	// The point of the world the pointer marks: its target actor's location, else TargetPoint.
	virtual FVector GetPointerWorldLocation() const;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "HUD")
	FVector TargetPoint = FVector::ZeroVector;

	UPROPERTY(Transient, BlueprintReadWrite, Category = "HUD")
	AActor* TargetActor = nullptr;

	// The widget showing the pointer; null once it left the screen.
	UPROPERTY(Transient)
	UGameHUDWidget* ParentWidget = nullptr;

private:
	ESlateVisibility Visibility = ESlateVisibility::Visible;
};
