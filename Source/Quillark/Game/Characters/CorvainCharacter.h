#pragma once

#include "CoreMinimal.h"
#include "GenericTeamAgentInterface.h"
#include "GameFramework/Character.h"
#include "Math/QuatRotatorCache.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Characters/AimingActor.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "Game/Characters/SoftCollisionActor.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Damage/Penetrable.h"
#include "TimerManager.h"
#include "CorvainCharacter.generated.h"

class AEffectContainer;
class AGunBase;
class UAkAudioEvent;
class UAnimationMessagingComponent;
class UCapsuleComponent;
class UCharacterSoftCollisionComponent;
class UCorvainCharacterAnimEffectTracker;
class UCorvainCharacterAnimInstance;
class UHealthComponent;
class UHitboxManagerComponent;
class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UMetaModifierConnectionComponent;
class UMetaModifierOwnerComponent;
class URootMotionMovementComponent;
class USlowdownComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FKnockbackStartSignature, float, Time, FVector, Velocity);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FKnockbackEndSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMetaModifiersChanged, const TArray<UMetaModifierComponent*>&, MetaModifiers);

/*
 * Base of every character of the game, players and enemies: its health and the other
 * subobjects every character has, control flags that other systems set to block movement,
 * rotation, weapon use or interaction, a knockback (a timed override of the movement velocity,
 * started on every peer by a reliable multicast), being held by an immobilizing hazard, the
 * numbers it takes from its meta-modifiers and the recoil push and self-damage they add to
 * every shot.
 *
 * Control flags are not replicated: peers learn an enemy's through MulticastControlFlagsChanged,
 * and player code sets its own locally.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ACorvainCharacter : public ACharacter,
									   public IGenericTeamAgentInterface,
									   public IAimingActor,
									   public IPenetrable,
									   public IAnimationRequestSource,
									   public ISoftCollisionActor
{
	GENERATED_BODY()

public:
	ACorvainCharacter();
	explicit ACorvainCharacter(const FObjectInitializer& ObjectInitializer);
	// bUseCorvainMovement false keeps the movement component the subclass brings.
	ACorvainCharacter(const FObjectInitializer& ObjectInitializer, bool bUseCorvainMovement);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

	virtual FGenericTeamId GetGenericTeamId() const override { return FGenericTeamId(TeamId); }
	virtual void SetGenericTeamId(const FGenericTeamId& NewTeamId) override;
	virtual bool GetAimDirInterface_Implementation(FRotator& OutAimDir) const override;
	virtual UAkAudioEvent* GetPiercingSound_Implementation() const override { return PiercingSound; }
	virtual UPrimitiveComponent* GetSoftCollisionPrimitive_Implementation() const override;
	// While its capsule still keeps characters out: one that lets them through pushes no one.
	virtual bool IsCollisionValid_Implementation() const override;

	// ---- Virtual operations of the game's characters (CorvainCharacterCombat.cpp)

	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Character")
	void MulticastControlFlagsChanged(ECharacterControlFlags NewFlags);
	virtual void MulticastControlFlagsChanged_Implementation(ECharacterControlFlags NewFlags) { ControlFlags = NewFlags; }

	UFUNCTION(BlueprintPure, Category = "Character")
	virtual FRotator GetAimDirRot() const;
	UFUNCTION(BlueprintPure, Category = "Character")
	virtual FRotator GetAimDirRotAtPosition(FVector ViewPoint) const { return GetAimDirRot(); }
	UFUNCTION(BlueprintPure, Category = "Character")
	virtual FVector GetAimingTraceHitLocation() const { return FVector::ZeroVector; }
	UFUNCTION(BlueprintPure, Category = "Character")
	virtual bool GetWantsToFire() const { return false; }
	UFUNCTION(BlueprintPure, Category = "Character")
	virtual bool IsFiring() const { return false; }

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Character")
	float GetFireRateModifier() const;
	virtual float GetFireRateModifier_Implementation() const { return 1.f; }

	UFUNCTION(BlueprintNativeEvent, Category = "Character")
	void AttachGun(AActor* Gun);
	virtual void AttachGun_Implementation(AActor* Gun);

	// False on a dead character; otherwise starts the knockback on every peer and answers true.
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual bool RequestKnockback(float Time, FVector Velocity, bool MaintainGravity);

	UFUNCTION(BlueprintNativeEvent, BlueprintPure, Category = "Character")
	void GetCustomEyesViewPoint(FVector& Location, FRotator& Rotation) const;
	virtual void GetCustomEyesViewPoint_Implementation(FVector& Location, FRotator& Rotation) const;

	// The outgoing damage multiplier for bullets of that gun.
	virtual float GetDamageMultiplier(const AGunBase* Gun) const { return 1.f; }
	// The highest that multiplier can be whatever the character's situation (airborne or not,
	// health, lock-on): what a host holds another machine's shots of the gun to.
	virtual float GetMostDamageMultiplier(const AGunBase* Gun) const { return GetDamageMultiplier(Gun); }
	// The multiplier of all damage this character takes.
	virtual float GetDamageTakenMultiplier() const { return 1.f; }
	virtual bool IsPlayer() const { return false; }

	UFUNCTION(BlueprintPure, Category = "Character")
	virtual ECharacterControlFlags GetControlFlags() const { return ControlFlags; }

	UFUNCTION(BlueprintPure, Category = "Character")
	virtual bool CanBeCaughtByImmobilizingHazard(UObject* Hazard) const;
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual bool HandleEnteredImmobilizingHazard(UObject* Hazard);
	UFUNCTION(BlueprintCallable, Category = "Character")
	virtual void HandleLeftImmobilizingHazard(UObject* Hazard);

	virtual void SetControlFlags(ECharacterControlFlags NewFlags) { ControlFlags = NewFlags; }

	// ---- Queries and settings

	UFUNCTION(BlueprintCallable, Category = "Character")
	void AttachMetaModifier(UMetaModifierComponent* MetaModifier, FName CodeName, FText VisibleName);
	UFUNCTION(BlueprintCallable, Category = "Character")
	UObject* GetAffectingHazard() const { return bIsAffectedByHazard ? CurrentAffectingHazard : nullptr; }
	UFUNCTION(BlueprintPure, Category = "Character")
	FVector GetBoneWorldLocation(FName BoneName) const;
	UFUNCTION(BlueprintPure, Category = "Character")
	FVector GetCharacterMovementVelocity() const { return CharacterMovementVelocity; }
	UFUNCTION(BlueprintPure, Category = "Character")
	FVector GetRealizedVelocity() const { return RealizedVelocity; }
	// The next realized velocity is measured from where the character stands now (a teleport
	// does not read as motion).
	void ResetRealizedVelocityOrigin() { PreviousMovementLocation = GetActorLocation(); }
	UFUNCTION(BlueprintPure, Category = "Character")
	float GetDamageDealtMultiplier() const { return DamageDealtMultiplier; }
	UFUNCTION(BlueprintCallable, Category = "Character")
	void SetDamageDealtMultiplier(float Multiplier) { DamageDealtMultiplier = Multiplier; }
	UFUNCTION(BlueprintPure, Category = "Character")
	const FCorvainCharacterLocomotionData& GetLocomotionData() const { return LocomotionData; }
	// What the character's mover (an enemy's controller) wants the animation to show next.
	void SetTargetLocomotionVelocity(const FVector& Velocity) { LocomotionData.TargetLocomotionInfo.Velocity = Velocity; }
	void SetTargetLocomotionRotation(const FRotator& Rotation) { LocomotionData.TargetLocomotionInfo.Rotation = Rotation; }
	UFUNCTION(BlueprintPure, Category = "Character")
	UMetaModifierConnectionComponent* GetMetaModifierConnection() const { return MetaModifierConnectionComponent; }
	UFUNCTION(BlueprintPure, Category = "Character")
	UMetaModifierOwnerComponent* GetMetaModifierOwner() const { return MetaModifierOwnerComponent; }
	UFUNCTION(BlueprintPure, Category = "Character")
	void GetMetaModifiersOfType(EMetaModifierType MetaModifierType, TArray<UMetaModifierComponent*>& OutModifiers) const;
	UFUNCTION(BlueprintPure, Category = "Character")
	ULocomotionSpecialCharacterInfo_Base* GetSpecialLocomotionInfoOfClass(TSubclassOf<ULocomotionSpecialCharacterInfo_Base> Class) const;
	UFUNCTION(BlueprintCallable, Category = "Character")
	void HandleMetaModifiersUpdated();
	// For DisableEverything only all flags set; otherwise any shared flag.
	UFUNCTION(BlueprintPure, Category = "Character")
	bool HasControlFlags(ECharacterControlFlags Flags) const;
	UFUNCTION(BlueprintPure, Category = "Character")
	bool HasMetaModifier(FName CodeName) const;
	UFUNCTION(BlueprintPure, Category = "Character")
	bool InAir() const;
	UFUNCTION(BlueprintPure, Category = "Character")
	bool IsHealingAllowed(UMetaModifierComponent* ModToIgnore) const;

	UHealthComponent* GetHealthComponent() const { return HealthComponent; }
	UHitboxManagerComponent* GetHitboxManagerComponent() const { return HitboxManagerComponent; }
	UAnimationMessagingComponent* GetAnimationMessagingComponent() const { return AnimationMessagingComponent; }
	UCorvainCharacterAnimInstance* GetCharacterAnimInstance() const { return CharacterAnimInstance; }
	URootMotionMovementComponent* GetRootMotionMovementComponent() const { return RootMotionMovementComponent; }
	USlowdownComponent* GetSlowdownComponent() const { return SlowdownComponent; }
	UCharacterSoftCollisionComponent* GetSoftCollisionComponent() const { return SoftCollisionComponent; }
	UCorvainCharacterAnimEffectTracker* GetAnimEffectTracker() const { return AnimEffectTracker; }
	const TArray<UMetaModifierComponent*>& GetMetaModifiers() const { return MetaModifiersInternal; }
	const FText& GetDisplayName() const { return DisplayName; }
	void ModifyControlFlag(ECharacterControlFlags Flag, bool bSet);
	void SetClientSidePredictableLocation(const FVector& Location);
	FVector GetClientSidePredictableLocation() const { return ClientSidePredictableLocation; }
	float GetItemDropRateModifier() const;
	float GetEnemyAltDropChanceModifier() const;
	float GetEnemyKillCoinDropMultiplier() const;
	// Every shot of the character's gun: the recoil push, then the self-damage.
	void OnSingleBulletFired();

	// ---- Reflected state

	UPROPERTY(EditAnywhere, Category = "Character")
	bool bAllowHazardPull = false;
	UPROPERTY(EditDefaultsOnly, Category = "Character")
	bool bCanBeKnockedback = true;
	UPROPERTY(Transient, VisibleInstanceOnly, Category = "Character")
	bool bIsKnockback = false;
	UPROPERTY(Transient)
	bool bKnockbackKeepsGravity = false;
	UPROPERTY(EditAnywhere, Category = "Character")
	FVector CurrentKnockbackVelocity = FVector::ZeroVector;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Character")
	FKnockbackStartSignature OnKnockbackStart;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Character")
	FKnockbackEndSignature OnKnockbackEnd;
	UPROPERTY(BlueprintAssignable, Category = "Character")
	FMetaModifiersChanged OnMetaModifiersChanged;
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	float MovementSpeedMetaMultiplier = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	float SprintSpeedMetaMultiplier = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	float MovementAccelerationMultiplier = 1.f;
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	float MovementDecelerationMultiplier = 1.f;
	UPROPERTY(BlueprintReadOnly, ReplicatedUsing = OnRep_DisplayName, Category = "Character")
	FText DisplayName;

protected:
	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Character")
	void MulticastStartKnockback(float Time, FVector Velocity, bool MaintainGravity);
	virtual void MulticastStartKnockback_Implementation(float Time, FVector Velocity, bool MaintainGravity);

	UFUNCTION()
	void EndKnockback();

	UFUNCTION()
	virtual void HandleMetaModifierChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModifier);

	UFUNCTION()
	virtual void PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity);

	UFUNCTION()
	virtual void OnRep_DisplayName() {}

	void InflictImpulseOnFireBullet();
	void InflictSelfDamageOnFireBullet();

	UPROPERTY(BlueprintReadOnly, Category = "Character")
	FVector ClientSidePredictableLocation = FVector::ZeroVector;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UHealthComponent* HealthComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UAnimationMessagingComponent* AnimationMessagingComponent = nullptr;

public:
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	UCorvainCharacterAnimInstance* CharacterAnimInstance = nullptr;

protected:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	URootMotionMovementComponent* RootMotionMovementComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UCharacterSoftCollisionComponent* SoftCollisionComponent = nullptr;
	// The shape soft collision gathers its contacts with: capsules never overlap one another
	// (enemies' let each other through, a player's blocks them); this one, a margin wider,
	// overlaps only other characters' like it.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UCapsuleComponent* SoftCollisionShape = nullptr;
	// How far the soft-collision shape reaches beyond the capsule's side.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Character")
	float SoftCollisionMargin = 10.f;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UHitboxManagerComponent* HitboxManagerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UMetaModifierOwnerComponent* MetaModifierOwnerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UMetaModifierConnectionComponent* MetaModifierConnectionComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	USlowdownComponent* SlowdownComponent = nullptr;
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Character")
	UCorvainCharacterAnimEffectTracker* AnimEffectTracker = nullptr;

public:
	UPROPERTY(Replicated, Transient, VisibleInstanceOnly, Category = "Character")
	FCorvainCharacterLocomotionData LocomotionData;
	UPROPERTY(EditAnywhere, Category = "Character")
	TSet<TSubclassOf<ULocomotionSpecialCharacterInfo_Base>> SpecialLocomotionDataClasses;
	UPROPERTY(Transient)
	UObject* CurrentAffectingHazard = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Character")
	bool bIsAffectedByHazard = false;

protected:
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "Character")
	ECharacterControlFlags ControlFlags = ECharacterControlFlags::AllowAll;

public:
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	FVector RealizedVelocity = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Character")
	FVector CharacterMovementVelocity = FVector::ZeroVector;
	UPROPERTY(EditDefaultsOnly, Category = "Character")
	UAkAudioEvent* PiercingSound = nullptr;
	UPROPERTY(EditAnywhere, Category = "Character")
	FName EyePointSocketName;
	UPROPERTY(Transient)
	TArray<UMetaModifierComponent*> MetaModifiersInternal;

private:
	void CreateCorvainCharacterComponents();
	// Sizes the soft-collision shape round the capsule, SoftCollisionMargin wider and taller.
	void FitSoftCollisionShape();
	void RefreshMetaModifiers();
	UFUNCTION()
	void HandleMetaModifierConnectionsChanged(UMetaModifierConnectionComponent* ConnectionComp);
	void SpawnHazardEffect(TSubclassOf<AEffectContainer> EffectClass);

	float DamageDealtMultiplier = 1.f;
	FTimerHandle KnockbackTimerHandle;
	FVector PreviousMovementLocation = FVector::ZeroVector;
	// The root's rotator as the last tick's locomotion data read it: a character mostly keeps
	// its turn from one tick to the next.
	FQuatRotatorCache LocomotionRootRotator;
	uint8 TeamId = FGenericTeamId::NoTeam;
};
