#pragma once

#include "CoreMinimal.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "WorldCollision.h"
#include "ZRNActorComponent.h"
#include "SafeLocationComponent.generated.h"

class APlayerCharacter;
class UCharacterMovementComponent;
class ULevelGenStreamingFocus;
class UPlayerFellOutOfWorldComponent;

/**
 * Remembers the last place where its player stood safely: solid, static ground that is not marked
 * dangerous, away from damaging beams. Each tick (authority only, before physics and after the
 * room kill plane) it reads the four ground probes of the previous tick's candidate, stores the
 * candidate when all four found safe ground, then proposes the player's current place and probes
 * it. The stored place replicates to every peer and, when asked, keeps a streaming focus there so
 * the rooms around it stay loaded. The component ticks exactly while it is active.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API USafeLocationComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	USafeLocationComponent();

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(BlueprintPure, Category = "SafeLocation")
	FVector GetSafeLocation() const { return SafeLocation; }
	UFUNCTION(BlueprintPure, Category = "SafeLocation")
	// The rotation arrives without a notification of its own: a non-finite one is never handed on.
	FRotator GetSafeRotation() const { return SafeRotation.ContainsNaN() ? FRotator::ZeroRotator : SafeRotation; }
	bool HasSafeLocation() const { return bHasSafeLocation; }
	// Where a partner may be brought beside this player: the safe location, pushed out
	// horizontally (at the player's height) to two capsule widths when it lies closer to the
	// player than that, behind the player when it lies on its vertical axis; the owner's place
	// before any safe location.
	FVector GetTeleportSafeLocation() const;

	// Stores both and drops the probes of the pending candidate.
	UFUNCTION(BlueprintCallable, Category = "SafeLocation")
	void SetSafeLocationAndRotation(const FVector& NewSafeLocation, const FRotator& NewSafeRotation);
	UFUNCTION(BlueprintCallable, Category = "SafeLocation")
	void SetSafeLocationAndRotationWithoutAuthority(const FVector& NewSafeLocation, const FRotator& NewSafeRotation);

	// Copies the stored place into a player's saved-data record.
	void CopySafeLocationTo(FVector& OutLocation, FRotator& OutRotation) const
	{
		OutLocation = SafeLocation;
		OutRotation = SafeRotation;
	}

	// Puts the owner at the last safe location; nothing before one was stored.
	UFUNCTION(BlueprintCallable, Category = "SafeLocation")
	virtual void ReturnToSafeLocation();

	UFUNCTION()
	void OnRep_SafeLocation();

	ULevelGenStreamingFocus* GetStreamingFocus() const { return StreamingFocus; }
	int32 GetCandidateRoomIndex() const { return CandidateRoomIndex; }
	bool IsCandidatePending() const { return bCandidatePending; }
	int32 GetNumPendingGroundTraces() const { return PendingGroundTraces.Num(); }

protected:
	UPROPERTY(EditDefaultsOnly, Category = "SafeLocation")
	float SafeGroundRadius = 25.0f;

	UPROPERTY(EditDefaultsOnly, Category = "SafeLocation")
	float SafeGroundTraceDistanceBelowPlayer = 53.0f;

	UPROPERTY(EditDefaultsOnly, Category = "SafeLocation")
	bool bHandleStreamingFocus = true;

	UPROPERTY(ReplicatedUsing = OnRep_SafeLocation)
	FVector SafeLocation = FVector::ZeroVector;

	UPROPERTY(Replicated)
	FRotator SafeRotation = FRotator::ZeroRotator;

	UPROPERTY(Transient, Instanced)
	UCharacterMovementComponent* CharacterMovementComp = nullptr;

	UPROPERTY(Transient)
	APlayerCharacter* OwnerPlayerCharacter = nullptr;

	UPROPERTY(Transient, Instanced)
	ULevelGenStreamingFocus* StreamingFocus = nullptr;

	UPROPERTY(Transient, Instanced)
	UPlayerFellOutOfWorldComponent* PlayerFellComponent = nullptr;

private:
	bool IsWorldAliveWithAuthority() const;
	void VerifyPendingCandidate();
	bool ArePendingProbesSafe() const;
	void ProposeCandidate();
	bool IsCandidateRefused();
	bool IsTooCloseToDamagingBeam() const;
	bool IsUnsafeBase() const;
	void IssueGroundProbes();
	void StoreSafeLocation(const FVector& NewSafeLocation, const FRotator& NewSafeRotation);
	void HandleStreamingFocus();
	void SetStreamingFocusActive(bool bActive);
	UCharacterMovementComponent* FindMovement();

	TArray<FTraceHandle, TInlineAllocator<4>> PendingGroundTraces;
	FVector CandidateLocation = FVector::ZeroVector;
	FRotator CandidateRotation = FRotator::ZeroRotator;
	bool bCandidatePending = false;
	int32 CandidateRoomIndex = -1;
	bool bHasSafeLocation = false;
};
