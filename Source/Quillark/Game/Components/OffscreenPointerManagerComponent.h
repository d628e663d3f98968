#pragma once

#include "CoreMinimal.h"
#include "Components/SlateWrapperTypes.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "OffscreenPointerManagerComponent.generated.h"

class UOnScreenThingPointer;
class UOverlayHUD_Base;

/*
 * On the player controller: one on-screen pointer in the HUD's overlay per registered actor, so
 * that interactables can be pointed at off screen too. Actors registered before the overlay
 * exists wait in a queue, once each, and get their pointers in the first frame it is there; the
 * component ticks only until then.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UOffscreenPointerManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UOffscreenPointerManagerComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// The actor's pointer now, or once the overlay exists.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	virtual void RegisterInteractable(AActor* TargetActor);
	// Forgets the actor's pointer, which loses its target.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	virtual void UnregisterInteractable(AActor* TargetActor);
	// Shows or hides the actor's live pointer; nothing for an actor without one.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	virtual void SetInteractableVisibility(AActor* TargetActor, ESlateVisibility Visibility);
	// The actor's live pointer; null when it has none.
	UOnScreenThingPointer* GetRegisteredActorThingPointer(AActor* Actor) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HUD")
	TSubclassOf<UOnScreenThingPointer> OnScreenThingPointerClass;
	// Off: the component does not tick from the start.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HUD")
	bool bStartEnabled = true;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TMap<AActor*, UOnScreenThingPointer*> ThingPointers;
	// Registrations waiting for the overlay.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TArray<AActor*> QueuedRegisters;

protected:
	// Finds the overlay of the owning player's HUD; keeps the one found before when there is none.
	virtual void SetupOverlayWidget();

	UPROPERTY(Transient)
	UOverlayHUD_Base* CachedOverlayWidget = nullptr;
	bool bNeedsOverlaySetup = true;
};
