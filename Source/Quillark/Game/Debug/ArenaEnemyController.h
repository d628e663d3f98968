#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "ArenaEnemyController.generated.h"

// One behaviour the arena's enemies ask for: the behaviour's component name and its ticket.
USTRUCT(BlueprintType)
struct QUILLARK_API FArenaBehaviorRequest
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	FString BehaviorName;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Arena")
	EAttackTicketType AttackTicketType = EAttackTicketType::None;
};

/**
 * The test arena's enemy controller, standing in for an enemy's controller Blueprint: its content
 * class places the behaviours under its root and lists them; each selection asks for every listed
 * behaviour in order, each with its attack ticket.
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
};
