#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "UObject/WeakObjectPtr.h"
#include "EnemyHealthBarManager.generated.h"

class AActor;
class AEnemyBase;
class UEnemyHealthBar;
struct FCorvainDamageEvent;

/*
 * Decides which enemies get a floating health bar: the local player's first hit on an enemy
 * that may have one (or an elite noticing the player) makes a bar for it on the HUD's pointer
 * canvas. One bar per enemy; it is dropped when the enemy dies or leaves play, or when the bar
 * takes itself away after a quiet spell. Content places the manager in the HUD.
 */
UCLASS(Blueprintable)
class QUILLARK_API UEnemyHealthBarManager : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// While set, no new bars are made.
	UPROPERTY(BlueprintReadWrite, Category = "Health Bar")
	bool bBarHidden = false;

	UFUNCTION(BlueprintCallable, Category = "Health Bar")
	void HideHealthBar(AActor* Enemy, bool bHideHealthBar);

	UEnemyHealthBar* FindHealthBar(const AActor* Enemy) const;
	int32 GetHealthBarCount() const { return EnemyHealthBars.Num(); }

protected:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Health Bar")
	TSubclassOf<UEnemyHealthBar> EnemyHealthBarClass;

	UFUNCTION()
	void EnemyDamaged(UObject* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void EliteAggro(AEnemyBase* EliteEnemy);
	UFUNCTION()
	void EnemyKilled(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void EnemyEndPlay(AActor* Enemy, EEndPlayReason::Type EndPlayReason);
	UFUNCTION()
	void EnemyHealthBarRemoved(UEnemyHealthBar* EnemyHealthBar);

	void Remove(AActor* Actor, bool bRemoveFromMap);

	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;

private:
	// Keys of enemies gone without a word compare equal to one another, never to a live one.
	TMap<TWeakObjectPtr<AActor>, TWeakObjectPtr<UEnemyHealthBar>> EnemyHealthBars;
};
