#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractableSphereComponent.h"
#include "Templates/SubclassOf.h"
#include "HookShotTargetComponent.generated.h"

class AController;
class UArrowComponent;
class APlayerCharacter;
class UHookShotWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHookShotSignature, APlayerCharacter*, PlayerCharacter);

// How a hook-shot target shows for the player: hidden, visible but not usable, usable.
enum class EHookShotTargetStatus : uint8
{
	Hidden = 0,
	Visible = 1,
	Usable = 2,
};

// A point in the level the player's hook shot can pull the player to. An interactable sphere:
// the interaction manager scores it every frame (visibility, distance, line of sight, rooms and
// aim angle; at most two traces) and focuses the best target; it tells the hook shot where the
// player lands and whether the player keeps part of the pull's speed on arrival.
//
// For the local player it keeps a marker on the HUD (an adornment of HookShotWidgetClass over
// its actor, made once the HUD has its main widget): shown while the target can be seen, in
// range while usable, focused with the target. Without its marker a target never scores.
UCLASS(Config = Engine, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHookShotTargetComponent : public UInteractableSphereComponent
{
	GENERATED_BODY()

public:
	UHookShotTargetComponent();

	virtual FVector GetInteractLocation() const override { return GetComponentLocation(); }
	virtual float CalcScore(ACorvainPlayerController* Controller, const FVector& PlayerLocation, const FVector& ViewLocation, const FVector& ViewDirection, float Unused) override;
	virtual bool WantsFocus_Implementation(ACorvainPlayerController* InteractingController) override { return true; }
	virtual bool IsAllowedWhenJumping_Implementation(ACorvainPlayerController* InteractingController) override { return true; }
	virtual void GainFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void LoseFocus_Implementation(ACorvainPlayerController* InteractingController) override;
	virtual void BecomeInteractable_Implementation(AController* InteractingController) override;
	virtual void BecomeUninteractable_Implementation(AController* InteractingController) override;
	virtual void Deactivate() override;

	// Makes the marker for a local player controller whose HUD has its main widget; true when a
	// marker exists afterwards.
	bool TrySetupAdornmentWidget(AController* Controller);
	void RemoveHookShotAdornmentWidget();

	// The score for a player at PlayerLocation seen from ViewLocation along ViewDirection (unit),
	// with the status the widget shows; the smallest normalised float when not a candidate.
	float ScoreFor(const APlayerCharacter* Player, const FVector& PlayerLocation, const FVector& ViewLocation, const FVector& ViewDirection, EHookShotTargetStatus& OutStatus);
	// Whether the way from the player's location to the target is blocked, or the player is
	// injured: what keeps a target in sight from being usable.
	bool IsBlockedFrom(const FVector& PlayerLocation) const;
	// Whether the player stands in the target's room (true without a biome map).
	bool IsTargetInSameRoom(const FVector& PlayerLocation, const FVector& TargetLocation) const;
	EHookShotTargetStatus GetLastStatus() const { return LastStatus; }
	// Traces the last score made (at most two).
	int32 GetLastTraceCount() const { return LastTraceCount; }

	// The landing point's location when one is set, else this component's.
	UFUNCTION(BlueprintPure, Category = "HookShot")
	FVector GetLandingLocation() const;
	UFUNCTION(BlueprintPure, Category = "HookShot")
	float GetMaxAngleFromFront() const { return MaxAngleFromFront; }
	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool IsHookShotAllowed() const { return bIsHookShotAllowed; }
	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool IsVelocityKeptAtEnd() const { return bKeepVelocityAtEnd; }
	UFUNCTION(BlueprintCallable, Category = "HookShot")
	void SetHookShotAllowed(bool IsAllowed) { bIsHookShotAllowed = IsAllowed; }
	UFUNCTION(BlueprintCallable, Category = "HookShot")
	void SetArrowComponents(UArrowComponent* OrientationArrow, UArrowComponent* LandingArrow);

	// A player's hook shot to this target began.
	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotSignature OnHookShot;
	// That hook shot ended.
	UPROPERTY(BlueprintAssignable, Category = "HookShot")
	FHookShotSignature OnHookShotEnd;

	UPROPERTY(EditDefaultsOnly, Category = "HookShot", meta = (EditConst))
	TEnumAsByte<ECollisionChannel> ObstructionTraceChannel = ECC_GameTraceChannel8;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	bool bIsHookShotAllowed = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	int32 RequiredHookShotLevel = 1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	bool bKeepVelocityAtEnd = false;
	// Farthest usable distance from the player, cm.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	float MaxDistance = 7300.f;
	// Largest angle between the view direction and the target that still scores, degrees.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	float MaxAngleHookShot = 20.f;
	// Limit of the approach test; 0 or less: no test.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	float MaxAngleFromFront = 160.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "HookShot")
	bool bAllowBetweenRooms = true;

	// The marker shown at the target for the local player.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "HookShot")
	TSubclassOf<UHookShotWidget> HookShotWidgetClass;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	UHookShotWidget* HookShotAdornmentWidget = nullptr;

	// Its forward vector orients the allowed approach.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	UArrowComponent* OrientationArrowComponent = nullptr;
	// Its location is the landing point.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HookShot")
	UArrowComponent* LandingArrowComponent = nullptr;

private:
	void UpdateAdornmentWidget(EHookShotTargetStatus Status);

	EHookShotTargetStatus LastStatus = EHookShotTargetStatus::Hidden;
	int32 LastTraceCount = 0;
};
