#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTargetedTicketManager.h"
#include "Game/Enemies/EnemyTicketScoringFunction.h"
#include "EnemyAttackTicketManager.generated.h"

class UEnemyMaxTicketFunction;

USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAttackTicketGroupSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float GroupRedistributionDelay = 0.25f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float SingleEnemyRedistributionDelay = 0.25f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	int32 MaxTickets = 1;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Tickets")
	UEnemyMaxTicketFunction* MaxTicketFunction = nullptr;
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadOnly, Category = "Tickets")
	TArray<UEnemyTicketScoringFunction*> ScoringFunctions;
	// An active ticket lasts until released; false takes it back after the redistribution delay.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	bool bBlockSimultaneousAttacks = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	bool bAutoReleaseTicket = true;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	bool bAllowIfEnemyHasOtherTicket = false;
};

/**
 * Attack tickets, by EAttackTicketType. Each tick refreshes the maxima, updates the candidates when
 * the interval has passed, and takes back tickets whose holder is gone or dead, whose target is
 * knocked down, or (without bBlockSimultaneousAttacks) that outlived their delay.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyAttackTicketManager : public FEnemyTargetedTicketManager
{
	GENERATED_BODY()

	virtual void Tick(float DeltaTime) override;
	virtual void UpdateTickets() override;
	virtual void ConsiderTicketRequest(AEnemyBase* Enemy, ACorvainCharacter* Target, uint8 Category) override;
	virtual void ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket) override;
	virtual int32 GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target) override;
	virtual FString GetManagerName() const override { return TEXT("Attack Ticket"); }

	static bool IsTargetKnockedDown(const ACorvainCharacter* Target);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	TMap<EAttackTicketType, FEnemyAttackTicketGroupSettings> PerTypeSettings;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	TMap<EAttackTicketType, FTicketScoreFunctionArray> PerTypeScoringFunctions;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tickets")
	float UnusedTicketTimeout = 1.5f;

private:
	// Whether the target is knocked down, asked once a pass: an update asks it for every request.
	bool IsTargetKnockedDownInPass(const ACorvainCharacter* Target);
	void RefreshMaxTicketCounts();
	void ExpireTickets();
	// "Corvain.Enemies.ShowAttackTickets": each held ticket and each grantable candidate, drawn.
	void DrawTickets();

	// The request an update is considering: its scoring takes the target the update found.
	const AEnemyBase* ConsideredEnemy = nullptr;
	ACorvainCharacter* ConsideredTarget = nullptr;
	// The answers of IsTargetKnockedDown in the running pass (an update or an expiry pass).
	TArray<TPair<const ACorvainCharacter*, bool>, TInlineAllocator<4>> KnockedDownInPass;
	// A type's settings, found once a pass: an update asks them twice for every request, and only
	// pure content runs during a pass. Types from MaxTypesInPass on are looked up each time.
	const FEnemyAttackTicketGroupSettings* FindTypeSettings(uint8 Category);
	void BeginPass();
	static constexpr int32 MaxTypesInPass = 32;
	const FEnemyAttackTicketGroupSettings* TypeSettingsInPass[MaxTypesInPass] = {};
	uint32 TypeSettingsKnownInPass = 0;
	bool bInPass = false;
};
