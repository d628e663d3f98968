#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "HookShotTarget.generated.h"

class UArrowComponent;
class UHookShotTargetComponent;
class UMinimapObject;
struct FHitResult;

// A placed hook-shot anchor: the target the ability aims at, with the anchor's orientation and
// the player's landing direction as arrows, and a minimap marker hidden until the local player
// has the hook shot. Level designers check its placement: nothing may block the 50 units
// behind the anchor along its forward axis.
UCLASS(Blueprintable)
class QUILLARK_API AHookShotTarget : public AActor
{
	GENERATED_BODY()

public:
	static constexpr float PlacementTraceLength = 50.f;

	AHookShotTarget();

	virtual void BeginPlay() override;

	// True when the trace in front of the anchor hits nothing and does not start inside
	// geometry; OutWarning names what blocks (or "None").
	UFUNCTION(BlueprintPure, Category = "HookShot")
	bool IsValidPlacement(FHitResult& OutHitResult, FString& OutWarning) const;
	// The hook shot is enabled: the marker shows while its room does.
	UFUNCTION()
	void PlayerHookshotEnabled(bool bDuringGameplay);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "HookShot")
	UHookShotTargetComponent* HookShotTargetComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "HookShot")
	UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "HookShot")
	UArrowComponent* OrientationArrowComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "HookShot")
	UArrowComponent* LandingArrowComponent = nullptr;
};
