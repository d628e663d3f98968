#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Character.generated.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class UPrimitiveComponent;
class USkeletalMeshComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLandedSignature, const FHitResult&, Hit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FMovementModeChangedSignature, class ACharacter*, Character, EMovementMode, PrevMovementMode, uint8, PreviousCustomMode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FCharacterMovementUpdatedSignature, float, DeltaSeconds, FVector, OldLocation, FVector, OldVelocity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FCharacterReachedApexSignature);

// Whether a component can carry a character standing on it and how it moves with it.
namespace MovementBaseUtility
{
	// A base that moves (not static): the character's position is kept relative to it.
	ENGINE_API bool IsDynamicBase(const UPrimitiveComponent* MovementBase);
	ENGINE_API bool UseRelativeLocation(const UPrimitiveComponent* MovementBase);
}

/**
 * A walking pawn: a capsule root with a mesh and a character movement component.
 *
 * Jump: Jump sets bPressedJump; the movement's CheckJumpInput (each movement step) starts a jump
 * when the press is new or still held within JumpMaxHoldTime, at most JumpMaxCount jumps before
 * landing; ClearJumpInput ends the press once its hold time is used. While the jump provides
 * force (held, within JumpMaxHoldTime) the vertical velocity stays at least the jump velocity.
 * Landing resets the count (ResetJumpState).
 *
 * Events: Landed (once per landing; in a replay only when the client was falling before it),
 * OnMovementModeChanged, and OnCharacterMovementUpdated after every movement step, replayed and
 * server-side moves included.
 *
 * Replication: simulated copies get ReplicatedMovement and ReplicatedMovementMode (the packed
 * mode); a received location moves the capsule and the movement smooths the mesh only.
 */
UCLASS(Config = Game, BlueprintType, Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	ACharacter();
	explicit ACharacter(const FObjectInitializer& ObjectInitializer);

	static FName MeshComponentName;
	static FName CharacterMovementComponentName;
	static FName CapsuleComponentName;

	USkeletalMeshComponent* GetMesh() const { return Mesh; }
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	virtual UPawnMovementComponent* GetMovementComponent() const override;

	virtual void PostInitializeComponents() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PossessedBy(AController* NewController) override;
	virtual void GatherCurrentMovement() override;
	virtual void PostNetReceiveLocationAndRotation() override;
	virtual void PostNetReceiveVelocity(const FVector& NewVelocity) override;
	virtual FVector GetNavAgentLocation() const override;
	virtual UPrimitiveComponent* GetMovementBase() const override { return MovementBase; }
	void SetBase(UPrimitiveComponent* NewBase, FName BoneName = NAME_None);

	// Jump.
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	uint32 bPressedJump : 1;

	// Set during a correction replay of saved moves (the owning client).
	UPROPERTY(Transient)
	uint32 bClientUpdating : 1;

	// Whether the character was falling when a replay began (Landed runs once in a replay).
	UPROPERTY(Transient)
	uint32 bClientWasFalling : 1;

	// The server's moves of this character ignore root motion (the first move of a dual call
	// whose second move started a networked root-motion montage).
	UPROPERTY(Transient)
	uint32 bServerMoveIgnoreRootMotion : 1;

	UPROPERTY(Transient)
	uint32 bWasJumping : 1;

	UPROPERTY(Transient)
	uint32 bSimGravityDisabled : 1;

	UPROPERTY(Transient, BlueprintReadOnly, VisibleInstanceOnly, Category = "Character")
	float JumpKeyHoldTime = 0.f;

	UPROPERTY(Transient)
	float AnimRootMotionTranslationScale = 1.f;

	UPROPERTY(Transient, BlueprintReadOnly, VisibleInstanceOnly, Category = "Character")
	float JumpForceTimeRemaining = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character", meta = (ClampMin = "0.0", UIMin = "0.0"))
	float JumpMaxHoldTime = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character")
	int32 JumpMaxCount = 1;

	UPROPERTY(Transient, BlueprintReadOnly, VisibleInstanceOnly, Category = "Character")
	int32 JumpCurrentCount = 0;

	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual void Jump();
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual void StopJumping();
	UFUNCTION(BlueprintCallable, Category = "Character")
	bool CanJump() const;
	virtual void OnJumped() {}
	virtual void CheckJumpInput(float DeltaTime);
	virtual void ClearJumpInput(float DeltaTime);
	virtual void ResetJumpState();
	virtual bool IsJumpProvidingForce() const;
	virtual float GetJumpMaxHoldTime() const { return JumpMaxHoldTime; }
	virtual void NotifyJumpApex();

	// Landing and mode changes.
	UPROPERTY(BlueprintAssignable, Category = "Pawn|Character")
	FLandedSignature LandedDelegate;

	UPROPERTY(BlueprintAssignable, Category = "Pawn|Character")
	FMovementModeChangedSignature MovementModeChangedDelegate;

	UPROPERTY(BlueprintAssignable, Category = "Pawn|Character")
	FCharacterMovementUpdatedSignature OnCharacterMovementUpdated;

	UPROPERTY(BlueprintAssignable, Category = "Pawn|Character")
	FCharacterReachedApexSignature OnReachedJumpApex;

	virtual void Landed(const FHitResult& Hit);
	// Whether this landing runs Landed: always, except within a replay the client was not falling before.
	virtual bool ShouldNotifyLanded(const FHitResult& Hit);
	virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0);
	virtual void OnWalkingOffLedge(const FVector& PreviousFloorImpactNormal, const FVector& PreviousFloorContactNormal, const FVector& PreviousLocation, float TimeDelta) {}
	virtual void OnLaunched(FVector LaunchVelocity, bool bXYOverride, bool bZOverride) {}
	// Whether the mesh plays a montage with root motion (which then moves the character).
	virtual bool IsPlayingRootMotion() const;
	// Scales the translation of the animation's root motion that the movement takes (1: as
	// animated); its turn is not scaled. Each machine keeps its own.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void SetAnimRootMotionTranslationScale(float InAnimRootMotionTranslationScale = 1.f) { AnimRootMotionTranslationScale = InAnimRootMotionTranslationScale; }
	UFUNCTION(BlueprintCallable, Category = "Animation")
	float GetAnimRootMotionTranslationScale() const { return AnimRootMotionTranslationScale; }
	virtual bool IsPlayingNetworkedRootMotionMontage() const { return false; }
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);

	uint8 GetReplicatedMovementMode() const { return ReplicatedMovementMode; }

	UFUNCTION()
	virtual void OnRep_ReplicatedMovementMode();

protected:
	// The packed movement mode, for simulated copies.
	UPROPERTY(ReplicatedUsing = OnRep_ReplicatedMovementMode)
	uint8 ReplicatedMovementMode = 0;

	virtual bool CanJumpInternal() const;
	bool JumpIsAllowedInternal() const;

private:
	void CreateCharacterComponents();

	UPROPERTY(Category = "Character", VisibleAnywhere, BlueprintReadOnly)
	USkeletalMeshComponent* Mesh = nullptr;

	UPROPERTY(Category = "Character", VisibleAnywhere, BlueprintReadOnly)
	UCharacterMovementComponent* CharacterMovement = nullptr;

	UPROPERTY(Category = "Character", VisibleAnywhere, BlueprintReadOnly)
	UCapsuleComponent* CapsuleComponent = nullptr;

	UPROPERTY(Transient)
	UPrimitiveComponent* MovementBase = nullptr;

	FName MovementBaseBoneName;
};
