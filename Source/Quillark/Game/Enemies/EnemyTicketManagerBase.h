#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTicketSet.h"
#include "EnemyTicketManagerBase.generated.h"

class AEnemyBase;
class AEnemyManager;
class UEnemyTicketScoringFunction;

/**
 * The shared machinery of the enemy manager's ticket managers: the update timer and the scoring
 * that applies to every category. A category is a byte whose meaning the concrete manager gives.
 * The virtual operations keep the order content and the managers rely on.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyTicketManagerBase
{
	GENERATED_BODY()

	virtual ~FEnemyTicketManagerBase() = default;

	virtual EEnemyTicketQueryResult QueryTicket(AEnemyBase* Enemy, uint8 Category) { return EEnemyTicketQueryResult::None; }
	virtual bool GetTicket(AEnemyBase* Enemy, uint8 Category, FEnemyTicket& OutTicket) { return false; }
	virtual void RequestTicket(AEnemyBase* Enemy, uint8 Category) {}
	virtual void CancelTicketRequest(AEnemyBase* Enemy, uint8 Category) {}
	// A hook no manager fills.
	virtual void OnTicketManagerHook() {}
	// Runs UpdateTickets when the timer has run out, then restarts it.
	virtual void Tick(float DeltaTime);
	virtual bool ShouldUpdateTicketsNow() const { return false; }
	virtual void UpdateTickets() {}
	// The sum of ScoringFunctions, stopping at the first that blocks.
	virtual void ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float TicketUpdateInterval = 0.25f;

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Tickets")
	TArray<UEnemyTicketScoringFunction*> ScoringFunctions;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Tickets")
	AEnemyManager* EnemyManager = nullptr;

	// Seconds to the next update; negative: update on the next tick.
	UPROPERTY(Transient)
	float TicketUpdateTimer = -1.f;
};
