#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "BossHealthWidget.generated.h"

class APlayerCharacter;
class UHealthComponent;
struct FCorvainDamageEvent;
enum class EDownedState : uint8;

/*
 * The game HUD's boss bar. Registering a boss follows its health and hands content each change
 * as a fraction; the bar closes when the boss dies, when every player is dead (the boss is kept
 * and registered again at the local player's revive) or when the local player bleeds out. Each
 * fight reports "bossfight_begin" when it opens and exactly one "bossfight_end" when it closes.
 */
UCLASS(Blueprintable)
class QUILLARK_API UBossHealthWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Boss")
	bool IsActive() const;

	// Ends a fight still registered first, so a fight is never left without its end.
	void Register(AActor* Boss);
	void Unregister(bool bClearReviveBoss, bool bBossDied);
	void SetupPlayer(APlayerCharacter* PlayerCharacter);

	AActor* GetReviveBoss() const { return AutoRegisterOnReviveForBoss; }

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "Boss")
	void ActivateWidget(AActor* Boss);
	UFUNCTION(BlueprintImplementableEvent, Category = "Boss")
	void DeactivateWidget(bool bBossDied);
	UFUNCTION(BlueprintImplementableEvent, Category = "Boss")
	void BossHealthChanged(float HealthPercent);

	UFUNCTION()
	void BossDamaged(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void BossDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// A co-op client hears of a hit before the host's new health reaches it, and the host may
	// heal the boss: the bar follows each change of health as well as each hit.
	UFUNCTION()
	void BossHealthUpdated(UHealthComponent* HealthComponent);
	UFUNCTION()
	void PlayerDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void PlayerRevived(UHealthComponent* HealthComponent);
	UFUNCTION()
	void PlayerDownedStateChanged(EDownedState State);

	void Update();

	UPROPERTY()
	AActor* AutoRegisterOnReviveForBoss = nullptr;
	UPROPERTY(Instanced)
	UHealthComponent* BossHealth = nullptr;
	UPROPERTY(Instanced)
	UHealthComponent* PlayerHealth = nullptr;
};
