#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "WorldCollision.h"
#include "AimAssistTargetComponent.generated.h"

class UPrimitiveComponent;
class USkeletalMeshComponent;

// What an aim-assist target's short-lived override puts in place of its own settings.
USTRUCT(BlueprintType)
struct QUILLARK_API FAimAssistSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AimAssist")
	bool bEnableAimAssist = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AimAssist")
	float MagnetismMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "AimAssist")
	float FrictionMultiplier = 1.f;
};

/**
 * Something the players' aim assist may help to hit. Its geometry is a vertical axis segment
 * through the component (CapsuleHalfHeight up and down, whatever the rotation and scale) with
 * margins around it, and optionally the actor's real body. It registers with the aim assist of
 * every player controller at begin play and leaves them at end play.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAimAssistTargetComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAimAssistTargetComponent();
	explicit UAimAssistTargetComponent(bool bInIsAimAssistable);

	virtual void OnRegister() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	// The override's values while its timer runs, else the component's own.
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	bool IsAimAssistable() const;
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	float GetFrictionMultiplier() const;
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	float GetMagnetismMultiplier() const;
	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void SetIsAimAssistable(bool NewAimAssistable) { bIsAimAssistable = NewAimAssistable; }
	// Puts the settings in force for 0.1 s; a lasting override is renewed every frame.
	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void OverrideAimAssistSettings(const FAimAssistSettings& InOverrideSettings);
	void UpdateOverrideTimer(float DeltaTime);
	UFUNCTION(BlueprintCallable, Category = "AimAssist")
	void ChangeAssistBody(UPrimitiveComponent* NewTarget);
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	static bool IsBodyValidForAssist(UPrimitiveComponent* Body);

	// The axis segment, bottom end first.
	void GetAxisSegment(FVector& OutBottom, FVector& OutTop) const;
	// The closest points of the segment and the axis segment: what both queries below rest on, for
	// a caller that wants both without working it out twice.
	void GetClosestPointsOfLineAndAxis(const FVector& LineOrigin, const FVector& LineEnd, FVector& OutOnLine, FVector& OutOnAxis) const;
	// The point facing OnLine on a capsule of the radius around the axis, from the closest points.
	static FVector CapsulePointFacing(const FVector& OnLine, const FVector& OnAxis, float CapsuleRadius);
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	float GetDistanceFromLineToCenter(const FVector& LineOrigin, const FVector& LineEnd) const;
	// The point of the segment nearest the axis, and the point facing it on a capsule of the
	// radius around the axis (the axis point itself when the segment passes through the axis).
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	bool ClosestPointOnCapsuleAgainstLine(const FVector& LineOrigin, const FVector& LineEnd, float CapsuleRadius, FVector& OutClosestPointOnLine, FVector& OutClosestPointOnBody) const;
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	bool GetClosestPointOnBody(const FVector& Point, FVector& ClosestPoint) const;
	UFUNCTION(BlueprintPure, Category = "AimAssist")
	bool ClosestPointOnBodyAgainstLine(const FVector& LineOrigin, const FVector& LineDirection, FVector& OutClosestPointOnLine, FVector& OutClosestPointOnBody) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AimAssist")
	bool bIsAimAssistable = true;
	// Focus aim snaps to this component's origin rather than its capsule.
	UPROPERTY(EditAnywhere, Category = "AimAssist")
	bool bForceFocusAimTargetingHere = false;
	// Above 0: this target's own aim-line length and distance limit.
	UPROPERTY(EditAnywhere, Category = "AimAssist")
	float MaxAssistDistanceOverride = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AimAssist")
	float CapsuleHalfHeight = 100.f;
	// The aim line must pass within this of the axis.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AimAssist")
	float EdgeMarginInWorld = 160.f;
	// Full direction factor within this; also the radius of the aim point.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AimAssist")
	float EdgeMarginInWorldInner = 100.f;
	// Radius of the capsule auto-hit bends shots onto.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AimAssist")
	float EdgeMarginInWorldAutoHit = 80.f;
	UPROPERTY(EditAnywhere, Category = "AimAssist")
	float AimAssistMagnetismMultiplier = 1.f;
	UPROPERTY(EditAnywhere, Category = "AimAssist")
	float AimAssistFrictionMultiplier = 1.f;
	UPROPERTY(EditAnywhere, Category = "AimAssist")
	float MaxVelocityForAimAssist = 800.f;
	UPROPERTY(EditAnywhere, Instanced, Category = "AimAssist")
	UPrimitiveComponent* AssistBody = nullptr;
	// AssistBody when it is a skeletal mesh.
	UPROPERTY(VisibleAnywhere, Instanced, Category = "AimAssist")
	USkeletalMeshComponent* AssistSkeleton = nullptr;
	// Seconds this target has been the chosen one without interruption.
	UPROPERTY(Transient)
	float TrackedDuration = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "AimAssist")
	FAimAssistSettings OverrideSettings;
	// Seconds the override has left; not running at or below zero.
	UPROPERTY(BlueprintReadOnly, Category = "AimAssist")
	float OverrideTimer = -1.f;

	// Written by the aim assist's target update: the two line-of-sight traces of its last update,
	// and the world's answers, each with the handle of the trace it answers.
	bool bAsyncTraceRequested = false;
	FTraceHandle AimPointTraceHandle;
	FTraceHandle CenterTraceHandle;
	FTraceHandle AnsweredAimPointTrace;
	FTraceHandle AnsweredCenterTrace;
	bool bAimPointInSight = false;
	bool bCenterInSight = false;

private:
	void ResolveAssistBody();
	void SetBody(UPrimitiveComponent* Body);
};
