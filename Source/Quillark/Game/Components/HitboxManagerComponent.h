#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/HitResult.h"
#include "Game/Components/HitboxAttack.h"
#include "UObject/SoftObjectPtr.h"
#include "HitboxManagerComponent.generated.h"

class ACorvainCharacter;
class UAkComponent;
class UAnimMontage;
class UShapeComponent;
struct FCorvainDamageEvent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FHitboxDamageSignature, AActor*, DamagedActor);

/*
 * Turns a character's attack animations into damage. Content names groups of the owner's shapes
 * and attacks that switch groups on; a request of an attack (from an animation notify or a
 * behaviour) makes its shapes collide, deals its damage entries to what they touch, and ends when
 * its time runs out or its starter removes it. Idle shapes have no collision, so they cost the
 * physics scene nothing. Every machine that ticks it runs the requests; the damage road decides
 * what a hit does there. It also tells whether a dash now would be critical: whether an attack
 * about to run, or running, would reach something along the owner's line of movement.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHitboxManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UHitboxManagerComponent();
	explicit UHitboxManagerComponent(const FObjectInitializer& ObjectInitializer);

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
	static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

	// Queues a request of the named attack; it runs from the next tick. A stunned owner starts
	// nothing.
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void AddAttackRequest(FName AttackName, UObject* Source, UAnimMontage* TiedAnimation);
	// Ends the running requests that match every given filter (an empty one matches anything);
	// with none given, the queued ones too.
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void RemoveAttackRequests(UObject* Source, FName AttackName, UAnimMontage* TiedAnimation);
	// One overlap pass of the attack at once, without a request or cooldown.
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void DoAttackInstantly(FName AttackName);
	UFUNCTION(BlueprintPure, Category = "Hitbox")
	bool IsAttackRequested(FName AttackName) const;
	// Announces an attack about to run, for the critical dash; one removal withdraws one.
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void AddImpendingAttack(FName AttackName);
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void RemoveImpendingAttack(FName AttackName);
	// Replaces the configured attacks (an enemy's data asset fills them before play; begin play
	// reads them once).
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void ApplyAttackSettings(const FEnemyAttackSettings& Settings);
	UFUNCTION(BlueprintPure, Category = "Hitbox")
	bool IsCriticalDashAvailable() const { return bIsCriticalDashAvailable; }

	const TArray<FHitboxAttack>& GetAttacks() const { return Attacks; }
	const TArray<FAttackRequestInstance>& GetPendingAttackRequests() const { return PendingNewAttackRequests; }
	bool DidLastAttackDealDamage() const { return bDidLastAttackDealDamage; }

	UPROPERTY(Transient)
	TArray<FAttackRequestInstance> AttackRequests;

	UPROPERTY(BlueprintAssignable, Category = "Hitbox")
	FHitboxDamageSignature OnHitboxDamage;

protected:
	UFUNCTION()
	void TickHitboxRequests(float DeltaTime);
	UFUNCTION()
	bool CheckIfCriticalDashIsAvailable() const;
	virtual bool CanTriggerCriticalDashForAttack(const FHitboxAttack& HitboxGroup) const;

	void HandleCollisionForRequest(float DeltaTime, FAttackRequestInstance& Request);
	void EnableHitboxesForRequest(const FAttackRequestInstance& Request);
	void DisableHitboxesForRequest(const FAttackRequestInstance& Request);
	void DisableHitboxesForAttack(const FHitboxAttack& Attack, const FAttackRequestInstance* Request);
	bool ProcessActorOverlappingHitbox(AActor* Actor, UShapeComponent* Shape, const FHitboxAttack& Attack, FAttackRequestInstance* Request);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Hitbox")
	TArray<FHitboxGroup> HitboxGroups;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Hitbox")
	TArray<FHitboxAttack> Attacks;
	UPROPERTY(Transient)
	TMap<FName, FHitboxGroup> HitboxGroupLookup;
	UPROPERTY(Transient)
	TMap<FName, FHitboxAttack> AttackLookup;
	UPROPERTY(Transient)
	TArray<FAttackRequestInstance> PendingNewAttackRequests;
	UPROPERTY(Transient)
	TMap<UShapeComponent*, FHitBoxShapeData> ShapeAdditionalData;
	UPROPERTY(Transient)
	bool bIsCriticalDashAvailable = false;
	UPROPERTY(Transient)
	UAkComponent* OwnerAudioComponent = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Hitbox")
	bool bDidLastAttackDealDamage = false;

	// Entries of AttackLookup, which begin play builds once; the same attack may be in twice.
	TArray<const FHitboxAttack*> ImpendingAttacks;

private:
	friend struct FHitboxManagerTestAccess;

	// The pass's processing of one actor; true when the pass ends here.
	bool ProcessPassActor(AActor* Actor, UShapeComponent* Shape, FAttackRequestInstance& Request);
	void OverlapPass(UShapeComponent& Shape, FAttackRequestInstance& Request, bool& bEnded);
	void SweepPass(UShapeComponent& Shape, FAttackRequestInstance& Request, bool& bEnded);
	bool IsShapeUsedByOtherRequest(const UShapeComponent* Shape, const FAttackRequestInstance* Except) const;
	void RemoveRequestAt(int32 Index);
	void RecordShapeTransforms();
	void BuildDamageDescriptors(const FHitboxAttack& Attack, TArray<FCorvainDamageDescriptor, TInlineAllocator<4>>& OutDescriptors) const;
	FCorvainDamageEvent MakeHitboxDamageEvent(const FCorvainDamageDescriptor& Descriptor, const AActor& Actor, const UShapeComponent& Shape) const;
	// Deals one entry to Actor: on the host, an enemy's hit on a player is the host's to decide.
	bool ApplyHitboxDamage(AActor& Actor, const FCorvainDamageEvent& DamageEvent) const;

	// Reused each pass so that a frame's passes allocate nothing once warm.
	TArray<AActor*> OverlapScratch;
	TArray<FHitResult> SweepScratch;
	// The owner's class as the hits name it, worked out once: a class's path is text, and every
	// hit of every pass names it twice.
	TSoftClassPtr<AActor> OwnerClass;
};
