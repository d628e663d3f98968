#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "HitboxManagerComponent.generated.h"

class UAnimMontage;

// One hitbox attack an animation asked for.
struct FRequestedHitboxAttack
{
	FName AttackName;
	TWeakObjectPtr<UObject> Source;
	TWeakObjectPtr<UAnimMontage> TiedAnimation;
};

// The hitboxes of a character's attack animations. No attacks are configured yet: requests are
// kept as asked and removed as asked.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UHitboxManagerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void AddAttackRequest(FName AttackName, UObject* Source, UAnimMontage* TiedAnimation);
	// Every request whose source, name and animation match; an absent argument matches anything.
	void RemoveAttackRequests(UObject* Source, FName AttackName, UAnimMontage* TiedAnimation);
	const TArray<FRequestedHitboxAttack>& GetRequestedAttacks() const { return RequestedAttacks; }

	// A dodge now would be critical: the attack's critical dash window is open.
	UPROPERTY(Transient, BlueprintReadWrite, Category = "Hitbox")
	bool bIsCriticalDashAvailable = false;

private:
	TArray<FRequestedHitboxAttack> RequestedAttacks;
};
