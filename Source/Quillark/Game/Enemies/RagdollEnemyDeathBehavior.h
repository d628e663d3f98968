#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyDeathBehaviorBase.h"
#include "RagdollEnemyDeathBehavior.generated.h"

// The body goes limp at once, pushed away from where the killing hit landed.
UCLASS(Blueprintable, ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent), Config = Engine)
class QUILLARK_API URagdollEnemyDeathBehavior : public UEnemyDeathBehaviorBase
{
	GENERATED_BODY()

public:
	URagdollEnemyDeathBehavior();
	explicit URagdollEnemyDeathBehavior(const FObjectInitializer& ObjectInitializer);

	// Both native behaviours need a body to act on.
	virtual bool CanRunBehavior_Implementation(const FCorvainDamageEvent& DamageEvent, AEnemyBase* Enemy) const override;
	virtual void EnterBehavior_Implementation() override;

	// Speed (units a second) the push gives every body.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Enemy|Death")
	float RagdollForceMultiplier = 800.f;

	static bool HasCharacterMesh(const AEnemyBase* Enemy);
	// The unit direction, the zero vector for one too short to have a direction.
	static FVector SafeDirection(const FVector& Vector);
};
