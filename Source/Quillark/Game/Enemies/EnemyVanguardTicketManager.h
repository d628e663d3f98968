#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTargetedTicketManager.h"
#include "Game/Enemies/EnemyTicketScoringFunction.h"
#include "EnemyVanguardTicketManager.generated.h"

class UEnemyMaxTicketFunction;

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyVanguardTicketGroupSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float LostTargetCooldown = 3.f;
	// How long a ticket in Cooldown keeps its place.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float DeathCooldown = 3.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	int32 MaxTickets = 1;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Tickets")
	UEnemyMaxTicketFunction* MaxTicketFunction = nullptr;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Tickets")
	TArray<UEnemyTicketScoringFunction*> ScoringFunctions;
};

/**
 * Vanguard roles, by EVanguardTicketType: a holder keeps its role while it lives; when it dies or is
 * released after a cooldown, the role stays taken for the type's DeathCooldown. A ticket in Cooldown
 * counts against the maximum but makes its enemy no holder.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyVanguardTicketManager : public FEnemyTargetedTicketManager
{
	GENERATED_BODY()

	virtual void Tick(float DeltaTime) override;
	virtual void ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket) override;
	virtual int32 GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target) override;
	virtual FString GetManagerName() const override { return TEXT("Vanguard Ticket"); }
	virtual void ReleaseTicketAfterCooldown(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target);

	// With no Target, every player's holders, player after player; both states count.
	TArray<AEnemyBase*> GetTicketHolders(uint8 Category, ACorvainCharacter* Target);
	float GetTimeSinceLastTicket(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target, bool& bOutEverHadTicket);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	TMap<EVanguardTicketType, FEnemyVanguardTicketGroupSettings> PerTypeSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	TMap<EVanguardTicketType, FTicketScoreFunctionArray> PerTypeScoringFunctions;

private:
	void RefreshMaxTicketCounts();
	void UpdateTicketStates();
	// Drops tickets of holders that are gone, except cooldowns still running.
	static void RemoveGoneActiveHolders(FEnemyTargetTicketSet& Set, float Now, float DeathCooldown);

	bool bEvaluatingMaxTicketFunction = false;
};
