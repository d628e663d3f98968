#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Components/HitboxAttack.h"
#include "HitboxManagerComponent.generated.h"

class UAnimMontage;

// One hitbox attack an animation asked for.
struct FRequestedHitboxAttack
{
	FName AttackName;
	TWeakObjectPtr<UObject> Source;
	TWeakObjectPtr<UAnimMontage> TiedAnimation;
};

// The hitboxes of a character's attack animations. Attacks are configured but not run yet:
// requests are kept as asked and removed as asked.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHitboxManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void AddAttackRequest(FName AttackName, UObject* Source, UAnimMontage* TiedAnimation);
	// Every request whose source, name and animation match; an absent argument matches anything.
	void RemoveAttackRequests(UObject* Source, FName AttackName, UAnimMontage* TiedAnimation);
	const TArray<FRequestedHitboxAttack>& GetRequestedAttacks() const { return RequestedAttacks; }

	// Replaces the configured attacks (an enemy's data asset fills them before play).
	UFUNCTION(BlueprintCallable, Category = "Hitbox")
	void ApplyAttackSettings(const FEnemyAttackSettings& Settings);
	const TArray<FHitboxAttack>& GetAttacks() const { return Attacks; }

	// A dodge now would be critical: the attack's critical dash window is open.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Hitbox")
	bool bIsCriticalDashAvailable = false;

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Hitbox")
	TArray<FHitboxAttack> Attacks;

private:
	TArray<FRequestedHitboxAttack> RequestedAttacks;
};
