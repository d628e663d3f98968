#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "ActorAdornmentManagerComponent.generated.h"

class UActorAdornmentWidget;

// The widgets shown over one actor, at most one of each class. The statics find the actor's
// manager, making it on the first adornment.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UActorAdornmentManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The actor's adornment of exactly WidgetClass, made (shown, over the actor) when it has none;
	// null for a missing or dying actor or no class.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	static UActorAdornmentWidget* AddActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass);
	// Takes the actor's adornment of exactly WidgetClass off; nothing when it has none.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	static void RemoveActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass);

	UActorAdornmentWidget* FindAdornment(const UClass* WidgetClass) const;
	const TArray<UActorAdornmentWidget*>& GetAdornments() const { return Adornments; }

private:
	UPROPERTY(Transient)
	TArray<UActorAdornmentWidget*> Adornments;
};
