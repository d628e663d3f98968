#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HookShotAbilityComponent.generated.h"

class UHookShotAbilityComponent;
class UHookShotTargetComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FHookShotStartSignature, UHookShotAbilityComponent*, HookShotComponent, int32, HookShotLevel);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHookShotStopSignature, bool, bCancelled);

// The player's hook shot: pulls the player to a hook-shot target.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHookShotAbilityComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UHookShotAbilityComponent();
	explicit UHookShotAbilityComponent(const FObjectInitializer& ObjectInitializer);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// Ends a running hook shot; nothing while none runs.
	virtual void RequestStop(bool bInterrupted, bool bReachedTarget);

	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotStartSignature OnHookShotStart;

	// bCancelled is always false.
	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotStopSignature OnHookShotStop;

	// A hook shot is in progress.
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "HookShot")
	bool bIsHookShotting = false;

	// The target of the running hook shot.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	UHookShotTargetComponent* ActiveHookShotTargetComponent = nullptr;
};
