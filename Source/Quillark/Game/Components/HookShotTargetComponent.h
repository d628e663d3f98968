#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "HookShotTargetComponent.generated.h"

class APlayerCharacter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHookShotSignature, APlayerCharacter*, PlayerCharacter);

// A point in the world the player's hook shot can pull the player to: whether it may be used,
// from how far and at which hook-shot level, where the player lands, and whether the player
// keeps part of the pull's speed on arrival.
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHookShotTargetComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UHookShotTargetComponent();

	// The landing point's location when one is set, else this component's.
	UFUNCTION(BlueprintPure, Category = "HookShot")
	FVector GetLandingLocation() const;
	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool IsHookShotAllowed() const { return bIsHookShotAllowed; }
	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool IsVelocityKeptAtEnd() const { return bKeepVelocityAtEnd; }
	UFUNCTION(BlueprintCallable, Category = "HookShot")
	void SetHookShotAllowed(bool IsAllowed) { bIsHookShotAllowed = IsAllowed; }
	UFUNCTION(BlueprintCallable, Category = "HookShot")
	void SetArrowComponents(USceneComponent* OrientationArrow, USceneComponent* LandingArrow);

	// A player's hook shot to this target began.
	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotSignature OnHookShot;
	// That hook shot ended.
	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotSignature OnHookShotEnd;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	bool bIsHookShotAllowed = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	int32 RequiredHookShotLevel = 1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	bool bKeepVelocityAtEnd = false;
	// Farthest usable distance from the player, cm.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	float MaxDistance = 7300.f;

	// Its forward vector orients the allowed approach.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	USceneComponent* OrientationArrowComponent = nullptr;
	// Its location is the landing point.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	USceneComponent* LandingArrowComponent = nullptr;
};
