#pragma once

#include "CoreMinimal.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Templates/SubclassOf.h"
#include "ZRNActorComponent.h"
#include "DeathHandlerComponent.generated.h"

class UDeathSystemComponent;

/*
 * One way a death can be answered. A death system asks the handlers of its character, of the
 * actors registered with it and of the killer, highest HandlerPriority first, until one takes
 * the revive or the death. A handler on another actor than the dying one takes part only for
 * the classes it lists in HandleClasses.
 */
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UDeathHandlerComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UDeathHandlerComponent();
	explicit UDeathHandlerComponent(const FObjectInitializer& ObjectInitializer);

	// Only the active flag and its events: a handler's ticking is its own business.
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void BeginPlay() override;

	// True takes the revive: the death is cancelled and bringing the character back is this
	// handler's task.
	UFUNCTION(BlueprintNativeEvent, Category = "Death")
	bool HandleRevive(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	virtual bool HandleRevive_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	// True when this handler dealt with the death; lower handlers are not asked.
	UFUNCTION(BlueprintNativeEvent, Category = "Death")
	bool HandleDeath(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	virtual bool HandleDeath_Implementation(UDeathSystemComponent* DeathSystemComp, AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);

	// Whether this handler takes part in a pass of a death system owned by an actor of OwnerClass.
	bool AcceptsOwnerClass(const UClass* OwnerClass) const;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Death")
	int32 HandlerPriority = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Death")
	TArray<TSubclassOf<AActor>> HandleClasses;
};
