#pragma once

#include "AggregateTick/ZRNAggregateTickHandle.h"
#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Templates/SubclassOf.h"
#include "ActorAdornmentManagerComponent.generated.h"

class ACorvainCharacter;
class APlayerController;
class UActorAdornmentLocatorComponent;
class UActorAdornmentWidget;
struct FCorvainDamageEvent;

/*
 * The adornments of one actor, at most one of each exact widget class. Made on an actor's first
 * adornment; it feeds the widgets that follow the actor its anchor point every frame (ticking, in
 * the aggregate batch, only while one follows) and removes them when the actor's character dies
 * or the actor leaves play. Callers use only the three statics.
 */
UCLASS(ClassGroup = (Corvain), config = Engine)
class QUILLARK_API UActorAdornmentManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UActorAdornmentManagerComponent();

	// The actor's adornment of exactly WidgetClass, made (on the local HUD, over the actor) when
	// it has none; null without a local HUD widget or for a class that is no adornment class.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	static UActorAdornmentWidget* AddActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass);
	UFUNCTION(BlueprintCallable, Category = "HUD")
	static UActorAdornmentWidget* FindActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass);
	// Takes the actor's adornment of exactly WidgetClass off; nothing when it has none.
	UFUNCTION(BlueprintCallable, Category = "HUD")
	static void RemoveActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass);

	virtual void PostInitProperties() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void RegisterComponentTickFunctions(bool bRegister) override;
	virtual void SetComponentTickEnabled(bool bEnabled) override;

	// Where the following widgets point: the locator, the capsule's top or the meshes' top.
	FVector ComputeAnchorPoint() const;
	int32 GetFollowingWidgetCount() const { return FollowingWidgetCount; }
	const TArray<UActorAdornmentWidget*>& GetWidgets() const { return Widgets; }

private:
	UFUNCTION()
	void OnDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	UActorAdornmentWidget* AddAdornment(UClass* WidgetClass);
	UActorAdornmentWidget* FindAdornment(const UClass* WidgetClass) const;
	void RemoveAdornment(const UClass* WidgetClass);
	void RemoveAllWidgets(bool bOnlyRemovedOnDeath);
	// The following widgets counted again after any removal: widgets that stay keep following,
	// and the count can never go below zero.
	void RecountFollowingWidgets();

	UPROPERTY(Transient, Instanced)
	TArray<UActorAdornmentWidget*> Widgets;
	UPROPERTY(Transient)
	APlayerController* CachedController = nullptr;
	UPROPERTY(Transient)
	ACorvainCharacter* CachedCharacter = nullptr;
	UPROPERTY(Transient, Instanced)
	UActorAdornmentLocatorComponent* LocatorComponent = nullptr;
	UPROPERTY(Transient)
	int32 FollowingWidgetCount = 0;

	FZRNAggregateTickHandle AggregateTickHandle;
};
