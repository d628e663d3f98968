#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "OverlayHUD_Base.generated.h"

class AActor;
class UOnScreenThingPointer;

// The HUD's overlay widget, above everything else: the pointers that must stay on top live in it.
UCLASS(Blueprintable)
class QUILLARK_API UOverlayHUD_Base : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// A pointer of the class aimed at the actor, or at the point without one; null for no class.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	UOnScreenThingPointer* AddOnScreenThingPointerAdvanced(TSubclassOf<UOnScreenThingPointer> TargetClass, FVector TargetPoint, AActor* TargetActor);

	// Shows the message for Duration seconds, outside the HUD's queue.
	UFUNCTION(BlueprintImplementableEvent, Category = "HUD")
	void ShowOverlayCommsMessage(const FText& Message, float Duration);

	// The pointers made, oldest first.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TArray<UOnScreenThingPointer*> Pointers;
};
