#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "ArenaEnemyController.generated.h"

class UDataAsset_EnemyBehaviorBase;
class UEnemyBehaviorBase;

// One behaviour the arena's enemies ask for: the behaviour's component name, its ticket and the
// data asset whose settings it runs with.
USTRUCT(BlueprintType)
struct QUILLARK_API FArenaBehaviorRequest
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	FString BehaviorName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	EAttackTicketType AttackTicketType = EAttackTicketType::None;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	UDataAsset_EnemyBehaviorBase* SettingsDataAsset = nullptr;
	// With a ticket: the enemy stops where it is when the behaviour ends and gives the ticket back.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	bool bStopMovementOnExit = true;
};

/**
 * The test arena's enemy controller, standing in for an enemy's controller Blueprint: its content
 * class places the behaviours under its root and lists them; each selection asks for every listed
 * behaviour in order, each with its attack ticket. A behaviour's data asset is applied, through the
 * enemy's data asset, before the first selection. A ticketed behaviour is the attack: once granted,
 * its ticket turns active as it is used, and is released when the behaviour exits, where the enemy
 * then stops (unless the request says otherwise). A strafe is given its point as it starts. The
 * path's segments are walked by the movement behaviour MovementBehaviorName names, or by the
 * engine's own path following without one.
 */
UCLASS(Blueprintable)
class QUILLARK_API AArenaEnemyController : public AEnemyControllerBase
{
	GENERATED_BODY()

public:
	AArenaEnemyController();
	explicit AArenaEnemyController(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	TArray<FArenaBehaviorRequest> ActiveBehaviors;
	// The component name of the movement behaviour that walks every path segment.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	FString MovementBehaviorName;

	virtual void BeginPlay() override;

protected:
	virtual void ConfigureActiveBehaviors_Implementation() override;
	virtual UBaseEnemyMovementBehaviour* SelectMovementBehaviour_Implementation(const FCorvainPathNode& Current, const FCorvainPathNode& Next) override;

private:
	// The root the content class's behaviours join, as a controller Blueprint's default root.
	void CreateDefaultRoot();
	// Once: each listed behaviour takes its data asset's settings, and a ticketed one reports its exit.
	void PrepareActiveBehaviors();
	void UseRequestedBehavior(const FArenaBehaviorRequest& Request);
	bool IsChosenAlongsideAnExclusiveRival(const UEnemyBehaviorBase* Behavior) const;
	UFUNCTION()
	void OnTicketedBehaviorExited(UEnemyBehaviorBase* Behavior);

	bool bActiveBehaviorsPrepared = false;
};
