#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Engine/LatentActionManager.h"
#include "SceneView.h"
#include "UI/CorvainWidgetBase.h"
#include "UObject/WeakObjectPtr.h"
#include "OnScreenThingPointer.generated.h"

class AActor;
class ACorvainPlayerController;
class ULocalPlayer;
class UCanvasPanelSlot;

/*
 * A HUD widget that marks a point of the world (a health bar, the hook-shot marker, an actor's
 * adornment). It lives on a canvas of the HUD; once a frame the pointer pass updates it, projects
 * its point into the view, anchors it there (or pins it to the screen's edge) and shows or hides it.
 */
UCLASS(Blueprintable)
class QUILLARK_API UOnScreenThingPointer : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UOnScreenThingPointer();

	// Off: the pass only updates the pointer and measures its distance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pointer")
	bool bFollowTarget = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pointer")
	FVector TargetPoint = FVector::ZeroVector;
	// Only the visibility rules read it (hidden with its actor, or dead with HideWhenDead).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pointer")
	AActor* TargetActor = nullptr;
	// Outside the view: pinned to the screen's edge rather than hidden.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pointer")
	bool bAlsoShowOffscreen = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pointer")
	bool bAutoManageVisibility = true;
	// The game HUD widget puts it on its combat canvas.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Pointer")
	bool bIsCombatPointer = false;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Pointer", meta = (EditConst))
	float DistanceToCamera = 0.f;
	UPROPERTY(EditAnywhere, Category = "Pointer")
	float MaxVisibleDistance = 1000000.f;
	UPROPERTY(EditAnywhere, Category = "Pointer")
	float MinVisibleDistance = 0.f;
	// Above -1: hidden unless the direction to the point is this close to the camera's forward.
	UPROPERTY(EditAnywhere, Category = "Pointer")
	float MinCameraDirDotProduct = -1.f;
	// Hides and shows by fading its opacity instead of switching its visibility.
	UPROPERTY(EditAnywhere, Category = "Pointer")
	bool FadeToHide = false;
	// Added to the projected point, in the view's -1..1 coordinates.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Pointer")
	FVector2D ScreenOffset = FVector2D::ZeroVector;
	UPROPERTY(EditAnywhere, Category = "Pointer")
	bool HideWhenDead = false;
	UPROPERTY(BlueprintReadOnly, Category = "Pointer")
	bool bCurrentOnScreen = false;
	UPROPERTY(BlueprintReadOnly, Category = "Pointer")
	bool bIsOnScreen = false;
	// Degrees from the screen's centre: 0 to the right, positive downwards.
	UPROPERTY(BlueprintReadOnly, Category = "Pointer")
	float CurrentAngleToTarget = 0.f;

	// The pass's hooks: before the projection, and after placement and visibility.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Pointer")
	void Update(float DeltaTime);
	virtual void Update_Implementation(float DeltaTime) {}
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Pointer")
	void UpdatePostMove();
	virtual void UpdatePostMove_Implementation() {}
	// Run by the HUD widget right after it put the pointer on a canvas.
	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Pointer")
	void PostConstruct();
	virtual void PostConstruct_Implementation() {}

	UFUNCTION(BlueprintPure, Category = "Pointer")
	virtual bool IsPlayerWithinRange(float Range) const;
	UFUNCTION(BlueprintPure, Category = "Pointer")
	virtual bool IsPlayerControllerInCinematicMode();
	// From the owning player's pawn to the point; 0 without one.
	UFUNCTION(BlueprintPure, Category = "Pointer")
	virtual float DistanceToPlayer() const;

	// The point's place on the screen in pixels, vertical from the bottom; (0, 0) when the view
	// cannot project it.
	UFUNCTION(BlueprintCallable, Category = "Pointer")
	FVector2D ProjectVectorToScreen(FVector TargetVector);
	// A line trace run in the background; the node goes on with its first hit once it is there.
	UFUNCTION(BlueprintCallable, Category = "Pointer", meta = (Latent, LatentInfo = "LatentInfo", AutoCreateRefTerm = "ActorsToIgnore"))
	void LineOfSight(FVector Start, FVector End, ETraceTypeQuery TraceChannel, const TArray<AActor*>& ActorsToIgnore, FLatentActionInfo LatentInfo, FHitResult& OutHit);

	UCanvasPanelSlot* GetCanvasSlot();
	bool IsOnScreen() const { return GetParent() != nullptr; }

protected:
	virtual void NativeConstruct() override;

private:
	UCanvasPanelSlot* CachedCanvasSlot = nullptr;
	TWeakObjectPtr<ACorvainPlayerController> CachedPlayerController;
	TWeakObjectPtr<ULocalPlayer> CachedLocalPlayer;
	FSceneViewProjectionData ProjectionData;
};
