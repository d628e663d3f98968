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
};

/**
 * The test arena's enemy controller, standing in for an enemy's controller Blueprint: its content
 * class places the behaviours under its root and lists them; each selection asks for every listed
 * behaviour in order, each with its attack ticket. A behaviour's data asset is applied, through the
 * enemy's data asset, before the first selection. A ticketed behaviour is the attack: once granted,
 * its ticket turns active as it is used, and is released when the behaviour exits, where the enemy
 * then stops.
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

protected:
	virtual void ConfigureActiveBehaviors_Implementation() override;

private:
	// The root the content class's behaviours join, as a controller Blueprint's default root.
	void CreateDefaultRoot();
	// Once: each listed behaviour takes its data asset's settings, and a ticketed one reports its exit.
	void PrepareActiveBehaviors();
	void UseRequestedBehavior(const FArenaBehaviorRequest& Request);
	UFUNCTION()
	void OnTicketedBehaviorExited(UEnemyBehaviorBase* Behavior);

	bool bActiveBehaviorsPrepared = false;
};
