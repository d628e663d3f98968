#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTargetedTicketManager.h"
#include "Game/Enemies/EnemyTicketScoringFunction.h"
#include "EnemyAggressionTicketManager.generated.h"

/**
 * Aggression tickets, by EAggressionGroup: how many enemies of a group fight one player in full
 * combat. Every update takes all tickets back and grants them anew to the best requesters, so a
 * ticket lasts one interval and an enemy keeps it only by asking again.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAggressionTicketManager : public FEnemyTargetedTicketManager
{
	GENERATED_BODY()

	virtual void Tick(float DeltaTime) override;
	virtual void UpdateTickets() override;
	virtual void ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket) override;
	// The target plays no part; a group without an entry has no limit.
	virtual int32 GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target) override;
	virtual FString GetManagerName() const override { return TEXT("Aggression Ticket"); }
	virtual EAggressionGroup GetEnemyCategory(const AEnemyBase* Enemy) const;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	TMap<EAggressionGroup, FTicketScoreFunctionArray> PerGroupScoringFunctions;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tickets")
	TMap<EAggressionGroup, int32> MaxAggroedEnemies;
};
